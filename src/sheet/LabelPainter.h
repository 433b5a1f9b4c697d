#pragma once

#include "sheet/LabelStyle.h"
#include "sheet/LabelTextLayout.h"
#include "sheet/Millimetres.h"
#include "sheet/RecentLines.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <map>
#include <memory>

class QPainter;
class QTextLayout;

namespace karvelo {

// Offset of the text area from the label box's top-left corner (six screen pixels).
inline constexpr double TextAreaOffsetMm = 1.5875;

// The text area of a label box: its top-left corner TextAreaOffsetMm right of and below
// the box's. On a sheet described exactly it keeps the same distance from the box's right
// and bottom edges, so that no letter is printed past the label; on a sheet of whole
// millimetres it has the box's own size and reaches past the box, where the next labels'
// boxes cover it.
QRectF textAreaMm(const QRectF &boxMm, bool exactSheet);

// The text of a report's labels: laid out once in millimetres (LabelTextLayout), the same
// for every device, and shaped for the resolution of the device it is drawn on, at the
// size each label's text is set in. Lines repeat on many labels (a job of one text, the
// post office of an address), so the lines shaped lately are kept.
class LabelTextCache
{
public:
    explicit LabelTextCache(const LabelTextStyle &style);
    ~LabelTextCache();
    LabelTextCache(const LabelTextCache &) = delete;
    LabelTextCache &operator=(const LabelTextCache &) = delete;

    const LabelTextLayout &layout() const { return m_layout; }

private:
    friend class LabelPainter;

    // The font at one size as the device draws it: a whole number of device pixels to the
    // em, scaled by `scale` to the exact size, so drawn advances match the layout's.
    struct DeviceFont {
        QFont font;
        double scale = 1;
        RecentLines<std::shared_ptr<const QTextLayout>> shaped{256};
    };

    void useDevice(double dotsPerMm);
    DeviceFont &deviceFont(double emMm);
    // A printed line shaped for the device at a size.
    const QTextLayout &shaped(DeviceFont &font, double emMm, const QString &line);

    LabelTextStyle m_style;
    LabelTextLayout m_layout;
    double m_dotsPerMm = 0;
    std::map<double, DeviceFont> m_fonts; // by em in mm
};

// Draws labels on one painter: the white box, the text in its text area, the picture and
// the outline. Each text line goes to its place in millimetres; millimetres are converted
// with the device's own resolution and the font keeps its real size, so the preview at
// any zoom, a printer and a test image get the same page. One painter per page; labels
// are drawn in job order, each one covering what an earlier label drew into its box.
class LabelPainter
{
public:
    // Outline sides are one point wide.
    static constexpr double OutlineWidthMm = MmPerInch / 72.0;

    LabelPainter(QPainter &painter, LabelTextCache &text, const QImage &picture, QPointF pictureOffsetMm,
                 const OutlineSides &outline);

    // Draws one label: its box, its text laid out for the text area `areaMm` (no lines for
    // a skipped position), the picture and the outline. `markCut` marks the label as one
    // whose text is cut: a red outline and a red corner, for the screen only.
    void draw(const QRectF &boxMm, const QRectF &areaMm, const LaidOutLabel &text, bool markCut = false);

private:
    QRectF toDevice(const QRectF &mm) const;
    void drawOutline(const QRectF &box);
    void drawCutMark(const QRectF &box);

    QPainter &m_painter;
    LabelTextCache &m_text;
    const QImage &m_picture;
    QPointF m_pictureOffsetMm;
    OutlineSides m_outline;
    double m_dotsPerMm;
};

} // namespace karvelo
