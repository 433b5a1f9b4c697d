#pragma once

#include "common/CalibrationValues.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace karvelo {

// The painter transformation that corrects a page of this orientation by the
// calibration, on an A4 page on a device with this many dots per millimetre.
QTransform calibrationTransform(const PrinterCalibration &calibration, QPageLayout::Orientation orientation,
                                double dotsPerMmX, double dotsPerMmY);

// What the user measured on a printed test page, in millimetres: from the paper's left
// and top edge to the centre of the top-left cross, and between the centres of the two
// top crosses and of the two left crosses.
struct CrossMeasurement {
    double leftMm = 0;
    double topMm = 0;
    double acrossMm = 0;
    double downMm = 0;
};

// The calibration that brings the crosses of the next test page to their places (10 mm
// in from the paper's edges, 190 mm and 277 mm apart) on a printer whose test page,
// printed with `printedWith`, measured `measured`; in whole tenths. None when a value
// would fall outside its range (a distance of 0 mm or less gives none as well).
std::optional<PrinterCalibration> calibrationFromMeasurement(const PrinterCalibration &printedWith,
                                                             const CrossMeasurement &measured);

// The values each printer's last test page was printed with, by the printer's name.
using PrintedTestPages = QHash<QString, PrinterCalibration>;

// Where "TISKAJ!" finds the calibration of the printer it prints on, by the printer's
// name: the main window hands in its settings file's. Without one, or for a printer
// without a stored calibration, the page is printed as it is.
using CalibrationLookup = std::function<PrinterCalibration(const QString &printerName)>;

// The calibration test page, one A4 page: thin crosses 10 mm in from each paper edge
// (190 mm and 277 mm apart), rulers in 0,5 mm steps from the top and the left edge, a
// short text saying what to measure, and the printer's name; drawn through the given
// calibration and then through `printerFeed`, the way the printer itself places the page:
// none for a real printer, which does that on the paper; a test hands one in to play a
// printer that feeds the paper off. Throws PrintError when the printer cannot be started.
void printCalibrationPage(QPrinter &printer, const QString &printerName, const PrinterCalibration &calibration,
                          const PrinterCalibration &printerFeed = {});
void paintCalibrationPage(QPainter &painter, const QString &printerName);

} // namespace karvelo
