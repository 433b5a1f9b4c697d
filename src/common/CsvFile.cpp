#include "common/CsvFile.h"

#include "common/Cp1250.h"

#include <QStringDecoder>

#include <algorithm>

namespace karvelo {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool hasDigit(const QStringList &row)
{
    return std::any_of(row.cbegin(), row.cend(), [](const QString &field) {
        return std::any_of(field.cbegin(), field.cend(), [](QChar c) { return c.isDigit(); });
    });
}

bool isBlankRow(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(), [](const QString &field) { return field.trimmed().isEmpty(); });
}

} // namespace

bool looksBinary(const QByteArray &bytes)
{
    return bytes.contains('\0');
}

QChar detectCsvSeparator(const QString &text)
{
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    // The first line with anything on it: leading empty lines are skipped.
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u'\r' || text.at(start) == u'\n'))
        ++start;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            quoted = !quoted; // a doubled quote toggles twice and changes nothing
        } else if (!quoted) {
            if (c == u'\r' || c == u'\n')
                break;
            semicolons += c == u';';
            commas += c == u',';
            tabs += c == u'\t';
        }
    }
    if (commas > semicolons && commas >= tabs)
        return u',';
    if (tabs > semicolons && tabs > commas)
        return u'\t';
    return u';';
}

// A small state machine over the characters: inside or outside quotes, at the start of
// a field or within it.
QList<QStringList> parseCsv(const QString &text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;     // inside a quoted part of the field
    bool fieldStarted = false;

    const auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        if (!isBlankRow(row))
            rows << row;
        row.clear();
    };

    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u'"') {
            // A stray quote inside an unquoted field is kept as it is.
            field += c;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

CsvFile readCsv(const QByteArray &bytes)
{
    CsvFile file;
    QString text;
    if (bytes.startsWith(Utf8Bom)) {
        file.encoding = CsvFile::Encoding::Utf8WithBom;
        text = QString::fromUtf8(bytes.mid(Utf8Bom.size()));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            file.encoding = CsvFile::Encoding::Windows1250;
            text = fromAnsi(bytes);
        }
    }
    file.separator = detectCsvSeparator(text);
    file.rows = parseCsv(text, file.separator);
    return file;
}

QString csvRowEntry(const QStringList &row)
{
    QStringList lines;
    for (const QString &field : row) {
        QString line = field.trimmed();
        if (line.isEmpty())
            continue;
        line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        line.replace(u'\r', u'\n');
        line.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        lines << line;
    }
    return lines.join(QLatin1String("\r\n"));
}

bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows)
{
    return rows.size() >= 2 && !hasDigit(rows.at(0)) && hasDigit(rows.at(1));
}

} // namespace karvelo
