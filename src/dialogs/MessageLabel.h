#pragma once

#include <QLabel>
#include <QStringList>

namespace karvelo {

// The message window's text. Tahoma's line spacing (ascent + descent - 1 at 11 pixels)
// leaves the carons of capitals (Š, Č, Ž) above the first line's top edge and lets them
// run into the descenders of the line above. This label gives each line the height from
// the top of those carons to the bottom of the descenders, and sizes itself to that.
//
// A line wider than the wrap width (a server's reply of thousands of characters in one
// line) wraps between words, and a word wider than that within itself, so the window
// need not stretch across the screen. When the label is lower than its lines, the last
// line it has room for ends with "…".
class MessageLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Pixels; 0 (the default) wraps nothing.
    void setWrapWidth(int width);

    // The lines as the label shows them: wrapped, and cut with "…" when not all fit.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList wrappedLines() const;
    int aboveBaseline() const;
    int lineHeight() const;

    int m_wrapWidth = 0;
};

} // namespace karvelo
