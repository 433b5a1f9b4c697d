#pragma once

#include <QColor>
#include <QFont>
#include <Qt>

namespace karvelo {

// The look of the text on every label: a copy of the main window's text box font
// (face, size in points, style), its colour and its horizontal alignment.
struct LabelTextStyle {
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft; // AlignLeft, AlignRight or AlignHCenter
};

// The four sides of the label outline; all on when a report is created.
struct OutlineSides {
    bool top = true, bottom = true, left = true, right = true;
    bool any() const { return top || bottom || left || right; }
    static OutlineSides none() { return {false, false, false, false}; }
};

} // namespace karvelo
