// Prints a two-page job with "TISKAJ!" through the real print queue (the default CUPS
// printer, a cups-pdf printer) and checks the PDF it writes, turned into pixels at
// 10 pixels per millimetre: A4 pages, the label text at its millimetre position and no
// label outline.

#include "support/PreviewFixture.h"
#include "support/CupsPdf.h"

#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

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
        auto report = twoPageReport();
        bool printed = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            auto *tiskaj = window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"));
            tiskaj->click();
            tiskaj->click();
            printed = true;
        });
        prepareAndPreview(*report, {}, nullptr);
        QVERIFY(printed);

        QTRY_VERIFY_WITH_TIMEOUT(pdfsSince(started).size() >= 2, 120000);
        const QStringList pdfs = pdfsSince(started);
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
};

QTEST_MAIN(TestPrintPath)
#include "test_print_path.moc"
