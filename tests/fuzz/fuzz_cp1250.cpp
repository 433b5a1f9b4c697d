// The Windows-1250 conversion both ways. The input is read twice: as code-page bytes, and
// as UTF-16 text (any code units, lone surrogates included) with a byte limit taken from
// its first two bytes, which the conversion writes in the code page's nearest letters.

#include "FuzzCheck.h"

#include "common/Cp1250.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every byte stands for one character, and the table gives it back unchanged.
    const QString decoded = karvelo::fromAnsi(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    FUZZ_CHECK(karvelo::toAnsi(decoded) == bytes);
    FUZZ_CHECK(karvelo::fitsAnsi(decoded));

    if (size < 2)
        return 0;
    const qsizetype maxBytes = qsizetype(data[0] | (data[1] << 8)) - 1; // -1: no limit
    QString text((size - 2) / 2, Qt::Uninitialized);
    std::memcpy(text.data(), data + 2, size_t(text.size()) * sizeof(QChar)); // data may be unaligned

    karvelo::AnsiConversion whole;
    const QByteArray ansi = karvelo::toAnsi(text, -1, &whole);
    FUZZ_CHECK(!whole.cut);
    // A character becomes a few letters at most (or none: the Cyrillic soft sign).
    FUZZ_CHECK(ansi.size() <= karvelo::MaxAnsiBytesPerCharacter * text.size());
    FUZZ_CHECK(karvelo::fromAnsi(ansi).size() == ansi.size());
    // What was written is in the code page: back and forth again changes nothing.
    FUZZ_CHECK(karvelo::toAnsi(karvelo::fromAnsi(ansi)) == ansi);
    FUZZ_CHECK(karvelo::fitsAnsi(karvelo::fromAnsi(ansi)));
    // Nothing replaced: the text is the code page's characters, maybe with their marks
    // apart, and comes back composed.
    FUZZ_CHECK(whole.replaced == !karvelo::fitsAnsi(text));
    if (!whole.replaced)
        FUZZ_CHECK(karvelo::fromAnsi(ansi) == text.normalized(QString::NormalizationForm_C));

    // The cut keeps the first maxBytes bytes of the whole conversion and says whether
    // there were more.
    karvelo::AnsiConversion kept;
    const QByteArray cut = karvelo::toAnsi(text, maxBytes, &kept);
    FUZZ_CHECK(cut == (maxBytes < 0 ? ansi : ansi.left(maxBytes)));
    FUZZ_CHECK(kept.cut == (maxBytes >= 0 && ansi.size() > maxBytes));
    // A replacement in the part kept is one of the whole text.
    FUZZ_CHECK(!kept.replaced || whole.replaced);
    return 0;
}
