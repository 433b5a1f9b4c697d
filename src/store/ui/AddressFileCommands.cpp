#include "store/ui/AddressFileCommands.h"

#include "common/AddressSearch.h"
#include "dialogs/siMsgDlg.h"
#include "store/AddressBook.h"
#include "store/AddressExport.h"
#include "store/AddressImport.h"
#include "store/ui/ImportProgress.h"
#include "store/ui/TAUvozNaslovov.h"

#include <QFileDialog>

#include <functional>

namespace karvelo {

namespace {

// Says how a pass of the address import ended: a refusal as an error, a cancelled pass not
// at all. Gives whether the import goes on.
bool showEnd(ImportOutcome outcome, const QString &refusal)
{
    if (outcome == ImportOutcome::Refused)
        ShowDlg(refusal, dkError, true);
    return outcome == ImportOutcome::Passed;
}

} // namespace

void runAddressImport(Database &database, const ImportPacing &pacing, const AddressFileFolder &folder, QWidget *owner)
{
    QString path;
    {
        QFileDialog dialog(owner, QStringLiteral("Uvozi naslove"));
        dialog.setObjectName(QStringLiteral("dlgUvozi"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(folder.start());
        // A spreadsheet's export may end in another way (".tsv", ".dat", none at all).
        dialog.setNameFilters({QStringLiteral("CSV datoteke (*.csv *.txt)"), QStringLiteral("Vse datoteke (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().constFirst();
        folder.remember(path);
    } // the file dialog is gone before the reading starts

    AddressFileSurvey survey;
    {
        ImportProgress progress(owner, QStringLiteral("Branje datoteke ..."), pacing.progressDelayMs);
        survey = surveyAddressFile(path, std::ref(progress), pacing);
    } // each progress window is gone before a message shows
    if (!showEnd(survey.outcome, survey.refusal))
        return;

    TAUvozNaslovov preview(survey, addressCount(database), owner);
    if (preview.exec() != QDialog::Accepted)
        return;
    AddressImportResult result;
    {
        ImportProgress progress(owner, QStringLiteral("Shranjevanje naslovov ..."), pacing.progressDelayMs);
        result = importAddressFile(database, path, survey, preview.firstRowIsHeader(), preview.columns(),
                                   std::ref(progress), pacing, preview.mode());
    }
    if (showEnd(result.outcome, result.refusal))
        ShowDlg(result.report(), dkInformation, true);
}

void runAddressExport(Database &database, const AddressFileFolder &folder, QWidget *owner)
{
    QString path;
    {
        QFileDialog dialog(owner, QStringLiteral("Izvozi naslove"));
        dialog.setObjectName(QStringLiteral("dlgIzvozi"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("CSV datoteke (*.csv)"));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setDirectory(folder.start());
        dialog.selectFile(QStringLiteral("naslovi.csv"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().constFirst();
        folder.remember(path);
    }
    const AddressExportResult result = exportAddressBook(database, path);
    if (!result.failure.isEmpty())
        ShowDlg(result.failure, dkError, true);
    else
        ShowDlg(QStringLiteral("Izvoženih naslovov: %1.").arg(countText(result.written)), dkInformation, true);
}

} // namespace karvelo
