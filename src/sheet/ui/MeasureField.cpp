/*
 * Checks a millimetre length as it is typed and reads it back as a number. The validator turns "."
 * into the comma in place, refuses anything past three whole and two decimal digits, and accepts
 * only text with digits on both sides of a comma; millimetres() turns the comma back into a point
 * to read it.
 */
#include "sheet/ui/MeasureField.h"

#include <QRegularExpression>
#include <QValidator>

namespace karvelo {

namespace {

class MeasureValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // "." becomes the decimal comma in place, so the cursor stays where it was.
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression taken(QStringLiteral("^[0-9]{0,3}(,[0-9]{0,2})?$"));
        static const QRegularExpression whole(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
        input.replace(u'.', u',');
        if (!taken.match(input).hasMatch())
            return Invalid;
        // Text that fits but is unfinished stays Intermediate and may be typed on. For example, ""
        // and "12," pass taken but fail whole, while "1234" is refused outright.
        return whole.match(input).hasMatch() ? Acceptable : Intermediate;
    }
};

} // namespace

MeasureField::MeasureField(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new MeasureValidator(this));
    setAlignment(Qt::AlignRight);
}

std::optional<double> MeasureField::millimetres() const
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    QString typed = text();
    if (!typed.contains(digit))
        return std::nullopt;
    bool read = false;
    const double value = typed.replace(u',', u'.').toDouble(&read);
    return read ? std::optional<double>(value) : std::nullopt;
}

} // namespace karvelo
