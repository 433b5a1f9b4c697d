#include "common/CsvFile.h"

#include <algorithm>

namespace karvelo {

namespace {

bool hasDigit(const QStringList &row)
{
    return std::any_of(row.cbegin(), row.cend(), [](const QString &field) {
        return std::any_of(field.cbegin(), field.cend(), [](QChar c) { return c.isDigit(); });
    });
}

} // namespace

QString csvRowEntry(const QStringList &row)
{
    qsizetype size = 0;
    for (const QString &field : row)
        size += field.size() + 2;
    QString entry;
    entry.reserve(size);
    for (const QString &field : row) {
        const QStringView line = QStringView(field).trimmed();
        if (line.isEmpty())
            continue;
        if (!entry.isEmpty())
            entry += QLatin1String("\r\n");
        // A line break inside the field, CR LF, LF or CR, becomes CR LF.
        qsizetype from = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c != u'\r' && c != u'\n')
                continue;
            entry += line.sliced(from, i - from);
            entry += QLatin1String("\r\n");
            if (c == u'\r' && i + 1 < line.size() && line[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
        entry += line.sliced(from);
    }
    return entry;
}

bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows)
{
    return rows.size() >= 2 && !hasDigit(rows.at(0)) && hasDigit(rows.at(1));
}

} // namespace karvelo
