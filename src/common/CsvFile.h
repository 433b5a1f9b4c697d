#pragma once

// What the address import makes of the rows of a CSV file (common/CsvReader.h reads them).

#include <QList>
#include <QString>
#include <QStringList>

namespace karvelo {

// An address-book entry from a row: its non-blank fields, trimmed, one per line (CR LF
// between them); line breaks inside a field become CR LF as well.
QString csvRowEntry(const QStringList &row);

// A first row without any digit over a second row with one reads as column titles.
bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows);

} // namespace karvelo
