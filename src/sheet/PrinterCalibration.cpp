#include "sheet/PrinterCalibration.h"

#include "common/KarveloError.h"
#include "sheet/Millimetres.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace karvelo {

namespace {

CalibrationLookup &lookup()
{
    static CalibrationLookup registered;
    return registered;
}

} // namespace

QTransform PrinterCalibration::deviceTransform(QPageLayout::Orientation orientation, double dotsPerMmX,
                                               double dotsPerMmY) const
{
    const double width = widthTenthsPercent / 1000.0, height = heightTenthsPercent / 1000.0;
    const double right = rightTenthsMm / 10.0, down = downTenthsMm / 10.0;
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

QString calibrationKey(const QString &printerName)
{
    QString key = printerName;
    for (QChar &c : key) {
        const bool keeps = (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'-' || c == u'.';
        if (!keeps)
            c = u'_';
    }
    return key;
}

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

void setCalibrationLookup(CalibrationLookup registered)
{
    lookup() = std::move(registered);
}

PrinterCalibration calibrationFor(const QString &printerName)
{
    return lookup() ? lookup()(printerName) : PrinterCalibration{};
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
    for (const QPointF centre : {QPointF(10, 10), QPointF(200, 10), QPointF(10, 287), QPointF(200, 287)}) {
        painter.drawLine(at(centre.x() - 5, centre.y()), at(centre.x() + 5, centre.y()));
        painter.drawLine(at(centre.x(), centre.y() - 5), at(centre.x(), centre.y() + 5));
    }

    // Rulers from the paper's corner: along the top edge (down from y 20 mm) and the left
    // edge (right from x 20 mm), a tick every 0,5 mm, longer every 5 and 10 mm.
    pen.setWidthF(0.1 * dots);
    painter.setPen(pen);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(6);
    painter.setFont(font);
    const auto tickLength = [](int halfMm) { return halfMm % 20 == 0 ? 4.0 : halfMm % 10 == 0 ? 3.0 : halfMm % 2 == 0 ? 2.0 : 1.0; };
    for (int half = 40; half <= 380; ++half) {
        const double x = half / 2.0;
        painter.drawLine(at(x, 20), at(x, 20 + tickLength(half)));
        if (half % 20 == 0)
            painter.drawText(at(x + 0.5, 26), QString::number(half / 2));
    }
    for (int half = 40; half <= 554; ++half) {
        const double y = half / 2.0;
        painter.drawLine(at(20, y), at(20 + tickLength(half), y));
        if (half % 20 == 0)
            painter.drawText(at(25, y + 1), QString::number(half / 2));
    }

    font.setPointSizeF(10);
    painter.setFont(font);
    const QRectF textBox(at(40, 40), at(180, 120));
    painter.drawText(textBox, Qt::TextWordWrap,
                     QStringLiteral("Preizkusna stran za umerjanje tiskalnika\n\n"
                                    "Središča križcev morajo biti 10 mm od robov papirja, vodoravno 190 mm in "
                                    "navpično 277 mm narazen. Izmerite razdalje od levega in zgornjega roba do "
                                    "križcev ter razdalje med križci; razlike vpišite kot zamik in merilo, nato "
                                    "stran natisnite znova.\n\n"
                                    "Tiskalnik: ")
                         + printerName);
    painter.restore();
}

void printCalibrationPage(QPrinter &printer, const QString &printerName, const PrinterCalibration &calibration)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Tiskalnika ni bilo mogoče pripraviti za tiskanje"));
    const double dotsX = printer.logicalDpiX() / MmPerInch, dotsY = printer.logicalDpiY() / MmPerInch;
    painter.setWorldTransform(calibration.deviceTransform(QPageLayout::Portrait, dotsX, dotsY));
    paintCalibrationPage(painter, printerName);
    if (!painter.end())
        throw PrintError(QStringLiteral("Tiskanje ni uspelo"));
}

} // namespace karvelo
