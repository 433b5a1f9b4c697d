#pragma once

#include "sheet/LabelStyle.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace karvelo {

// Draws labels on one painter: the white box, the text in its text area, the picture and
// the outline. Millimetres are converted with the device's own resolution and the font
// keeps its real point size, so the preview, a printer and a test image get the same
// page. One painter per page; labels are drawn in job order, each one covering what
// an earlier label drew into its box.
class LabelPainter {
public:
    // Offset of the text area from the label box's top-left corner (six screen pixels).
    static constexpr double TextAreaOffsetMm = 1.5875;
    // A line still prints when its bottom lies this far below the text area's bottom.
    static constexpr double LineToleranceMm = 0.1;
    // Outline sides are one point wide.
    static constexpr double OutlineWidthMm = 25.4 / 72.0;

    LabelPainter(QPainter &painter, const LabelTextStyle &style, const QImage &picture,
                 QPointF pictureOffsetMm, const OutlineSides &outline);

    // Draws one label. text holds the entry's Windows-1250 bytes (empty for a skipped
    // position): lines are split at CR after every LF is removed.
    void draw(const QRectF &boxMm, const QByteArray &text);

private:
    struct Line {
        QString text;
        double x; // left edge relative to the text area, device units
    };

    QRectF toDevice(const QRectF &mm) const;
    void layoutText(const QByteArray &text, double areaWidth);
    QString fittedLine(const QString &line, double areaWidth) const;
    void drawOutline(const QRectF &box);

    QPainter &m_painter;
    const LabelTextStyle &m_style;
    const QImage &m_picture;
    QPointF m_pictureOffsetMm;
    OutlineSides m_outline;
    double m_dotsPerMm;
    QFontMetricsF m_metrics;
    double m_lineHeight;

    // The lines of the last text laid out: jobs repeat one text many times.
    QByteArray m_laidOutText;
    double m_laidOutWidth = -1;
    std::vector<Line> m_lines;
};

} // namespace karvelo
