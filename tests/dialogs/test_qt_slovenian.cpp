// Qt's own dialogs and menus, opened the way the user opens them, speak Slovenian
// whatever the system locale (the test runs under LANG=C with an English default locale):
// titles, labels and the standard buttons ("Prekliči", not "Cancel").

#include "support/ModalAnswer.h"

#include "app/TAMain.h"
#include "dialogs/QtSlovenian.h"
#include "support/PreviewFixture.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The dialogs of Qt's that the program opens, each reached through its own button.
enum class Opened { FontDialog, ColourDialog, FileDialog, PrintDialog };
Q_DECLARE_METATYPE(Opened)

namespace {

// The title and every visible caption of a dialog, as the user reads them.
QStringList captions(QWidget *dialog)
{
    QStringList texts{QStringLiteral("title:") + dialog->windowTitle()};
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(dialog))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(child))
            texts << label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(child))
            texts << group->title();
    }
    return texts;
}

// Opens the context menu of a text box with the right mouse button and gives its entries.
QStringList contextMenuOf(QWidget *box, QWidget *receiver)
{
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(receiver, &event);
    QStringList entries;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return entries;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text();
    menu->close();
    return entries;
}

} // namespace

class QtSlovenianTest : public QObject
{
    Q_OBJECT

    bool m_installed = false;

    void installOnce()
    {
        if (!m_installed)
            QVERIFY(karvelo::installSlovenianTranslations(*qApp));
        m_installed = true;
    }

    // Opens one of Qt's dialogs through the program's own buttons and gives its captions;
    // the dialog is cancelled afterwards.
    QStringList openAndRead(Opened which)
    {
        QStringList seen;
        const auto read = [&seen](QWidget *modal) {
            seen = captions(modal);
            static_cast<QDialog *>(modal)->reject();
        };
        if (which == Opened::PrintDialog) {
            auto report = karvelo::test::twoPageReport();
            karvelo::test::whenPreviewWaits<karvelo::PrintPreviewWindow>(
                this, [&](karvelo::PrintPreviewWindow *window) {
                    answerNextModal(this, read);
                    window->findChild<QToolButton *>(QStringLiteral("sbNastavi"))->click();
                });
            karvelo::prepareAndPreview(*report, nullptr);
            return seen;
        }
        TAMain window;
        window.show();
        if (which == Opened::ColourDialog) {
            // The colour follows a confirmed font choice.
            answerNextModal(this, [&](QWidget *font) {
                answerNextModal(this, read);
                static_cast<QDialog *>(font)->accept();
            });
        } else {
            answerNextModal(this, read);
        }
        const char *button = which == Opened::FileDialog ? "sbSlika" : "sbPisava";
        QTest::mouseClick(window.findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
        return seen;
    }

private slots:
    // Runs first, before the catalogues are installed: without Qt's catalogue nothing is
    // installed and no message appears; the dialogs keep Qt's English.
    void missingCatalogueLeavesEnglish()
    {
        QTemporaryDir empty;
        QVERIFY(!karvelo::installSlovenianTranslations(*qApp, empty.path()));
        const QStringList seen = openAndRead(Opened::FontDialog);
        QVERIFY2(seen.contains(QStringLiteral("Cancel")), qPrintable(seen.join(u'|')));
        QVERIFY(seen.contains(QStringLiteral("&Font")));
    }

    void dialogsSpeakSlovenian_data()
    {
        QTest::addColumn<Opened>("opened");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("font dialog, Pisava")
            << Opened::FontDialog
            << QStringList{"title:Pisava", "&Pisava", "&Slog pisave", "&Velikost", "Učinki", "P&rečrtaj",
                           "Po&dčrtaj", "Vzorec", "V redu", "Prekliči"};
        QTest::newRow("colour dialog after the font")
            << Opened::ColourDialog
            << QStringList{"title:Barva pisave", "&Osnovne barve", "Barve po &meri", "&Dodaj lastnim barvam",
                           "&Izberi barvo z zaslona", "&Rdeča:", "&Zelena:", "&Modra:", "V redu", "Prekliči"};
        QTest::newRow("file dialog, Izberi sliko")
            << Opened::FileDialog
            << QStringList{"title:Izberi sliko", "Išči v:", "Ime &datoteke:", "Datoteke vrste:", "&Odpri",
                           "Prekliči"};
        QTest::newRow("print dialog, Nastavi tiskalnik")
            << Opened::PrintDialog
            << QStringList{"title:Natisni", "Tiskalnik", "&Ime:", "&Lastnosti ...", "V redu", "&Možnosti »",
                           "Prekliči"};
    }

    void dialogsSpeakSlovenian()
    {
        QFETCH(Opened, opened);
        QFETCH(QStringList, expected);
        installOnce();

        const QStringList seen = openAndRead(opened);
        for (const QString &text : expected)
            QVERIFY2(seen.contains(text), qPrintable(text + QStringLiteral(" missing in: ") + seen.join(u'|')));
        for (const char *english : {"OK", "Cancel", "&Open", "&Print", "Open"})
            QVERIFY2(!seen.contains(QLatin1String(english)), english);
    }

    // The right mouse button on the label text box and on a one-line field.
    void textBoxMenusSpeakSlovenian()
    {
        installOnce();
        TAMain window;
        window.show();
        const QStringList expected{"&Razveljavi\tCtrl+Z", "&Uveljavi\tCtrl+Y", "&Izreži\tCtrl+X",
                                   "S&kopiraj\tCtrl+C", "Pri&lepi\tCtrl+V", "Izbriši", "Izberi vse\tCtrl+A"};

        QPlainTextEdit *memo = window.Memo();
        QCOMPARE(contextMenuOf(memo, memo->viewport()), expected);
        QLineEdit *templateName = window.cbPredloga()->lineEdit();
        QVERIFY(templateName);
        QCOMPARE(contextMenuOf(templateName, templateName), expected);
    }
};

int main(int argc, char **argv)
{
    // An English system whatever the machine has; the data folder is the test's own.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    qputenv("LANGUAGE", "");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QtSlovenianTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_slovenian.moc"
