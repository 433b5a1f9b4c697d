#include "sheet/LabelTextLayout.h"

#include "sheet/Millimetres.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvelo {

namespace {

// Measures are taken with the font at 2048 pixels to the em, the design grid of most
// TrueType faces: there the face's advances come out unhinted and unrounded, so they
// scale to any size exactly.
constexpr int ReferenceEmPixels = 2048;
// Comparisons in millimetres allow for floating-point noise, nothing more.
constexpr double Epsilon = 1e-9;
// Lines are never wrapped; the width given to Qt's line only has to stay within its
// fixed-point range (26.6 bits).
constexpr double UnwrappedLineWidth = 1e6;

double emMmOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF() * MmPerInch / 72.0;
    if (font.pixelSize() > 0)
        return font.pixelSize() * MmPerInch / 96.0;
    return 0;
}

double pointsOf(double emMm)
{
    return emMm * 72.0 / MmPerInch;
}

// The face's ascent and descent as fractions of its em, as Windows sets lines: the OS/2
// table's usWinAscent and usWinDescent, or the hhea table's ascender and descender when
// the face has no OS/2 table. Qt's own metrics follow the typographic figures when the
// face asks for them, which leave no room for the carons of capitals. Faces that are not
// TrueType or OpenType get Qt's figures.
std::pair<double, double> lineMetricsPerEm(const QFont &reference)
{
    const QRawFont raw = QRawFont::fromFont(reference);
    const QByteArray head = raw.isValid() ? raw.fontTable("head") : QByteArray();
    const auto u16 = [](const QByteArray &table, int offset) {
        return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(table.constData()) + offset);
    };
    const int unitsPerEm = head.size() >= 20 ? u16(head, 18) : 0;
    if (unitsPerEm > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        if (os2.size() >= 78)
            return {double(u16(os2, 74)) / unitsPerEm, double(u16(os2, 76)) / unitsPerEm};
        const QByteArray hhea = raw.fontTable("hhea");
        if (hhea.size() >= 8)
            return {double(qint16(u16(hhea, 4))) / unitsPerEm, -double(qint16(u16(hhea, 6))) / unitsPerEm};
    }
    const QFontMetricsF metrics(reference);
    return {metrics.ascent() / ReferenceEmPixels, metrics.descent() / ReferenceEmPixels};
}

// One line laid out at the reference size with design metrics and no wrapping; its
// cursor positions are the advances of the line's prefixes.
class MeasuredLine
{
public:
    MeasuredLine(const QString &text, const QFont &reference, double tabStop = 0)
        : m_layout(text, reference)
    {
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        if (tabStop > 0)
            option.setTabStopDistance(tabStop);
        m_layout.setTextOption(option);
        // Keep the glyphs after the layout: without this endLayout() drops them and the
        // advances read next would shape the whole line a second time.
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        if (m_line.isValid())
            m_line.setLineWidth(UnwrappedLineWidth);
        m_layout.endLayout();
    }

    // Advance of the first length characters, in reference pixels.
    double advance(qsizetype length) const
    {
        return m_line.isValid() && length > 0 ? m_line.cursorToX(int(length)) : 0.0;
    }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

// The length of a text without its ending blanks.
qsizetype inkedLength(QStringView text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1).isSpace())
        --length;
    return length;
}

bool isBlank(QStringView text)
{
    return inkedLength(text) == 0;
}

} // namespace

QStringList labelLines(const QString &text)
{
    QString lines = text;
    lines.remove(QLatin1Char('\n'));
    return lines.split(QLatin1Char('\r'));
}

LabelTextLayout::LabelTextLayout(const QFont &font, Qt::Alignment alignment)
    : m_reference(font)
    , m_alignment(alignment)
    , m_em(emMmOf(font))
{
    m_reference.setPixelSize(ReferenceEmPixels);
    std::tie(m_ascentPerEm, m_descentPerEm) = lineMetricsPerEm(m_reference);
    m_tabStopPerEm = TabStopSpaces * MeasuredLine(QStringLiteral(" "), m_reference).advance(1) / ReferenceEmPixels;
}

const LabelTextLayout::Measure &LabelTextLayout::measure(const QString &line, double widthUnits) const
{
    const double tabStop = m_tabStopPerEm * ReferenceEmPixels;
    const Measure *found = m_measured.find(line);
    if (!found) {
        const MeasuredLine measured(line, m_reference, tabStop);
        Measure fresh;
        fresh.whole = measured.advance(line.size());
        fresh.inkedLength = inkedLength(line);
        fresh.inked = measured.advance(fresh.inkedLength);
        found = &m_measured.insert(line, fresh);
    }
    if (found->whole <= widthUnits || found->fittedTo == widthUnits)
        return *found;

    // Too wide: find the part that fits. Words end after a space or a hyphen (a
    // non-breaking space joins two words); a word fits when the advance up to and
    // including its ending character does.
    Measure fitted = *found;
    const MeasuredLine measured(line, m_reference, tabStop);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            continue;
        if (measured.advance(i + 1) > widthUnits)
            break;
        kept = i + 1;
    }
    if (kept == 0) {
        // The first word alone is too wide: keep the characters with which it is still
        // narrower than the area.
        const double narrower = widthUnits * (1 - 4 * Epsilon);
        while (kept < line.size() && measured.advance(kept + 1) < narrower)
            ++kept;
    }
    fitted.fittedTo = widthUnits;
    fitted.keptLength = kept;
    fitted.keptWhole = measured.advance(kept);
    fitted.keptInked = measured.advance(inkedLength(QStringView(line).left(kept)));
    return m_measured.insert(line, fitted);
}

LaidOutLabel LabelTextLayout::layoutAt(const QStringList &lines, QSizeF areaMm, QSizeF edgeMm, double emMm) const
{
    LaidOutLabel result;
    result.emMm = emMm;
    const double mmPerUnit = emMm / ReferenceEmPixels;
    if (mmPerUnit <= 0)
        return result;
    const double widthUnits = (areaMm.width() + Epsilon) / mmPerUnit;
    const double lineHeight = lineHeightMm(emMm);
    const double lowestBottom = areaMm.height() + LineToleranceMm + Epsilon;
    const double edgeBottom = edgeMm.height() + LineToleranceMm + Epsilon;
    const double edgeRight = edgeMm.width() + Epsilon;

    double top = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &whole = lines.at(i);
        if (top + lineHeight > lowestBottom) {
            // The lines below the area do not print: the text is cut if any of them holds
            // more than blanks.
            result.cut = result.cut
                || std::any_of(lines.begin() + i, lines.end(), [](const QString &rest) { return !isBlank(rest); });
            break;
        }
        const Measure &measured = measure(whole, widthUnits);
        const bool whole_ = measured.whole <= widthUnits;
        LabelTextLine line;
        line.text = whole_ ? whole : whole.left(measured.keptLength);
        const double inked = (whole_ ? measured.inked : measured.keptInked) * mmPerUnit;
        // Only a right or centred line's place depends on its width.
        const bool placedByWidth = m_alignment & (Qt::AlignRight | Qt::AlignHCenter);
        line.width = whole_ ? measured.whole * mmPerUnit : (placedByWidth ? measured.keptWhole * mmPerUnit : 0.0);
        if (m_alignment & Qt::AlignRight)
            line.left = areaMm.width() - line.width;
        else if (m_alignment & Qt::AlignHCenter)
            line.left = (areaMm.width() - line.width) / 2;
        line.top = top;
        line.baseline = top + ascentMm(emMm);

        const bool lostLetters = !whole_ && measured.keptLength < measured.inkedLength;
        const bool inked_ = inked > 0;
        const bool pastRight = inked_ && line.left + inked > edgeRight;
        const bool pastBottom = inked_ && top + lineHeight > edgeBottom;
        result.cut = result.cut || lostLetters || pastRight || pastBottom;
        result.lines.push_back(std::move(line));
        top += lineHeight;
    }
    return result;
}

LaidOutLabel LabelTextLayout::layout(const QString &text, QSizeF areaMm, QSizeF labelEdgeMm, bool shrink) const
{
    if (text.isEmpty())
        return {{}, m_em, false}; // a skipped position or an empty text
    if (labelEdgeMm.isEmpty())
        labelEdgeMm = areaMm;

    const QStringList lines = labelLines(text);
    LaidOutLabel laidOut = layoutAt(lines, areaMm, labelEdgeMm, m_em);
    const double points = pointsOf(m_em);
    if (!shrink || !laidOut.cut || points <= SmallestShrunkPoints)
        return laidOut;

    // The size at which the text could fit: its lines up to the last one with ink in the
    // height, its widest inked line in the width (where the letters' places depend on
    // the alignment, the sizes below are tried until one fits).
    qsizetype inkedLines = 0;
    double widestUnits = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isBlank(lines.at(i)))
            continue;
        inkedLines = i + 1;
        widestUnits = std::max(widestUnits, measure(lines.at(i), std::numeric_limits<double>::max()).inked);
    }
    const double height = std::min(areaMm.height(), labelEdgeMm.height()) + LineToleranceMm;
    const double width = std::min(areaMm.width(), labelEdgeMm.width());
    double fitting = m_em;
    if (inkedLines > 0)
        fitting = std::min(fitting, height / (inkedLines * (m_ascentPerEm + m_descentPerEm)));
    if (widestUnits > 0)
        fitting = std::min(fitting, width * ReferenceEmPixels / widestUnits);

    const double steps = std::max(1.0, std::ceil((points - pointsOf(fitting)) / ShrinkStepPoints - 1e-6));
    for (double size = points - steps * ShrinkStepPoints;; size -= ShrinkStepPoints) {
        size = std::max(size, SmallestShrunkPoints);
        laidOut = layoutAt(lines, areaMm, labelEdgeMm, size * MmPerInch / 72.0);
        if (!laidOut.cut || size <= SmallestShrunkPoints)
            return laidOut;
    }
}

} // namespace karvelo
