#pragma once

#include <QAbstractSpinBox>

#include <optional>

namespace karvelo {

// A number field with the decimal comma that keeps any number as typed, with its sign
// and all its decimals ("99.5", "-20,5", "1.500"): a typed "." is the decimal comma as
// well and no thousands separator is read. Nothing typed is dropped for lying outside
// the field's range; whether the number may be used is for the one who reads it to say
// (inRange). The arrow keys, the wheel and the arrow buttons step by 0,1 and stay within
// the range.
class TypedNumberField : public QAbstractSpinBox
{
    Q_OBJECT

public:
    TypedNumberField(double minimum, double maximum, QWidget *parent = nullptr);

    // The number typed; none while the field holds none (empty, a lone sign or comma).
    std::optional<double> value() const;
    // Shows the number with one decimal: "1,5", "−0,5", "100,0".
    void setValue(double value);
    // Whether the field holds a number from minimum to maximum, both included.
    bool inRange() const;

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    double m_minimum;
    double m_maximum;
};

} // namespace karvelo
