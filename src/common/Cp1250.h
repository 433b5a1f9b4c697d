#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace karvelo {

// Label texts are stored and printed as single-byte text in the Central European ANSI
// code page, Windows-1250. These two functions are the only way in and out of it.

// Converts to Windows-1250. A character the code page lacks becomes "?" (one per
// character, so a surrogate pair gives a single "?"). With maxBytes >= 0 the result is
// cut after its first maxBytes bytes.
QByteArray toAnsi(const QString &text, qsizetype maxBytes = -1);

// Converts Windows-1250 bytes back to Unicode.
QString fromAnsi(QByteArrayView bytes);

// The longest label text that is kept, in bytes of the code page.
inline constexpr qsizetype MaxLabelTextBytes = 500;

} // namespace karvelo
