#pragma once

#include <QFont>

class QLabel;
class QString;
class QWidget;

namespace karvelo {

// The face every window is laid out for, at a character height in pixels (11 pixels is
// 8 points at 96 pixels per inch).
QFont tahomaFont(int pixelSize);

// A plain-text caption at its designed place (left, top of the text) in its natural size.
// The carons of capitals (Š, Č, Ž) rise above the face's ascent, so the label gets that
// room above the text without moving its baseline.
QLabel *addCaptionLabel(QWidget *parent, const char *name, const QString &text, int left, int top);

} // namespace karvelo
