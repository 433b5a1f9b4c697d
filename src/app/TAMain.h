#pragma once

#include "app/MainForm.h"
#include "app/FormStorage.h"
#include "settings/CalibrationStore.h"
#include "settings/IniFile.h"
#include "settings/LastFolder.h"
#include "net/UpdateSettings.h"
#include "sheet/PrinterCalibration.h"
#include "sheet/ui/AddressSelection.h"
#include "sheet/ui/PreviewSettings.h"
#include "store/ui/AddressFileCommands.h"
#include "store/Database.h"

#include <QFont>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

namespace karvelo {

struct ImportPacing;
class UpdateFlow;

// The main window: the sheet dimensions, the label text with its font and alignment,
// the picture and its corner, the count and start position, and the preview command.
// Its controls (MainForm) are the program's working state, which its commands hand to
// the other windows.
class TAMain : public QMainWindow
{
    Q_OBJECT

public:
    // Whether a close request goes ahead; FormClose may turn Close into None.
    enum class CloseAction { Close, None };

    // Called with the name of every start-up and shutdown step just before it runs.
    using StepProbe = std::function<void(const char *step)>;

    // What the window is built with besides its parent. The program leaves it empty; tests
    // follow the step sequences (and make a step fail by throwing), point the update check
    // at their own server and read imports in small pieces.
    struct Setup {
        StepProbe stepProbe = {};
        std::optional<UpdateSettings> updateSettings = {}; // nothing: the build's settings
        // Read at each import pass, so a test may change it between passes; nothing: the
        // program's pacing.
        std::shared_ptr<const ImportPacing> importPacing = {};
    };

    explicit TAMain(QWidget *parent = nullptr);
    TAMain(QWidget *parent, Setup setup);
    ~TAMain() override;

    // The window's controls and the sheet in force, as its commands read them.
    const MainForm &form() const { return m_form; }

public slots:
    void mmKatalogClick();
    void cbPredlogaSelect();
    void sbShraniPredlogoClick();
    void sbZbrisiPredlogoClick();
    void cbPoravnavaSelect();
    void sbPisavaClick();
    void sbSlikaClick();
    void sbSlikaDelClick();
    void sbPredogledClick();
    void mmUvoziClick();
    void mmIzvoziClick();
    void mmUmerjanjeClick();
    void sbShraniImenikClick();
    void sbNaloziImenikClick();
    void sbNasloviClick();
    void mmIzhodClick();
    void mmPisiteClick();
    void mmVizitkaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    PreviewSettings previewSettings();
    AddressFileFolder addressFileFolder();
    // Creates the database file with its tables and the seed template (first start).
    void CreateDatabase();
    // Refills the template list from the table; the combo's text and the seven fields stay.
    void LoadTemplateNames();
    void loadNamedTemplate();

    void createUpdateCheck();

    void FormCreate();
    void startupShowVersion();
    void startupMakeDataDir();
    void startupOpenDatabase();
    void startupOpenSettings();
    void startupDeleteUpdateLeftovers();
    void startupLoadTemplateNames();
    void startupApplyStoredOptions();
    void startupSeedFontDialog();
    void startupSelectFirstTemplate();
    void startupApplyAlignment();

    void restorePlacement();
    void savePlacement();

    void FormClose(CloseAction &action);
    void shutdownWriteOptions();
    bool shutdownRefuseWhileDownloading();
    void shutdownStartInstaller();
    void reportSettingsWriteFailure();

    void announceStep(const char *name);
    void runStep(const char *name, void (TAMain::*step)());

    QString m_dataDir;
    // The program's one database connection, handed to the windows that use it.
    // It connects at its first statement and stays connected while the window lives.
    Database m_podatki{QStringLiteral("podatki")};
    QFont m_fontDialogFont{QStringLiteral("Tahoma"), 8}; // as designed, until start-up seeds it
    bool m_placementRestored = false;
    bool m_importing = false;            // an address import is reading or storing
    PrintedTestPages m_printedTestPages; // by "Umerjanje tiskalnika", for this run
    AddressSelection m_addressSelection; // "Izberi naslove" as last left, for this run

    // The settings file "karvelo.ini" and the window's placement in it; the placement
    // store is declared after the file so that a last save on destruction still has it.
    IniFile m_ini;
    FormStorage m_JvFormStorage{m_ini, this, QStringLiteral("AMain")};
    CalibrationStore m_calibrations{m_ini};
    LastFolder m_lastFolder{m_ini}; // where the address file dialogs open

    Setup m_setup;

    MainForm m_form;
    UpdateFlow *m_updateFlow = nullptr;
};

} // namespace karvelo
