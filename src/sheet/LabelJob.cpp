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

QString LabelJob::text(qsizetype entry) const
{
    return fromAnsi(bytes(entry));
}

} // namespace karvelo
