#pragma once

// A CSV file read whole from memory, for the tests and the fuzz target that hold the bytes
// already; the program reads a file piece by piece with CsvReader.

#include "common/CsvReader.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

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

// Reads the whole file from memory through the stream reader. Never throws; a refused file
// comes back with its problem and no rows. The bytes are fed at once, or in pieces of
// the sizes given, in turn: however a file arrives, it must read the same.
inline CsvFile readCsv(QByteArrayView bytes, const QList<qsizetype> &pieces = {})
{
    CsvFile file;
    CsvReader reader([&file](const QStringList &row) { file.rows << row; });
    if (pieces.isEmpty()) {
        reader.feed(bytes);
    } else {
        qsizetype at = 0;
        for (qsizetype i = 0; at < bytes.size(); ++i) {
            const qsizetype size = std::min(pieces.at(i % pieces.size()), bytes.size() - at);
            if (!reader.feed(bytes.sliced(at, size)))
                break; // refused: the rest need not be read
            at += size;
        }
    }
    reader.finish();
    file.bom = reader.bom();
    file.separator = reader.separator();
    file.problem = reader.problem();
    file.unclosedQuoteLine = reader.unclosedQuoteLine();
    file.columns = reader.columns();
    if (file.problem != CsvReader::Problem::None)
        file.rows.clear();
    return file;
}

} // namespace karvelo
