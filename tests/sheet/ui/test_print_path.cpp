// Prints with "TISKAJ!" through the real print queue (the default CUPS printer, a cups-pdf
// printer) and checks the PDF it writes, turned into pixels at 10 pixels per millimetre:
// A4 pages, the label text at its millimetre position and no label outline; lines one
// font height of the face apart, as Windows sets them, so that carons on capitals keep
// clear of the line above; the progress window while the pages are drawn and handed over,
// and what the status bar says afterwards; a print stopped with "Prekliči" sends nothing.

#include "support/PreviewFixture.h"
#include "support/CupsPdf.h"

#include "sheet/DrawnText.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

constexpr int PixelsPerMm = 10; // pdftoppm -r 254

QRect mm(double left, double top, double width, double height)
{
    return QRect(qRound(left * PixelsPerMm), qRound(top * PixelsPerMm), qRound(width * PixelsPerMm),
                 qRound(height * PixelsPerMm));
}

// The rows of `area` that hold ink, gathered into bands of consecutive rows: top and
// bottom row of each.
QList<std::pair<int, int>> inkBands(const QImage &page, const QRect &area)
{
    QList<std::pair<int, int>> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!inkBounds(page, QRect(area.left(), y, area.width(), 1)))
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

// The progress window of a print, while it is open.
QProgressDialog *printProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<QProgressDialog *>(widget); progress && progress->isVisible())
            return progress;
    return nullptr;
}

} // namespace

class TestPrintPath : public QObject
{
    Q_OBJECT

private slots:
    // Without a cups-pdf default printer the test is skipped, unless the run started the
    // queue itself (scripts/test sets KARVELO_REQUIRE_PRINT_QUEUE=1): then a missing queue
    // is a failure, since CTest would count the skip as a pass.
    void initTestCase()
    {
        const bool required = qEnvironmentVariableIntValue("KARVELO_REQUIRE_PRINT_QUEUE") == 1;
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        QString missing;
        if (printer.isNull())
            missing = QStringLiteral("No default CUPS printer: run scripts/print-queue start as root first");
        // Print only on a PDF printer, never on paper.
        else if (!printer.makeAndModel().contains(QStringLiteral("CUPS-PDF"), Qt::CaseInsensitive))
            missing = QStringLiteral("The default printer %1 is not a cups-pdf printer").arg(printer.printerName());
        if (missing.isEmpty())
            return;
        if (required)
            QFAIL(qPrintable(missing));
        QSKIP(qPrintable(missing));
    }

    // Two prints from one preview: both arrive as identical A4 PDFs, without outline, with
    // the 13th label's text at the first position of page 2 (x 10 mm, y 21 mm, the text
    // 1.5875 mm further in).
    void printTwiceThroughTheQueue()
    {
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        // A job title of its own tells these prints from other programs' jobs in the queue.
        const QString title = QStringLiteral("dvakrat-%1").arg(QCoreApplication::applicationPid());
        auto report = twoPageReport();
        bool printed = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            window->printer().setDocName(title);
            auto *tiskaj = window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"));
            tiskaj->click();
            tiskaj->click();
            printed = true;
        });
        prepareAndPreview(*report, {}, nullptr);
        QVERIFY(printed);

        QTRY_VERIFY_WITH_TIMEOUT(pdfsSince(started, title).size() >= 2, 120000);
        const QStringList pdfs = pdfsSince(started, title);
        QTemporaryDir folder;
        QList<QList<QImage>> prints;
        for (const QString &pdf : pdfs.mid(0, 2)) {
            // cups-pdf may still be writing: wait until the file reads as a whole PDF.
            QTRY_VERIFY_WITH_TIMEOUT(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"), 30000);
            const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
            QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
            const QString into = folder.filePath(QString::number(prints.size()));
            QDir().mkpath(into);
            prints << rasterise(pdf, into);
            QCOMPARE(prints.last().size(), 2);
        }
        // A4 at 10 pixels per mm (pdftoppm rounds the 841.89 pt height up).
        QCOMPARE(prints[0][1].width(), 2100);
        QVERIFY(qAbs(prints[0][1].height() - 2970) <= 1);
        QCOMPARE(prints[0], prints[1]);

        const QImage page1 = prints[0][0];
        const QImage page2 = prints[0][1];
        // Page 2: the only ink is the text of label 13, starting just inside its text area.
        const std::optional<QRect> ink = inkBounds(page2, page2.rect());
        QVERIFY(ink);
        QVERIFY2(ink->left() >= mm(11.4, 0, 0, 0).left() && ink->left() <= mm(12.6, 0, 0, 0).left(),
                 qPrintable(QStringLiteral("text starts at x = %1 px").arg(ink->left())));
        QVERIFY2(ink->top() >= mm(0, 22.5, 0, 0).top() && ink->top() <= mm(0, 24.5, 0, 0).top(),
                 qPrintable(QStringLiteral("text starts at y = %1 px").arg(ink->top())));
        QVERIFY(ink->right() < mm(40, 0, 0, 0).left() && ink->bottom() < mm(0, 28, 0, 0).top());

        // Page 1: no outline along the first column's left edge (x 10 mm) or across the
        // row boundary at y 63 mm, but text in all 12 labels.
        QVERIFY(!inkBounds(page1, mm(0, 0, 11.3, 297)));
        QVERIFY(!inkBounds(page1, mm(40, 62.5, 60, 1)));
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 6; ++row)
                QVERIFY(inkBounds(page1, mm(10 + 95 * column + 1.5, 21 + 42 * row + 1.5, 30, 6)));
    }

    // Tahoma 16 pt: lines are usWinAscent + usWinDescent = 2049 + 423 of 2048 units to the
    // em apart, 1.207 em = 6.81 mm (not the typographic 1566 + 423, 5.48 mm). The carons of
    // "ŽŠČ" keep clear of the descenders of "gpqy" on the line above: three bands of ink,
    // the first line, the carons, the capitals.
    void linesOneFontHeightApartOnPaper()
    {
        QVERIFY(registerTahoma());
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSize(16);
        TqrKarvelo report(SheetFields{21, 21, 10, 10, 95, 42, 2}, LabelTextStyle{tahoma, Qt::black, Qt::AlignLeft});
        report.mem().appendText(QStringLiteral("HHHH\r\nHHHH"));
        report.mem().appendText(QStringLiteral("gpqy gpqy\r\nŽŠČŽŠ ŽŠČŽŠ"));
        const QString title = QStringLiteral("razmik-%1").arg(QCoreApplication::applicationPid());
        const QImage page = printThroughQueue(report, title);
        QVERIFY2(!page.isNull(), "the queue gave no page");

        const QList<std::pair<int, int>> capitals = inkBands(page, mm(11, 21.5, 40, 40));
        QCOMPARE(capitals.size(), 2);
        const double pitch = (capitals[1].first - capitals[0].first) / double(PixelsPerMm);
        QVERIFY2(qAbs(pitch - 6.81) <= 0.15, qPrintable(QStringLiteral("lines %1 mm apart").arg(pitch)));
        // The first line's cap top: 1.5875 mm into the label, then the ascent (2049 units,
        // 5.647 mm) less the cap height of "H" (1489 units, 4.104 mm).
        const double capTop = capitals[0].first / double(PixelsPerMm);
        QVERIFY2(qAbs(capTop - (21 + 1.5875 + 5.647 - 4.104)) <= 0.15,
                 qPrintable(QStringLiteral("first cap top at %1 mm").arg(capTop)));

        const QList<std::pair<int, int>> bands = inkBands(page, mm(11, 63.5, 60, 40));
        QVERIFY2(bands.size() == 3, qPrintable(QStringLiteral("%1 bands of ink").arg(bands.size())));
        // At least one blank row (0.1 mm) between them; with lines 5.48 mm apart the two meet.
        QVERIFY2(bands[1].first - bands[0].second > 1,
                 qPrintable(QStringLiteral("descenders end at %1 px, carons start at %2 px")
                                .arg(bands[0].second)
                                .arg(bands[1].first)));
    }

    // "TISKAJ!" shows which page it draws, then that the job goes to the printer; a second
    // click meanwhile starts no second job; once the job is handed over, the status bar
    // says how many pages went to which printer, until the page changes.
    void printingSaysWhatItDid()
    {
        const QString title = QStringLiteral("napredek-%1").arg(QCoreApplication::applicationPid());
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        auto report = twoPageReport();
        QStringList shown;
        QString afterwards, afterPageChange;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            window->printer().setDocName(title);
            auto *tiskaj = window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"));
            QTimer watch;
            connect(&watch, &QTimer::timeout, this, [&] {
                QProgressDialog *progress = printProgress();
                if (!progress || (!shown.isEmpty() && shown.last() == progress->labelText()))
                    return;
                shown << progress->labelText();
                // A second click while the first print runs.
                const QPointF centre = QRectF(tiskaj->rect()).center();
                QCoreApplication::postEvent(tiskaj,
                                            new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                            tiskaj->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
                QCoreApplication::postEvent(tiskaj,
                                            new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            tiskaj->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                                                            Qt::NoModifier));
            });
            watch.start(0);
            QTest::mouseClick(tiskaj, Qt::LeftButton);
            watch.stop();
            QCoreApplication::processEvents();
            afterwards = window->findChild<QLabel *>(QStringLiteral("pagePanel"))->text();
            window->sbNaslednjaClick();
            afterPageChange = window->findChild<QLabel *>(QStringLiteral("pagePanel"))->text();
        });
        prepareAndPreview(*report, {}, nullptr);

        QVERIFY2(shown.contains(QStringLiteral("Stran 1 od 2")) && shown.contains(QStringLiteral("Stran 2 od 2"))
                     && shown.last() == QStringLiteral("Pošiljanje tiskalniku ..."),
                 qPrintable(shown.join(QStringLiteral(" | "))));
        QCOMPARE(afterwards, QStringLiteral("Natisnjenih strani: 2 (tiskalnik »PDF«)."));
        QCOMPARE(afterPageChange, QStringLiteral("Stran 2 od 2"));
        QTRY_VERIFY_WITH_TIMEOUT(!pdfsSince(started, title).isEmpty(), 120000);
        // Time for a second job to arrive, had one been started.
        QTest::qWait(3000);
        QCOMPARE(pdfsSince(started, title).size(), 1);
    }

    // "Prekliči" in the progress window stops the drawing; nothing of the job reaches the
    // printer and the status bar names no print.
    void cancelSendsNothing()
    {
        const QString title = QStringLiteral("preklic-%1").arg(QCoreApplication::applicationPid());
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        auto report = twoPageReport();
        QString afterwards;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            window->printer().setDocName(title);
            QTimer watch;
            connect(&watch, &QTimer::timeout, this, [&] {
                if (QProgressDialog *progress = printProgress())
                    if (auto *cancel = progress->findChild<QPushButton *>())
                        cancel->click();
            });
            watch.start(0);
            window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            watch.stop();
            afterwards = window->findChild<QLabel *>(QStringLiteral("pagePanel"))->text();
        });
        prepareAndPreview(*report, {}, nullptr);
        QCOMPARE(afterwards, QStringLiteral("Stran 1 od 2"));
        // A job would arrive within a few seconds.
        QTest::qWait(5000);
        QVERIFY(pdfsSince(started, title).isEmpty());
    }

private:
    // Prints the report with "TISKAJ!" under a job title of its own and gives the
    // printed first page at 10 pixels per mm.
    QImage printThroughQueue(TqrKarvelo &report, const QString &title)
    {
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        bool printed = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            window->printer().setDocName(title);
            window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            printed = true;
        });
        prepareAndPreview(report, {}, nullptr);
        return printed ? awaitPrintedFirstPage(started, title) : QImage();
    }
};

QTEST_MAIN(TestPrintPath)
#include "test_print_path.moc"
