#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karvelo {

// The label lines a column of an import file can be given.
inline constexpr int AddressColumnLines = 8;

// Which label line each column of an import file goes to, and how a row becomes an
// entry: the fields of one line are joined with a space in the file's column order, the
// lines follow in their order and a line without text is left out. Fields are trimmed; a
// line break inside a field becomes CR LF, as between lines.
class AddressColumns
{
public:
    // Every column its own line, in file order: a file without column titles.
    static AddressColumns ownLines();
    // From the column titles: a recognised title gives its line (see titleLine), any other
    // column is not used. When no title is recognised, every column gets its own line: so
    // the export's title row ("Vrstica 1" ...) gives column k line k, however many.
    static AddressColumns fromTitles(const QStringList &titles);

    // The line, from 1, the column (from 0) goes to; 0 when it is not used.
    int line(qsizetype column) const;
    void setLine(qsizetype column, int line);

    QString entry(const QStringList &row) const;

    bool operator==(const AddressColumns &other) const = default;

private:
    void dropRestLines();

    QList<int> m_lines;
    // Columns beyond m_lines: each its own line (a file without titles) or not used.
    bool m_restOwnLines = true;
};

// The line a column title goes to, 0 when it is not recognised: company 1, name 2,
// street 3, postcode and town 4, country 5. Case, the spaces around the title and the
// diacritics do not count.
int titleLine(const QString &title);

// The title row the export writes over its entries: "Vrstica 1" to "Vrstica N", one
// title for each line of the entry with the most lines.
QStringList lineTitles(int lines);

// Whether the row is exactly such a title row ("Vrstica 1", "Vrstica 2", ... in order):
// a file the export wrote, whose column k is line k whatever the rows below look like.
bool isLineTitleRow(const QStringList &row);

} // namespace karvelo
