// Qt's own dialogs and menus, opened the way the user opens them, speak Slovenian
// whatever the system locale (the test runs under LANG=C with an English default locale):
// titles, labels and the standard buttons ("Prekliči", not "Cancel"), the print setup's
// paper sizes, and its measures with the decimal comma.

#include "support/DataHome.h"
#include "support/ModalAnswer.h"

#include "support/MainWindowDriver.h"
#include "dialogs/QtSlovenian.h"
#include "support/PreviewFixture.h"
#include "support/SystemPrintDialog.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The dialogs of Qt's that the program opens, each reached through its own button.
enum class Opened { FontDialog, ColourDialog, FileDialog, PrintDialog };
Q_DECLARE_METATYPE(Opened)

using karvelo::TAMain;
using karvelo::test::MainWindowDriver;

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

// Answers the next modal window that opens over `open`, which is modal itself.
void answerModalOver(QObject *owner, QWidget *open, std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, open, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == open)
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

// What the print setup of "Nastavi tiskalnik" shows with output into a PDF file chosen:
// the printer type line, and in "Lastnosti ..." the paper-size list and the fields and
// choices (their shown text, by name); `texts` holds every text of both windows, on
// every tab.
struct PrintSetupSeen {
    QString printerType;
    QStringList paperSizes;
    QMap<QString, QString> fields;
    QStringList texts;
};

// Every text of a window and its child windows, shown or not: title, captions, tab
// titles, field contents and every entry of every list.
void readAllTexts(QWidget *window, QStringList &texts)
{
    texts << window->windowTitle();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(child))
            texts << label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(child))
            texts << group->title();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(child))
            texts << spin->text();
        else if (auto *combo = qobject_cast<QComboBox *>(child))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *tabs = qobject_cast<QTabWidget *>(child))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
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
            karvelo::prepareAndPreview(*report, {}, nullptr);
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

    // Opens "Nastavi tiskalnik" from the preview, chooses output into a PDF file in the
    // printer list and opens "Lastnosti ..."; both windows are cancelled afterwards.
    PrintSetupSeen readPrintSetup()
    {
        PrintSetupSeen seen;
        const auto readProperties = [&seen](QWidget *properties) {
            if (auto *sizes = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo")))
                for (int i = 0; i < sizes->count(); ++i)
                    seen.paperSizes << sizes->itemText(i);
            for (QAbstractSpinBox *field : properties->findChildren<QAbstractSpinBox *>())
                seen.fields.insert(field->objectName(), field->text());
            for (QComboBox *choice : properties->findChildren<QComboBox *>())
                seen.fields.insert(choice->objectName(), choice->currentText());
            readAllTexts(properties, seen.texts);
            static_cast<QDialog *>(properties)->reject();
        };
        const auto readPrint = [&](QWidget *print) {
            auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
            const int file = printers ? printers->findText(QStringLiteral("Natisni v datoteko (PDF)")) : -1;
            if (file >= 0) {
                printers->setCurrentIndex(file);
                if (auto *type = print->findChild<QLabel *>(QStringLiteral("type")))
                    seen.printerType = type->text();
                answerModalOver(this, print, readProperties);
                QTest::mouseClick(print->findChild<QPushButton *>(QStringLiteral("properties")), Qt::LeftButton);
            }
            readAllTexts(print, seen.texts);
            static_cast<QDialog *>(print)->reject();
        };
        auto report = karvelo::test::twoPageReport();
        karvelo::test::whenPreviewWaits<karvelo::PrintPreviewWindow>(this, [&](karvelo::PrintPreviewWindow *window) {
            answerNextModal(this, readPrint);
            window->findChild<QToolButton *>(QStringLiteral("sbNastavi"))->click();
        });
        karvelo::prepareAndPreview(*report, {}, nullptr);
        return seen;
    }

    // On the default printer of the print queue, chooses "Strani" with a range that
    // runs backwards and confirms: gives the refusal's title and text (empty without a
    // printer in the queue).
    QStringList readPageRangeRefusal()
    {
        QStringList seen;
        const auto readPrint = [&](QWidget *print) {
            auto *pages = print->findChild<QAbstractButton *>(QStringLiteral("pagesRadioButton"));
            auto *buttons = print->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            if (pages && pages->isEnabled() && buttons) {
                pages->click();
                print->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"))->setText(QStringLiteral("3-1"));
                answerModalOver(this, print, [&seen](QWidget *refusal) {
                    readAllTexts(refusal, seen);
                    static_cast<QDialog *>(refusal)->reject();
                });
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            static_cast<QDialog *>(print)->reject();
        };
        auto report = karvelo::test::twoPageReport();
        karvelo::test::whenPreviewWaits<karvelo::PrintPreviewWindow>(this, [&](karvelo::PrintPreviewWindow *window) {
            answerNextModal(this, readPrint);
            window->findChild<QToolButton *>(QStringLiteral("sbNastavi"))->click();
        });
        karvelo::prepareAndPreview(*report, {}, nullptr);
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
            << Opened::FontDialog << QStringList{"title:Pisava", "&Pisava",   "&Slog pisave", "&Velikost", "Učinki",
                                                 "P&rečrtaj",    "Po&dčrtaj", "Vzorec",       "V redu",    "Prekliči"};
        QTest::newRow("colour dialog after the font") << Opened::ColourDialog
                                                      << QStringList{"title:Barva pisave",
                                                                     "&Osnovne barve",
                                                                     "Barve po &meri",
                                                                     "&Dodaj lastnim barvam",
                                                                     "&Izberi barvo z zaslona",
                                                                     "&Rdeča:",
                                                                     "&Zelena:",
                                                                     "&Modra:",
                                                                     "V redu",
                                                                     "Prekliči"};
        QTest::newRow("file dialog, Izberi sliko")
            << Opened::FileDialog
            << QStringList{"title:Izberi sliko", "Išči v:", "Ime &datoteke:", "Datoteke vrste:", "&Odpri", "Prekliči"};
        QTest::newRow("print dialog, Nastavi tiskalnik")
            << Opened::PrintDialog << QStringList{"title:Natisni", "Tiskalnik",   "&Ime:",   "&Lastnosti ...",
                                                  "V redu",        "&Možnosti »", "Prekliči"};
    }

    void dialogsSpeakSlovenian()
    {
        QFETCH(Opened, opened);
        QFETCH(QStringList, expected);
        if (opened == Opened::PrintDialog)
            KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        installOnce();

        const QStringList seen = openAndRead(opened);
        for (const QString &text : expected)
            QVERIFY2(seen.contains(text), qPrintable(text + QStringLiteral(" missing in: ") + seen.join(u'|')));
        for (const char *english : {"OK", "Cancel", "&Open", "&Print", "Open"})
            QVERIFY2(!seen.contains(QLatin1String(english)), english);
    }

    // Output into a PDF file: the printer type line, the A4 sheet's size in millimetres
    // with the decimal comma, and the units in millimetres although the system's locale
    // (English, United States) measures in inches.
    void printSetupToFile_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("printer type") << "type"
                                      << "Zapiši datoteko PDF";
        QTest::newRow("paper width") << "pageWidth"
                                     << "210,00 mm";
        QTest::newRow("paper height") << "pageHeight"
                                      << "297,00 mm";
        QTest::newRow("units") << "unitCombo"
                               << "Milimetri (mm)";
    }

    void printSetupToFile()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        QFETCH(QString, field);
        QFETCH(QString, expected);
        installOnce();

        const PrintSetupSeen seen = readPrintSetup();
        QVERIFY2(!seen.paperSizes.isEmpty(), "the print setup offers no PDF file output or no paper sizes");
        QCOMPARE(field == QLatin1String("type") ? seen.printerType : seen.fields.value(field), expected);
    }

    // The paper sizes of the list, for output into a PDF file: envelopes and enlarged,
    // lengthened and reduced sizes in Slovenian, inch measures with the decimal comma,
    // names that are codes or have no Slovenian word as they are.
    void paperSizesInSlovenian()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        installOnce();
        const PrintSetupSeen seen = readPrintSetup();
        QVERIFY2(!seen.paperSizes.isEmpty(), "the print setup offers no PDF file output or no paper sizes");

        const QStringList expected{"A4",
                                   "B5",
                                   "Kuverta C5",
                                   "Kuverta DL",
                                   "Kuverta US 10",
                                   "A4 povečan",
                                   "A4 podaljšan",
                                   "A4 pomanjšan",
                                   "Letter povečan",
                                   "Letter / ANSI A",
                                   "Ledger / ANSI B",
                                   "Legal",
                                   "Executive (7,5 × 10 palcev)",
                                   "Executive (7,25 × 10,5 palca)",
                                   "Folio (8,27 × 13 palcev)",
                                   "Neskončni papir, nemški (8,5 × 12 palcev)",
                                   "Dopisnica",
                                   "Po meri"};
        for (const QString &name : expected)
            QVERIFY2(seen.paperSizes.contains(name),
                     qPrintable(name + QStringLiteral(" missing in: ") + seen.paperSizes.join(u'|')));
        static const QRegularExpression english(
            QStringLiteral("Envelope|Extra|Plus|Small|Rotated|Postcard|Fan-fold|Architect|Custom| in\\)"));
        for (const QString &name : seen.paperSizes)
            QVERIFY2(!english.match(name).hasMatch(), qPrintable(name));
    }

    // Every number the print setup shows, in both windows and on every tab, has the
    // decimal comma: sizes, margins, the paper list.
    void printSetupHasNoDecimalPoint()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        installOnce();
        const PrintSetupSeen seen = readPrintSetup();
        QVERIFY(!seen.fields.isEmpty());
        static const QRegularExpression decimalPoint(QStringLiteral("[0-9]\\.[0-9]"));
        for (const QString &text : seen.texts)
            QVERIFY2(!decimalPoint.match(text).hasMatch(), qPrintable(text));
        // The margins too, whatever their values.
        static const QRegularExpression millimetres(QStringLiteral("^[0-9]+,[0-9]{2} mm$"));
        for (const char *margin : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"})
            QVERIFY2(millimetres.match(seen.fields.value(QLatin1String(margin))).hasMatch(),
                     qPrintable(QLatin1String(margin) + u' ' + seen.fields.value(QLatin1String(margin))));
    }

    // "Možnosti posla" in "Lastnosti ...": when to print and the banner pages.
    void jobOptionsInSlovenian()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        installOnce();
        const PrintSetupSeen seen = readPrintSetup();
        QVERIFY2(!seen.paperSizes.isEmpty(), "the print setup offers no PDF file output");
        const QStringList expected{"Natisni takoj",
                                   "Podnevi (od 06:00 do 17:59)",
                                   "Ponoči (od 18:00 do 05:59)",
                                   "Druga izmena (od 16:00 do 23:59)",
                                   "Tretja izmena (od 00:00 do 07:59)",
                                   "Konec tedna (od sobote do nedelje)",
                                   "Brez",
                                   "Običajna",
                                   "Ni tajno",
                                   "Zaupno",
                                   "Interno",
                                   "Tajno",
                                   "Strogo tajno"};
        for (const QString &text : expected)
            QVERIFY2(seen.texts.contains(text),
                     qPrintable(text + QStringLiteral(" missing in: ") + seen.texts.join(u'|')));
        for (const char *english : {"Day (06:00 to 17:59)", "Weekend (Saturday to Sunday)", "Standard", "Top Secret"})
            QVERIFY2(!seen.texts.contains(QLatin1String(english)), english);
    }

    // A page range that the print queue cannot take is refused in Slovenian.
    void pageRangeRefusalInSlovenian()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        installOnce();
        const QStringList seen = readPageRangeRefusal();
        if (seen.isEmpty())
            QSKIP("No printer in the print queue: page ranges are a printer's");
        QVERIFY2(seen.contains(QStringLiteral("Neveljaven izbor strani")), qPrintable(seen.join(u'|')));
        QVERIFY2(seen.contains(QStringLiteral("»3-1« ni pravilno zapisano. Strani in obsege ločite z vejico "
                                              "»,«, obseg zapišite z vezajem »-«, obsegi pa se ne smejo "
                                              "prekrivati.")),
                 qPrintable(seen.join(u'|')));
    }

    // The right mouse button on the label text box and on a one-line field.
    void textBoxMenusSpeakSlovenian()
    {
        installOnce();
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        const QStringList expected{"&Razveljavi\tCtrl+Z", "&Uveljavi\tCtrl+Y", "&Izreži\tCtrl+X",   "S&kopiraj\tCtrl+C",
                                   "Pri&lepi\tCtrl+V",    "Izbriši",           "Izberi vse\tCtrl+A"};

        QPlainTextEdit *memo = d.Memo();
        QCOMPARE(contextMenuOf(memo, memo->viewport()), expected);
        QLineEdit *templateName = d.cbPredloga()->lineEdit();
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
    karvelo::test::setDataHome(home.path());
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QtSlovenianTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_slovenian.moc"
