#pragma once

#include "sheet/LabelStyle.h"
#include "sheet/LabelTextLayout.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace karvelo {

// Draws labels on one painter: the white box, the text in its text area, the picture and
// the outline. The text is laid out once in millimetres (LabelTextLayout), the same for
// every device; millimetres are converted with the device's own resolution and the font
// keeps its real size, so the preview at any zoom, a printer and a test image get the
// same page. One painter per page; labels are drawn in job order, each one covering what
// an earlier label drew into its box.
class LabelPainter {
public:
    // Offset of the text area from the label box's top-left corner (six screen pixels).
    static constexpr double TextAreaOffsetMm = 1.5875;
    // Outline sides are one point wide.
    static constexpr double OutlineWidthMm = 25.4 / 72.0;

    LabelPainter(QPainter &painter, const LabelTextStyle &style, const QImage &picture,
                 QPointF pictureOffsetMm, const OutlineSides &outline);
    ~LabelPainter();

    // Draws one label. text holds the entry's Windows-1250 bytes (empty for a skipped
    // position): lines are split at CR after every LF is removed.
    void draw(const QRectF &boxMm, const QByteArray &text);

private:
    // A printed line, shaped for this device.
    struct Line {
        LabelTextLine mm;
        std::unique_ptr<QTextLayout> shaped; // null for an empty line
    };

    QRectF toDevice(const QRectF &mm) const;
    void layoutText(const QByteArray &text, QSizeF areaMm);
    void drawOutline(const QRectF &box);

    QPainter &m_painter;
    const QImage &m_picture;
    QPointF m_pictureOffsetMm;
    OutlineSides m_outline;
    double m_dotsPerMm;
    LabelTextLayout m_layout;
    // The font as the device draws it: a whole number of device pixels to the em, scaled
    // by m_fontScale to the font's exact size, so drawn advances match the layout's.
    QFont m_deviceFont;
    double m_fontScale = 1;

    // The lines of the last text laid out: jobs repeat one text many times.
    QByteArray m_laidOutText;
    QSizeF m_laidOutArea{-1, -1};
    std::vector<Line> m_lines;
};

} // namespace karvelo
