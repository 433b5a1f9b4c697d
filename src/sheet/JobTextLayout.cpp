#include "sheet/JobTextLayout.h"

#include "sheet/Millimetres.h"

#include <QStringList>

namespace karvelo {

JobTextLayout::JobTextLayout(const LabelTextLayout &layout, QSizeF areaMm, QSizeF labelEdgeMm, bool shrink)
    : m_layout(layout)
    , m_area(areaMm)
    , m_edge(labelEdgeMm)
    , m_shrink(shrink)
{
}

void JobTextLayout::extendTo(const LabelJob &job, qsizetype end)
{
    end = std::min(end, job.size());
    for (qsizetype entry = size(); entry < end; ++entry) {
        Entry laidOut;
        laidOut.firstLine = std::uint32_t(m_lines.size());
        if (!job.isSkipped(entry)) {
            const LaidOutLabel label = m_layout.layout(job.text(entry), m_area, m_edge, m_shrink);
            laidOut.emPoints = float(label.emMm * 72.0 / MmPerInch);
            laidOut.cut = label.cut;
            laidOut.lineCount = std::uint16_t(label.lines.size());
            for (const LabelTextLine &line : label.lines)
                m_lines.push_back({std::uint16_t(line.text.size()), float(line.left), float(line.width)});
            if (label.cut)
                m_cut.push_back(entry);
        }
        m_entries.push_back(laidOut);
    }
}

LaidOutLabel JobTextLayout::label(const LabelJob &job, qsizetype entry) const
{
    const Entry &laidOut = m_entries[size_t(entry)];
    LaidOutLabel label;
    label.emMm = laidOut.emPoints * MmPerInch / 72.0;
    label.cut = laidOut.cut;
    if (laidOut.lineCount == 0)
        return label;
    const QStringList lines = labelLines(job.text(entry));
    const double pitch = m_layout.lineHeightMm(label.emMm);
    label.lines.reserve(laidOut.lineCount);
    for (int i = 0; i < laidOut.lineCount; ++i) {
        const Line &line = m_lines[laidOut.firstLine + size_t(i)];
        LabelTextLine printed;
        printed.text = lines.value(i).left(line.keptLength);
        printed.left = line.left;
        printed.width = line.width;
        printed.top = i * pitch;
        printed.baseline = printed.top + m_layout.ascentMm(label.emMm);
        label.lines.push_back(std::move(printed));
    }
    return label;
}

} // namespace karvelo
