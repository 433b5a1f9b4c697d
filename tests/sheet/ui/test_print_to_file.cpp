// "Nastavi tiskalnik" offers printing into a PDF file: choosing it there with a file name
// and then pressing "TISKAJ!" writes an A4 PDF of all pages, without label outlines, with
// every label where it lies on paper (probed at 10 pixels per millimetre), and says where
// the file went. The print dialog is answered as the user does, through its own buttons.

#include "support/PreviewFixture.h"
#include "PrintedSheet.h"
#include "support/Messages.h"
#include "support/ModalAnswer.h"
#include "support/SystemPrintDialog.h"

#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// The button that confirms the print dialog, as opposed to those of its sub-dialogs.
QPushButton *confirmButton(QPrintDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// Chooses Qt's PDF file output (the last printer entry) and types the file name; false
// when the dialog offers no such output here.
bool choosePdfFile(QPrintDialog *dialog, const QString &fileName)
{
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!printers || !file || printers->count() == 0
        || !printers->itemText(printers->count() - 1).contains(QStringLiteral("PDF")))
        return false;
    printers->setCurrentIndex(printers->count() - 1);
    if (!file->isEnabled())
        return false;
    file->setText(fileName);
    return true;
}

enum class Confirm { ByButton, ByEnterInTheName };

// Answers the print dialog: PDF file output into `fileName`, confirmed with its button or
// with Enter in the file name field (the default button, clicked a moment later).
void confirmPdfFile(QWidget *modal, const QString &fileName, bool *offered, Confirm how = Confirm::ByButton)
{
    auto *dialog = qobject_cast<QPrintDialog *>(modal);
    QVERIFY(dialog);
    *offered = choosePdfFile(dialog, fileName);
    if (!*offered) {
        dialog->reject();
        return;
    }
    QPushButton *confirm = confirmButton(dialog);
    QVERIFY(confirm);
    if (how == Confirm::ByButton) {
        confirm->click();
        return;
    }
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("filename")), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
}

QToolButton *toolButton(QWidget *window, const char *name)
{
    return window->findChild<QToolButton *>(QLatin1String(name));
}

// Chooses the CUPS printer `name` in the print dialog; false when it is not offered.
bool choosePrinter(QPrintDialog *dialog, const QString &name)
{
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    const int index = printers ? printers->findText(name) : -1;
    if (index < 0)
        return false;
    printers->setCurrentIndex(index);
    return true;
}

// What the print dialog shows as the output: "file" and the file name when the PDF file
// output is chosen, else the printer's name; "greyed" for a file name that cannot be edited.
QString shownOutput(QPrintDialog *dialog)
{
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!printers || !file)
        return QStringLiteral("no printer list");
    const bool fileChoice = printers->count() > 0 && printers->currentIndex() == printers->count() - 1;
    return (fileChoice ? QStringLiteral("file") : printers->currentText()) + QStringLiteral(" | ")
        + (file->isEnabled() ? file->text() : QStringLiteral("greyed"));
}

#ifdef Q_OS_WIN
// Windows' print dialog is the system's own: there "Nastavi tiskalnik" offers the outputs in
// a menu, and "Datoteka PDF ..." asks for the file in a save dialog. Chooses `fileName` so,
// with the keyboard, as the user does.
void choosePdfFromTheMenu(QObject *owner, const QString &fileName)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, owner, fileName] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        answerNextModal(owner, [fileName](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Tiskanje v datoteko PDF"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(fileName);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries << action->text();
        QCOMPARE(entries, (QStringList{QStringLiteral("Tiskalnik ..."), QStringLiteral("Datoteka PDF ...")}));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start();
}

#endif

} // namespace

Q_DECLARE_METATYPE(Confirm)

class TestPrintToFile : public QObject
{
    Q_OBJECT

private slots:
    void pdfFileFromThePrinterSetup()
    {
        QTemporaryDir folder;
        const QString pdf = folder.path() + QStringLiteral("/nalepke.pdf");
        auto report = squareReport();
        bool offered = false;
        QList<ShownMessage> messages;
        QStringList panelsBefore, panelsAfter;
        QString statusMessage;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            const auto panels = [window] {
                QStringList shown;
                for (const char *name : {"progressPanel", "pagePanel", "zoomPanel", "titlePanel"}) {
                    const QLabel *panel = window->findChild<QLabel *>(QLatin1String(name));
                    shown << (panel->isVisible() ? panel->text() : QStringLiteral("hidden"));
                }
                return shown;
            };
#ifdef Q_OS_WIN
            choosePdfFromTheMenu(this, pdf);
            offered = true;
#else
            QTimer::singleShot(0, [&] { confirmPdfFile(QApplication::activeModalWidget(), pdf, &offered); });
#endif
            toolButton(window, "sbNastavi")->click();
            if (!offered)
                return;
            panelsBefore = panels();
            messages = answeringMessages([&] { toolButton(window, "sbTiskaj")->click(); });
            panelsAfter = panels();
            statusMessage = window->statusBar()->currentMessage();
        });
        prepareAndPreview(*report, {}, nullptr);
        if (!offered)
            QSKIP("The print dialog offers no PDF file output here");

        // Where the file went is told once the print is done, in an information message;
        // the status bar goes on showing its four panels.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Natisnjeno v datoteko ") + pdf + QStringLiteral("."));
        QCOMPARE(messages[0].title, QStringLiteral("Informacija"));
        QCOMPARE(messages[0].icon, QStringLiteral("imgInformation"));
        QCOMPARE(messages[0].buttons, QStringList{QStringLiteral("sbOK")});
        QCOMPARE(panelsAfter, panelsBefore);
        QCOMPARE(panelsAfter.value(1), QStringLiteral("Stran 1 od 2"));
        QCOMPARE(statusMessage, QString());
#ifdef Q_OS_WIN
        // Where the labels lie is read with poppler's tools, which are Linux programs: here
        // the file is the A4 PDF of both pages.
        QCOMPARE(pdfPageCount(pdf), 2);
        return;
#endif

        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        const QList<QImage> pages = rasterise(pdf, folder.path());
        QCOMPARE(pages.size(), 2);

        // Each label holds exactly its square, 25.4 mm wide, from the label box's corner
        // (x 10 or 105 mm, y 21 + 42 mm per row): nothing else, so no outline either.
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 6; ++row) {
                const std::optional<QRect> square = inkBounds(pages[0], labelArea(column, row));
                QVERIFY(square);
                const QRect expected(px(10 + 95 * column), px(21 + 42 * row), px(25.4), px(25.4));
                QVERIFY2(qAbs(square->left() - expected.left()) <= 1 && qAbs(square->top() - expected.top()) <= 1
                             && qAbs(square->right() - expected.right()) <= 1
                             && qAbs(square->bottom() - expected.bottom()) <= 1,
                         qPrintable(QStringLiteral("label %1,%2 at %3,%4 %5x%6 px")
                                        .arg(column)
                                        .arg(row)
                                        .arg(square->left())
                                        .arg(square->top())
                                        .arg(square->width())
                                        .arg(square->height())));
            }
        }
        // Page 2: the 13th label alone, at the first position.
        const std::optional<QRect> last = inkBounds(pages[1], pages[1].rect());
        QVERIFY(last);
        QVERIFY(qAbs(last->left() - 100) <= 1 && qAbs(last->top() - 210) <= 1);
        QVERIFY(qAbs(last->right() - 353) <= 1 && qAbs(last->bottom() - 463) <= 1);
    }
    // A file name typed without ".pdf" (in any case) gets it, and an existing file is
    // asked about under the name that is then written. `existing` files hold "old".
    void typedNameGetsPdfEnding_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("overwrite");     // the answer to the question, if one comes
        QTest::addColumn<QString>("askedAbout"); // "" when no question may come
        QTest::addColumn<QString>("written");    // "" when nothing may be written
        QTest::addColumn<Confirm>("how");

        const Confirm button = Confirm::ByButton;
        const Confirm enter = Confirm::ByEnterInTheName;
        QTest::newRow("no ending") << "nalepke" << QStringList() << true << ""
                                   << "nalepke.pdf" << button;
        QTest::newRow("no ending, Enter") << "nalepke" << QStringList() << true << ""
                                          << "nalepke.pdf" << enter;
        QTest::newRow("upper-case ending") << "nalepke.PDF" << QStringList() << true << ""
                                           << "nalepke.PDF" << button;
        QTest::newRow("mixed-case ending") << "Nalepke.Pdf" << QStringList() << true << ""
                                           << "Nalepke.Pdf" << button;
        QTest::newRow("another ending") << "nalepke.txt" << QStringList() << true << ""
                                        << "nalepke.txt.pdf" << button;
        QTest::newRow("over an existing PDF, confirmed") << "x" << QStringList{"x.pdf"} << true << "x.pdf"
                                                         << "x.pdf" << button;
        QTest::newRow("over an existing PDF, Enter, confirmed") << "x" << QStringList{"x.pdf"} << true << "x.pdf"
                                                                << "x.pdf" << enter;
        QTest::newRow("over an existing PDF, refused") << "x" << QStringList{"x.pdf"} << false << "x.pdf"
                                                       << "" << button;
        QTest::newRow("beside a file of the typed name") << "x" << QStringList{"x"} << true << ""
                                                         << "x.pdf" << button;
    }
    void typedNameGetsPdfEnding()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        QFETCH(QString, typed);
        QFETCH(QStringList, existing);
        QFETCH(bool, overwrite);
        QFETCH(QString, askedAbout);
        QFETCH(QString, written);
        QFETCH(Confirm, how);
        QTemporaryDir folder;
        const auto path = [&folder](const QString &name) { return folder.path() + u'/' + name; };
        for (const QString &name : existing) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }

        auto report = squareReport();
        bool offered = false;
        bool stayedOpen = false;
        QStringList questions;
        QList<ShownMessage> messages;
        // The dialog's question whether to overwrite comes while its confirm button is
        // being clicked.
        QTimer questionAnswer;
        questionAnswer.setInterval(10);
        connect(&questionAnswer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QAbstractButton *answer = box ? box->button(overwrite ? QMessageBox::Yes : QMessageBox::No) : nullptr;
            if (!answer || !box->isVisible())
                return;
            questions << box->text();
            answer->click();
        });
        questionAnswer.start();
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                confirmPdfFile(dialog, path(typed), &offered, how);
                // A refused overwrite keeps the dialog open; the user then cancels it.
                stayedOpen = dialog->isVisible();
                if (stayedOpen)
                    dialog->reject();
            });
            toolButton(window, "sbNastavi")->click();
            if (offered && !written.isEmpty())
                messages = answeringMessages([&] { toolButton(window, "sbTiskaj")->click(); });
        });
        prepareAndPreview(*report, {}, nullptr);
        if (!offered)
            QSKIP("The print dialog offers no PDF file output here");

        if (askedAbout.isEmpty()) {
            QCOMPARE(questions, QStringList());
        } else {
            QCOMPARE(questions.size(), 1);
            const QRegularExpression named(QRegularExpression::escape(path(askedAbout)) + QStringLiteral("\\s"));
            QVERIFY2(questions[0].contains(named), qPrintable(questions[0]));
        }
        for (const QString &name : existing) {
            if (name == written)
                continue;
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("old\n"));
        }
        if (written.isEmpty()) {
            QVERIFY(stayedOpen);
            QCOMPARE(messages.size(), 0);
            return;
        }
        QVERIFY(!stayedOpen);
        QFile file(path(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        if (!existing.contains(typed) && typed != written)
            QVERIFY(!QFileInfo::exists(path(typed)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Natisnjeno v datoteko ") + path(written) + QStringLiteral("."));
    }

    // "Nastavi tiskalnik" opened again shows the output in force (the PDF file with its
    // name, or the printer) and keeps it: confirmed or cancelled, "TISKAJ!" prints there
    // again; another choice made in it is where the next print goes. The printer is the
    // cups-pdf queue, so that a print meant for the file can never reach paper.
    void reopenedSetupKeepsTheOutput_data()
    {
        QTest::addColumn<bool>("firstToFile"); // the first setup chose the file, else the printer
        // "confirm", "cancel", or "choose printer"/"choose file", confirmed unless ", cancel" follows
        QTest::addColumn<QString>("reopened");
        QTest::addColumn<bool>("secondToFile");

        QTest::newRow("file, confirmed") << true << "confirm" << true;
        QTest::newRow("file, cancelled") << true << "cancel" << true;
        QTest::newRow("file, printer chosen") << true << "choose printer" << false;
        QTest::newRow("file, printer chosen, cancelled") << true << "choose printer, cancel" << true;
        QTest::newRow("printer, confirmed") << false << "confirm" << false;
        QTest::newRow("printer, cancelled") << false << "cancel" << false;
        QTest::newRow("printer, file chosen") << false << "choose file" << true;
        QTest::newRow("printer, file chosen, cancelled") << false << "choose file, cancel" << false;
    }
    void reopenedSetupKeepsTheOutput()
    {
        KARVELO_SKIP_WITH_SYSTEM_PRINT_DIALOG();
        QFETCH(bool, firstToFile);
        QFETCH(QString, reopened);
        QFETCH(bool, secondToFile);
        if (!cupsPdfIsDefault()) {
            const QString missing = QStringLiteral("The default printer is no cups-pdf printer");
            if (qEnvironmentVariableIntValue("KARVELO_REQUIRE_PRINT_QUEUE") == 1)
                QFAIL(qPrintable(missing));
            QSKIP(qPrintable(missing));
        }
        const QString queue = QPrinterInfo::defaultPrinterName();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QTemporaryDir folder;
        const QString pdf = folder.path() + QStringLiteral("/obstoj.pdf");

        // The dialog's question whether to overwrite the file is answered "Yes"; any other
        // message box (an error) is closed, its text kept.
        QStringList boxes;
        QTimer boxAnswer;
        boxAnswer.setInterval(10);
        connect(&boxAnswer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes << box->text();
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->close();
        });
        boxAnswer.start();

        auto report = squareReport();
        bool chosen = false;
        QString shown;
        QList<ShownMessage> firstMessages, secondMessages;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                chosen = firstToFile ? choosePdfFile(dialog, pdf) : choosePrinter(dialog, queue);
                if (chosen)
                    confirmButton(dialog)->click();
                else
                    dialog->reject();
            });
            toolButton(window, "sbNastavi")->click();
            if (!chosen)
                return;
            firstMessages = answeringMessages([&] { toolButton(window, "sbTiskaj")->click(); });
            // What the first print wrote is replaced, to tell whether the second one writes the file.
            if (firstToFile) {
                QFile file(pdf);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write("old\n");
            }

            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                shown = shownOutput(dialog);
                if (reopened.startsWith(QLatin1String("choose printer")))
                    QVERIFY(choosePrinter(dialog, queue));
                else if (reopened.startsWith(QLatin1String("choose file")))
                    QVERIFY(choosePdfFile(dialog, pdf));
                if (reopened.endsWith(QLatin1String("cancel")))
                    dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)
                        ->button(QDialogButtonBox::Cancel)
                        ->click();
                else
                    confirmButton(dialog)->click();
            });
            toolButton(window, "sbNastavi")->click();
            secondMessages = answeringMessages([&] { toolButton(window, "sbTiskaj")->click(); });
        });
        prepareAndPreview(*report, {}, nullptr);
        boxAnswer.stop();
        if (!chosen)
            QSKIP("The print dialog offers no PDF file output or no cups-pdf printer here");

        const QString toFileMessage = QStringLiteral("Natisnjeno v datoteko ") + pdf + QStringLiteral(".");
        QCOMPARE(firstMessages.size(), firstToFile ? 1 : 0);
        if (firstToFile)
            QCOMPARE(firstMessages[0].text, toFileMessage);
        QCOMPARE(shown, firstToFile ? QStringLiteral("file | ") + pdf : queue + QStringLiteral(" | greyed"));
        // Only confirming the file that is there already asks about overwriting it.
        if (firstToFile && reopened == QLatin1String("confirm")) {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(pdf + QLatin1Char(' ')), qPrintable(boxes[0]));
        } else {
            QCOMPARE(boxes, QStringList());
        }

        QFile file(pdf);
        if (secondToFile) {
            QCOMPARE(secondMessages.size(), 1);
            QCOMPARE(secondMessages[0].text, toFileMessage);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(5), QByteArray("%PDF-"));
        } else {
            QCOMPARE(secondMessages.size(), 0);
            if (firstToFile) {
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), QByteArray("old\n"));
            }
        }
        // Each print on the printer becomes a job of the queue.
        const int jobs = (firstToFile ? 0 : 1) + (secondToFile ? 0 : 1);
        if (jobs > 0)
            QTRY_VERIFY_WITH_TIMEOUT(pdfsSince(started, report->title()).size() >= jobs, 120000);
    }
};

QTEST_MAIN(TestPrintToFile)
#include "test_print_to_file.moc"
