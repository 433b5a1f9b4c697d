#include "sheet/LabelPainter.h"

#include "sheet/SheetGeometry.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace karvelo {

QRectF textAreaMm(const QRectF &boxMm, bool exactSheet)
{
    if (exactSheet)
        return boxMm.adjusted(TextAreaOffsetMm, TextAreaOffsetMm, -TextAreaOffsetMm, -TextAreaOffsetMm);
    return boxMm.translated(TextAreaOffsetMm, TextAreaOffsetMm);
}

LabelTextCache::LabelTextCache(const LabelTextStyle &style)
    : m_style(style)
    , m_layout(style.font, style.alignment)
{
}

LabelTextCache::~LabelTextCache() = default;

void LabelTextCache::useDevice(double dotsPerMm)
{
    if (dotsPerMm == m_dotsPerMm)
        return;
    m_dotsPerMm = dotsPerMm;
    m_fonts.clear(); // shape again
}

LabelTextCache::DeviceFont &LabelTextCache::deviceFont(double emMm)
{
    const auto found = m_fonts.find(emMm);
    if (found != m_fonts.end())
        return found->second;
    // Font engines come in whole pixels to the em; the rest of the exact size is a scale
    // on the painter, so text is as wide on every device as the layout says.
    DeviceFont &font = m_fonts[emMm];
    font.font = m_style.font;
    const double emPixels = emMm * m_dotsPerMm;
    const int pixels = std::max(1, qRound(emPixels));
    font.font.setPixelSize(pixels);
    // Hinting that moves glyphs sideways to whole pixels would make a line on a coarse
    // device (the preview at a low zoom) end elsewhere than on paper; Windows hints fully
    // unless asked not to.
    font.font.setHintingPreference(QFont::PreferVerticalHinting);
    font.scale = emPixels > 0 ? emPixels / pixels : 1.0;
    return font;
}

// A printed line shaped for the current device, with the design advances, which scale
// exactly with the size. The font is in device pixels already; so are the tab stops.
const QTextLayout &LabelTextCache::shaped(DeviceFont &font, double emMm, const QString &line)
{
    if (const auto *kept = font.shaped.find(line))
        return **kept;
    auto shaped = std::make_shared<QTextLayout>(line, font.font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_layout.tabStopMm(emMm) * m_dotsPerMm / font.scale);
    shaped->setTextOption(option);
    // Shaped once, here: the glyphs are kept for drawing instead of being dropped at
    // endLayout() and shaped again at every draw.
    shaped->setCacheEnabled(true);
    shaped->beginLayout();
    QTextLine shapedLine = shaped->createLine();
    shapedLine.setLineWidth(1e6); // never wrapped: any width in Qt's range
    shaped->endLayout();
    return *font.shaped.insert(line, std::move(shaped));
}

LabelPainter::LabelPainter(QPainter &painter, LabelTextCache &text, const QImage &picture, QPointF pictureOffsetMm,
                           const OutlineSides &outline)
    : m_painter(painter)
    , m_text(text)
    , m_picture(picture)
    , m_pictureOffsetMm(pictureOffsetMm)
    , m_outline(outline)
    , m_dotsPerMm(painter.device()->logicalDpiX() / MmPerInch)
{
    m_painter.setPen(text.m_style.color);
    m_text.useDevice(m_dotsPerMm);
}

QRectF LabelPainter::toDevice(const QRectF &mm) const
{
    return QRectF(mm.x() * m_dotsPerMm, mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm, mm.height() * m_dotsPerMm);
}

void LabelPainter::draw(const QRectF &boxMm, const QRectF &areaMm, const LaidOutLabel &text, bool markCut)
{
    const QRectF box = toDevice(boxMm);
    m_painter.fillRect(box, Qt::white);
    m_painter.fillRect(toDevice(areaMm), Qt::white);
    if (!text.lines.empty()) {
        LabelTextCache::DeviceFont &font = m_text.deviceFont(text.emMm);
        for (const LabelTextLine &line : text.lines) {
            if (line.text.isEmpty())
                continue;
            const QTextLayout &shaped = m_text.shaped(font, text.emMm, line.text);
            // Each line goes to its place in millimetres: its left edge and its baseline.
            m_painter.save();
            m_painter.translate((areaMm.left() + line.left) * m_dotsPerMm,
                                (areaMm.top() + line.baseline) * m_dotsPerMm);
            m_painter.scale(font.scale, font.scale);
            shaped.draw(&m_painter, QPointF(0, -shaped.lineAt(0).ascent()));
            m_painter.restore();
        }
    }

    if (!m_picture.isNull()) {
        const QSizeF sizeMm = pictureElementSizeMm(m_picture.size());
        m_painter.drawImage(toDevice(QRectF(boxMm.topLeft() + m_pictureOffsetMm, sizeMm)), m_picture);
    }

    if (m_outline.any())
        drawOutline(box);
    if (markCut)
        drawCutMark(box);
}

// Each side is a solid black stripe one point wide (at least one device pixel) lying
// along the inside of the box's edge. The edges go to the nearest pixel boundary, so that
// on a coarse device (the preview page at a low zoom, where a point is less than a pixel)
// the stripe covers whole pixels and shows black, not as two half-grey ones.
void LabelPainter::drawOutline(const QRectF &box)
{
    const QRectF edges(QPointF(std::round(box.left()), std::round(box.top())),
                       QPointF(std::round(box.right()), std::round(box.bottom())));
    const double width = std::max(OutlineWidthMm * m_dotsPerMm, 1.0);
    if (m_outline.top)
        m_painter.fillRect(QRectF(edges.left(), edges.top(), edges.width(), width), Qt::black);
    if (m_outline.bottom)
        m_painter.fillRect(QRectF(edges.left(), edges.bottom() - width, edges.width(), width), Qt::black);
    if (m_outline.left)
        m_painter.fillRect(QRectF(edges.left(), edges.top(), width, edges.height()), Qt::black);
    if (m_outline.right)
        m_painter.fillRect(QRectF(edges.right() - width, edges.top(), width, edges.height()), Qt::black);
}

// A label whose text is cut, on the screen: a red frame two points wide along the inside
// of the box and a red triangle in its top-right corner, seen at every zoom.
void LabelPainter::drawCutMark(const QRectF &box)
{
    const QColor red(220, 0, 0);
    const double width = std::max(2 * OutlineWidthMm * m_dotsPerMm, 2.0);
    const QRectF edges(QPointF(std::round(box.left()), std::round(box.top())),
                       QPointF(std::round(box.right()), std::round(box.bottom())));
    m_painter.fillRect(QRectF(edges.left(), edges.top(), edges.width(), width), red);
    m_painter.fillRect(QRectF(edges.left(), edges.bottom() - width, edges.width(), width), red);
    m_painter.fillRect(QRectF(edges.left(), edges.top(), width, edges.height()), red);
    m_painter.fillRect(QRectF(edges.right() - width, edges.top(), width, edges.height()), red);
    const double side = std::min({6 * m_dotsPerMm, edges.width() / 2, edges.height() / 2});
    QPainterPath corner;
    corner.moveTo(edges.topRight());
    corner.lineTo(edges.right() - side, edges.top());
    corner.lineTo(edges.right(), edges.top() + side);
    corner.closeSubpath();
    m_painter.fillPath(corner, red);
}

} // namespace karvelo
