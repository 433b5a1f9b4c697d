#pragma once

#include "sheet/LabelJob.h"
#include "sheet/LabelTextLayout.h"

#include <QSizeF>

#include <cstdint>
#include <vector>

namespace karvelo {

// The text of every label of a job laid out once, in job order, for the text area the
// sheet gives every label: what the pages draw, and which labels are cut. The pages draw
// these very results, so the count of cut labels cannot disagree with the paper. Kept in
// a compact form (per line: how much of it prints and where), as a job may hold a whole
// address book.
class JobTextLayout
{
public:
    // areaMm: every label's text area; labelEdgeMm: the label's right and bottom edges
    // from the area's top-left corner; shrink: a text that would be cut gets smaller.
    JobTextLayout(const LabelTextLayout &layout, QSizeF areaMm, QSizeF labelEdgeMm, bool shrink);

    bool isFor(QSizeF areaMm, QSizeF labelEdgeMm, bool shrink) const
    {
        return areaMm == m_area && labelEdgeMm == m_edge && shrink == m_shrink;
    }

    // Lays out the job's entries up to (not including) `end` that are not laid out yet.
    void extendTo(const LabelJob &job, qsizetype end);
    qsizetype size() const { return qsizetype(m_entries.size()); }

    // The printed lines of an entry that is laid out.
    LaidOutLabel label(const LabelJob &job, qsizetype entry) const;
    bool isCut(qsizetype entry) const { return m_entries[size_t(entry)].cut; }
    // The entries whose text is cut, in job order.
    const std::vector<qsizetype> &cutEntries() const { return m_cut; }

private:
    struct Entry {
        float emPoints = 0;
        bool cut = false;
        std::uint32_t firstLine = 0;
        std::uint16_t lineCount = 0;
    };
    struct Line {
        std::uint16_t keptLength = 0;
        float left = 0;
        float width = 0;
    };

    const LabelTextLayout &m_layout;
    QSizeF m_area;
    QSizeF m_edge;
    bool m_shrink;
    std::vector<Entry> m_entries;
    std::vector<Line> m_lines;
    std::vector<qsizetype> m_cut;
};

} // namespace karvelo
