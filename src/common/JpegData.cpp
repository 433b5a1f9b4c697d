#include "common/JpegData.h"

namespace karvelo {

// Walks the marker segments: every segment but the entropy-coded data after a
// start-of-scan carries its length, so a picture embedded in a segment (an Exif
// thumbnail) is skipped whole, and whatever follows the first end-of-image marker
// (data some cameras append) does not matter.
bool jpegIsComplete(const QByteArray &data)
{
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data.at(i)); };
    const qsizetype size = data.size();
    if (size < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (true) {
        // Bytes between segments are not valid, but the decoder skips them; so do we.
        while (i < size && byte(i) != 0xFF)
            ++i;
        while (i < size && byte(i) == 0xFF) // fill bytes
            ++i;
        if (i >= size)
            return false;
        const unsigned char marker = byte(i++);
        if (marker == 0xD9) // end of image
            return true;
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (i + 2 > size)
            return false;
        const qsizetype length = (qsizetype(byte(i)) << 8) | byte(i + 1);
        if (length < 2)
            return false;
        i += length;
        if (marker != 0xDA) // anything but start of scan
            continue;
        // Entropy-coded data: a 0xFF in it is followed by 0x00 (a stuffed byte) or a
        // restart marker; any other marker ends the scan.
        while (true) {
            while (i < size && byte(i) != 0xFF)
                ++i;
            qsizetype next = i + 1;
            while (next < size && byte(next) == 0xFF)
                ++next;
            if (next >= size)
                return false;
            if (byte(next) == 0x00 || (byte(next) >= 0xD0 && byte(next) <= 0xD7)) {
                i = next + 1;
                continue;
            }
            i = next - 1; // the marker's last 0xFF
            break;
        }
    }
}

} // namespace karvelo
