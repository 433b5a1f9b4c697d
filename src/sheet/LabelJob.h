#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace karvelo {

// The ordered list of label texts that a sheet report prints, one entry per label
// position counted from the first position of the first sheet. An entry is either
// skipped (never assigned: the position shows no text) or a text, possibly empty. Texts
// are kept in their stored form (see storedForm()), as they will be printed, so drawing
// a label converts nothing. A job may hold a whole address book: copies of a text share
// one string, and so does a text that already is in its stored form with the caller's.
class LabelJob
{
public:
    void clear();
    void appendSkipped();
    // Appends `copies` positions holding the text's stored form: what the code page lacks
    // as its nearest letters, cut after 500 bytes.
    void appendText(const QString &text, int copies = 1);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool isSkipped(qsizetype entry) const { return !m_entries[size_t(entry)].has_value(); }
    // The stored form of the text; empty for a skipped position.
    QString text(qsizetype entry) const;

private:
    std::vector<std::optional<QString>> m_entries;
};

// Empties the job and fills it as the preview command does: start - 1 skipped positions,
// then count copies of the text.
void fillLabelJob(LabelJob &job, int start, int count, const QString &text);

} // namespace karvelo
