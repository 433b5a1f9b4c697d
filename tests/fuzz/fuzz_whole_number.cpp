// The whole numbers of the settings file and the version reply. The input is the version
// reply's body, read as UTF-8 as the update check reads it; the result is compared with a
// reading of the same written form by the standard library.

#include "FuzzCheck.h"

#include "common/WholeNumber.h"
#include "net/VersionNumber.h"

#include <QStringDecoder>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Blanks, an optional sign, "$", "x", "X", "0x" or "0X" for hexadecimal, digits, nothing after.
std::optional<int> referenceNumber(const QString &text)
{
    const std::string s = text.toStdString();
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    int base = 10;
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        i += 1;
    }
    if (i == s.size() || s[i] == '+' || s[i] == '-')
        return std::nullopt; // from_chars would take a second sign
    uint64_t magnitude = 0;
    const char *end = s.data() + s.size();
    const auto [stop, error] = std::from_chars(s.data() + i, end, magnitude, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        const uint32_t bits = uint32_t(magnitude);
        return int(negative ? 0u - bits : bits);
    }
    if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
        return std::nullopt;
    return int(negative ? -int64_t(magnitude) : int64_t(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (utf8.hasError())
        return 0; // the update check takes such a reply for no number at all

    const std::optional<int> number = karvelo::parseWholeNumber(text);
    FUZZ_CHECK(number == referenceNumber(text));
    FUZZ_CHECK(karvelo::namesNewerVersion(text) == (number && *number > 150));
    // What the settings file writes reads back as the same number.
    if (number)
        FUZZ_CHECK(karvelo::parseWholeNumber(QString::number(*number)) == number);
    return 0;
}
