#include "sheet/LabelJob.h"
#include "sheet/SheetGeometry.h"

#include <QTest>

using namespace karvelo;

Q_DECLARE_METATYPE(karvelo::ExactSheet)

namespace {
const SheetSetup WorkedExample{21, 21, 10, 10, 42, 2};
}

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Where an entry lands: page, column, row and the box's top-left corner in mm.
    void placement_data()
    {
        QTest::addColumn<SheetSetup>("setup");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<QSizeF>("box");

        QTest::newRow("first entry") << WorkedExample << 0 << 1 << 1 << 1 << QPointF(10, 21) << QSizeF(95, 42);
        QTest::newRow("position 2 is below position 1")
            << WorkedExample << 1 << 1 << 1 << 2 << QPointF(10, 63) << QSizeF(95, 42);
        QTest::newRow("entry 6 tops column 2")
            << WorkedExample << 6 << 1 << 2 << 1 << QPointF(105, 21) << QSizeF(95, 42);
        QTest::newRow("entry 11 ends page 1")
            << WorkedExample << 11 << 1 << 2 << 6 << QPointF(105, 231) << QSizeF(95, 42);
        QTest::newRow("entry 12 starts page 2")
            << WorkedExample << 12 << 2 << 1 << 1 << QPointF(10, 21) << QSizeF(95, 42);
        QTest::newRow("H 297, no margins: one row")
            << SheetSetup{0, 0, 0, 0, 297, 3} << 4 << 2 << 2 << 1 << QPointF(70, 0) << QSizeF(70, 297);
        QTest::newRow("L 150 + R 100: both 0")
            << SheetSetup{0, 0, 150, 100, 50, 2} << 5 << 1 << 2 << 1 << QPointF(105, 0) << QSizeF(105, 50);
        QTest::newRow("T 200 + B 200: both 0")
            << SheetSetup{200, 200, 0, 0, 99, 1} << 2 << 1 << 1 << 3 << QPointF(0, 198) << QSizeF(210, 99);
        QTest::newRow("room of exactly 0 keeps margins")
            << SheetSetup{0, 0, 110, 100, 10, 2} << 0 << 1 << 1 << 1 << QPointF(110, 0) << QSizeF(0, 10);
        QTest::newRow("N 0 keeps 2 columns")
            << SheetSetup{0, 0, 10, 10, 297, 0} << 1 << 1 << 2 << 1 << QPointF(105, 0) << QSizeF(95, 297);
        QTest::newRow("N -3 keeps 2 columns")
            << SheetSetup{0, 0, 10, 10, 297, -3} << 2 << 2 << 1 << 1 << QPointF(10, 0) << QSizeF(95, 297);
        QTest::newRow("three columns, exact width") << SheetSetup{0, 0, 10, 10, 297, 3} << 2 << 1 << 3 << 1
                                                    << QPointF(10 + 2 * 190.0 / 3, 0) << QSizeF(190.0 / 3, 297);
        QTest::newRow("label taller than the room: one per column")
            << SheetSetup{10, 10, 0, 0, 280, 2} << 1 << 1 << 2 << 1 << QPointF(105, 10) << QSizeF(105, 280);
        QTest::newRow("...and the next page after N")
            << SheetSetup{10, 10, 0, 0, 280, 2} << 2 << 2 << 1 << 1 << QPointF(0, 10) << QSizeF(105, 280);
        QTest::newRow("fit is exact: 6 rows of 46 in 276")
            << SheetSetup{21, 0, 0, 0, 46, 1} << 5 << 1 << 1 << 6 << QPointF(0, 251) << QSizeF(210, 46);
        QTest::newRow("height 0 never leaves column 1")
            << SheetSetup{5, 5, 0, 0, 0, 2} << 500 << 1 << 1 << 501 << QPointF(0, 5) << QSizeF(105, 0);
    }
    void placement()
    {
        QFETCH(SheetSetup, setup);
        QFETCH(int, entry);
        const LabelPosition position = layoutSheet(setup).positionOf(entry);
        QTEST(position.page, "page");
        QTEST(position.column, "column");
        QTEST(position.row, "row");
        QTEST(position.box.topLeft(), "corner");
        QTEST(position.box.size(), "box");
    }

    // On an exact sheet the box is the label itself, placed by the pitches: 3 x 7 labels
    // of 63.5 x 38.1 mm, 2.5 mm between columns, the first at 7.25 mm, 15.15 mm.
    void exactPlacement_data()
    {
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRectF>("box");
        const ExactSheet gaps{6350, 3810, 3, 7, 1515, 725, 6600, 3810};
        QTest::newRow("first label") << gaps << 0 << 1 << 1 << 1 << QRectF(7.25, 15.15, 63.5, 38.1);
        QTest::newRow("second is below it") << gaps << 1 << 1 << 1 << 2 << QRectF(7.25, 53.25, 63.5, 38.1);
        QTest::newRow("8th tops column 2, past the gap")
            << gaps << 7 << 1 << 2 << 1 << QRectF(73.25, 15.15, 63.5, 38.1);
        QTest::newRow("21st ends page 1") << gaps << 20 << 1 << 3 << 7 << QRectF(139.25, 243.75, 63.5, 38.1);
        QTest::newRow("22nd starts page 2") << gaps << 21 << 2 << 1 << 1 << QRectF(7.25, 15.15, 63.5, 38.1);
        // Rows that a whole-millimetre label height would cut short fit the page.
        QTest::newRow("7th row of 42.3 mm")
            << ExactSheet{7000, 4230, 3, 7, 45, 0, 7000, 4230} << 6 << 1 << 1 << 7 << QRectF(0, 254.25, 70, 42.3);
        QTest::newRow("no columns counts as one")
            << ExactSheet{7000, 3700, 0, 8, 50, 0, 7000, 3700} << 8 << 2 << 1 << 1 << QRectF(0, 0.5, 70, 37);
    }
    void exactPlacement()
    {
        QFETCH(ExactSheet, sheet);
        QFETCH(int, entry);
        QFETCH(QRectF, box);
        const LabelPosition position = layoutExactSheet(sheet).positionOf(entry);
        QTEST(position.page, "page");
        QTEST(position.column, "column");
        QTEST(position.row, "row");
        QVERIFY2(qAbs(position.box.left() - box.left()) < 1e-9 && qAbs(position.box.top() - box.top()) < 1e-9
                     && qAbs(position.box.width() - box.width()) < 1e-9
                     && qAbs(position.box.height() - box.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2, %3 x %4")
                                .arg(position.box.left())
                                .arg(position.box.top())
                                .arg(position.box.width())
                                .arg(position.box.height())));
    }

    void pageCount_data()
    {
        QTest::addColumn<SheetSetup>("setup");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty job still one page") << WorkedExample << 0 << 1;
        QTest::newRow("12 fill one page") << WorkedExample << 12 << 1;
        QTest::newRow("13 need two") << WorkedExample << 13 << 2;
        QTest::newRow("199 entries") << WorkedExample << 199 << 17;
        QTest::newRow("H 297, N 3") << SheetSetup{0, 0, 0, 0, 297, 3} << 7 << 3;
        QTest::newRow("fit compares tenths: 6 rows of 42 in 273") << SheetSetup{24, 0, 0, 0, 42, 1} << 7 << 2;
        // The fields take any whole number: the extremes still give every job its pages.
        constexpr int Min = -2147483647 - 1, Max = 2147483647;
        QTest::newRow("extreme margins, H 1, most columns") << SheetSetup{Min, Min, Min, Min, 1, Max} << 199 << 1;
        QTest::newRow("extreme top and bottom, H 1, most columns") << SheetSetup{Min, Min, 0, 0, 1, Max} << 100 << 1;
        QTest::newRow("extreme margins, H 0, most columns") << SheetSetup{Min, Min, Min, Min, 0, Max} << 199 << 1;
        QTest::newRow("extreme margins, lowest H") << SheetSetup{Min, Min, Min, Min, Min, Max} << 199 << 1;
        QTest::newRow("largest margins and H") << SheetSetup{Max, Max, Max, Max, Max, Max} << 199 << 1;
        QTest::newRow("largest margins and H, one column: a page each")
            << SheetSetup{Max, Max, Max, Max, Max, 1} << 3 << 3;
    }
    void pageCount()
    {
        QFETCH(SheetSetup, setup);
        QFETCH(int, entries);
        QTEST(layoutSheet(setup).pageCount(entries), "pages");
    }

    // The picture element's corner within a 95 x 42 mm label box.
    void picturePlacement_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPointF>("expected");
        const double px = 25.4 / 96; // one picture pixel: a screen pixel at 96 per inch
        QTest::newRow("top left") << 0 << QSize(96, 48) << QPointF(0, 0);
        QTest::newRow("bottom left") << 1 << QSize(96, 48) << QPointF(0, 42 - 48 * px);
        QTest::newRow("top right") << 2 << QSize(96, 48) << QPointF(95 - 96 * px, 0);
        QTest::newRow("bottom right") << 3 << QSize(96, 48) << QPointF(95 - 96 * px, 42 - 48 * px);
        QTest::newRow("none: design position") << -1 << QSize(96, 48) << QPointF(128 * px, 45 * px);
        QTest::newRow("800 px wide at top right reaches left") << 2 << QSize(800, 10) << QPointF(95 - 800 * px, 0);
        QTest::newRow("no picture: 51 px element") << 3 << QSize() << QPointF(95 - 51 * px, 42 - 51 * px);
    }
    void picturePlacement()
    {
        QFETCH(int, corner);
        QFETCH(QSize, pixels);
        QFETCH(QPointF, expected);
        const QPointF offset = picturePlacementMm(corner, QSizeF(95, 42), pixels);
        QVERIFY2(qAbs(offset.x() - expected.x()) < 1e-9 && qAbs(offset.y() - expected.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    // The preview command's job: skipped positions first, then count copies of the text.
    void labelJob_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("start 1, count 1") << 1 << 1 << QStringLiteral("A") << 0 << QByteArray("A");
        QTest::newRow("start 5, count 3, two lines")
            << 5 << 3 << QStringLiteral("Ana\r\nMaribor") << 4 << QByteArray("Ana\r\nMaribor");
        QTest::newRow("start 100, count 100") << 100 << 100 << QStringLiteral("x") << 99 << QByteArray("x");
        QTest::newRow("empty text is a text, not skipped") << 1 << 3 << QString() << 0 << QByteArray();
        QTest::newRow("600 characters keep 500")
            << 1 << 1 << QString(600, QLatin1Char('a')) << 0 << QByteArray(500, 'a');
        QTest::newRow("Cyrillic in Latin letters") << 1 << 1 << QStringLiteral("Жiva") << 0 << QByteArray("\x8Eiva");
        QTest::newRow("no Latin letter for it") << 1 << 1 << QStringLiteral("中iva") << 0 << QByteArray("?iva");
        QTest::newRow("500 counted after the conversion")
            << 1 << 1 << QString(300, QChar(u'љ')) << 0 << QByteArray("lj").repeated(250);
        QTest::newRow("trailing line break kept") << 1 << 1 << QStringLiteral("Ana\r\n") << 0 << QByteArray("Ana\r\n");
    }
    void labelJob()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(int, skipped);
        QFETCH(QByteArray, stored);
        LabelJob job;
        job.appendText(QStringLiteral("left over from an earlier run"));
        fillLabelJob(job, start, count, text);
        QCOMPARE(job.size(), qsizetype(skipped + count));
        for (qsizetype i = 0; i < job.size(); ++i) {
            QCOMPARE(job.isSkipped(i), i < skipped);
            QCOMPARE(job.bytes(i), i < skipped ? QByteArray() : stored);
        }
    }
};

QTEST_APPLESS_MAIN(TestGeometry)
#include "test_geometry.moc"
