// The address import's CSV reader on any file: whatever the bytes, reading ends, and what
// the import keeps is one entry per row with no blank row among them.

#include "FuzzCheck.h"

#include "common/CsvFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const karvelo::CsvFile file = karvelo::readCsv(bytes);
    for (const QStringList &row : file.rows)
        FUZZ_CHECK(!karvelo::csvRowEntry(row).isEmpty());
    return 0;
}
