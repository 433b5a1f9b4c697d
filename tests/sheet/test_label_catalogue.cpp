/*
 * Tests the built-in label catalogue and one catalogue parsed from inline text. The embedded data
 * must parse with no rejected lines and hold at least 150 products from at least 8 makers. Every
 * sheet must fit on A4 with no overlapping labels, checked independently of the parser.
 * Data-driven rows pin chosen products to exact figures and map typed queries to code lists in
 * catalogue order. The last tests show that faulty lines are rejected by line number and how label
 * sizes are formatted.
 */
#include "sheet/ExactSheetText.h"
#include "sheet/LabelCatalogue.h"

#include <QTest>

using namespace karvelo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Turns the indices that search returns into product codes, keeping their order, so each search
// row can compare a plain list of codes.
QStringList codesFound(const QString &typed)
{
    const LabelCatalogue &catalogue = LabelCatalogue::builtIn();
    QStringList codes;
    for (int i : catalogue.search(typed))
        codes << catalogue.products().at(i).code;
    return codes;
}

// Linear scan over the built-in products for an exact maker and code match; returns nullptr when
// none matches, which commonSheets checks before dereferencing.
const CatalogueProduct *product(const QString &maker, const QString &code)
{
    for (const CatalogueProduct &p : LabelCatalogue::builtIn().products())
        if (p.maker == maker && p.code == code)
            return &p;
    return nullptr;
}

} // namespace

class TestLabelCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void embeddedCatalogueIsWhole()
    {
        const LabelCatalogue &catalogue = LabelCatalogue::builtIn();
        // Any line of the embedded data that the parser refused would appear here by its line
        // number, so the expected list is empty.
        QCOMPARE(catalogue.rejectedLines(), QList<int>{});
        QVERIFY2(catalogue.products().size() >= 150, qPrintable(QString::number(catalogue.products().size())));
        QSet<QString> makers;
        for (const CatalogueProduct &p : catalogue.products())
            makers << p.maker;
        QVERIFY2(makers.size() >= 8, qPrintable(QStringList(makers.values()).join(u", ")));
    }

    // Every product lies on A4 paper and no two labels overlap, checked here on its own
    // rather than trusting the reader's check.
    void everyProductFitsOnA4()
    {
        for (const CatalogueProduct &p : LabelCatalogue::builtIn().products()) {
            const ExactSheet &s = p.sheet;
            const QString name = p.name();
            // Figures are hundredths of a mm, so A4 is 21000 x 29700. For L7160 the right edge is
            // 720 + 2 × 6604 + 6350 = 20278 and the bottom is 1515 + 6 × 3810 + 3810 = 28185, both
            // inside the paper.
            QVERIFY2(s.left + (s.columns - 1) * s.columnPitch + s.labelWidth <= 21000, qPrintable(name));
            QVERIFY2(s.top + (s.rows - 1) * s.rowPitch + s.labelHeight <= 29700, qPrintable(name));
            // A pitch at least as large as the label keeps neighbours apart; a single column or
            // row never uses its pitch, so it is exempt.
            QVERIFY2(s.columns == 1 || s.columnPitch >= s.labelWidth, qPrintable(name));
            QVERIFY2(s.rows == 1 || s.rowPitch >= s.labelHeight, qPrintable(name));
            QVERIFY2(s.labelWidth > 0 && s.labelHeight > 0 && s.top >= 0 && s.left >= 0, qPrintable(name));
        }
    }

    // The common address label sheets, with the makers' figures in hundredths of a mm.
    void commonSheets_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("code");
        QTest::addColumn<ExactSheet>("sheet");
        // width, height, columns, rows, top, left, column distance, row distance, rounded
        QTest::newRow("3 x 7 of 63,5 x 38,1, 2,54 between columns")
            << u"Avery"_s << u"L7160"_s << ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810, true};
        QTest::newRow("2 x 7 of 99,1 x 38,1")
            << u"Avery"_s << u"L7163"_s << ExactSheet{9906, 3810, 2, 7, 1515, 467, 10160, 3810, true};
        QTest::newRow("3 x 8 of 70 x 37, edge to edge")
            << u"Avery Zweckform"_s << u"3474"_s << ExactSheet{7000, 3710, 3, 8, 0, 0, 7000, 3710, false};
        QTest::newRow("3 x 8 of 70 x 36, edge to edge")
            << u"Avery Zweckform"_s << u"3475"_s << ExactSheet{7000, 3600, 3, 8, 443, 0, 7000, 3600, false};
        QTest::newRow("3 x 7 of 70 x 42,3")
            << u"Avery Zweckform"_s << u"3652"_s << ExactSheet{7000, 4241, 3, 7, 0, 0, 7000, 4241, false};
        QTest::newRow("2 x 8 of 105 x 37")
            << u"Avery Zweckform"_s << u"3484"_s << ExactSheet{10500, 3710, 2, 8, 0, 0, 10500, 3710, false};
        QTest::newRow("4 x 10 of 48,5 x 25,4")
            << u"Avery Zweckform"_s << u"3657"_s << ExactSheet{4850, 2540, 4, 10, 2143, 800, 4850, 2540, false};
        QTest::newRow("2 x 4 of 105 x 74")
            << u"Herma"_s << u"4470"_s << ExactSheet{10500, 7425, 2, 4, 0, 0, 10500, 7425, false};
        QTest::newRow("2 x 2 of 105 x 148,5")
            << u"Herma"_s << u"4229"_s << ExactSheet{10500, 14850, 2, 2, 0, 0, 10500, 14850, false};
        // Eight rows of 3712 take 29696, which stays within 29700.
        QTest::newRow("Herma's 37,125 rounded down")
            << u"Herma"_s << u"4390"_s << ExactSheet{7000, 3712, 3, 8, 0, 0, 7000, 3712, false};
        QTest::newRow("2 x 7 of 99,1 x 38,1, 101,6 apart")
            << u"Rayfilm"_s << u"0810"_s << ExactSheet{9910, 3810, 2, 7, 1515, 470, 10160, 3810, true};
        // The row pitch of 6773 is 0,03 mm more than the label height, so rows have a small gap
        // while columns are 1,54 mm apart.
        QTest::newRow("2 x 4 of 99,06 x 67,7, rows 67,73 apart")
            << u"Geha"_s << u"Z52"_s << ExactSheet{9906, 6770, 2, 4, 1380, 470, 10160, 6773, true};
    }

    void commonSheets()
    {
        QFETCH(QString, maker);
        QFETCH(QString, code);
        QFETCH(ExactSheet, sheet);
        const CatalogueProduct *p = product(maker, code);
        QVERIFY(p);
        QCOMPARE(p->sheet, sheet);
    }

    // What the user types into "Išči:" and the codes listed, in the catalogue's order.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");

        QTest::newRow("code from the box") << u"L7160"_s << QStringList{u"L7160"_s};
        QTest::newRow("lower case") << u"l7160"_s << QStringList{u"L7160"_s};
        QTest::newRow("code without its letter") << u"7160"_s << QStringList{u"L7160"_s};
        // J8160 is an equivalent of L7160, as in the equivalents field of the inline catalogue
        // below, so searching for it lists L7160.
        QTest::newRow("equivalent code") << u"J8160"_s << QStringList{u"L7160"_s};
        QTest::newRow("maker and number") << u"avery 7163"_s << QStringList{u"L7163"_s};
        // A height of 38 still finds 38,1 labels, so typed sizes match within a tolerance rather
        // than exactly.
        QTest::newRow("size with points")
            << u"63.5x38"_s << QStringList{u"L7160"_s, u"6023"_s, u"5074"_s, u"4113"_s, u"0410"_s, u"Z54"_s};
        QTest::newRow("size with commas and ×")
            << u"63,5 × 38,1"_s << QStringList{u"L7160"_s, u"6023"_s, u"5074"_s, u"4113"_s, u"0410"_s, u"Z54"_s};
        // Avery L7163 is 99,06 wide and Rayfilm 0810 is 99,10, so the box size 99,1 finds both.
        QTest::newRow("box size finds 99,06") << u"99,1x38,1"_s << QStringList{u"L7163"_s, u"0810"_s, u"Z53"_s};
        // A trailing "x" with no height yet matches on width alone.
        QTest::newRow("width only, typing on") << u"48,5x"_s << QStringList{u"3657"_s, u"3667"_s, u"4474"_s};
        // A bare 21 matches labels per sheet, for example L7160's 3 × 7. The other words narrow
        // the list further.
        QTest::newRow("63,5 with 21 per sheet")
            << u"63,5 21"_s << QStringList{u"L7160"_s, u"4721"_s, u"6023"_s, u"5074"_s, u"4113"_s, u"0410"_s, u"Z54"_s};
        QTest::newRow("labels per sheet and maker")
            << u"Herma 21"_s
            << QStringList{u"4210"_s, u"4211"_s, u"4212"_s, u"4415"_s, u"4473"_s, u"5074"_s, u"4113"_s};
        QTest::newRow("maker alone") << u"decadry"_s << QStringList{u"DLW-1734"_s, u"DLW-1786"_s, u"DLW-1787"_s};
        QTest::newRow("edge to edge 70 x 36") << u"70x36"_s << QStringList{u"3475"_s, u"3490"_s, u"4414"_s, u"0527"_s};
        QTest::newRow("A6 labels") << u"105x148,5"_s << QStringList{u"4229"_s, u"5063"_s};
        // Terms combine: no Herma product has the code L7160, so nothing is listed.
        QTest::newRow("nothing matches") << u"L7160 herma"_s << QStringList{};
        // Box sizes a little off the published figures: 3652 is 70 x 42,41 and 0511
        // 70 x 42,42, both sold as "70 x 42,3".
        QTest::newRow("box size 70x42,3") << u"70x42,3"_s << QStringList{u"3652"_s, u"0511"_s};
        QTest::newRow("box size with spaces and a point") << u"70 x 42.3"_s << QStringList{u"3652"_s, u"0511"_s};
        QTest::newRow("box size with ×") << u"70×42,3"_s << QStringList{u"3652"_s, u"0511"_s};
        // 3652 is 42,41 high, so 42,26 is 0,15 mm off and is found. 0511 at 42,42 is 0,16 mm off
        // and is not. With 42,25, 3652 is also 0,16 mm off and drops out.
        QTest::newRow("0,15 mm off is found") << u"70x42,26"_s << QStringList{u"3652"_s};
        QTest::newRow("0,16 mm off is not") << u"70x42,25"_s << QStringList{};
        QTest::newRow("0,2 mm off is not") << u"70x42,2"_s << QStringList{};
        QTest::newRow("height alone within 0,15 mm") << u"herma 42,4"_s << QStringList{u"4228"_s, u"5056"_s, u"4816"_s};
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QCOMPARE(codesFound(typed), codes);
    }

    void nothingTypedListsAll()
    {
        // A query of only whitespace counts as empty and returns an index for every product.
        QCOMPARE(LabelCatalogue::builtIn().search(u"  "_s).size(), LabelCatalogue::builtIn().products().size());
    }

    void faultyLinesAreLeftOut()
    {
        const LabelCatalogue catalogue(u"# comment\n"
                                       "Avery;L7160;J8160;63.50;38.10;3;7;15.15;7.20;66.04;38.10;rounded\n"
                                       "\n"
                                       "Wide;W1;;70.00;38.10;3;7;15.15;7.20;71.00;38.10;square\n"
                                       "Comma;C1;;63,50;38.10;3;7;15.15;7.20;66.04;38.10;square\n"
                                       "Short;S1;;63.50;38.10;3;7\n"
                                       "Overlap;O1;;70.00;38.10;3;7;15.15;0.00;69.00;38.10;square\n"
                                       "Corner;K1;;63.50;38.10;3;7;15.15;7.20;66.04;38.10;oval\n"_s);
        // Comment and blank lines become neither products nor rejections, so only the Avery line
        // remains.
        QCOMPARE(catalogue.products().size(), 1);
        QCOMPARE(catalogue.products().front().name(), u"Avery L7160"_s);
        QCOMPARE(catalogue.products().front().equivalents, QStringList{u"J8160"_s});
        QCOMPARE(catalogue.rejectedLines(), (QList<int>{4, 5, 6, 7, 8}));
    }

    void shownSizes()
    {
        // Trailing zeros are dropped and a decimal comma is used: 6350 shows as 63,5, 9906 as
        // 99,06 and 7000 as 70.
        QCOMPARE(labelSizeText(ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810, true}), u"63,5 × 38,1 mm"_s);
        QCOMPARE(labelSizeText(ExactSheet{9906, 3712, 2, 8, 0, 0, 10500, 3712, false}), u"99,06 × 37,12 mm"_s);
        QCOMPARE(labelSizeText(ExactSheet{7000, 3600, 3, 8, 443, 0, 7000, 3600, false}), u"70 × 36 mm"_s);
    }
};

// Runs the test slots with a non-GUI application object, since nothing here draws.
QTEST_GUILESS_MAIN(TestLabelCatalogue)
#include "test_label_catalogue.moc"
