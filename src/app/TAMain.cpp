#include "app/TAMain.h"

#include "ui/CompletingComboBox.h"
#include "app/DataDir.h"
#include "app/PictureFrame.h"
#include "common/KarveloError.h"
#include "common/Version.h"
#include "common/LabelText.h"
#include "ui/WindowFrame.h"
#include "ui/ErrorBox.h"
#include "dialogs/TAVizitka.h"
#include "dialogs/siMsgDlg.h"
#include "net/UpdateFlow.h"
#include "net/ui/TASporocilo.h"
#include "sheet/ui/AddressRun.h"
#include "sheet/ui/PreviewCommand.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/TAKatalog.h"
#include "sheet/ui/TAUmerjanje.h"
#include "store/AddressBook.h"
#include "store/AddressImport.h"
#include "store/Schema.h"
#include "store/ui/AddressFileCommands.h"
#include "store/ui/TAImenik.h"
#include "store/Templates.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

#include <iterator>
#include <utility>

static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace karvelo {

TAMain::TAMain(QWidget *parent)
    : TAMain(parent, Setup{})
{
}

TAMain::TAMain(QWidget *parent, Setup setup)
    : QMainWindow(parent)
    , m_setup(std::move(setup))
{
    initMainWindowResources();

    m_form.build(this);
    connectControls();
    createUpdateCheck();

    FormCreate();
}

TAMain::~TAMain() = default;

void TAMain::connectControls()
{
    connect(m_form.cbPredloga, &QComboBox::activated, this, &TAMain::cbPredlogaSelect);
    connect(m_form.cbPredloga, &CompletingComboBox::completedToOtherEntry, this, &TAMain::cbPredlogaSelect);
    connect(m_form.sbZbrisiPredlogo, &QToolButton::clicked, this, &TAMain::sbZbrisiPredlogoClick);
    connect(m_form.sbShraniPredlogo, &QToolButton::clicked, this, &TAMain::sbShraniPredlogoClick);
    connect(m_form.sbNaloziImenik, &QToolButton::clicked, this, &TAMain::sbNaloziImenikClick);
    connect(m_form.sbNaslovi, &QToolButton::clicked, this, &TAMain::sbNasloviClick);
    connect(m_form.sbShraniImenik, &QToolButton::clicked, this, &TAMain::sbShraniImenikClick);
    connect(m_form.cbPoravnava, &QComboBox::activated, this, &TAMain::cbPoravnavaSelect);
    connect(m_form.sbPisava, &QToolButton::clicked, this, &TAMain::sbPisavaClick);
    connect(m_form.sbSlika, &QToolButton::clicked, this, &TAMain::sbSlikaClick);
    connect(m_form.sbSlikaDel, &QToolButton::clicked, this, &TAMain::sbSlikaDelClick);
    connect(m_form.sbPredogled, &QToolButton::clicked, this, &TAMain::sbPredogledClick);
    connect(m_form.mmKatalog, &QAction::triggered, this, &TAMain::mmKatalogClick);
    connect(m_form.mmUvozi, &QAction::triggered, this, &TAMain::mmUvoziClick);
    connect(m_form.mmIzvozi, &QAction::triggered, this, &TAMain::mmIzvoziClick);
    connect(m_form.mmUmerjanje, &QAction::triggered, this, &TAMain::mmUmerjanjeClick);
    connect(m_form.mmIzhod, &QAction::triggered, this, &TAMain::mmIzhodClick);
    connect(m_form.mmPisite, &QAction::triggered, this, &TAMain::mmPisiteClick);
    connect(m_form.mmVizitka, &QAction::triggered, this, &TAMain::mmVizitkaClick);
}

// ---- templates ----

void TAMain::CreateDatabase()
{
    createDatabase(m_podatki);
}

void TAMain::LoadTemplateNames()
{
    m_form.cbPredloga->setNamesKeepingText({});
    m_form.cbPredloga->setNamesKeepingText(templateNames(m_podatki));
}

// Loads the template named by the combo's text (exact name) into the seven fields;
// a name that no template has gives zeros.
void TAMain::loadNamedTemplate()
{
    const QString name = m_form.cbPredloga->currentText();
    m_form.showTemplate(loadTemplate(m_podatki, name), loadExactSheet(m_podatki, name));
}

// A sheet chosen in "Katalog etiket": its name, cut to 20 characters, into the template box
// without selecting or completing anything, the nearest whole millimetres into the seven
// fields, and the exact sheet in force.
void TAMain::mmKatalogClick()
{
    guarded(this, [this] {
        const std::optional<SheetChoice> choice = chooseSheetFromCatalogue(this);
        if (!choice)
            return;
        m_form.cbPredloga->selectKeepingText(-1);
        m_form.cbPredloga->setEditText(choice->name.left(MaxTemplateNameBytes));
        m_form.showExactSheet(choice->sheet);
    });
}

void TAMain::cbPredlogaSelect()
{
    guarded(this, [this] { loadNamedTemplate(); });
}

// A value or a name that the table cannot keep is refused before anything is written,
// so what is read back is always what was saved.
void TAMain::sbShraniPredlogoClick()
{
    guarded(this, [this] {
        const QString name = m_form.cbPredloga->currentText();
        if (name.isEmpty()) {
            ShowDlg(QStringLiteral("Ime predloge ne sme biti prazno!"), dkError, true);
            return;
        }
        SheetFields values = m_form.sheetFields();
        const SheetSpec inForce = m_form.sheetInForce();
        std::optional<ExactSheet> exact;
        if (const auto *sheet = std::get_if<ExactSheet>(&inForce))
            exact = *sheet;
        // With an exact sheet in force the seven values only stand in for it: a sheet they
        // cannot describe within the table's range is still saved.
        if (exact)
            values = clampedTemplate(values);
        const QString problem = templateSaveProblem(name, values);
        if (!problem.isEmpty()) {
            ShowDlg(problem, dkError, true);
            return;
        }
        saveTemplate(m_podatki, name, values, exact);
        ShowDlg(QStringLiteral("Predloga ") + name + QStringLiteral(" shranjena."), dkInformation, true);
        LoadTemplateNames();
    });
}

// Deletes by the combo's text; the list loses only the selected entry (a name saved
// just before stays listed until the list is next refilled).
void TAMain::sbZbrisiPredlogoClick()
{
    guarded(this, [this] {
        const QString name = m_form.cbPredloga->currentText();
        if (!ConfirmDlg(QStringLiteral("Resnično zbrišem predlogo ") + name + QStringLiteral("?")))
            return;
        deleteTemplate(m_podatki, name);
        if (m_form.cbPredloga->currentIndex() >= 0)
            m_form.cbPredloga->removeEntryKeepingText(m_form.cbPredloga->currentIndex());
        if (m_form.cbPredloga->count() > 0)
            m_form.cbPredloga->setCurrentIndex(0);
        loadNamedTemplate();
    });
}

// ---- handlers ----

void TAMain::cbPoravnavaSelect()
{
    guarded(this, [this] {
        static const Qt::Alignment byIndex[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        const int index = m_form.cbPoravnava->currentIndex();
        if (index < 0 || index >= int(std::size(byIndex)))
            return;
        QTextDocument *document = m_form.Memo->document();
        QTextOption option = document->defaultTextOption();
        option.setAlignment(byIndex[index]);
        document->setDefaultTextOption(option);
    });
}

// The font dialog chooses face, size and style (underline and strike-out included);
// the colour follows in a colour dialog. The choice counts only when both are confirmed.
void TAMain::sbPisavaClick()
{
    guarded(this, [this] {
        QFontDialog fontDialog(m_fontDialogFont, this);
        fontDialog.setObjectName(QStringLiteral("FontDialog"));
        fontDialog.setWindowTitle(QStringLiteral("Pisava"));
        if (fontDialog.exec() != QDialog::Accepted)
            return;
        QColorDialog colorDialog(m_form.memoColor(), this);
        colorDialog.setObjectName(QStringLiteral("FontColorDialog"));
        colorDialog.setWindowTitle(QStringLiteral("Barva pisave"));
        if (colorDialog.exec() != QDialog::Accepted)
            return;
        m_fontDialogFont = fontDialog.selectedFont();
        m_form.Memo->setFont(m_fontDialogFont);
        m_form.setMemoColor(colorDialog.selectedColor());
    });
}

void TAMain::sbSlikaClick()
{
    guarded(this, [this] {
        QFileDialog dialog(this, QStringLiteral("Izberi sliko"));
        dialog.setObjectName(QStringLiteral("dlgOpen"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The filter shows as "Slike" and still lists only these files.
        dialog.setNameFilter(QStringLiteral("Slike (*.jpg *.jpeg *.png)"));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setDefaultSuffix(QStringLiteral("jpg"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        m_form.Panel1->loadPicture(dialog.selectedFiles().constFirst());
    });
}

void TAMain::sbSlikaDelClick()
{
    guarded(this, [this] { m_form.Panel1->clearPicture(); });
}

void TAMain::sbPredogledClick()
{
    guarded(this, [this] { runPreviewCommand(m_form.commandInput(), previewSettings(), this); });
}

// Addresses from a CSV file (a spreadsheet's export) into the address book: the file is
// read and checked, its entries shown in "Uvoz naslovov", then read again and stored all
// in one transaction. Both passes show a progress window with "Prekliči" when they take
// long; the program's windows keep being drawn meanwhile.
void TAMain::mmUvoziClick()
{
    guarded(this, [this] {
        m_importing = true;
        const auto done = qScopeGuard([this] { m_importing = false; });
        static const ImportPacing programPacing;
        runAddressImport(m_podatki, m_setup.importPacing ? *m_setup.importPacing : programPacing, addressFileFolder(),
                         this);
    });
    reportSettingsWriteFailure();
}

void TAMain::mmIzvoziClick()
{
    guarded(this, [this] { runAddressExport(m_podatki, addressFileFolder(), this); });
    reportSettingsWriteFailure();
}

// The import's and the export's file dialogs open in the folder last chosen in either,
// kept in the settings file as soon as a file is chosen.
AddressFileFolder TAMain::addressFileFolder()
{
    return {[this] { return m_lastFolder.folder(); }, [this](const QString &chosen) { m_lastFolder.remember(chosen); }};
}

// The calibration is written to the settings file only when the user saves one, under
// the printer's name made safe for a key.
void TAMain::mmUmerjanjeClick()
{
    guarded(this, [this] {
        TAUmerjanje dialog([this](const QString &printerName) { return m_calibrations.storedText(printerName); },
                           m_printedTestPages, this);
        if (dialog.exec() != QDialog::Accepted || dialog.printerName().isEmpty())
            return;
        m_calibrations.save(dialog.printerName(), dialog.calibration());
        reportSettingsWriteFailure();
    });
}

// "TISKAJ!" corrects each printed page by the calibration stored for its printer. Whether
// the preview sets text that does not fit smaller is kept in the settings file only once
// the user changed it ([razno] pomanjsaj, 0 or 1; absent: 0).
PreviewSettings TAMain::previewSettings()
{
    static const QString shrinkKey = QStringLiteral("razno\\pomanjsaj");
    return {[this](const QString &printerName) { return m_calibrations.calibrationOrNone(printerName); },
            m_ini.ReadString(shrinkKey, QStringLiteral("0")).trimmed() == QLatin1String("1"),
            [this](bool shrink) { m_ini.WriteInteger(shrinkKey, shrink ? 1 : 0); }};
}

// The text box's text becomes a new address-book entry; an empty text saves nothing.
void TAMain::sbShraniImenikClick()
{
    guarded(this, [this] {
        const QString text = m_form.memoText();
        if (text.isEmpty())
            return;
        insertAddress(m_podatki, text);
        ShowDlg(QStringLiteral("Vnos shranjen."), dkInformation, true);
    });
}

// Choosing an entry puts its full text, with its line breaks, into the text box;
// choosing in an empty list empties the box.
void TAMain::sbNaloziImenikClick()
{
    guarded(this, [this] {
        TAImenik dialog(m_podatki, this);
        // A corrected entry is another address now: its tick in "Izberi naslove" goes.
        connect(&dialog, &TAImenik::entryCorrected, this, [this](int id) { m_addressSelection.forget(id); });
        if (dialog.exec() == QDialog::Accepted)
            m_form.Memo->setPlainText(memoTextFromLabel(dialog.currentText()));
    });
}

// One label per ticked address on the sheet as the window describes it, from the start
// position on. The entries are read, and their query closed, before the dialog opens; the
// dialog opens with the selection of its last use in this run.
void TAMain::sbNasloviClick()
{
    guarded(this, [this] {
        QStringList texts;
        std::vector<int> ids;
        for (const AddressEntry &entry : addressEntries(m_podatki)) {
            texts << entry.text;
            ids.push_back(entry.id);
        }
        runAddressLabels(m_form.commandInput(), texts, ids, m_addressSelection, previewSettings(), this);
    });
}

void TAMain::mmIzhodClick()
{
    close();
}

void TAMain::mmPisiteClick()
{
    guarded(this, [this] {
        TASporocilo window(this);
        window.exec();
    });
}

void TAMain::mmVizitkaClick()
{
    guarded(this, [this] {
        TAVizitka box(this);
        box.exec();
    });
}

// ---- start-up ----

void TAMain::announceStep(const char *name)
{
    if (m_setup.stepProbe)
        m_setup.stepProbe(name);
}

void TAMain::runStep(const char *name, void (TAMain::*step)())
{
    announceStep(name);
    (this->*step)();
}

// A step that fails ends the sequence; the failure is shown and the window opens all
// the same with whatever the earlier steps set.
void TAMain::FormCreate()
{
    guarded(this, [this] {
        runStep("startupShowVersion", &TAMain::startupShowVersion);
        runStep("startupMakeDataDir", &TAMain::startupMakeDataDir);
        runStep("startupOpenDatabase", &TAMain::startupOpenDatabase);
        runStep("startupOpenSettings", &TAMain::startupOpenSettings);
        runStep("startupDeleteUpdateLeftovers", &TAMain::startupDeleteUpdateLeftovers);
        runStep("startupLoadTemplateNames", &TAMain::startupLoadTemplateNames);
        runStep("startupApplyStoredOptions", &TAMain::startupApplyStoredOptions);
        runStep("startupSeedFontDialog", &TAMain::startupSeedFontDialog);
        runStep("startupSelectFirstTemplate", &TAMain::startupSelectFirstTemplate);
        runStep("startupApplyAlignment", &TAMain::startupApplyAlignment);
    });
}

void TAMain::startupShowVersion()
{
    m_form.StatusPanel->setText(QStringLiteral("Karvelo v" KARVELO_VERSION));
}

void TAMain::startupMakeDataDir()
{
    m_dataDir = makeDataDir();
}

// An existing file is not opened here but at its first statement; the check must not
// create one. An empty file holds nothing and is made anew like a missing one.
void TAMain::startupOpenDatabase()
{
    const QString fileName = m_dataDir + QStringLiteral("podatki.dat");
    m_podatki.setFileName(fileName);
    if (databaseFileMissing(fileName))
        CreateDatabase();
}

void TAMain::startupOpenSettings()
{
    m_ini.setFileName(m_dataDir + QStringLiteral("karvelo.ini"));
}

void TAMain::startupDeleteUpdateLeftovers()
{
    UpdateFlow::deleteLeftovers(m_dataDir);
}

void TAMain::startupLoadTemplateNames()
{
    LoadTemplateNames();
}

void TAMain::startupApplyStoredOptions()
{
    // A faulty value stops the reading; those read before it still reach their controls
    // and the later ones leave theirs as they are (a size of 0 and an empty face keep the
    // font's own).
    StoredOptions options = m_form.shownOptions();
    options.fontSize = 0;
    options.fontFace.clear();
    const auto apply = qScopeGuard([&] { m_form.showOptions(options); });
    readStoredOptions(m_ini, options);
}

void TAMain::startupSeedFontDialog()
{
    m_fontDialogFont = m_form.Memo->font();
}

void TAMain::startupSelectFirstTemplate()
{
    if (m_form.cbPredloga->count() > 0)
        m_form.cbPredloga->setCurrentIndex(0);
    loadNamedTemplate();
}

void TAMain::startupApplyAlignment()
{
    cbPoravnavaSelect();
}

// ---- placement and shutdown ----

void TAMain::showEvent(QShowEvent *event)
{
    // The native window exists but is not mapped yet: the title bar hints and the
    // position set here are what the window manager sees when it frames the window.
    if (!m_placementRestored) {
        m_placementRestored = true;
        setTitleBar(this, TitleBar::MenuMinimiseClose);
        if (const QScreen *screen = this->screen())
            centreFrameOn(this, screen->availableGeometry());
        runStep("restorePlacement", &TAMain::restorePlacement);
    }
    QMainWindow::showEvent(event);
}

void TAMain::restorePlacement()
{
    // A faulty stored placement is reported and the window stays centred.
    guarded(this, [this] { m_JvFormStorage.RestoreFormPlacement(); });
    // The restore writes back what it has just read: when that fails, the file on disk
    // still holds it all, and the user has nothing to be told. The failure must not be
    // reported by the next action either.
    m_ini.takeWriteFailure();
}

void TAMain::savePlacement()
{
    m_JvFormStorage.SaveFormPlacement();
}

// Every close request (the close button, Alt+F4, "Izhod") arrives here.
void TAMain::closeEvent(QCloseEvent *event)
{
    // An import reads and stores between handled events; the window stays until it ends.
    if (m_importing) {
        event->ignore();
        return;
    }
    CloseAction action = CloseAction::Close;
    // A failing step (the settings file present but unreadable) is shown, and the window
    // stays open: closing anyway would lose this run's options without a word.
    if (!guarded(this, [&] {
            runStep("savePlacement", &TAMain::savePlacement);
            FormClose(action);
        }))
        action = CloseAction::None;
    // The placement and each option write the file: on a full disk every one of them
    // fails, the user hears of it once, and the close goes on, the old file kept.
    reportSettingsWriteFailure();
    if (action == CloseAction::None) {
        event->ignore();
        return;
    }
    // An open preview waits in its own event loop; end those waits before the program ends.
    closeAllPreviews();
    event->accept();
}

void TAMain::FormClose(CloseAction &action)
{
    runStep("shutdownWriteOptions", &TAMain::shutdownWriteOptions);
    announceStep("shutdownRefuseWhileDownloading");
    if (shutdownRefuseWhileDownloading()) {
        action = CloseAction::None;
        return;
    }
    runStep("shutdownStartInstaller", &TAMain::shutdownStartInstaller);
}

void TAMain::shutdownWriteOptions()
{
    // Each write reaches the file at once, after a re-read if another copy changed it.
    writeStoredOptions(m_ini, m_form.shownOptions());
}

// Closing mid-download would leave a half-written installer behind.
bool TAMain::shutdownRefuseWhileDownloading()
{
    if (!m_updateFlow->downloading())
        return false;
    ShowDlg(QStringLiteral("Prosimo počakajte, da se prenos nadgradnje konča. Ponavadi traja to le nekaj sekund."),
            dkInformation, true);
    return true;
}

void TAMain::shutdownStartInstaller()
{
    m_updateFlow->handOffAtClose();
}

// The settings file keeps the failure of its writes until the action that wrote shows it
// here, once, in the standard error box.
void TAMain::reportSettingsWriteFailure()
{
    if (const std::optional<QString> failure = m_ini.takeWriteFailure())
        showErrorBox(*failure, this);
}

// ---- update check ----

// The notice shows while an installer comes in.
void TAMain::createUpdateCheck()
{
    m_updateFlow = new UpdateFlow(m_setup.updateSettings.value_or(UpdateSettings::fromBuild()), this);
    connect(m_updateFlow, &UpdateFlow::downloadStarted, m_form.lUpdating, &QLabel::show);
    connect(m_updateFlow, &UpdateFlow::downloadEnded, m_form.lUpdating, &QLabel::hide);
    m_updateFlow->start();
}

} // namespace karvelo
