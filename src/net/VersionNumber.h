#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace karvelo {

// This program's version, 1.5, as the update check compares it.
inline constexpr qint32 kProgramVersionNumber = 150;

// Reads a whole number the way the version reply writes it: leading blanks, an optional
// "+" or "-", then decimal digits or a hexadecimal number introduced by "$", "x", "X",
// "0x" or "0X", and nothing after. The value must fit in a signed 32-bit integer.
// Gives nothing for any other text (empty, a trailing line break, other characters).
std::optional<qint32> parseVersionNumber(QStringView text);

// Whether a version reply names a version newer than this one; false for every text
// that is no number.
bool namesNewerVersion(QStringView text);

} // namespace karvelo
