// Labels whose text does not reach the paper whole, as the preview tells them: the red
// count in the status bar's fifth panel, "Naslednja okrnjena" and F3 through their pages,
// the red marks on the screen that never reach the paper, the question before "TISKAJ!",
// and "Pomanjšaj pisavo, kjer besedilo ne gre na nalepko", which sets such a label's text
// smaller until it fits, on the screen as on paper.

#include "sheet/DrawnText.h"
#include "support/CupsPdf.h"
#include "support/Messages.h"
#include "support/PreviewFixture.h"

#include "sheet/ui/PreviewPageView.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// DejaVu Sans 16 pt on 95 x 42 mm labels, 12 to a page: this line is far too wide.
const QString LongStreet = QStringLiteral("Ulica bratov Učakar 108 pri Lenartu v Slovenskih goricah");
const QString Fits = QStringLiteral("Janez Novak\r\n1000 Ljubljana");

// Avery L7160: 63.5 x 38.1 mm labels, 3 x 7, 66.04 mm apart.
const ExactSheet L7160{6350, 3810, 3, 7, 1515, 720, 6604, 3810};

} // namespace

class TestCutLabels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TqrKarvelo> m_report;
    QPointer<PrintPreviewWindow> m_window;

    PrintPreviewWindow *open(std::unique_ptr<TqrKarvelo> report, PreviewSettings settings = {})
    {
        m_report = std::move(report);
        m_report->setShrinkToFit(settings.shrinkToFit);
        m_window = new PrintPreviewWindow(*m_report, std::move(settings));
        m_window->show();
        m_window->generatePages();
        return m_window;
    }
    // A job of DejaVu Sans 16 pt labels, the long street at the given entries.
    static std::unique_ptr<TqrKarvelo> job(int entries, const QList<int> &cut)
    {
        LabelTextStyle style;
        style.font = QFont(QStringLiteral("DejaVu Sans"));
        style.font.setPointSize(16);
        auto report = std::make_unique<TqrKarvelo>(SheetFields{21, 21, 10, 10, 95, 42, 2}, style);
        for (int i = 0; i < entries; ++i)
            report->mem().appendText(cut.contains(i) ? LongStreet : Fits);
        return report;
    }
    QLabel *cutPanel() const { return m_window->findChild<QLabel *>(QStringLiteral("cutPanel")); }
    QString pagePanel() const { return m_window->findChild<QLabel *>(QStringLiteral("pagePanel"))->text(); }
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(QLatin1String(name)); }

private slots:
    void initTestCase() { QVERIFY(registerTahoma()); }
    void cleanup()
    {
        delete m_window.data();
        m_report.reset();
    }

    // Four cut labels on pages 1, 1, 3 and 4 of four: the red count, and the pages F3
    // and "Naslednja okrnjena" show, from the page in view, round to the first again.
    void countAndNextCutLabel()
    {
        open(job(40, {3, 4, 30, 38}));
        QVERIFY(cutPanel()->isVisible());
        QCOMPARE(cutPanel()->text(), QStringLiteral("Okrnjenih nalepk: 4"));
        QVERIFY(cutPanel()->palette().color(QPalette::WindowText).red() > 150);
        QVERIFY(cutPanel()->palette().color(QPalette::WindowText).green() < 50);
        QVERIFY(button("sbOkrnjena")->isVisible());
        QCOMPARE(button("sbOkrnjena")->text(), QStringLiteral("Naslednja okrnjena"));

        QStringList pages;
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(m_window, Qt::Key_F3);
            pages << pagePanel();
        }
        QCOMPARE(
            pages,
            QStringList({QStringLiteral("Stran 1 od 4"), QStringLiteral("Stran 1 od 4"), QStringLiteral("Stran 3 od 4"),
                         QStringLiteral("Stran 4 od 4"), QStringLiteral("Stran 1 od 4")}));
        // Paged on by hand to page 2: the next cut label on or after it.
        QTest::mouseClick(button("sbNaslednja"), Qt::LeftButton);
        QTest::mouseClick(button("sbOkrnjena"), Qt::LeftButton);
        QCOMPARE(pagePanel(), QStringLiteral("Stran 3 od 4"));
    }

    void nothingCutShowsNothing()
    {
        open(job(13, {}));
        QVERIFY(!cutPanel()->isVisible());
        QVERIFY(!button("sbOkrnjena")->isVisible());
        QTest::keyClick(m_window, Qt::Key_F3);
        QCOMPARE(pagePanel(), QStringLiteral("Stran 1 od 2"));
    }

    // "TISKAJ!" asks first when labels are cut; "Ne" prints nothing.
    void printAsksFirst_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("question");
        QTest::newRow("one") << 1 << QStringLiteral("Besedilo na 1 nalepki ne bo natisnjeno v celoti. Vseeno tiskam?");
        QTest::newRow("three") << 3
                               << QStringLiteral("Besedilo na 3 nalepkah ne bo natisnjeno v celoti. Vseeno tiskam?");
        QTest::newRow("1.204") << 1204
                               << QStringLiteral(
                                      "Besedilo na 1.204 nalepkah ne bo natisnjeno v celoti. Vseeno tiskam?");
    }
    void printAsksFirst()
    {
        QFETCH(int, cut);
        QFETCH(QString, question);
        QList<int> entries;
        for (int i = 0; i < cut; ++i)
            entries << i;
        open(job(cut + 1, entries));
        QCOMPARE(
            cutPanel()->text(),
            QStringLiteral("Okrnjenih nalepk: %1").arg(cut == 1204 ? QStringLiteral("1.204") : QString::number(cut)));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("nalepke.pdf"));
        m_window->printer().setOutputFormat(QPrinter::PdfFormat);
        m_window->printer().setOutputFileName(pdf);
        const QList<ShownMessage> shown = answeringMessages(
            [&] { QTest::mouseClick(button("sbTiskaj"), Qt::LeftButton); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, question);
        QCOMPARE(shown[0].buttons, QStringList({QStringLiteral("sbDa"), QStringLiteral("sbNe")}));
        QVERIFY(!QFile::exists(pdf));
    }

    // The preview marks a cut label in red; the printed page carries no red at all.
    void marksOnTheScreenOnly()
    {
        open(job(2, {1}));
        QTest::mouseClick(button("sbNaravna"), Qt::LeftButton);
        const QImage shown = m_window->pageView()->pageImage();
        const double pxPerMm = shown.width() / 210.0;
        const auto redAt = [&](const QImage &page, double xMm, double yMm, double perMm) {
            const QRgb pixel = page.pixel(qRound(xMm * perMm), qRound(yMm * perMm));
            return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
        };
        // Label 2 lies at (10, 63) mm, 95 x 42: its top-right corner, and its left edge.
        QVERIFY(redAt(shown, 103.5, 64.5, pxPerMm));
        QVERIFY(redAt(shown, 10.3, 84, pxPerMm));
        QVERIFY(!redAt(shown, 103.5, 22.5, pxPerMm)); // label 1 fits

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("nalepke.pdf"));
        m_window->printer().setOutputFormat(QPrinter::PdfFormat);
        m_window->printer().setOutputFileName(pdf);
        const QList<ShownMessage> shownMessages = answeringMessages(
            [&] { QTest::mouseClick(button("sbTiskaj"), Qt::LeftButton); }, "sbDa");
        QCOMPARE(shownMessages.size(), 2); // the question, then where the file went
        KARVELO_SKIP_WITHOUT_POPPLER();
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-png"), pdf,
                 folder.filePath(QStringLiteral("page"))});
        const QImage paper(folder.filePath(QStringLiteral("page-1.png")));
        QVERIFY(!paper.isNull());
        int red = 0;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x)
                red += redAt(paper, x / 5.0, y / 5.0, 5);
        QCOMPARE(red, 0);
        // The text is printed all the same.
        QVERIFY(inkBounds(paper.convertToFormat(QImage::Format_Grayscale8), QRect(60, 320, 400, 40)));
    }

    // Ticked, the box lays the labels out again at once: the street on Avery L7160 at
    // Tahoma 16 pt keeps its house number, on the screen as on paper, and the choice is
    // handed on to be kept. Unticked again, the number is cut once more.
    void shrinkToFit()
    {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSize(16);
        auto report = std::make_unique<TqrKarvelo>(L7160, LabelTextStyle{tahoma, Qt::black, Qt::AlignLeft});
        const QString street = QStringLiteral("Ulica Ivanke Uranjek 153 b");
        report->mem().appendText(QStringLiteral("Janez Novak\r\n") + street + QStringLiteral("\r\n2000 Maribor"));
        report->mem().appendText(QStringLiteral("Ana Kos\r\nTrg 1\r\n3000 Celje"));
        QList<bool> kept;
        open(std::move(report), {{}, false, [&kept](bool on) { kept << on; }});
        auto *box = m_window->findChild<QCheckBox *>(QStringLiteral("cbPomanjsaj"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Pomanjšaj pisavo, kjer besedilo ne gre na nalepko"));
        QVERIFY(!box->isChecked());
        QCOMPARE(cutPanel()->text(), QStringLiteral("Okrnjenih nalepk: 1"));

        const auto printedText = [&] {
            QTemporaryDir folder;
            const QString pdf = folder.filePath(QStringLiteral("nalepke.pdf"));
            m_window->printer().setOutputFormat(QPrinter::PdfFormat);
            m_window->printer().setOutputFileName(pdf);
            answeringMessages([&] { QTest::mouseClick(button("sbTiskaj"), Qt::LeftButton); }, "sbDa");
            return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        };
        KARVELO_SKIP_WITHOUT_POPPLER();
        QString paper = printedText();
        QVERIFY2(paper.contains(QStringLiteral("Ulica Ivanke")) && !paper.contains(street), qPrintable(paper));

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(box->isChecked());
        QCOMPARE(kept, QList<bool>{true});
        QVERIFY(!cutPanel()->isVisible());
        QVERIFY(!button("sbOkrnjena")->isVisible());
        paper = printedText();
        QVERIFY2(paper.contains(street) && paper.contains(QStringLiteral("2000 Maribor")), qPrintable(paper));
        // The shrunk label's lines, drawn at a size of half points at least 6, fit the label;
        // the other label keeps 16 pt.
        const std::vector<DrawnLine> lines = drawnLines(*m_report, 1, 1200);
        QCOMPARE(int(lines.size()), 6);
        QVERIFY2(lines[1].right <= 7.2 + 63.5 - 1.5875 + 0.05, qPrintable(QString::number(lines[1].right)));

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCOMPARE(kept, (QList<bool>{true, false}));
        QCOMPARE(cutPanel()->text(), QStringLiteral("Okrnjenih nalepk: 1"));
        QVERIFY(cutPanel()->isVisible());
    }
};

QTEST_MAIN(TestCutLabels)
#include "test_cut_labels.moc"
