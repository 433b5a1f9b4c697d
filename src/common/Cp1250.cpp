#include "common/Cp1250.h"

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <string_view>

namespace karvelo {
namespace {

// Unicode code points of the bytes 0x80..0xFF. The five bytes that Windows-1250 leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 control of the same number,
// as the Windows conversion functions treat them.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

// Reverse lookup for the upper half: code point -> byte, built by the compiler.
struct ReverseTable {
    std::array<unsigned char, 0x2200> bytes{}; // every code point of the table is below U+2200
    constexpr ReverseTable()
    {
        for (int i = 0; i < 128; ++i)
            bytes[UpperHalf[i]] = static_cast<unsigned char>(0x80 + i);
    }
};

constexpr ReverseTable reverse;

// The byte of a code point the code page holds, -1 for one it lacks.
int heldByte(char32_t codePoint)
{
    if (codePoint < 0x80)
        return int(codePoint);
    if (codePoint < reverse.bytes.size() && reverse.bytes[codePoint] != 0)
        return reverse.bytes[codePoint];
    return -1;
}

// Letters that have no decomposition into a letter the code page holds, and their usual
// spelling in its letters. Cyrillic as Slovenian and Croatian write it; the hard and the
// soft sign are left out. A capital is spelled as at the start of a word ("Lj").
struct Spelling {
    char16_t letter;
    std::u16string_view latin;
};
constexpr auto Spellings = std::to_array<Spelling>({
    {u'Æ', u"Ae"}, {u'Ð', u"D"}, {u'Ø', u"O"},  {u'Þ', u"Th"}, {u'æ', u"ae"}, {u'ð', u"d"}, {u'ø', u"o"},
    {u'þ', u"th"}, {u'Ħ', u"H"}, {u'ħ', u"h"},  {u'ı', u"i"},  {u'Ŋ', u"N"},  {u'ŋ', u"n"}, {u'Œ', u"Oe"},
    {u'œ', u"oe"}, {u'Ŧ', u"T"}, {u'ŧ', u"t"},  {u'ƒ', u"f"},

    {u'Ё', u"Jo"}, {u'Ђ', u"Đ"}, {u'Є', u"Je"}, {u'Ѕ', u"Dz"}, {u'І', u"I"},  {u'Ј', u"J"}, {u'Љ', u"Lj"},
    {u'Њ', u"Nj"}, {u'Ћ', u"Ć"}, {u'Џ', u"Dž"},

    {u'А', u"A"},  {u'Б', u"B"}, {u'В', u"V"},  {u'Г', u"G"},  {u'Д', u"D"},  {u'Е', u"E"}, {u'Ж', u"Ž"},
    {u'З', u"Z"},  {u'И', u"I"}, {u'Й', u"J"},  {u'К', u"K"},  {u'Л', u"L"},  {u'М', u"M"}, {u'Н', u"N"},
    {u'О', u"O"},  {u'П', u"P"}, {u'Р', u"R"},  {u'С', u"S"},  {u'Т', u"T"},  {u'У', u"U"}, {u'Ф', u"F"},
    {u'Х', u"H"},  {u'Ц', u"C"}, {u'Ч', u"Č"},  {u'Ш', u"Š"},  {u'Щ', u"Šč"}, {u'Ъ', u""},  {u'Ы', u"Y"},
    {u'Ь', u""},   {u'Э', u"E"}, {u'Ю', u"Ju"}, {u'Я', u"Ja"},

    {u'а', u"a"},  {u'б', u"b"}, {u'в', u"v"},  {u'г', u"g"},  {u'д', u"d"},  {u'е', u"e"}, {u'ж', u"ž"},
    {u'з', u"z"},  {u'и', u"i"}, {u'й', u"j"},  {u'к', u"k"},  {u'л', u"l"},  {u'м', u"m"}, {u'н', u"n"},
    {u'о', u"o"},  {u'п', u"p"}, {u'р', u"r"},  {u'с', u"s"},  {u'т', u"t"},  {u'у', u"u"}, {u'ф', u"f"},
    {u'х', u"h"},  {u'ц', u"c"}, {u'ч', u"č"},  {u'ш', u"š"},  {u'щ', u"šč"}, {u'ъ', u""},  {u'ы', u"y"},
    {u'ь', u""},   {u'э', u"e"}, {u'ю', u"ju"}, {u'я', u"ja"},

    {u'ё', u"jo"}, {u'ђ', u"đ"}, {u'є', u"je"}, {u'ѕ', u"dz"}, {u'і', u"i"},  {u'ј', u"j"}, {u'љ', u"lj"},
    {u'њ', u"nj"}, {u'ћ', u"ć"}, {u'џ', u"dž"}, {u'Ґ', u"G"},  {u'ґ', u"g"},
});
static_assert(std::ranges::is_sorted(Spellings, {}, &Spelling::letter));

std::optional<QString> spelling(char32_t codePoint)
{
    const auto found = std::ranges::lower_bound(Spellings, codePoint, {},
                                                [](const Spelling &s) { return char32_t(s.letter); });
    if (found == Spellings.end() || found->letter != codePoint)
        return std::nullopt;
    return QString::fromUtf16(found->latin.data(), qsizetype(found->latin.size()));
}

// The code point at `at` (a surrogate pair is one) and the number of its units.
char32_t codePointAt(QStringView text, qsizetype at, qsizetype *units)
{
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(unit, text[at + 1].unicode());
    }
    *units = 1;
    return unit;
}

bool isMarkAt(QStringView text, qsizetype at)
{
    if (text[at].unicode() < 0x0300) // below the first combining mark
        return false;
    qsizetype units = 0;
    return QChar::isMark(codePointAt(text, at, &units));
}

// Where the character at `at` ends: after its code point and the marks that follow it.
qsizetype characterEnd(QStringView text, qsizetype at)
{
    qsizetype units = 0;
    codePointAt(text, at, &units);
    for (at += units; at < text.size() && isMarkAt(text, at); at += units)
        codePointAt(text, at, &units);
    return at;
}

bool isHeldCharacter(const QString &text)
{
    return text.size() == 1 && heldByte(text.front().unicode()) >= 0;
}

// The letters of the code page that come nearest to a character (in composed form, maybe
// with marks after it), or none. Every character of the result is one the code page holds.
std::optional<QString> nearestLetters(const QString &composed, int depth)
{
    if (composed.isEmpty() || depth > 3)
        return std::nullopt;
    if (isHeldCharacter(composed))
        return composed;
    qsizetype units = 0;
    const char32_t first = codePointAt(composed, 0, &units);
    if (std::optional<QString> spelled = spelling(first))
        return spelled; // the marks after it go

    // A letter with diacritics the code page lacks keeps as many of its marks as it has a
    // letter with, the marks nearest the letter first ("ǘ" is "ü"), or none.
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    const char32_t base = codePointAt(decomposed, 0, &units);
    const QString baseText = decomposed.left(units);
    QStringList marks;
    for (qsizetype at = units; at < decomposed.size(); at += units) {
        codePointAt(decomposed, at, &units);
        marks << decomposed.sliced(at, units);
    }
    if (!marks.isEmpty()) {
        const int count = int(std::min<qsizetype>(marks.size(), 4));
        for (int keep = count; keep >= 1; --keep) {
            // The highest bit stands for the first mark: larger sets keep earlier marks.
            for (unsigned set = (1u << count) - 1; set > 0; --set) {
                if (std::popcount(set) != keep)
                    continue;
                QString candidate = baseText;
                for (int i = 0; i < count; ++i) {
                    if (set & (1u << (count - 1 - i)))
                        candidate += marks.at(i);
                }
                candidate = candidate.normalized(QString::NormalizationForm_C);
                if (isHeldCharacter(candidate))
                    return candidate;
            }
        }
        return nearestLetters(baseText, depth + 1);
    }
    if (base != first)
        return nearestLetters(baseText, depth + 1);

    // A compatibility form: a ligature, a digraph letter, a wide, superscript or styled
    // letter is written as the letters it stands for.
    const QChar::Decomposition tag = QChar::decompositionTag(first);
    if (tag == QChar::NoDecomposition || tag == QChar::Canonical)
        return std::nullopt;
    const QString mapped = QChar::decomposition(first);
    QString letters;
    for (qsizetype at = 0; at < mapped.size();) {
        const qsizetype end = characterEnd(mapped, at);
        const std::optional<QString> piece = nearestLetters(
            mapped.sliced(at, end - at).normalized(QString::NormalizationForm_C), depth + 1);
        if (!piece)
            return std::nullopt;
        letters += *piece;
        at = end;
    }
    if (letters.size() > MaxAnsiBytesPerCharacter)
        return std::nullopt;
    return letters;
}

bool isUpperLetter(char32_t codePoint)
{
    return QChar::isLetter(codePoint) && QChar::isUpper(codePoint);
}

// Whether the capital between begin and end stands in a word written in capitals: the
// letter after it is a capital too, or, at the word's end, the letter before it.
bool inCapitals(QStringView text, qsizetype begin, qsizetype end)
{
    qsizetype units = 0;
    if (!isUpperLetter(codePointAt(text, begin, &units)))
        return false;
    if (end < text.size()) {
        const char32_t next = codePointAt(text, end, &units);
        if (QChar::isLetter(next))
            return QChar::isUpper(next);
    }
    qsizetype before = begin;
    while (before > 0) {
        before -= before > 1 && text[before - 1].isLowSurrogate() && text[before - 2].isHighSurrogate() ? 2 : 1;
        if (!isMarkAt(text, before))
            return isUpperLetter(codePointAt(text, before, &units));
    }
    return false;
}

// One character of the text (from begin to end) in the code page's letters, and whether
// they differ from the character.
struct Letters {
    QString text;
    bool replaced = false;
};

Letters lettersFor(QStringView text, qsizetype begin, qsizetype end)
{
    const QString composed = text.sliced(begin, end - begin).toString().normalized(QString::NormalizationForm_C);
    if (isHeldCharacter(composed))
        return {composed, false};
    QString letters = nearestLetters(composed, 0).value_or(QStringLiteral("?"));
    if (letters.size() > 1 && inCapitals(text, begin, end)) {
        for (QChar &letter : letters) {
            if (const QChar upper = letter.toUpper(); heldByte(upper.unicode()) >= 0)
                letter = upper;
        }
    }
    return {letters, true};
}

// Whether the text from `at` on gives any byte.
bool givesBytes(QStringView text, qsizetype at)
{
    while (at < text.size()) {
        if (heldByte(text[at].unicode()) >= 0)
            return true; // itself, or its letter with fewer marks
        const qsizetype end = characterEnd(text, at);
        if (!lettersFor(text, at, end).text.isEmpty())
            return true;
        at = end;
    }
    return false;
}

} // namespace

QByteArray toAnsi(QStringView text, qsizetype maxBytes, AnsiConversion *conversion)
{
    AnsiConversion done;
    const qsizetype limit = maxBytes >= 0 ? maxBytes : std::numeric_limits<qsizetype>::max();
    const qsizetype length = text.size();
    const char16_t *const units = text.utf16();
    // Most characters take one byte; the buffer grows for those that take more.
    QByteArray out(std::min(limit, length), Qt::Uninitialized);
    qsizetype size = 0;
    const auto makeRoom = [&] {
        if (size == out.size())
            out.resize(std::min(limit, std::max<qsizetype>(2 * out.size(), 16)));
    };
    qsizetype at = 0;
    while (at < length) {
        if (size == limit) {
            done.cut = givesBytes(text, at);
            break;
        }
        makeRoom();
        // A run of characters the code page holds, one byte each, as far as there is room.
        char *const bytes = out.data();
        const qsizetype runEnd = at + std::min(out.size() - size, length - at);
        while (at < runEnd) {
            const int byte = heldByte(units[at]);
            if (byte < 0 || (at + 1 < length && units[at + 1] >= 0x0300 && isMarkAt(text, at + 1)))
                break;
            bytes[size++] = static_cast<char>(byte);
            ++at;
        }
        if (at == runEnd)
            continue;
        // A character the code page lacks, or one with marks after it.
        const qsizetype end = characterEnd(text, at);
        const Letters letters = lettersFor(text, at, end);
        done.replaced = done.replaced || letters.replaced;
        for (const QChar letter : letters.text) {
            if (size == limit) {
                done.cut = true;
                break;
            }
            makeRoom();
            const int byte = heldByte(letter.unicode());
            out.data()[size++] = static_cast<char>(byte < 0 ? '?' : byte);
        }
        if (done.cut)
            break;
        at = end;
    }
    out.truncate(size);
    if (conversion)
        *conversion = done;
    return out;
}

bool fitsAnsi(QStringView text)
{
    for (const QChar c : text) {
        if (heldByte(c.unicode()) < 0) {
            AnsiConversion conversion;
            toAnsi(text, -1, &conversion);
            return !conversion.replaced;
        }
    }
    return true;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *dst++ = QChar(b < 0x80 ? char16_t(b) : UpperHalf[b - 0x80]);
    }
    return out;
}

QByteArray storedBytes(QStringView text, AnsiConversion *conversion)
{
    return toAnsi(text, MaxLabelTextBytes, conversion);
}

QString storedForm(QStringView text)
{
    return fromAnsi(storedBytes(text));
}

} // namespace karvelo
