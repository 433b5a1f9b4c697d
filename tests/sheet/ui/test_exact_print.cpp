// Label sheets described exactly, printed with "TISKAJ!" through the real print queue
// (the default CUPS printer, a cups-pdf printer): on the PDF's first page, turned into
// pixels at 10 per millimetre, the first and the last label of the page lie within
// 0.1 mm of the label edges that the sheet's maker gives.
//
// Every label holds only a black square picture of 24 x 24 pixels (6.35 mm); printed in
// the top-left corner it shows the label's left and top edges, in the bottom-right
// corner its right and bottom edges. On sheets with gaps between the rows every row's top
// is checked, and text too long for a label leaves no ink in the gaps between columns.

#include "sheet/DrawnText.h"
#include "support/CupsPdf.h"
#include "support/Messages.h"
#include "support/PreviewFixture.h"

#include "common/ExactSheet.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

Q_DECLARE_METATYPE(karvelo::ExactSheet)

namespace {

// Label edges in mm from the paper's top-left corner.
struct Edges {
    double left, top, right, bottom;
};

// The edges of the black square in `corner` (0 top-left, 3 bottom-right) of the label
// expected at `near`, from the ink within 2.5 mm around that corner.
std::optional<QRectF> squareNear(const QImage &page, const Edges &near, int corner)
{
    const QPointF at = corner == 0 ? QPointF(near.left, near.top) : QPointF(near.right, near.bottom);
    const QPointF from = corner == 0 ? at - QPointF(2.5, 2.5) : at - QPointF(8.85, 8.85);
    const QRect area(qRound(from.x() * 10), qRound(from.y() * 10), 114, 114);
    const std::optional<QRect> ink = inkBounds(page, area);
    if (!ink)
        return std::nullopt;
    // An edge lies within its outermost ink pixel: its centre stands for it, 0.05 mm either way.
    return QRectF(QPointF((ink->left() + 0.5) / 10.0, (ink->top() + 0.5) / 10.0),
                  QPointF((ink->right() + 0.5) / 10.0, (ink->bottom() + 0.5) / 10.0));
}

} // namespace

Q_DECLARE_METATYPE(Edges)

class TestExactPrint : public QObject
{
    Q_OBJECT

    // Prints a full page of `sheet` with the squares in `corner` (none for -2) and `text`
    // on every label, and gives the printed first page at 10 pixels per mm.
    QImage printPage(const ExactSheet &sheet, int corner, const QString &title, const QString &text = QString(),
                     const QFont &font = QFont(QStringLiteral("DejaVu Sans"), 12))
    {
        LabelTextStyle style;
        style.font = font;
        TqrKarvelo report(sheet, style);
        for (int i = 0; i < sheet.columns * sheet.rows; ++i)
            report.mem().appendText(text);
        if (corner != -2) {
            QImage square(24, 24, QImage::Format_RGB32);
            square.fill(Qt::black);
            report.setPicture(square);
            report.placePicture(corner);
        }

        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        bool printed = false;
        QObject waiting;
        whenPreviewWaits<PrintPreviewWindow>(&waiting, [&](PrintPreviewWindow *window) {
            window->printer().setDocName(title);
            // Text cut on the labels: "TISKAJ!" asks first, and is told to print.
            answeringMessages([&] { window->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click(); }, "sbDa");
            printed = true;
        });
        prepareAndPreview(report, {}, nullptr);
        return printed ? awaitPrintedFirstPage(started, title) : QImage();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(registerTahoma());
        if (cupsPdfIsDefault())
            return;
        const QString missing = QStringLiteral(
            "No default cups-pdf printer: run scripts/print-queue start as root first");
        if (qEnvironmentVariableIntValue("KARVELO_REQUIRE_PRINT_QUEUE") == 1)
            QFAIL(qPrintable(missing));
        QSKIP(qPrintable(missing));
    }

    void labelEdgesOnThePrintedPage_data()
    {
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<Edges>("first");
        QTest::addColumn<Edges>("last");
        // labelWidth, labelHeight, columns, rows, top, left, columnPitch, rowPitch (0.01 mm)
        QTest::newRow("3 x 8, 70 x 37, edge to edge") << ExactSheet{7000, 3700, 3, 8, 50, 0, 7000, 3700}
                                                      << Edges{0, 0.5, 70, 37.5} << Edges{140, 259.5, 210, 296.5};
        QTest::newRow("3 x 8, 70 x 36") << ExactSheet{7000, 3600, 3, 8, 450, 0, 7000, 3600} << Edges{0, 4.5, 70, 40.5}
                                        << Edges{140, 256.5, 210, 292.5};
        QTest::newRow("3 x 7, 70 x 42.3") << ExactSheet{7000, 4230, 3, 7, 45, 0, 7000, 4230}
                                          << Edges{0, 0.45, 70, 42.75} << Edges{140, 254.25, 210, 296.55};
        QTest::newRow("2 x 8, 105 x 37") << ExactSheet{10500, 3700, 2, 8, 50, 0, 10500, 3700}
                                         << Edges{0, 0.5, 105, 37.5} << Edges{105, 259.5, 210, 296.5};
        QTest::newRow("3 x 7, 63.5 x 38.1, 2.5 mm gaps")
            << ExactSheet{6350, 3810, 3, 7, 1515, 725, 6600, 3810} << Edges{7.25, 15.15, 70.75, 53.25}
            << Edges{139.25, 243.75, 202.75, 281.85};
        QTest::newRow("2 x 7, 99.1 x 38.1, 2.5 mm gap")
            << ExactSheet{9910, 3810, 2, 7, 1515, 465, 10160, 3810} << Edges{4.65, 15.15, 103.75, 53.25}
            << Edges{106.25, 243.75, 205.35, 281.85};
        QTest::newRow("4 x 10, 48.5 x 25.4") << ExactSheet{4850, 2540, 4, 10, 2150, 800, 4850, 2540}
                                             << Edges{8, 21.5, 56.5, 46.9} << Edges{153.5, 250.1, 202, 275.5};
        QTest::newRow("2 x 4, 105 x 74") << ExactSheet{10500, 7400, 2, 4, 50, 0, 10500, 7400}
                                         << Edges{0, 0.5, 105, 74.5} << Edges{105, 222.5, 210, 296.5};
        QTest::newRow("2 x 2, 105 x 148.5") << ExactSheet{10500, 14850, 2, 2, 0, 0, 10500, 14850}
                                            << Edges{0, 0, 105, 148.5} << Edges{105, 148.5, 210, 297};
    }

    void labelEdgesOnThePrintedPage()
    {
        QFETCH(ExactSheet, sheet);
        QFETCH(Edges, first);
        QFETCH(Edges, last);
        // A job title of its own tells these prints from other programs' jobs in the queue.
        const QString title = QStringLiteral("natancno-%1-").arg(QCoreApplication::applicationPid())
            + QString::fromLatin1(QTest::currentDataTag())
                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        const QImage topLeft = printPage(sheet, 0, title + QStringLiteral("a"));
        const QImage bottomRight = printPage(sheet, 3, title + QStringLiteral("b"));
        QVERIFY2(!topLeft.isNull() && !bottomRight.isNull(), "the queue gave no page");
        QCOMPARE(topLeft.width(), 2100);

        for (const Edges &label : {first, last}) {
            const std::optional<QRectF> a = squareNear(topLeft, label, 0);
            const std::optional<QRectF> b = squareNear(bottomRight, label, 3);
            QVERIFY(a && b);
            const Edges found{a->left(), a->top(), b->right(), b->bottom()};
            const QByteArray seen = QStringLiteral("expected %1, %2 - %3, %4 mm; printed %5, %6 - %7, %8 mm")
                                        .arg(label.left)
                                        .arg(label.top)
                                        .arg(label.right)
                                        .arg(label.bottom)
                                        .arg(found.left)
                                        .arg(found.top)
                                        .arg(found.right)
                                        .arg(found.bottom)
                                        .toLocal8Bit();
            const auto report = [&] { return seen.constData(); };
            QVERIFY2(qAbs(found.left - label.left) <= 0.1, report());
            QVERIFY2(qAbs(found.top - label.top) <= 0.1, report());
            QVERIFY2(qAbs(found.right - label.right) <= 0.1, report());
            QVERIFY2(qAbs(found.bottom - label.bottom) <= 0.1, report());
            // The square is the picture's own size: nothing else was drawn near it.
            QVERIFY2(qAbs(a->width() - 6.25) <= 0.2 && qAbs(b->height() - 6.25) <= 0.2, report());
        }
    }

    // Rows with gaps between them: each row starts one row distance below the last, not
    // one label height (the square in the top-left corner of each label of the first and
    // last column shows its top and left edges).
    void everyRowTopOnThePrintedPage_data()
    {
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<QList<double>>("rowTops");
        QTest::addColumn<QList<double>>("columnLefts");
        QTest::newRow("Avery L7176, 100 x 41, rows 43.54 apart")
            << ExactSheet{10000, 4100, 2, 6, 1915, 500, 10000, 4354}
            << QList<double>{19.15, 62.69, 106.23, 149.77, 193.31, 236.85} << QList<double>{5, 105};
        QTest::newRow("Sigel DE141, 60 x 30, 63 x 33 apart")
            << ExactSheet{6000, 3000, 3, 8, 1800, 1200, 6300, 3300}
            << QList<double>{18, 51, 84, 117, 150, 183, 216, 249} << QList<double>{12, 75, 138};
    }
    void everyRowTopOnThePrintedPage()
    {
        QFETCH(ExactSheet, sheet);
        QFETCH(QList<double>, rowTops);
        QFETCH(QList<double>, columnLefts);
        const QString title = QStringLiteral("reze-%1-%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QString::fromLatin1(QTest::currentDataTag()).left(5));
        const QImage page = printPage(sheet, 0, title);
        QVERIFY2(!page.isNull(), "the queue gave no page");
        for (const double left : columnLefts) {
            for (const double top : rowTops) {
                const std::optional<QRectF> square = squareNear(page, Edges{left, top, 0, 0}, 0);
                const QByteArray seen = QStringLiteral("label at %1, %2 mm printed at %3, %4 mm")
                                            .arg(left)
                                            .arg(top)
                                            .arg(square ? square->left() : -1)
                                            .arg(square ? square->top() : -1)
                                            .toLocal8Bit();
                QVERIFY2(square, seen.constData());
                QVERIFY2(qAbs(square->top() - top) <= 0.1 && qAbs(square->left() - left) <= 0.1, seen.constData());
            }
        }
    }

    // On Avery L7160 (63.5 x 38.1 mm labels 66.04 mm apart) lines too long for a label
    // print no letter into the 2.54 mm gaps between the columns or right of the last one:
    // a first word too long for the label is cut at its text area's right edge, which
    // keeps 1.5875 mm off the label's.
    void longLinesStayOnTheLabel()
    {
        const ExactSheet l7160{6350, 3810, 3, 7, 1515, 720, 6604, 3810};
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSize(16);
        const QString title = QStringLiteral("rob-%1").arg(QCoreApplication::applicationPid());
        const QImage page = printPage(l7160, -2, title,
                                      QStringLiteral("Podjetjezatrgovinoinstoritve d.o.o.\r\n"
                                                     "Ulica Ivanke Uranjek 153 b\r\n"
                                                     "2230 Lenart v Slovenskih goricah"),
                                      tahoma);
        QVERIFY2(!page.isNull(), "the queue gave no page");
        // Text on the labels, none in the gaps (0.2 mm kept off each label edge).
        for (int column = 0; column < 3; ++column)
            QVERIFY(inkBounds(page, QRect(qRound((7.2 + 66.04 * column + 2) * 10), 170, 500, 2600)));
        for (const double gapLeft : {70.7, 136.74, 202.78}) {
            const std::optional<QRect> ink = inkBounds(page, QRect(qRound((gapLeft + 0.2) * 10), 0, 21, 2970));
            QVERIFY2(!ink,
                     qPrintable(QStringLiteral("ink in the gap right of x = %1 mm at x = %2 mm")
                                    .arg(gapLeft)
                                    .arg(ink ? ink->left() / 10.0 : 0)));
        }
    }
};

QTEST_MAIN(TestExactPrint)
#include "test_exact_print.moc"
