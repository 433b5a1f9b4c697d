// The check that a picture file holds a whole JPEG. Whatever follows the end of the
// picture does not matter: a file that holds one whole stays whole with more bytes after.

#include "FuzzCheck.h"

#include "common/JpegData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool complete = karvelo::jpegIsComplete(bytes);
    if (karvelo::jpegIsComplete(bytes.left(bytes.size() / 2)))
        FUZZ_CHECK(complete);
    if (complete)
        FUZZ_CHECK(karvelo::jpegIsComplete(bytes + QByteArray("\xFF\xD8\x00\x01", 4)));
    return 0;
}
