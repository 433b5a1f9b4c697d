#include "sheet/PrinterCalibration.h"

#include "common/KarveloError.h"
#include "sheet/Millimetres.h"

#include <QPageLayout>
#include <QPageSize>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace karvelo {

namespace {

// The test page's crosses sit 10 mm in from each edge of the A4 paper.
constexpr double CrossInset = 10;
constexpr double CrossesAcross = 210 - 2 * CrossInset; // between the centres of the left and right crosses
constexpr double CrossesDown = 297 - 2 * CrossInset;   // between the top and bottom crosses

// One axis of the correction, in tenths of a millimetre and of a percent.
struct AxisCorrection {
    int shift;
    int scale;
};

// The printer puts the page's position p at a * (scale * p + shift) + b, with its own
// unknown a and b. The crosses at `inset` and `inset + span`, printed with `printed`,
// were measured at `edge` and `edge + distance`: so a = distance / (span * scale) and
// b = edge - a * (scale * inset + shift). The correction that makes the whole axis come
// out where it belongs is scale' = 1 / a and shift' = -b / a, which is
// scale' = scale * span / distance and shift' = shift + scale * (inset - edge * span / distance).
std::optional<AxisCorrection> correctAxis(AxisCorrection printed, double edge, double distance, double span)
{
    if (!(distance > 0) || !std::isfinite(edge) || !std::isfinite(distance))
        return std::nullopt;
    const double scale = printed.scale / 1000.0;
    const double shiftMm = printed.shift / 10.0 + scale * (CrossInset - edge * span / distance);
    const double scaleTenths = printed.scale * span / distance;
    const double shiftTenths = shiftMm * 10;
    // Out of range before rounding to whole tenths also catches values too large for an int.
    if (std::abs(shiftTenths) > PrinterCalibration::MaxOffset + 1 || scaleTenths > PrinterCalibration::MaxScale + 1
        || scaleTenths < PrinterCalibration::MinScale - 1)
        return std::nullopt;
    const AxisCorrection corrected{int(std::lround(shiftTenths)), int(std::lround(scaleTenths))};
    if (corrected.shift < PrinterCalibration::MinOffset || corrected.shift > PrinterCalibration::MaxOffset
        || corrected.scale < PrinterCalibration::MinScale || corrected.scale > PrinterCalibration::MaxScale)
        return std::nullopt;
    return corrected;
}

} // namespace

QTransform calibrationTransform(const PrinterCalibration &calibration, QPageLayout::Orientation orientation,
                                double dotsPerMmX, double dotsPerMmY)
{
    const double width = calibration.widthTenthsPercent / 1000.0;
    const double height = calibration.heightTenthsPercent / 1000.0;
    const double right = calibration.rightTenthsMm / 10.0, down = calibration.downTenthsMm / 10.0;
    // On the sheet: x' = x * width + right, y' = y * height + down, scaled about the
    // paper's top-left corner, then shifted.
    if (orientation == QPageLayout::Portrait)
        return QTransform(width, 0, 0, height, right * dotsPerMmX, down * dotsPerMmY);
    // A landscape page comes out turned a quarter to the left: its top lies along the
    // sheet's left edge and its left edge along the sheet's bottom, so the page's x is
    // the paper's length less the sheet's y, and its y is the sheet's x. The same
    // correction of the sheet, seen in the page's frame:
    // x' = x * height + length * (1 - height) - down, y' = y * width + right.
    const double length = QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height();
    return QTransform(height, 0, 0, width, (length * (1 - height) - down) * dotsPerMmX, right * dotsPerMmY);
}

std::optional<PrinterCalibration> calibrationFromMeasurement(const PrinterCalibration &printedWith,
                                                             const CrossMeasurement &measured)
{
    const std::optional<AxisCorrection> across = correctAxis(
        {printedWith.rightTenthsMm, printedWith.widthTenthsPercent}, measured.leftMm, measured.acrossMm, CrossesAcross);
    const std::optional<AxisCorrection> down = correctAxis({printedWith.downTenthsMm, printedWith.heightTenthsPercent},
                                                           measured.topMm, measured.downMm, CrossesDown);
    if (!across || !down)
        return std::nullopt;
    return PrinterCalibration{across->shift, down->shift, across->scale, down->scale};
}

void paintCalibrationPage(QPainter &painter, const QString &printerName)
{
    const double dots = painter.device()->logicalDpiX() / MmPerInch;
    const auto at = [dots](double xMm, double yMm) { return QPointF(xMm * dots, yMm * dots); };
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dots);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);

    // Crosses 10 mm in from each edge, 5 mm arms.
    const double far[2] = {CrossInset + CrossesAcross, CrossInset + CrossesDown};
    for (const QPointF centre : {QPointF(CrossInset, CrossInset), QPointF(far[0], CrossInset),
                                 QPointF(CrossInset, far[1]), QPointF(far[0], far[1])}) {
        painter.drawLine(at(centre.x() - 5, centre.y()), at(centre.x() + 5, centre.y()));
        painter.drawLine(at(centre.x(), centre.y() - 5), at(centre.x(), centre.y() + 5));
    }

    // Rulers that count from the paper's edges, a tick every 0,5 mm, longer every 5 and
    // 10 mm, a number every 10 mm: one across the whole width, its ticks hanging down
    // from 20 mm below the top edge and its numbers under them; one down the whole
    // length, its ticks reaching right from 20 mm in from the left edge and its numbers
    // beside them. Each number starts 0,5 mm past its tick and keeps clear of every
    // tick; the left ruler leaves out the stretch where the top one crosses it.
    constexpr double RulerLine = 20, LongTick = 4, NumberGap = 0.6;
    pen.setWidthF(0.1 * dots);
    painter.setPen(pen);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(6);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // Draws the number so that the top-left corner of its ink is at (xMm, yMm).
    const auto number = [&](double xMm, double yMm, int value) {
        const QString text = QString::number(value);
        const QRectF ink = metrics.tightBoundingRect(text);
        painter.drawText(at(xMm, yMm) - ink.topLeft(), text);
    };
    const auto tickLength = [](int halfMm) {
        return halfMm % 20 == 0 ? LongTick : halfMm % 10 == 0 ? 3.0 : halfMm % 2 == 0 ? 2.0 : 1.0;
    };
    const double paperWidth = CrossesAcross + 2 * CrossInset, paperLength = CrossesDown + 2 * CrossInset;
    const double numbersAt = RulerLine + LongTick + NumberGap;
    for (int half = 0; half <= 2 * paperWidth; ++half) {
        const double x = half / 2.0;
        painter.drawLine(at(x, RulerLine), at(x, RulerLine + tickLength(half)));
        if (half % 20 == 0 && x < paperWidth) // a number at the far edge would run off the paper
            number(x + 0.5, numbersAt, half / 2);
    }
    const double topRulerBottom = numbersAt + metrics.tightBoundingRect(QStringLiteral("0")).height() / dots;
    for (int half = 0; half <= 2 * paperLength; ++half) {
        const double y = half / 2.0;
        if (y > RulerLine - 1 && y < topRulerBottom + 1.5)
            continue;
        painter.drawLine(at(RulerLine, y), at(RulerLine + tickLength(half), y));
        if (half % 20 == 0)
            number(numbersAt, y + 0.5, half / 2);
    }

    font.setPointSizeF(10);
    painter.setFont(font);
    const QRectF textBox(at(40, 40), at(180, 120));
    painter.drawText(textBox, Qt::TextWordWrap,
                     QStringLiteral("Preizkusna stran za umerjanje tiskalnika\n\n"
                                    "Središča križcev morajo biti 10 mm od robov papirja, vodoravno 190 mm in "
                                    "navpično 277 mm narazen. Izmerite razdalje od levega in zgornjega roba do "
                                    "križcev ter razdalje med križci, vpišite jih v okno za umerjanje in pritisnite "
                                    "»Izračunaj«, nato stran natisnite znova.\n\n"
                                    "Tiskalnik: ")
                         + printerName);
    painter.restore();
}

void printCalibrationPage(QPrinter &printer, const QString &printerName, const PrinterCalibration &calibration,
                          const PrinterCalibration &printerFeed)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Tiskalnika ni bilo mogoče pripraviti za tiskanje"));
    const double dotsX = printer.logicalDpiX() / MmPerInch, dotsY = printer.logicalDpiY() / MmPerInch;
    painter.setWorldTransform(calibrationTransform(calibration, QPageLayout::Portrait, dotsX, dotsY)
                              * calibrationTransform(printerFeed, QPageLayout::Portrait, dotsX, dotsY));
    paintCalibrationPage(painter, printerName);
    if (!painter.end())
        throw PrintError(QStringLiteral("Tiskanje ni uspelo"));
}

} // namespace karvelo
