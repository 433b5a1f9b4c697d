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

CsvFile readCsv(const QByteArray &bytes)
{
    CsvFile file;
    CsvReader reader([&file](const QStringList &row) { file.rows << row; });
    reader.feed(bytes);
    reader.finish();
    file.bom = reader.bom();
    file.separator = reader.separator();
    file.problem = reader.problem();
    file.unclosedQuoteLine = reader.unclosedQuoteLine();
    if (file.problem != CsvReader::Problem::None)
        file.rows.clear();
    return file;
}

QString csvRowEntry(const QStringList &row)
{
    QStringList lines;
    for (const QString &field : row) {
        QString line = field.trimmed();
        if (line.isEmpty())
            continue;
        if (line.contains(u'\r') || line.contains(u'\n')) {
            line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            line.replace(u'\r', u'\n');
            line.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        }
        lines << line;
    }
    return lines.join(QLatin1String("\r\n"));
}

bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows)
{
    return rows.size() >= 2 && !hasDigit(rows.at(0)) && hasDigit(rows.at(1));
}

} // namespace karvelo
