#include "sheet/ui/TypedNumberField.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace karvelo {

namespace {

constexpr double Step = 0.1;

// The Slovenian locale writes the minus sign as U+2212; a keyboard gives "-".
constexpr char16_t MinusSign = u'\u2212';

QLocale numberLocale()
{
    QLocale slovenian(QLocale::Slovenian, QLocale::Slovenia);
    slovenian.setNumberOptions(QLocale::OmitGroupSeparator);
    return slovenian;
}

} // namespace

TypedNumberField::TypedNumberField(double minimum, double maximum, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    setLocale(numberLocale());
}

std::optional<double> TypedNumberField::value() const
{
    QString typed = text();
    if (!typed.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    typed.replace(u',', u'.').replace(MinusSign, u'-');
    bool read = false;
    const double number = typed.toDouble(&read);
    return read ? std::optional<double>(number) : std::nullopt;
}

void TypedNumberField::setValue(double value)
{
    lineEdit()->setText(numberLocale().toString(value, 'f', 1));
}

bool TypedNumberField::inRange() const
{
    const std::optional<double> number = value();
    return number && *number >= m_minimum && *number <= m_maximum;
}

// "." becomes the decimal comma in place, so the cursor stays where it was; a sign, digits
// and one comma are taken in any number.
QValidator::State TypedNumberField::validate(QString &input, int &) const
{
    static const QRegularExpression number(QStringLiteral("^[-+\u2212]?[0-9]*(,[0-9]*)?$"));
    input.replace(u'.', u',');
    if (!number.match(input).hasMatch())
        return QValidator::Invalid;
    return input.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? QValidator::Acceptable
                                                                       : QValidator::Intermediate;
}

// From an empty field the steps count from 0; a number outside the range comes back to
// its nearer end.
void TypedNumberField::stepBy(int steps)
{
    const double stepped = std::round((value().value_or(0) + steps * Step) / Step) * Step;
    setValue(std::clamp(stepped, m_minimum, m_maximum));
    selectAll();
}

QAbstractSpinBox::StepEnabled TypedNumberField::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const std::optional<double> number = value();
    StepEnabled enabled = StepNone;
    if (!number || *number < m_maximum)
        enabled |= StepUpEnabled;
    if (!number || *number > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace karvelo
