#pragma once

#include <QAbstractSpinBox>

#include <climits>

namespace karvelo {

// A whole-number field with spin buttons, used for the sheet dimensions, the label
// count and the start position.
//
// Only digits and a sign can be typed. After every change the text is read as a whole
// number and written back in plain form ("+007" shows "7"), the caret keeping its place
// among the digits. A text that is empty or not a number reads as 0, brought into the
// field's range, and shows at once. A lone sign stays while the user types a negative
// number, where the range allows one, and is resolved when the field loses the focus.
// Values outside the range are replaced by the nearest limit at once, whether typed,
// stepped or set by the program. The buttons, Up/Down keys and the wheel step by 1.
// valueEdited() tells of every change the user makes (typing or stepping), never of
// setValue().
class NumSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit NumSpinEdit(QWidget *parent = nullptr);

    int value() const;
    void setValue(int value);

    // The default range is every int; the count fields use 1..100.
    void setRange(int minimum, int maximum);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void valueEdited();

protected:
    StepEnabled stepEnabled() const override;

private:
    int readValue(const QString &text) const;
    int bounded(qint64 value) const;
    bool allowsLoneSign() const { return m_minimum < 0; }

    int m_minimum = INT_MIN;
    int m_maximum = INT_MAX;
};

} // namespace karvelo
