#include "store/AddressColumns.h"

#include "common/AddressSearch.h"
#include "common/CsvFile.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace karvelo {

namespace {

// A title as it is compared: the address search's form (lower case, no diacritics) with
// single spaces; the titles recognised differ in more than their diacritics, so none is
// mistaken for another.
QString comparable(const QString &title)
{
    return searchForm(title.simplified());
}

const QHash<QString, int> &titleLines()
{
    static const QHash<QString, int> lines = [] {
        const QList<std::pair<int, QStringList>> known = {
            {1, {u"Podjetje"_s, u"Naziv"_s, u"Company"_s}},
            {2, {u"Ime"_s, u"Priimek"_s, u"Name"_s, u"First name"_s, u"Last name"_s, u"Surname"_s}},
            {3, {u"Naslov"_s, u"Ulica"_s, u"Address"_s, u"Street"_s}},
            {4,
             {u"Poštna številka"_s, u"Pošta"_s, u"Kraj"_s, u"Mesto"_s, u"ZIP"_s, u"Postcode"_s, u"City"_s, u"Town"_s}},
            {5, {u"Država"_s, u"Country"_s}},
        };
        QHash<QString, int> made;
        for (const auto &[line, titles] : known) {
            for (const QString &title : titles)
                made.insert(comparable(title), line);
        }
        return made;
    }();
    return lines;
}

} // namespace

int titleLine(const QString &title)
{
    return titleLines().value(comparable(title), 0);
}

QStringList lineTitles(int lines)
{
    QStringList titles;
    titles.reserve(lines);
    for (int line = 1; line <= lines; ++line)
        titles << u"Vrstica %1"_s.arg(line);
    return titles;
}

bool isLineTitleRow(const QStringList &row)
{
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (row.at(column) != u"Vrstica %1"_s.arg(column + 1))
            return false;
    }
    return !row.isEmpty();
}

AddressColumns AddressColumns::ownLines()
{
    return AddressColumns();
}

AddressColumns AddressColumns::fromTitles(const QStringList &titles)
{
    AddressColumns columns;
    for (const QString &title : titles)
        columns.m_lines << titleLine(title);
    if (std::all_of(columns.m_lines.cbegin(), columns.m_lines.cend(), [](int line) { return line == 0; }))
        return ownLines();
    columns.m_restOwnLines = false;
    columns.dropRestLines();
    return columns;
}

int AddressColumns::line(qsizetype column) const
{
    if (column < m_lines.size())
        return m_lines.at(column);
    return m_restOwnLines ? int(column) + 1 : 0;
}

void AddressColumns::setLine(qsizetype column, int line)
{
    while (m_lines.size() <= column)
        m_lines << this->line(m_lines.size());
    m_lines[column] = line;
    dropRestLines();
}

// The lines at the end that the rule for the rest gives anyway are not kept: the same
// choice is then always held the same way.
void AddressColumns::dropRestLines()
{
    while (!m_lines.isEmpty() && m_lines.constLast() == (m_restOwnLines ? int(m_lines.size()) : 0))
        m_lines.removeLast();
}

QString AddressColumns::entry(const QStringList &row) const
{
    if (m_lines.isEmpty() && m_restOwnLines)
        return csvRowEntry(row); // a file without titles, as it always was read
    // The columns used, by line and within a line in the file's order.
    QVarLengthArray<std::pair<int, qsizetype>, 16> order;
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (const int to = line(column); to > 0)
            order.append({to, column});
    }
    std::sort(order.begin(), order.end());
    QString entry;
    int current = 0;
    for (const auto &[to, column] : order) {
        const QStringView field = QStringView(row.at(column)).trimmed();
        if (field.isEmpty())
            continue;
        if (!entry.isEmpty())
            entry += to == current ? QLatin1String(" ") : QLatin1String("\r\n");
        current = to;
        if (field.contains(u'\r') || field.contains(u'\n'))
            entry += csvRowEntry({field.toString()}); // its line breaks as CR LF
        else
            entry += field;
    }
    return entry;
}

} // namespace karvelo
