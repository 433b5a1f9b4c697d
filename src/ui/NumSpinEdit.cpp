#include "ui/NumSpinEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace karvelo {

namespace {

// Digits beyond this many cannot form an int; refusing them also keeps qint64 safe.
constexpr int maxDigits = 12;

bool isSign(const QString &text)
{
    return text == QLatin1String("-") || text == QLatin1String("+");
}

} // namespace

NumSpinEdit::NumSpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setValue(0);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumSpinEdit::valueEdited);
}

int NumSpinEdit::readValue(const QString &text) const
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return bounded(ok ? number : 0);
}

int NumSpinEdit::bounded(qint64 value) const
{
    return int(std::clamp<qint64>(value, m_minimum, m_maximum));
}

int NumSpinEdit::value() const
{
    return readValue(text());
}

void NumSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(bounded(value)));
}

void NumSpinEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(value());
}

void NumSpinEdit::stepBy(int steps)
{
    const int before = value();
    setValue(bounded(qint64(before) + steps));
    selectAll();
    if (value() != before)
        emit valueEdited();
}

QAbstractSpinBox::StepEnabled NumSpinEdit::stepEnabled() const
{
    const int current = value();
    StepEnabled enabled = StepNone;
    if (current < m_maximum)
        enabled |= StepUpEnabled;
    if (current > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State NumSpinEdit::validate(QString &input, int &pos) const
{
    static const QRegularExpression typable(QStringLiteral("^[+-]?[0-9]*$"));
    if (!typable.match(input).hasMatch())
        return QValidator::Invalid;
    const qsizetype digits = input.size() - ((input.startsWith(u'-') || input.startsWith(u'+')) ? 1 : 0);
    if (digits > maxDigits)
        return QValidator::Invalid;
    if (isSign(input) && allowsLoneSign())
        return QValidator::Intermediate;

    const QString plain = QString::number(readValue(input));
    // Keep the caret at the same distance from the end: what the rewrite drops or
    // adds (a sign, leading zeros) sits in front of the digits the user is typing.
    const qsizetype fromEnd = std::max<qsizetype>(0, input.size() - pos);
    input = plain;
    pos = int(std::max<qsizetype>(0, plain.size() - fromEnd));
    return QValidator::Acceptable;
}

void NumSpinEdit::fixup(QString &input) const
{
    input = QString::number(readValue(input));
}

} // namespace karvelo
