#pragma once

#include <QColor>
#include <QFont>

namespace karvelo {

// How the settings file spells the label text's font.

// The style as a sum of bold 1, italic 2, underline 4 and strike-out 8.
int fontStyleBits(const QFont &font);
// Sets bold, italic, underline and strike-out from such a sum; other bits mean nothing.
void setFontStyleBits(QFont &font, int bits);

// A colour with red in the lowest byte, green in the next and blue in the third.
int colorToStored(const QColor &color);
QColor colorFromStored(int value);

// The size in whole points, also for a font whose size was given in pixels.
int fontPointSize(const QFont &font);

} // namespace karvelo
