#include "sheet/LabelJob.h"

#include "common/Cp1250.h"

namespace karvelo {

void LabelJob::clear()
{
    m_entries.clear();
}

void LabelJob::appendSkipped()
{
    m_entries.emplace_back(std::nullopt);
}

void LabelJob::appendText(const QString &text, int copies)
{
    if (copies <= 0)
        return;
    QString stored = storedForm(text);
    // The address book gives its texts in their stored form already: keep the caller's
    // string rather than a second one with the same characters.
    if (stored == text)
        stored = text;
    for (int i = 0; i < copies; ++i)
        m_entries.emplace_back(stored);
}

QString LabelJob::text(qsizetype entry) const
{
    return m_entries[size_t(entry)].value_or(QString());
}

void fillLabelJob(LabelJob &job, int start, int count, const QString &text)
{
    job.clear();
    for (int i = 1; i < start; ++i)
        job.appendSkipped();
    job.appendText(text, count);
}

} // namespace karvelo
