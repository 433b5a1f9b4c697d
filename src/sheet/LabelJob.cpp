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

void LabelJob::appendText(const QString &text)
{
    m_entries.emplace_back(toAnsi(text, MaxLabelTextBytes));
}

QByteArray LabelJob::bytes(qsizetype entry) const
{
    return m_entries[size_t(entry)].value_or(QByteArray());
}

void fillLabelJob(LabelJob &job, int start, int count, const QString &text)
{
    job.clear();
    for (int i = 1; i < start; ++i)
        job.appendSkipped();
    for (int i = 0; i < count; ++i)
        job.appendText(text);
}

} // namespace karvelo
