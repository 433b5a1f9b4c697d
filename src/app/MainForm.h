#pragma once

#include "settings/StoredOptions.h"
#include "sheet/SheetSpec.h"
#include "sheet/ui/SheetCommandInput.h"

#include <QColor>
#include <QString>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QToolButton;

namespace karvelo {

class CompletingComboBox;
class NumSpinEdit;
class RadioGroup;
class ExactSheetPanel;
class PictureFrame;

// The main window's controls: build() lays them out on the window with their captions,
// icons, menu, status bar and tab order, and the window connects them to its handlers.
// The rest reads and fills groups of controls the way the window's commands and its
// start-up and shutdown use them. The form is the one place that says which sheet is in
// force: the seven fields, or an exact sheet in their place.
struct MainForm {
    void build(QMainWindow *window);

    // The text box's whole text as typed, lines joined by CR LF, non-breaking spaces kept.
    QString memoText() const;
    // The text box's font colour and alignment: part of the label text's look.
    QColor memoColor() const;
    void setMemoColor(const QColor &color);
    Qt::Alignment memoAlignment() const;

    // The seven sheet fields as shown (whole millimetres, columns as a count).
    SheetFields sheetFields() const;
    // The sheet in force: an exact sheet shown by showTemplate() or showExactSheet(), until
    // the user changes one of the seven fields or another sheet is shown; otherwise the
    // seven fields as they are now.
    SheetSpec sheetInForce() const;
    // A template: the seven fields show `fields`, and `exact`, when given, is in force in
    // their place; without it the fields are in force.
    void showTemplate(const SheetFields &fields, const std::optional<ExactSheet> &exact);
    // An exact sheet in force, its nearest whole millimetres in the seven fields.
    void showExactSheet(const ExactSheet &sheet);

    // What the controls hold, as the settings file keeps it, and back; each control takes
    // a stored value within its own limits.
    StoredOptions shownOptions() const;
    void showOptions(const StoredOptions &options);

    // What the preview command and the address run read from the window at this moment.
    SheetCommandInput commandInput() const;

    QLabel *lUpdating = nullptr;

    CompletingComboBox *cbPredloga = nullptr;
    QToolButton *sbZbrisiPredlogo = nullptr;
    QToolButton *sbShraniPredlogo = nullptr;
    NumSpinEdit *seZgornjiRob = nullptr;
    NumSpinEdit *seSpodnjiRob = nullptr;
    NumSpinEdit *seLeviRob = nullptr;
    NumSpinEdit *seDesniRob = nullptr;
    NumSpinEdit *seSirina = nullptr;
    NumSpinEdit *seVisina = nullptr;
    NumSpinEdit *seStolpcev = nullptr;

    QPlainTextEdit *Memo = nullptr;
    QToolButton *sbNaloziImenik = nullptr;
    QToolButton *sbNaslovi = nullptr;
    QToolButton *sbShraniImenik = nullptr;

    QComboBox *cbPoravnava = nullptr;
    NumSpinEdit *seStevilo = nullptr;
    NumSpinEdit *seZacni = nullptr;
    QToolButton *sbPisava = nullptr;

    QToolButton *sbSlika = nullptr;
    QToolButton *sbSlikaDel = nullptr;
    RadioGroup *rgPoz = nullptr;
    PictureFrame *Panel1 = nullptr;

    QToolButton *sbPredogled = nullptr;

    QAction *mmKatalog = nullptr;
    QAction *mmUvozi = nullptr;
    QAction *mmIzvozi = nullptr;
    QAction *mmUmerjanje = nullptr;
    QAction *mmIzhod = nullptr;
    QAction *mmPisite = nullptr;
    QAction *mmVizitka = nullptr;

    QLabel *StatusPanel = nullptr;
    ExactSheetPanel *StatusPanelExact = nullptr;

private:
    void buildControls(QMainWindow *window);
    void buildTemplateGroup(QWidget *client);
    void buildDimensionFields(QWidget *client);
    void buildTextGroup(QWidget *client);
    void buildOptionsGroup(QWidget *client);
    void buildPictureGroup(QWidget *client);
    void buildMenu(QMainWindow *window);
    void buildStatusBar(QMainWindow *window);
    void setTabOrderChain(QMainWindow *window);
    void connectSheetFields(QMainWindow *window);

    // In force in place of the seven fields when set; the status bar's panel names it.
    std::optional<ExactSheet> m_exactInForce;
};

} // namespace karvelo
