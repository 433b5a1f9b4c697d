#pragma once

#include <QPageLayout>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace karvelo {

// A printer's correction of where it puts the page: the page is first scaled about its
// top-left corner, then shifted. Kept in whole tenths, as the settings file stores it.
// The values hold on the sheet as it comes out of the printer, portrait A4 as the test
// page is printed, whatever the orientation of the printed page.
struct PrinterCalibration {
    int rightTenthsMm = 0;       // -200..200: 1,5 mm to the right is 15; negative moves left
    int downTenthsMm = 0;        // -200..200: negative moves up
    int widthTenthsPercent = 1000;  // 950..1050: 100,0 % is 1000
    int heightTenthsPercent = 1000;

    static constexpr int MinOffset = -200, MaxOffset = 200;
    static constexpr int MinScale = 950, MaxScale = 1050;

    bool operator==(const PrinterCalibration &) const = default;

    // The painter transformation on an A4 page of this orientation, on a device with
    // this many dots per millimetre.
    QTransform deviceTransform(QPageLayout::Orientation orientation, double dotsPerMmX, double dotsPerMmY) const;
};

// The printer's name as a settings key: letters, digits, "_", "-" and "." stay, every
// other character becomes "_".
QString calibrationKey(const QString &printerName);

// "15,-5,1000,1000": right, down, width, height.
QString formatCalibration(const PrinterCalibration &calibration);
// The stored value back; anything but four whole numbers in range (blanks around them
// allowed) gives no calibration.
std::optional<PrinterCalibration> parseCalibration(const QString &value);

// Where "TISKAJ!" finds the calibration of the printer it prints on: the main window
// registers its settings file here. Without one, or for a printer without a stored
// calibration, the page is printed as it is.
using CalibrationLookup = std::function<PrinterCalibration(const QString &printerName)>;
void setCalibrationLookup(CalibrationLookup lookup);
PrinterCalibration calibrationFor(const QString &printerName);

// The calibration test page, one A4 page: thin crosses 10 mm in from each paper edge
// (190 mm and 277 mm apart), a ruler in 0,5 mm steps along the top and the left edge, a
// short text saying what to measure, and the printer's name; drawn through the given
// calibration. Throws PrintError when the printer cannot be started.
void printCalibrationPage(QPrinter &printer, const QString &printerName,
                          const PrinterCalibration &calibration);
void paintCalibrationPage(QPainter &painter, const QString &printerName);

} // namespace karvelo
