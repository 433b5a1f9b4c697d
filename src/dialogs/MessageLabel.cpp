#include "dialogs/MessageLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace karvelo {

namespace {

const QString Ellipsis = QStringLiteral("…");

// One line broken into pieces no wider than `width`: between words where it can, else
// within a word. The blanks a break falls on are dropped.
QStringList wrapped(const QString &line, const QFont &font, int width)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList pieces;
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        QString text = line.mid(piece.textStart(), piece.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        pieces << text;
    }
    layout.endLayout();
    return pieces;
}

} // namespace

void MessageLabel::setWrapWidth(int width)
{
    m_wrapWidth = width;
    updateGeometry();
    update();
}

QStringList MessageLabel::wrappedLines() const
{
    const QFontMetrics fm(font());
    QStringList lines;
    for (const QString &line : text().split(QLatin1Char('\n'))) {
        if (m_wrapWidth > 0 && fm.horizontalAdvance(line) > m_wrapWidth)
            lines += wrapped(line, font(), m_wrapWidth);
        else
            lines << line;
    }
    return lines;
}

QStringList MessageLabel::shownLines() const
{
    QStringList lines = wrappedLines();
    const qsizetype room = qMax(1, height() / lineHeight());
    if (lines.size() <= room)
        return lines;
    lines.resize(room);
    // The last line that fits gives up its end to "…", letter by letter, until both fit.
    const QFontMetrics fm(font());
    QString &last = lines.last();
    while (!last.isEmpty() && fm.horizontalAdvance(last + Ellipsis) > width())
        last.chop(last.size() > 1 && last.back().isLowSurrogate() ? 2 : 1);
    last += Ellipsis;
    return lines;
}

QSize MessageLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QStringList lines = wrappedLines();
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return QSize(width, int(lines.size()) * lineHeight());
}

void MessageLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    const QStringList lines = shownLines();
    for (int i = 0; i < lines.size(); ++i) {
        const int advance = fm.horizontalAdvance(lines[i]);
        int left = 0;
        if (alignment() & Qt::AlignHCenter)
            left = (width() - advance) / 2;
        else if (alignment() & Qt::AlignRight)
            left = width() - advance;
        painter.drawText(QPoint(left, aboveBaseline() + i * lineHeight()), lines[i]);
    }
}

int MessageLabel::aboveBaseline() const
{
    const QFontMetrics fm(font());
    return qMax(fm.ascent(), -fm.tightBoundingRect(QStringLiteral("ŠČŽĆ")).top());
}

int MessageLabel::lineHeight() const
{
    const QFontMetrics fm(font());
    const int below = qMax(fm.descent(), fm.tightBoundingRect(QStringLiteral("gjpqy")).bottom() + 1);
    return qMax(fm.lineSpacing(), aboveBaseline() + below);
}

} // namespace karvelo
