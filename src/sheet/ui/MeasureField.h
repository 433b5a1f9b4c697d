#pragma once

#include <QLineEdit>

#include <optional>

namespace karvelo {

// A field for a length measured with a ruler, in millimetres, empty until the user types
// one: up to three digits, and up to two more after the decimal comma. A typed "." is the
// decimal comma as well; no sign and no thousands separator are taken.
class MeasureField : public QLineEdit
{
public:
    explicit MeasureField(QWidget *parent = nullptr);

    // The length typed; none while the field is empty or holds no digit.
    std::optional<double> millimetres() const;
};

} // namespace karvelo
