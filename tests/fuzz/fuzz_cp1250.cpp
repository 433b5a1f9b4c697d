// The Windows-1250 conversion both ways. The input is read twice: as code-page bytes, and
// as UTF-16 text (any code units, lone surrogates included) with a byte limit taken from
// its first two bytes.

#include "FuzzCheck.h"

#include "common/Cp1250.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Characters as the code page counts them: a surrogate pair is one, a lone surrogate one.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every byte stands for one character, and the table gives it back unchanged.
    const QString decoded = karvelo::fromAnsi(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    FUZZ_CHECK(karvelo::toAnsi(decoded) == bytes);

    if (size < 2)
        return 0;
    const qsizetype maxBytes = qsizetype(data[0] | (data[1] << 8)) - 1; // -1: no limit
    QString text((size - 2) / 2, Qt::Uninitialized);
    std::memcpy(text.data(), data + 2, size_t(text.size()) * sizeof(QChar)); // data may be unaligned

    const QByteArray ansi = karvelo::toAnsi(text);
    FUZZ_CHECK(ansi.size() == characterCount(text));
    FUZZ_CHECK(karvelo::fromAnsi(ansi).size() == ansi.size());
    // Back and forth again changes nothing: a character the code page lacks is "?" for good.
    FUZZ_CHECK(karvelo::toAnsi(karvelo::fromAnsi(ansi)) == ansi);

    // The cut keeps the first maxBytes bytes of the whole conversion.
    const QByteArray cut = karvelo::toAnsi(text, maxBytes);
    FUZZ_CHECK(cut == (maxBytes < 0 ? ansi : ansi.left(maxBytes)));
    return 0;
}
