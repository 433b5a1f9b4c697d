#include "ui/NarrowArrowComboStyle.h"

#include <QStyleOptionComboBox>

namespace karvelo {

namespace {

constexpr int ArrowWidth = 13; // the drop-down button, frame included
constexpr int FrameWidth = 2;  // the combo's frame around its text
constexpr int TextIndent = 1;  // room left of the text inside the frame

} // namespace

QRect NarrowArrowComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                            const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control != CC_ComboBox || !combo || combo->editable)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect frame = combo->rect;
    QRect rect;
    switch (sub) {
    case SC_ComboBoxArrow:
        rect = QRect(frame.right() + 1 - ArrowWidth, frame.top(), ArrowWidth, frame.height());
        break;
    case SC_ComboBoxEditField:
        rect = QRect(frame.left() + FrameWidth + TextIndent, frame.top() + FrameWidth,
                     frame.width() - ArrowWidth - 2 * FrameWidth - TextIndent + 1, frame.height() - 2 * FrameWidth);
        break;
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    return visualRect(combo->direction, frame, rect);
}

} // namespace karvelo
