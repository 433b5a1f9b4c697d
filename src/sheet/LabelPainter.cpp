#include "sheet/LabelPainter.h"

#include "common/Cp1250.h"
#include "sheet/SheetGeometry.h"

#include <QPaintDevice>
#include <QPainter>

namespace karvelo {

LabelPainter::LabelPainter(QPainter &painter, const LabelTextStyle &style, const QImage &picture,
                           QPointF pictureOffsetMm, const OutlineSides &outline)
    : m_painter(painter)
    , m_style(style)
    , m_picture(picture)
    , m_pictureOffsetMm(pictureOffsetMm)
    , m_outline(outline)
    , m_dotsPerMm(painter.device()->logicalDpiX() / 25.4)
    , m_metrics(style.font, painter.device())
    , m_lineHeight(m_metrics.ascent() + m_metrics.descent())
{
    m_painter.setFont(style.font);
    m_painter.setPen(style.color);
}

QRectF LabelPainter::toDevice(const QRectF &mm) const
{
    return QRectF(mm.x() * m_dotsPerMm, mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm,
                  mm.height() * m_dotsPerMm);
}

void LabelPainter::draw(const QRectF &boxMm, const QByteArray &text)
{
    const QRectF box = toDevice(boxMm);
    m_painter.fillRect(box, Qt::white);

    // The text area has the label box's own size, shifted by its offset: it reaches past
    // the box's right and bottom edges, where the next labels' boxes cover it.
    const QRectF area = toDevice(boxMm.translated(TextAreaOffsetMm, TextAreaOffsetMm));
    m_painter.fillRect(area, Qt::white);
    if (text != m_laidOutText || area.width() != m_laidOutWidth)
        layoutText(text, area.width());
    const double lowestBottom = area.bottom() + LineToleranceMm * m_dotsPerMm;
    double top = area.top();
    for (const Line &line : m_lines) {
        if (top + m_lineHeight > lowestBottom)
            break;
        if (!line.text.isEmpty())
            m_painter.drawText(QPointF(area.left() + line.x, top + m_metrics.ascent()), line.text);
        top += m_lineHeight;
    }

    if (!m_picture.isNull()) {
        const QSizeF sizeMm = pictureElementSizeMm(m_picture.size());
        m_painter.drawImage(toDevice(QRectF(boxMm.topLeft() + m_pictureOffsetMm, sizeMm)), m_picture);
    }

    if (m_outline.any())
        drawOutline(box);
}

void LabelPainter::layoutText(const QByteArray &text, double areaWidth)
{
    m_laidOutText = text;
    m_laidOutWidth = areaWidth;
    m_lines.clear();
    if (text.isEmpty())
        return; // a skipped position or an empty text: no line at all

    QString unicode = fromAnsi(text);
    unicode.remove(QLatin1Char('\n'));
    const QStringList lines = unicode.split(QLatin1Char('\r'));
    m_lines.reserve(size_t(lines.size()));
    for (const QString &whole : lines) {
        const QString line = fittedLine(whole, areaWidth);
        const double width = m_metrics.horizontalAdvance(line);
        double x = 0;
        if (m_style.alignment & Qt::AlignRight)
            x = areaWidth - width;
        else if (m_style.alignment & Qt::AlignHCenter)
            x = (areaWidth - width) / 2;
        m_lines.push_back({line, x});
    }
}

// Lines are never wrapped. Of a line wider than the text area, the words that fit are
// kept (a word ends after a space or a hyphen, and its ending space counts); the word
// that would cross the right edge and everything after it are left out. A first word
// that alone is too wide is cut after the last character with which it is still
// narrower than the text area.
QString LabelPainter::fittedLine(const QString &line, double areaWidth) const
{
    if (m_metrics.horizontalAdvance(line) <= areaWidth)
        return line;

    qsizetype fitted = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const bool wordEnds = c == QLatin1Char(' ') || c == QLatin1Char('-') || i + 1 == line.size();
        if (!wordEnds)
            continue;
        if (m_metrics.horizontalAdvance(line.left(i + 1)) > areaWidth)
            break;
        fitted = i + 1;
    }
    if (fitted > 0)
        return line.left(fitted);

    qsizetype cut = 0;
    while (cut < line.size() && m_metrics.horizontalAdvance(line.left(cut + 1)) < areaWidth)
        ++cut;
    return line.left(cut);
}

// Each side is a solid black stripe one point wide (at least one device pixel) lying
// along the inside of the box's edge.
void LabelPainter::drawOutline(const QRectF &box)
{
    const double width = qMax(OutlineWidthMm * m_dotsPerMm, 1.0);
    if (m_outline.top)
        m_painter.fillRect(QRectF(box.left(), box.top(), box.width(), width), Qt::black);
    if (m_outline.bottom)
        m_painter.fillRect(QRectF(box.left(), box.bottom() - width, box.width(), width), Qt::black);
    if (m_outline.left)
        m_painter.fillRect(QRectF(box.left(), box.top(), width, box.height()), Qt::black);
    if (m_outline.right)
        m_painter.fillRect(QRectF(box.right() - width, box.top(), width, box.height()), Qt::black);
}

} // namespace karvelo
