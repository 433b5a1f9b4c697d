#pragma once

#include "common/Version.h"

#include <QStringView>
#include <QtGlobal>

namespace karvelo {

// Whether a version reply names a version newer than this one: the reply is read as a
// whole number (leading blanks, an optional sign, decimal or hexadecimal after "$", "x",
// "X", "0x" or "0X", nothing after, 32 bits); false for every text that is no number.
bool namesNewerVersion(QStringView text);

} // namespace karvelo
