#pragma once

// Drives the main window as the user does: finds its controls by their names, types a
// label text, saves it to the address book, chooses a sheet in "Katalog etiket" and
// answers the program's own message window.

#include "support/ModalAnswer.h"
#include "app/ExactSheetPanel.h"
#include "app/MainForm.h"
#include "app/PictureFrame.h"
#include "app/TAMain.h"
#include "common/ExactSheet.h"
#include "support/Messages.h"
#include "store/Database.h"
#include "ui/CompletingComboBox.h"
#include "ui/NumSpinEdit.h"
#include "ui/RadioGroup.h"
#include "support/Typing.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace karvelo::test {

// The main window's controls, each found by its name, and what the window reads from them.
// `MainWindowDriver d(window); d.seZacni()->setValue(3);`
class MainWindowDriver
{
public:
    explicit MainWindowDriver(const TAMain &window)
        : m_window(window)
    {
        m_form.lUpdating = find<QLabel>("lUpdating");
        m_form.cbPredloga = find<CompletingComboBox>("cbPredloga");
        m_form.sbZbrisiPredlogo = find<QToolButton>("sbZbrisiPredlogo");
        m_form.sbShraniPredlogo = find<QToolButton>("sbShraniPredlogo");
        m_form.seZgornjiRob = find<NumSpinEdit>("seZgornjiRob");
        m_form.seSpodnjiRob = find<NumSpinEdit>("seSpodnjiRob");
        m_form.seLeviRob = find<NumSpinEdit>("seLeviRob");
        m_form.seDesniRob = find<NumSpinEdit>("seDesniRob");
        m_form.seSirina = find<NumSpinEdit>("seSirina");
        m_form.seVisina = find<NumSpinEdit>("seVisina");
        m_form.seStolpcev = find<NumSpinEdit>("seStolpcev");
        m_form.Memo = find<QPlainTextEdit>("Memo");
        m_form.sbNaloziImenik = find<QToolButton>("sbNaloziImenik");
        m_form.sbNaslovi = find<QToolButton>("sbNaslovi");
        m_form.sbShraniImenik = find<QToolButton>("sbShraniImenik");
        m_form.cbPoravnava = find<QComboBox>("cbPoravnava");
        m_form.seStevilo = find<NumSpinEdit>("seStevilo");
        m_form.seZacni = find<NumSpinEdit>("seZacni");
        m_form.sbPisava = find<QToolButton>("sbPisava");
        m_form.sbSlika = find<QToolButton>("sbSlika");
        m_form.sbSlikaDel = find<QToolButton>("sbSlikaDel");
        m_form.rgPoz = find<RadioGroup>("rgPoz");
        m_form.Panel1 = find<PictureFrame>("Panel1");
        m_form.sbPredogled = find<QToolButton>("sbPredogled");
        m_form.StatusPanel = find<QLabel>("StatusPanel");
        m_form.StatusPanelExact = find<ExactSheetPanel>("StatusPanelExact");
    }

    // Sheet template and dimensions (whole millimetres, columns as a count).
    QComboBox *cbPredloga() const { return m_form.cbPredloga; }
    NumSpinEdit *seZgornjiRob() const { return m_form.seZgornjiRob; }
    NumSpinEdit *seSpodnjiRob() const { return m_form.seSpodnjiRob; }
    NumSpinEdit *seLeviRob() const { return m_form.seLeviRob; }
    NumSpinEdit *seDesniRob() const { return m_form.seDesniRob; }
    NumSpinEdit *seSirina() const { return m_form.seSirina; }
    NumSpinEdit *seVisina() const { return m_form.seVisina; }
    NumSpinEdit *seStolpcev() const { return m_form.seStolpcev; }
    QToolButton *sbZbrisiPredlogo() const { return m_form.sbZbrisiPredlogo; }
    QToolButton *sbShraniPredlogo() const { return m_form.sbShraniPredlogo; }

    // Label text and the address book buttons.
    QPlainTextEdit *Memo() const { return m_form.Memo; }
    QString memoText() const { return m_form.memoText(); }
    QToolButton *sbNaloziImenik() const { return m_form.sbNaloziImenik; }
    QToolButton *sbNaslovi() const { return m_form.sbNaslovi; }
    QToolButton *sbShraniImenik() const { return m_form.sbShraniImenik; }

    // Options.
    QComboBox *cbPoravnava() const { return m_form.cbPoravnava; }
    NumSpinEdit *seStevilo() const { return m_form.seStevilo; }
    NumSpinEdit *seZacni() const { return m_form.seZacni; }
    RadioGroup *rgPoz() const { return m_form.rgPoz; }

    QLabel *lUpdating() const { return m_form.lUpdating; }

    // The status bar's second panel, which names the exact sheet in force.
    QLabel *exactSheetPanel() const { return m_form.StatusPanelExact; }

    // "Program" > "Katalog etiket...": types under "Išči:" and presses Enter, which takes
    // the first product found.
    void chooseFromCatalogue(const QString &typed)
    {
        chooseInCatalogue([typed](QWidget *katalog) {
            auto *search = katalog->findChild<QLineEdit *>(QStringLiteral("edIsci"));
            QTest::keyClicks(search, typed);
            QTest::keyClick(search, Qt::Key_Return);
        });
    }

    // "Program" > "Katalog etiket...", "Lastna mera...": types the sheet into its fields in
    // millimetres with the decimal comma ("63,5", "15,15") and clicks "Uporabi".
    void chooseOwnSheet(const ExactSheet &sheet)
    {
        chooseInCatalogue([sheet](QWidget *katalog) {
            QTest::mouseClick(katalog->findChild<QToolButton *>(QStringLiteral("sbLastnaMera")), Qt::LeftButton);
            const auto type = [katalog](const char *name, const QString &text) {
                auto *field = katalog->findChild<QAbstractSpinBox *>(QLatin1String(name));
                field->setFocus();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, text);
            };
            const auto mm = [](int hundredths) {
                return QString::number(hundredths / 100.0).replace(QLatin1Char('.'), QLatin1Char(','));
            };
            type("seSirina", mm(sheet.labelWidth));
            type("seVisina", mm(sheet.labelHeight));
            type("edStolpcev", QString::number(sheet.columns));
            type("edVrstic", QString::number(sheet.rows));
            type("seZgoraj", mm(sheet.top));
            type("seLevo", mm(sheet.left));
            type("seRazmikStolpcev", mm(sheet.columnPitch));
            type("seRazmikVrstic", mm(sheet.rowPitch));
            QTest::mouseClick(katalog->findChild<QToolButton *>(QStringLiteral("sbUporabi")), Qt::LeftButton);
        });
    }

    QColor memoColor() const { return m_form.memoColor(); }
    void setMemoColor(const QColor &color) { m_form.setMemoColor(color); }
    Qt::Alignment memoAlignment() const { return m_form.memoAlignment(); }

    // The font the font dialog opens with: clicks "Pisava", reads the dialog and cancels it.
    QFont fontDialogFont()
    {
        QFont opened;
        QObject answering;
        answerNextModal(&answering, [&opened](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            if (dialog)
                opened = dialog->currentFont();
            else
                QTest::qFail("the font dialog did not open", __FILE__, __LINE__);
            modal->close();
        });
        QTest::mouseClick(m_form.sbPisava, Qt::LeftButton);
        return opened;
    }

    // The label picture in its frame (null when there is none).
    QImage picture() const { return m_form.Panel1->picture(); }
    void loadPicture(const QString &fileName) { m_form.Panel1->loadPicture(fileName); }

    // What "Predogled tiska" and the address run read from the window at this moment: the
    // window's own form, which alone knows whether an exact sheet is in force.
    SheetCommandInput commandInput() const { return m_window.form().commandInput(); }

    // A connection of the test's own to the database file the window opens, the data
    // folder's "podatki.dat"; it is kept while the window lives. What a statement on it
    // stores, the window finds in the file, and the other way round.
    Database &database() const
    {
        const QString name = QStringLiteral("testConnection");
        auto *kept = static_cast<KeptConnection *>(m_window.findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
        if (!kept) {
            kept = new KeptConnection(const_cast<TAMain *>(&m_window));
            kept->setObjectName(name);
            kept->database.setFileName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                       + QStringLiteral("/Seltrix/Karvelo/podatki.dat"));
        }
        return kept->database;
    }

private:
    struct KeptConnection : QObject {
        using QObject::QObject;
        Database database{QStringLiteral("test")};
    };

    // Opens "Katalog etiket" from the menu and lets `work` choose in it; another window, or
    // one that stays open after that, is a failure, and is closed so that the test goes on.
    void chooseInCatalogue(const std::function<void(QWidget *)> &work) const
    {
        QObject answering;
        answerNextModal(&answering, [work](QWidget *katalog) {
            if (katalog->windowTitle() != QStringLiteral("Katalog etiket")) {
                QTest::qFail("Katalog etiket did not open", __FILE__, __LINE__);
                katalog->close();
                return;
            }
            work(katalog);
            if (katalog->isVisible()) {
                QTest::qFail("Katalog etiket did not take the sheet", __FILE__, __LINE__);
                katalog->close();
            }
        });
        find<QAction>("mmKatalog")->trigger();
    }

    template <typename T>
    T *find(const char *name) const
    {
        T *control = m_window.findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("the main window has no %s", name);
        return control;
    }

    const TAMain &m_window;
    MainForm m_form;
};

// Presses the message window's button of that name ("sbOK", "sbDa", "sbNe"). A button
// the window does not show is a failure, though it is still pressed so that the test
// goes on.
inline void pressMessageButton(QWidget *modal, const ShownMessage &message, const QString &button)
{
    if (!message.buttons.contains(button))
        QTest::qFail(qPrintable(button + QStringLiteral(" is not shown")), __FILE__, __LINE__);
    modal->findChild<QPushButton *>(button)->click();
}

// Answers the next message window (TDlg) with the button of that name; its title, icon,
// text and buttons go to *seen.
inline void answerMessage(QObject *owner, const QString &button, ShownMessage *seen)
{
    answerNextModal(owner, [button, seen](QWidget *modal) {
        const ShownMessage message = readMessage(modal);
        if (seen)
            *seen = message;
        pressMessageButton(modal, message, button);
    });
}

// The same, giving only the message's text.
inline void answerMessage(QObject *owner, const QString &button, QString *shown = nullptr)
{
    answerNextModal(owner, [button, shown](QWidget *modal) {
        const ShownMessage message = readMessage(modal);
        if (shown)
            *shown = message.text;
        pressMessageButton(modal, message, button);
    });
}

// Replaces the text box's text by typing it, one line after another with Enter.
inline void typeMemo(TAMain &window, const QStringList &lines)
{
    QPlainTextEdit *memo = MainWindowDriver(window).Memo();
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, lines.at(i));
    }
}

inline void clickButton(TAMain &window, const char *name)
{
    QTest::mouseClick(window.findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Types the entry into the text box and clicks "Shrani v imenik"; gives the message
// shown, "" when none was.
inline QString saveAddress(TAMain &window, const QStringList &lines)
{
    typeMemo(window, lines);
    QObject answering; // a message that never comes leaves no answer waiting
    QString shown;
    answerMessage(&answering, QStringLiteral("sbOK"), &shown);
    clickButton(window, "sbShraniImenik");
    return shown;
}

} // namespace karvelo::test
