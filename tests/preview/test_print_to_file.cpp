// "Nastavi tiskalnik" offers printing into a PDF file: choosing it there with a file name
// and then pressing "TISKAJ!" writes an A4 PDF of all pages, without label outlines, with
// every label where it lies on paper (probed at 10 pixels per millimetre).

#include "PreviewFixture.h"
#include "PrintedSheet.h"

#include "sheet/PrintPreview.h"
#include "sheet/PrintPreviewWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// Answers the print dialog: the last printer entry is Qt's PDF file output.
void choosePdfFile(QWidget *modal, const QString &fileName, bool *offered)
{
    auto *dialog = qobject_cast<QPrintDialog *>(modal);
    QVERIFY(dialog);
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    *offered = printers && file && printers->count() > 0
               && printers->itemText(printers->count() - 1).contains(QStringLiteral("PDF"));
    if (!*offered) {
        dialog->reject();
        return;
    }
    printers->setCurrentIndex(printers->count() - 1);
    QVERIFY(file->isEnabled());
    file->setText(fileName);
    dialog->accept();
}

} // namespace

class TestPrintToFile : public QObject
{
    Q_OBJECT

private slots:
    void pdfFileFromThePrinterSetup()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("nalepke.pdf"));
        auto report = squareReport();
        bool offered = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *window) {
            QTimer::singleShot(0, [&] { choosePdfFile(QApplication::activeModalWidget(), pdf, &offered); });
            window->findChild<QToolButton *>(QStringLiteral("sbNastavi"))->click();
            if (offered)
                window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
        });
        prepareAndPreview(*report, nullptr);
        if (!offered)
            QSKIP("The print dialog offers no PDF file output here");

        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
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
                                        .arg(column).arg(row).arg(square->left()).arg(square->top())
                                        .arg(square->width()).arg(square->height())));
            }
        }
        // Page 2: the 13th label alone, at the first position.
        const std::optional<QRect> last = inkBounds(pages[1], pages[1].rect());
        QVERIFY(last);
        QVERIFY(qAbs(last->left() - 100) <= 1 && qAbs(last->top() - 210) <= 1);
        QVERIFY(qAbs(last->right() - 353) <= 1 && qAbs(last->bottom() - 463) <= 1);
    }
};

QTEST_MAIN(TestPrintToFile)
#include "test_print_to_file.moc"
