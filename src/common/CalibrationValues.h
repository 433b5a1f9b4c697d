#pragma once

#include <QString>

#include <optional>

namespace karvelo {

// A printer's correction of where it puts the page: the page is first scaled about its
// top-left corner, then shifted. Kept in whole tenths, as the settings file stores it.
// The values hold on the sheet as it comes out of the printer, portrait A4 as the test
// page is printed, whatever the orientation of the printed page. The sheet draws through
// it (sheet/PrinterCalibration.h), the settings file keeps it (settings/CalibrationStore.h).
struct PrinterCalibration {
    int rightTenthsMm = 0;         // -200..200: 1,5 mm to the right is 15; negative moves left
    int downTenthsMm = 0;          // -200..200: negative moves up
    int widthTenthsPercent = 1000; // 950..1050: 100,0 % is 1000
    int heightTenthsPercent = 1000;

    static constexpr int MinOffset = -200, MaxOffset = 200;
    static constexpr int MinScale = 950, MaxScale = 1050;

    bool operator==(const PrinterCalibration &) const = default;
};

// "15,-5,1000,1000": right, down, width, height.
QString formatCalibration(const PrinterCalibration &calibration);
// The stored value back; anything but four whole numbers in range (blanks around them
// allowed) gives no calibration.
std::optional<PrinterCalibration> parseCalibration(const QString &value);

} // namespace karvelo
