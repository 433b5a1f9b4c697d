#pragma once

#include <QStringView>

#include <optional>

namespace karvelo {

// Reads a whole number as the settings file and the version reply write it: leading
// blanks, an optional "+" or "-", then decimal digits or a hexadecimal number introduced
// by "$", "x", "X", "0x" or "0X" (digits and letters A to F in either case), and nothing
// after. Decimal must fit a signed 32-bit number; hexadecimal spells any 32-bit pattern
// ("$FFFFFFFF" is -1). Gives nothing for any other text (empty, a trailing line break,
// other characters).
std::optional<int> parseWholeNumber(QStringView text);

} // namespace karvelo
