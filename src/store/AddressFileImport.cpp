/*
 * Runs the two passes of a file import. survey() keeps the result of surveyAddressFile() in
 * m_survey, and store() hands that survey to importAddressFile(), which checks the file against
 * it, so survey() must run first. Both turn a cancel or refusal into an ImportPassEnd through
 * refusedOrCancelled().
 */
#include "store/AddressFileImport.h"

#include "common/AddressSearch.h"

#include <utility>

namespace karvelo {

namespace {

ImportPassEnd refusedOrCancelled(bool cancelled, const QString &refusal)
{
    // A cancel wins over any refusal and carries no message.
    if (cancelled)
        return {ImportPassEnd::Outcome::Cancelled, {}};
    return {ImportPassEnd::Outcome::Refused, refusal};
}

} // namespace

AddressFileImport::AddressFileImport(Database &database, QString path, const ImportPacing &pacing)
    : m_database(database)
    , m_path(std::move(path))
    , m_pacing(pacing)
{
}

ImportPassEnd AddressFileImport::survey(const ImportStep &step)
{
    m_survey = surveyAddressFile(m_path, step, m_pacing);
    if (m_survey.cancelled || !m_survey.refusal.isEmpty())
        return refusedOrCancelled(m_survey.cancelled, m_survey.refusal);
    return {};
}

ImportPassEnd AddressFileImport::store(bool firstRowIsHeader, const AddressColumns &columns, const ImportStep &step,
                                       ImportMode mode)
{
    const AddressImportResult result = importAddressFile(m_database, m_path, m_survey, firstRowIsHeader, columns, step,
                                                         m_pacing, mode);
    if (result.cancelled || !result.refusal.isEmpty())
        return refusedOrCancelled(result.cancelled, result.refusal);
    // Only counts above zero get a sentence. For example, stored entries plus some duplicates and
    // nothing cut, replaced or removed give just two sentences.
    QString message = QStringLiteral("Uvoženih naslovov: %1.").arg(countText(result.stored));
    if (result.duplicates > 0)
        message += QStringLiteral(" Preskočenih dvojnikov: %1.").arg(countText(result.duplicates));
    if (result.cut > 0)
        message += QStringLiteral(" Skrajšanih na 500 znakov: %1.").arg(countText(result.cut));
    if (result.replaced > 0)
        message += QStringLiteral(" Naslovov z zamenjanimi znaki: %1.").arg(countText(result.replaced));
    if (result.removed > 0)
        message += QStringLiteral(" Odstranjenih starih naslovov: %1.").arg(countText(result.removed));
    return {ImportPassEnd::Outcome::Passed, message};
}

} // namespace karvelo
