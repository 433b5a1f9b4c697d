#pragma once

#include <QDoubleSpinBox>

namespace karvelo {

// A number field with the decimal comma that also takes a typed "." as the decimal
// comma and reads no thousands separator: "1.5" is 1,5, not 15 (the Slovenian locale
// would read "." as a thousands separator).
class DecimalCommaField : public QDoubleSpinBox
{
public:
    explicit DecimalCommaField(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

private:
    // "." becomes the locale's decimal comma; the text keeps its length, so the cursor
    // stays where it was.
    QString withDecimalComma(QString text) const;
};

} // namespace karvelo
