#pragma once

#include "common/CsvReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace karvelo {

// A CSV file read whole, as CsvReader reads it piece by piece (see there for the
// encodings, the separator, quoting and what makes a file refused).
struct CsvFile {
    CsvReader::Bom bom = CsvReader::Bom::None;
    QChar separator = u';';
    QList<QStringList> rows; // as the reader keeps them: 256 fields, 500 characters (see there)
    qsizetype columns = 0;   // the widest row, up to its last non-blank field
    CsvReader::Problem problem = CsvReader::Problem::None; // rows are empty unless None
    qint64 unclosedQuoteLine = 0;
};

// Reads the whole file from memory: one entry point over the stream reader for callers
// that hold the bytes already (tests, the fuzz target). Never throws; a refused file
// comes back with its problem and no rows. The bytes are fed at once, or in pieces of
// the sizes given, in turn: however a file arrives, it must read the same.
CsvFile readCsv(QByteArrayView bytes, const QList<qsizetype> &pieces = {});

// An address-book entry from a row: its non-blank fields, trimmed, one per line (CR LF
// between them); line breaks inside a field become CR LF as well.
QString csvRowEntry(const QStringList &row);

// A first row without any digit over a second row with one reads as column titles.
bool csvFirstRowLooksLikeHeader(const QList<QStringList> &rows);

} // namespace karvelo
