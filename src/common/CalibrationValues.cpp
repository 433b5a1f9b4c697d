#include "common/CalibrationValues.h"

#include <QRegularExpression>
#include <QStringList>

namespace karvelo {

QString formatCalibration(const PrinterCalibration &c)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(c.rightTenthsMm)
        .arg(c.downTenthsMm)
        .arg(c.widthTenthsPercent)
        .arg(c.heightTenthsPercent);
}

std::optional<PrinterCalibration> parseCalibration(const QString &value)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d{1,5})\\s*$"));
    const QStringList parts = value.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        const QRegularExpressionMatch match = number.match(parts[i]);
        if (!match.hasMatch())
            return std::nullopt;
        numbers[i] = match.captured(1).toInt();
    }
    const PrinterCalibration c{numbers[0], numbers[1], numbers[2], numbers[3]};
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!within(c.rightTenthsMm, c.MinOffset, c.MaxOffset) || !within(c.downTenthsMm, c.MinOffset, c.MaxOffset)
        || !within(c.widthTenthsPercent, c.MinScale, c.MaxScale)
        || !within(c.heightTenthsPercent, c.MinScale, c.MaxScale))
        return std::nullopt;
    return c;
}

} // namespace karvelo
