// The address import's CSV reader on any file. Whatever the bytes, reading ends; the
// stream reader fed in pieces of any size finds what reading the file whole finds; and
// what the import keeps is one entry per row, no blank row among them.
//
// The first byte, still part of the file, also picks the size of the pieces.

#include "FuzzCheck.h"

#include "common/CsvFile.h"
#include "support/WholeCsv.h"
#include "common/CsvReader.h"

#include <cstddef>
#include <cstdint>

using karvelo::CsvReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static constexpr qsizetype kPieces[] = {1, 2, 3, 7, 16, 61, 512, 4096};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype piece = kPieces[data[0] % 8];

    const karvelo::CsvFile file = karvelo::readCsv(bytes);
    for (const QStringList &row : file.rows)
        FUZZ_CHECK(!karvelo::csvRowEntry(row).isEmpty());

    const karvelo::CsvFile inPieces = karvelo::readCsv(bytes, {piece});
    FUZZ_CHECK(inPieces.problem == file.problem);
    FUZZ_CHECK(inPieces.unclosedQuoteLine == file.unclosedQuoteLine);
    if (file.problem == CsvReader::Problem::None) {
        FUZZ_CHECK(inPieces.bom == file.bom);
        FUZZ_CHECK(inPieces.separator == file.separator);
        FUZZ_CHECK(inPieces.rows == file.rows);
    }
    return 0;
}
