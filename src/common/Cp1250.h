#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace karvelo {

// Label texts are stored and printed as single-byte text in the Central European ANSI
// code page, Windows-1250. These functions are the only way in and out of it.

// What a conversion did besides copying the characters the code page holds.
struct AnsiConversion {
    // A character the code page lacks was written as its nearest letters, left out or
    // written as "?", in the part of the text that was kept.
    bool replaced = false;
    // The text went on past maxBytes.
    bool cut = false;
};

// Converts to Windows-1250. A character the code page lacks becomes the nearest letters
// it holds: a letter with diacritics it lacks keeps those of its marks it has a letter
// for ("ñ" is "n", "ǘ" is "ü"), a few letters have their usual Latin spelling ("ø" is
// "o", "æ" is "ae"), Cyrillic is written in Latin letters as Slovenian and Croatian do
// ("Ж" is "Ž", "Љ" is "Lj", or "LJ" within a word in capitals), and what has no such
// letter becomes "?" (a surrogate pair and the marks that follow a character count as
// one character with it). With maxBytes >= 0 the result is cut after its first maxBytes
// bytes.
QByteArray toAnsi(QStringView text, qsizetype maxBytes = -1, AnsiConversion *conversion = nullptr);

// Whether toAnsi() writes the text as it is, replacing nothing.
bool fitsAnsi(QStringView text);

// The most bytes one character of the text becomes.
inline constexpr qsizetype MaxAnsiBytesPerCharacter = 4;

// Converts Windows-1250 bytes back to Unicode.
QString fromAnsi(QByteArrayView bytes);

// The longest label text that is kept, in bytes of the code page.
inline constexpr qsizetype MaxLabelTextBytes = 500;

// A label text in its stored form, the form the address book keeps and the sheet prints:
// converted by toAnsi() (a character the code page lacks as its nearest letters) and cut
// after MaxLabelTextBytes bytes. This is the one place that says so; the import counts
// with `conversion` what it replaced and cut.
QByteArray storedBytes(QStringView text, AnsiConversion *conversion = nullptr);

// The stored form as a text: what the address book gives back for the text, and what an
// entry shows before it is stored.
QString storedForm(QStringView text);

} // namespace karvelo
