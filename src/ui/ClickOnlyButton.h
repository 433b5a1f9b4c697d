#pragma once

#include <QString>

class QAbstractButton;
class QRect;
class QToolButton;
class QWidget;

namespace karvelo {

// Makes a button act on a click only: it takes no keyboard focus, so Tab passes it by and
// neither Enter nor the space bar presses it; the keys stay with the field being typed in.
void makeClickOnly(QAbstractButton *button);

// A button of the program's windows at its place: acts on a click only and shows a hand
// cursor. Its text stands beside its picture; without a picture it shows only the text,
// without a text only the picture.
QToolButton *addClickOnlyButton(QWidget *parent, const char *name, const QString &text, const QString &icon,
                                const QRect &geometry, int iconSize = 16);

} // namespace karvelo
