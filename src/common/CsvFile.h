#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace karvelo {

// A CSV file as spreadsheets write it, read into rows of fields.
//
// Text: UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8,
// otherwise Windows-1250. Separator: ";", "," or tab, whichever occurs most often in the
// first non-empty line outside quotes (on a tie ";" before "," before tab; ";" when there
// is none). Fields follow RFC 4180: a field in double quotes may hold separators and line
// breaks, and "" inside it is one quote. Lines end in CR LF, LF or CR. Rows whose fields
// are all blank are left out.
struct CsvFile {
    enum class Encoding { Utf8, Utf8WithBom, Windows1250 };

    Encoding encoding = Encoding::Utf8;
    QChar separator = u';';
    QList<QStringList> rows;
};

// Whether the bytes hold a NUL byte, as no text file does.
bool looksBinary(const QByteArray &bytes);

// Decodes, finds the separator and splits into rows.
CsvFile readCsv(const QByteArray &bytes);

// The separator that occurs most often in the first line outside quotes.
QChar detectCsvSeparator(const QString &text);

// Splits text into rows of fields; blank rows are left out.
QList<QStringList> parseCsv(const QString &text, QChar separator);

// An address-book entry from a row: its non-blank fields, trimmed, one per line (CR LF
// between them); line breaks inside a field become CR LF as well.
QString csvRowEntry(const QStringList &row);

// A first row without any digit over a second row with one reads as column titles.
bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows);

} // namespace karvelo
