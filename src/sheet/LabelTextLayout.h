#pragma once

#include "sheet/RecentLines.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <vector>

namespace karvelo {

// One line of a label's text as it is printed, in millimetres from the text area's
// top-left corner.
struct LabelTextLine {
    QString text;        // the part of the line that is printed (may be empty)
    double left = 0;     // where the printed text starts
    double top = 0;      // the line's top edge
    double baseline = 0; // top + the face's ascent
    double width = 0;    // advance of the printed text, ending spaces included; 0 for a
                         // cut left-aligned line, whose place does not depend on it
};

// A label's text laid out in its text area.
struct LaidOutLabel {
    std::vector<LabelTextLine> lines; // the lines that print, top to bottom
    double emMm = 0;                  // the size the lines are set in
    // A non-blank character of the text is not printed (a word left out, a word cut, a
    // line below the area) or is printed, wholly or partly, past the label's right or
    // bottom edge. Ending blanks and blank lines that do not fit do not count.
    bool cut = false;
};

// The lines of a label's text: every LF removed, then split at CR.
QStringList labelLines(const QString &text);

// Lays the text of a label out once, in millimetres, from the font's own design
// measures: the same lines, cuts and positions whatever device the label is then drawn
// on (the preview page at any zoom, a printer, a PDF file, a test image). Devices only
// convert the result to their units.
//
// The rules: lines are split at CR (every LF removed first) and never wrapped; they sit
// one font height apart from the area's top, the face's ascent plus descent as Windows
// sets lines (its OS/2 usWinAscent and usWinDescent), with no extra leading; a line
// prints while its bottom is at most 0.1 mm below the area. A line no wider than the area
// prints whole; of a wider one the words that fit are printed (a word ends after a space
// or a hyphen, and its ending space counts) and the word that would cross the right edge
// is left out with everything after it; a first word too wide on its own is cut after
// its last character with which it is still narrower than the area. Each line is
// aligned on its own.
class LabelTextLayout
{
public:
    // A line still prints when its bottom lies this far below the text area's bottom.
    static constexpr double LineToleranceMm = 0.1;
    // A tab advances to the next multiple of this many spaces from the line's start.
    static constexpr int TabStopSpaces = 8;
    // Shrinking a label's text steps down by half a point, to six points at the least.
    static constexpr double ShrinkStepPoints = 0.5;
    static constexpr double SmallestShrunkPoints = 6.0;

    // font: its face, style and size (points; a pixel size counts as pixels at 96 per
    // inch). alignment: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    LabelTextLayout(const QFont &font, Qt::Alignment alignment);

    // The font's em (its size) in millimetres.
    double emMm() const { return m_em; }
    // The face's ascent and line height at a size (em in mm), the font's own by default.
    double ascentMm(double emMm) const { return m_ascentPerEm * emMm; }
    double lineHeightMm(double emMm) const { return (m_ascentPerEm + m_descentPerEm) * emMm; }
    double lineHeightMm() const { return lineHeightMm(m_em); }
    // Distance between tab stops at a size; a device drawing the lines must use the same.
    double tabStopMm(double emMm) const { return m_tabStopPerEm * emMm; }

    // The lines that print in a text area of this size, top to bottom, at the font's own
    // size. An empty text gives no line. `labelEdgeMm` is where the label's right and
    // bottom edges lie from the area's top-left corner (the area itself when empty):
    // letters past them count as cut. With `shrink`, a text that would be cut is set at
    // the largest size, in steps of half a point down to six points, at which nothing of
    // it is cut; at six points what still does not fit is cut.
    LaidOutLabel layout(const QString &text, QSizeF areaMm, QSizeF labelEdgeMm = {}, bool shrink = false) const;

private:
    // Advances of one line at the reference size, in its units.
    struct Measure {
        double whole = 0; // the whole line, ending blanks included
        double inked = 0; // up to its last non-blank character
        qsizetype inkedLength = 0;
        // The part that fits the width it was last fitted to (reference units).
        double fittedTo = -1;
        qsizetype keptLength = 0;
        double keptWhole = 0;
        double keptInked = 0;
    };
    const Measure &measure(const QString &line, double widthUnits) const;
    LaidOutLabel layoutAt(const QStringList &lines, QSizeF areaMm, QSizeF edgeMm, double emMm) const;

    QFont m_reference; // the font at its reference size, where measures are taken
    Qt::Alignment m_alignment;
    double m_em = 0;
    double m_ascentPerEm = 0;
    double m_descentPerEm = 0;
    double m_tabStopPerEm = 0;
    // Lines measured lately: a line repeated on other labels is measured once.
    mutable RecentLines<Measure> m_measured{1024};
};

} // namespace karvelo
