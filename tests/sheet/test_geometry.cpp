#include "sheet/LabelJob.h"
#include "sheet/SheetGeometry.h"
#include "sheet/SheetSpec.h"

#include <QTest>

using namespace karvelo;

Q_DECLARE_METATYPE(karvelo::ExactSheet)
Q_DECLARE_METATYPE(karvelo::ExactSheetFault)
Q_DECLARE_METATYPE(karvelo::SheetFields)
Q_DECLARE_METATYPE(karvelo::SheetSpec)

namespace {
const SheetFields WorkedExample{21, 21, 10, 10, 95, 42, 2};
}

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Where an entry lands: page, column, row and the box's top-left corner in mm.
    void placement_data()
    {
        QTest::addColumn<SheetFields>("setup");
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
            << SheetFields{0, 0, 0, 0, 0, 297, 3} << 4 << 2 << 2 << 1 << QPointF(70, 0) << QSizeF(70, 297);
        QTest::newRow("L 150 + R 100: both 0")
            << SheetFields{0, 0, 150, 100, 0, 50, 2} << 5 << 1 << 2 << 1 << QPointF(105, 0) << QSizeF(105, 50);
        QTest::newRow("T 200 + B 200: both 0")
            << SheetFields{200, 200, 0, 0, 0, 99, 1} << 2 << 1 << 1 << 3 << QPointF(0, 198) << QSizeF(210, 99);
        QTest::newRow("room of exactly 0 keeps margins")
            << SheetFields{0, 0, 110, 100, 0, 10, 2} << 0 << 1 << 1 << 1 << QPointF(110, 0) << QSizeF(0, 10);
        QTest::newRow("N 0 keeps 2 columns")
            << SheetFields{0, 0, 10, 10, 0, 297, 0} << 1 << 1 << 2 << 1 << QPointF(105, 0) << QSizeF(95, 297);
        QTest::newRow("N -3 keeps 2 columns")
            << SheetFields{0, 0, 10, 10, 0, 297, -3} << 2 << 2 << 1 << 1 << QPointF(10, 0) << QSizeF(95, 297);
        QTest::newRow("three columns, exact width") << SheetFields{0, 0, 10, 10, 0, 297, 3} << 2 << 1 << 3 << 1
                                                    << QPointF(10 + 2 * 190.0 / 3, 0) << QSizeF(190.0 / 3, 297);
        QTest::newRow("label taller than the room: one per column")
            << SheetFields{10, 10, 0, 0, 0, 280, 2} << 1 << 1 << 2 << 1 << QPointF(105, 10) << QSizeF(105, 280);
        QTest::newRow("...and the next page after N")
            << SheetFields{10, 10, 0, 0, 0, 280, 2} << 2 << 2 << 1 << 1 << QPointF(0, 10) << QSizeF(105, 280);
        QTest::newRow("fit is exact: 6 rows of 46 in 276")
            << SheetFields{21, 0, 0, 0, 0, 46, 1} << 5 << 1 << 1 << 6 << QPointF(0, 251) << QSizeF(210, 46);
        QTest::newRow("height 0 never leaves column 1")
            << SheetFields{5, 5, 0, 0, 0, 0, 2} << 500 << 1 << 1 << 501 << QPointF(0, 5) << QSizeF(105, 0);
    }
    void placement()
    {
        QFETCH(SheetFields, setup);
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
        QTest::addColumn<SheetFields>("setup");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty job still one page") << WorkedExample << 0 << 1;
        QTest::newRow("12 fill one page") << WorkedExample << 12 << 1;
        QTest::newRow("13 need two") << WorkedExample << 13 << 2;
        QTest::newRow("199 entries") << WorkedExample << 199 << 17;
        QTest::newRow("H 297, N 3") << SheetFields{0, 0, 0, 0, 0, 297, 3} << 7 << 3;
        QTest::newRow("fit compares tenths: 6 rows of 42 in 273") << SheetFields{24, 0, 0, 0, 0, 42, 1} << 7 << 2;
        // The fields take any whole number: the extremes still give every job its pages.
        constexpr int Min = -2147483647 - 1, Max = 2147483647;
        QTest::newRow("extreme margins, H 1, most columns") << SheetFields{Min, Min, Min, Min, 0, 1, Max} << 199 << 1;
        QTest::newRow("extreme top and bottom, H 1, most columns")
            << SheetFields{Min, Min, 0, 0, 0, 1, Max} << 100 << 1;
        QTest::newRow("extreme margins, H 0, most columns") << SheetFields{Min, Min, Min, Min, 0, 0, Max} << 199 << 1;
        QTest::newRow("extreme margins, lowest H") << SheetFields{Min, Min, Min, Min, 0, Min, Max} << 199 << 1;
        QTest::newRow("largest margins and H") << SheetFields{Max, Max, Max, Max, 0, Max, Max} << 199 << 1;
        QTest::newRow("largest margins and H, one column: a page each")
            << SheetFields{Max, Max, Max, Max, 0, Max, 1} << 3 << 3;
    }
    void pageCount()
    {
        QFETCH(SheetFields, setup);
        QFETCH(int, entries);
        QTEST(layoutSheet(setup).pageCount(entries), "pages");
    }

    // The sheet in force, either shape, laid out: a column-wide box from the seven fields,
    // the label itself on an exact sheet.
    void specLayout_data()
    {
        QTest::addColumn<SheetSpec>("sheet");
        QTest::addColumn<QRectF>("firstBox");
        QTest::addColumn<QRectF>("lastBox"); // the last label of the first page
        QTest::addColumn<int>("perPage");
        QTest::newRow("seven fields, 95 x 42")
            << SheetSpec(WorkedExample) << QRectF(10, 21, 95, 42) << QRectF(105, 231, 95, 42) << 12;
        QTest::newRow("exact 63.5 x 38.1 with gaps")
            << SheetSpec(ExactSheet{6350, 3810, 3, 7, 1515, 725, 6600, 3810}) << QRectF(7.25, 15.15, 63.5, 38.1)
            << QRectF(139.25, 243.75, 63.5, 38.1) << 21;
    }
    void specLayout()
    {
        QFETCH(SheetSpec, sheet);
        QFETCH(QRectF, firstBox);
        QFETCH(QRectF, lastBox);
        QFETCH(int, perPage);
        const SheetLayout layout = layoutOf(sheet);
        QCOMPARE(layout.labelsPerPage(), perPage);
        const auto near = [](const QRectF &a, const QRectF &b) {
            return qAbs(a.left() - b.left()) < 1e-9 && qAbs(a.top() - b.top()) < 1e-9
                && qAbs(a.width() - b.width()) < 1e-9 && qAbs(a.height() - b.height()) < 1e-9;
        };
        QVERIFY(near(layout.positionOf(0).box, firstBox));
        QVERIFY(near(layout.positionOf(perPage - 1).box, lastBox));
    }

    // The seven fields "Katalog etiket" puts on the main window for an exact sheet: whole
    // millimetres, halves away from zero; the label height is the row pitch, and right and
    // bottom are what the columns and rows leave of A4.
    void nearestFields_data()
    {
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<SheetFields>("fields"); // top, bottom, left, right, width, height, columns
        // right 210 - 7.2 - 3 x 66.04 = 4.68, bottom 297 - 15.15 - 7 x 38.1 = 15.15
        QTest::newRow("L7160, 63.5 x 38.1 with gaps")
            << ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810, true} << SheetFields{15, 15, 7, 5, 64, 38, 3};
        QTest::newRow("105 x 148.5, a half rounds up")
            << ExactSheet{10500, 14850, 2, 2, 0, 0, 10500, 14850} << SheetFields{0, 0, 0, 0, 105, 149, 2};
        // right 210 - 3 x 70.5 = -1.5, bottom 297 - 8 x 37.25 = -1
        QTest::newRow("running past the paper, a negative half rounds down")
            << ExactSheet{7050, 3725, 3, 8, 0, 0, 7050, 3725} << SheetFields{0, -1, 0, -2, 71, 37, 3};
        // 36 mm labels 38.1 mm apart: the label height field takes the row pitch.
        QTest::newRow("gaps between rows")
            << ExactSheet{6350, 3600, 1, 7, 1000, 1000, 6350, 3810} << SheetFields{10, 20, 10, 137, 64, 38, 1};
        QTest::newRow("the whole sheet") << ExactSheet{21000, 29700, 1, 1, 0, 0, 21000, 29700}
                                         << SheetFields{0, 0, 0, 0, 210, 297, 1};
    }
    void nearestFields()
    {
        QFETCH(ExactSheet, sheet);
        QTEST(karvelo::nearestFields(sheet), "fields");
    }

    // Which exact sheets can be printed on: labels with a size, not overlapping, on A4.
    void exactSheetFault_data()
    {
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<ExactSheetFault>("fault");
        QTest::newRow("L7160") << ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810} << ExactSheetFault::None;
        QTest::newRow("the whole sheet, edge to edge")
            << ExactSheet{21000, 29700, 1, 1, 0, 0, 21000, 29700} << ExactSheetFault::None;
        QTest::newRow("no width") << ExactSheet{0, 3700, 3, 8, 0, 0, 7000, 3700} << ExactSheetFault::NoLabelSize;
        QTest::newRow("no height") << ExactSheet{7000, 0, 3, 8, 0, 0, 7000, 3700} << ExactSheetFault::NoLabelSize;
        QTest::newRow("columns 0.01 mm too close")
            << ExactSheet{7000, 3700, 3, 8, 0, 0, 6999, 3700} << ExactSheetFault::Overlapping;
        QTest::newRow("rows 0.01 mm too close")
            << ExactSheet{7000, 3700, 3, 8, 0, 0, 7000, 3699} << ExactSheetFault::Overlapping;
        QTest::newRow("one column: its pitch does not count")
            << ExactSheet{7000, 3700, 1, 8, 0, 0, 0, 3700} << ExactSheetFault::None;
        QTest::newRow("one row: its pitch does not count")
            << ExactSheet{7000, 3700, 3, 1, 0, 0, 7000, 0} << ExactSheetFault::None;
        QTest::newRow("0.01 mm past the right edge")
            << ExactSheet{7000, 3700, 3, 8, 0, 1, 7000, 3700} << ExactSheetFault::OffPaper;
        QTest::newRow("0.01 mm past the bottom edge")
            << ExactSheet{7000, 3700, 3, 8, 101, 0, 7000, 3700} << ExactSheetFault::OffPaper;
    }
    void exactSheetFault()
    {
        QFETCH(ExactSheet, sheet);
        QTEST(karvelo::exactSheetFault(sheet), "fault");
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
        QTest::addColumn<QString>("stored");
        QTest::newRow("start 1, count 1") << 1 << 1 << QStringLiteral("A") << 0 << QStringLiteral("A");
        QTest::newRow("start 5, count 3, two lines")
            << 5 << 3 << QStringLiteral("Ana\r\nMaribor") << 4 << QStringLiteral("Ana\r\nMaribor");
        QTest::newRow("start 100, count 100") << 100 << 100 << QStringLiteral("x") << 99 << QStringLiteral("x");
        QTest::newRow("empty text is a text, not skipped") << 1 << 3 << QString() << 0 << QString();
        QTest::newRow("600 characters keep 500")
            << 1 << 1 << QString(600, QLatin1Char('a')) << 0 << QString(500, QLatin1Char('a'));
        QTest::newRow("Cyrillic in Latin letters") << 1 << 1 << QStringLiteral("Жiva") << 0 << QStringLiteral("Živa");
        QTest::newRow("no Latin letter for it") << 1 << 1 << QStringLiteral("中iva") << 0 << QStringLiteral("?iva");
        QTest::newRow("500 counted after the conversion")
            << 1 << 1 << QString(300, QChar(u'љ')) << 0 << QStringLiteral("lj").repeated(250);
        QTest::newRow("trailing line break kept")
            << 1 << 1 << QStringLiteral("Ana\r\n") << 0 << QStringLiteral("Ana\r\n");
    }
    void labelJob()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(int, skipped);
        QFETCH(QString, stored);
        LabelJob job;
        job.appendText(QStringLiteral("left over from an earlier run"));
        fillLabelJob(job, start, count, text);
        QCOMPARE(job.size(), qsizetype(skipped + count));
        for (qsizetype i = 0; i < job.size(); ++i) {
            QCOMPARE(job.isSkipped(i), i < skipped);
            QCOMPARE(job.text(i), i < skipped ? QString() : stored);
        }
    }
};

QTEST_APPLESS_MAIN(TestGeometry)
#include "test_geometry.moc"
