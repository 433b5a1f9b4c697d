/*
 * Double spin box set to the Slovenian locale without group separators. It also accepts a typed
 * full stop, turning it into the locale's decimal comma before validation and before the value is
 * parsed.
 */
#include "sheet/ui/DecimalCommaField.h"

namespace karvelo {

DecimalCommaField::DecimalCommaField(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    QLocale slovenian(QLocale::Slovenian, QLocale::Slovenia);
    slovenian.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(slovenian);
}

QString DecimalCommaField::withDecimalComma(QString text) const
{
    const QString comma = locale().decimalPoint();
    // Only a one-character decimal point can replace '.'; for example, "3.5" becomes "3,5".
    if (comma.size() == 1)
        text.replace(u'.', comma.front());
    return text;
}

QValidator::State DecimalCommaField::validate(QString &input, int &pos) const
{
    input = withDecimalComma(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DecimalCommaField::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(withDecimalComma(text));
}

} // namespace karvelo
