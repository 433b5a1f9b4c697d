#pragma once

#include <QProxyStyle>

namespace karvelo {

// A combo box style with a narrower drop-down button, so that a pick-only combo of the
// window's designed size shows its longest item whole ("Sredinsko" in 71 pixels at
// Tahoma 11 px). Everything else is drawn by the application's style.
class NarrowArrowComboStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
};

} // namespace karvelo
