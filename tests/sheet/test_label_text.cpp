#include "DrawnText.h"
#include "PageProbe.h"

#include <QRegularExpression>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

Q_DECLARE_METATYPE(karvelo::SheetFields)
Q_DECLARE_METATYPE(karvelo::ExactSheet)

namespace {

// The preview page at 55 % (the whole page fitted, as it opens), 100 % and 200 % zoom,
// then the printer.
constexpr int PreviewDpi[] = {53, 96, 192};
constexpr int PrinterDpi = 1200;

LabelTextStyle style(const QString &family, double points, Qt::Alignment alignment)
{
    QFont font(family);
    font.setPointSizeF(points);
    return {font, Qt::black, alignment};
}

QString describe(const std::vector<DrawnLine> &lines)
{
    QStringList parts;
    for (const DrawnLine &line : lines)
        parts << QStringLiteral("\"%1\" left %2 baseline %3 right %4")
                     .arg(line.text)
                     .arg(line.left, 0, 'f', 3)
                     .arg(line.baseline, 0, 'f', 3)
                     .arg(line.right, 0, 'f', 3);
    return parts.join(QStringLiteral("; "));
}

const QString Addresses = QStringLiteral("Cankarjeva ulica 12\r\nTrg Osvobodilne fronte 14\r\n"
                                         "Ulica bratov Učakar 108\r\nSpodnja Slivnica 1a, Grosuplje\r\n"
                                         "Šmartno pri Litiji, Zavrstnik-Dol 7");
const QString SixLines = QStringLiteral("Janez Novak\r\nCankarjeva ulica 12\r\n1000 Ljubljana\r\n"
                                        "Slovenija\r\ntel. 01 234 56 78\r\nšifra 4471");

} // namespace

class TestLabelText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerTahoma()); }

    // The preview at every zoom and the paper print the same words of every line, on
    // the same baselines, from the same left edge (within 0.2 mm), so what the preview
    // shows is what the paper gets.
    void sameLinesAtEveryZoomAndOnPaper_data()
    {
        QTest::addColumn<SheetFields>("sheet");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedLines");      // -1: not pinned
        QTest::addColumn<QString>("expectedSecond"); // null: not pinned

        const std::pair<int, const char *> alignments[] = {
            {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "centre"}, {Qt::AlignRight, "right"}};
        const double sizes[] = {8, 14.25, 16, 24};

        // Seen on the designed font (19 px = 14.25 pt): 5 columns on A4 are 42 mm labels,
        // where "Cankarjeva ulica 12" is too wide and "12" is left out; six lines in a
        // 20 mm label give four.
        QTest::newRow("42 mm, 14.25 pt, left: 12 left out")
            << SheetFields{10, 10, 0, 0, 0, 40, 5} << 14.25 << int(Qt::AlignLeft)
            << QStringLiteral("Janez Novak\r\nCankarjeva ulica 12") << 2 << QStringLiteral("Cankarjeva ulica ");
        // Tahoma's lines are 2049 + 423 of 2048 units apart: 6.07 mm at 14.25 pt.
        QTest::newRow("20 mm, six lines, 14.25 pt: three")
            << SheetFields{10, 10, 10, 10, 0, 20, 2} << 14.25 << int(Qt::AlignLeft) << SixLines << 3
            << QStringLiteral("Cankarjeva ulica 12");

        // A tab (pasted into the text box) advances by the same millimetres everywhere.
        QTest::newRow("a tab, 16 pt, right") << SheetFields{10, 10, 10, 10, 0, 40, 2} << 16.0 << int(Qt::AlignRight)
                                             << QStringLiteral("Ime:\tJanez\r\nPriimek:\tNovak\tml.") << 2 << QString();

        // Over-wide lines at several label widths (2 to 6 columns: 105 to 35 mm).
        for (double points : sizes)
            for (const auto &[alignment, name] : alignments)
                for (int columns = 2; columns <= 6; ++columns)
                    QTest::addRow("%g pt, %s, %d columns", points, name, columns)
                        << SheetFields{10, 10, 0, 0, 0, 120, columns} << points << int(alignment) << Addresses << -1
                        << QString();
        // Multi-line texts at several label heights; every height from 5 to 80 mm for
        // the designed font, where half of them used to disagree.
        int turn = 0;
        for (double points : sizes)
            for (int height = 5; height <= 80; ++height) {
                if (points != 14.25 && height % 9 != 5)
                    continue;
                const auto &[alignment, name] = alignments[turn++ % 3];
                QTest::addRow("%g pt, %s, %d mm high", points, name, height)
                    << SheetFields{10, 10, 10, 10, 0, height, 2} << points << int(alignment)
                    << (SixLines + QStringLiteral("\r\n") + SixLines) << -1 << QString();
            }
    }
    void sameLinesAtEveryZoomAndOnPaper()
    {
        QFETCH(SheetFields, sheet);
        QFETCH(double, points);
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(int, expectedLines);
        QFETCH(QString, expectedSecond);

        TqrKarvelo report(sheet, style(QStringLiteral("Tahoma"), points, Qt::Alignment(alignment)));
        report.mem().appendText(text);
        const std::vector<DrawnLine> paper = drawnLines(report, 1, PrinterDpi);
        if (expectedLines >= 0)
            QCOMPARE(int(paper.size()), expectedLines);
        if (!expectedSecond.isNull())
            QCOMPARE(paper.at(1).text, expectedSecond);

        for (int dpi : PreviewDpi) {
            const std::vector<DrawnLine> preview = drawnLines(report, 1, dpi);
            const QString context =
                QStringLiteral("at %1 dpi: %2\non paper: %3").arg(dpi).arg(describe(preview), describe(paper));
            QVERIFY2(preview.size() == paper.size(), qPrintable(context));
            for (size_t i = 0; i < paper.size(); ++i) {
                QVERIFY2(preview[i].text == paper[i].text, qPrintable(context));
                QVERIFY2(std::abs(preview[i].left - paper[i].left) <= 0.2, qPrintable(context));
                QVERIFY2(std::abs(preview[i].baseline - paper[i].baseline) <= 0.2, qPrintable(context));
                QVERIFY2(std::abs(preview[i].right - paper[i].right) <= 0.2, qPrintable(context));
            }
        }
    }

    // Positions on the page in millimetres: the text area starts 1.5875 mm right of and
    // below the label box's corner; lines are the font's ascent + descent apart. DejaVu
    // Sans, 16 pt (5.6444 mm to the em): ascent 1901 and descent 483 of 2048 units, so the
    // first baseline lies 5.2393 mm below the area's top and lines are 6.5705 mm apart;
    // "MM" is 2 x 1767 units = 9.7397 mm wide.
    void linePositionsInMillimetres_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("left"); // of "MM", on the page
        QTest::newRow("left") << int(Qt::AlignLeft) << 106.5875;
        QTest::newRow("right") << int(Qt::AlignRight) << 201.5875 - 9.7397;
        QTest::newRow("centre") << int(Qt::AlignHCenter) << 154.0875 - 9.7397 / 2;
    }
    void linePositionsInMillimetres()
    {
        QFETCH(int, alignment);
        QFETCH(double, left);
        // The worked example's sheet: 95 x 42 mm labels; entry 7 tops column 2 at (105, 21) mm.
        TqrKarvelo report(SheetFields{21, 21, 10, 10, 95, 42, 2},
                          style(QStringLiteral("DejaVu Sans"), 16, Qt::Alignment(alignment)));
        fillLabelJob(report.mem(), 7, 1, QStringLiteral("MM\r\n\r\nMM"));
        for (int dpi : {53, 96, 192, PrinterDpi}) {
            const std::vector<DrawnLine> lines = drawnLines(report, 1, dpi);
            const QString context = QStringLiteral("at %1 dpi: %2").arg(dpi).arg(describe(lines));
            QVERIFY2(lines.size() == 2, qPrintable(context));
            for (const DrawnLine &line : lines) {
                QVERIFY2(std::abs(line.left - left) <= 0.1, qPrintable(context));
                QVERIFY2(std::abs(line.right - (left + 9.7397)) <= 0.1, qPrintable(context));
            }
            QVERIFY2(std::abs(lines[0].baseline - (21 + 1.5875 + 5.2393)) <= 0.1, qPrintable(context));
            QVERIFY2(std::abs(lines[1].baseline - (21 + 1.5875 + 5.2393 + 2 * 6.5705)) <= 0.1, qPrintable(context));
        }
    }

    // Of a line wider than the text area, the words that fit are printed, a word ending
    // after a space or a hyphen and counting its ending space; the word that would cross
    // the right edge is left out; a first word too wide alone is cut after the last
    // character with which it is still narrower than the area. DejaVu Sans Mono at 16 pt:
    // every character is 1233 of 2048 units to the em, 3.3982 mm.
    void overWideLine_data()
    {
        QTest::addColumn<SheetFields>("sheet"); // the text area is one column wide
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("no wider than the area: whole (30.58 mm of 30.8)")
            << SheetFields{10, 10, 10, 46, 0, 20, 5} << QStringLiteral("Aaaa Bbbb") << QStringLiteral("Aaaa Bbbb");
        QTest::newRow("the words that fit, with their space (33.98 mm of 34.2)")
            << SheetFields{10, 10, 10, 29, 0, 20, 5} << QStringLiteral("Aaaa Bbbb Cccc")
            << QStringLiteral("Aaaa Bbbb ");
        QTest::newRow("the ending space counts (33.98 mm of 33)")
            << SheetFields{10, 10, 10, 167, 0, 20, 1} << QStringLiteral("Aaaa Bbbb Cccc") << QStringLiteral("Aaaa ");
        QTest::newRow("a hyphen ends a word (30 mm)")
            << SheetFields{10, 10, 10, 170, 0, 20, 1} << QStringLiteral("Novo-mesto 12") << QStringLiteral("Novo-");
        QTest::newRow("a first word too wide is cut (27.19 mm of 27.4)")
            << SheetFields{10, 10, 10, 63, 0, 20, 5} << QStringLiteral("Ljubljanska cesta")
            << QStringLiteral("Ljubljan");
        QTest::newRow("a non-breaking space joins two words (33 mm)")
            << SheetFields{10, 10, 10, 167, 0, 20, 1} << QStringLiteral("Aaaa\u00a0Bbbb Cccc")
            << QStringLiteral("Aaaa\u00a0Bbbb");
        QTest::newRow("a 1 mm text area prints nothing")
            << SheetFields{10, 10, 10, 199, 0, 20, 1} << QStringLiteral("Aaaa") << QString();
    }
    void overWideLine()
    {
        QFETCH(SheetFields, sheet);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        TqrKarvelo report(sheet, style(QStringLiteral("DejaVu Sans Mono"), 16, Qt::AlignLeft));
        report.mem().appendText(text);
        for (int dpi : {53, 96, 192, PrinterDpi}) {
            const std::vector<DrawnLine> lines = drawnLines(report, 1, dpi);
            const QString context = QStringLiteral("at %1 dpi: %2").arg(dpi).arg(describe(lines));
            if (printed.isEmpty()) {
                QVERIFY2(lines.empty() || (lines.size() == 1 && lines[0].text.isEmpty()), qPrintable(context));
            } else {
                QVERIFY2(lines.size() == 1, qPrintable(context));
                QVERIFY2(lines[0].text == printed, qPrintable(context));
            }
        }
    }

    // A label is cut when a non-blank character of its text is not printed or is printed
    // past the label's right or bottom edge; ending blanks and blank lines do not count.
    // DejaVu Sans Mono 16 pt: 3.3982 mm a character, lines 6.5705 mm apart. On the whole-
    // millimetre sheet (95 x 42 mm labels) the text area is the label's size 1.5875 mm in,
    // so a letter may print past the label's edge; on the exact sheet (37.16 x 30 mm) the
    // area keeps 1.5875 mm off every edge: 33.985 mm, ten characters exactly.
    void cutLabels_data()
    {
        QTest::addColumn<SheetFields>("sheet");
        QTest::addColumn<ExactSheet>("exact"); // in force when it has columns
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const SheetFields wide{10, 10, 10, 10, 0, 42, 2};
        const SheetFields low{10, 10, 10, 10, 0, 20, 2};
        const ExactSheet tenCharacters{3716, 3000, 1, 1, 1000, 1000, 3716, 3000};
        const int left = Qt::AlignLeft;
        QTest::newRow("a street that fits")
            << wide << ExactSheet{} << left << QStringLiteral("Janez Novak\r\nUlica Ivanke Uranjek 153 b") << false;
        QTest::newRow("a long street loses its number")
            << wide << ExactSheet{} << left << QStringLiteral("Janez Novak\r\nUlica bratov Ucakar 108 pri Lenartu")
            << true;
        QTest::newRow("a long first word is cut")
            << wide << ExactSheet{} << left << QStringLiteral("Podjetjezatrgovinoinstoritve12345") << true;
        QTest::newRow("seven lines, six fit")
            << wide << ExactSheet{} << left << QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7") << true;
        QTest::newRow("blank lines below the area")
            << wide << ExactSheet{} << left << QStringLiteral("Janez\r\n\r\n\r\n\r\n\r\n\r\n\r\n \r\n") << false;
        QTest::newRow("ending blanks past the edge")
            << wide << ExactSheet{} << left << QStringLiteral("Janez Novak") + QString(40, u' ') << false;
        QTest::newRow("empty text") << wide << ExactSheet{} << left << QString() << false;
        QTest::newRow("27 characters, 1.7 mm inside the label")
            << wide << ExactSheet{} << left << QString(27, u'M') << false;
        QTest::newRow("the third line prints past the label's bottom")
            << low << ExactSheet{} << left << QStringLiteral("1\r\n2\r\n3") << true;
        QTest::newRow("right alignment ends 1.5875 mm past the label")
            << wide << ExactSheet{} << int(Qt::AlignRight) << QStringLiteral("Janez") << true;
        QTest::newRow("a line that fits exactly") << low << tenCharacters << left << QString(10, u'M') << false;
        QTest::newRow("one character more") << low << tenCharacters << left << QString(11, u'M') << true;
        QTest::newRow("right alignment on an exact sheet")
            << low << tenCharacters << int(Qt::AlignRight) << QStringLiteral("Janez") << false;
    }
    void cutLabels()
    {
        QFETCH(SheetFields, sheet);
        QFETCH(ExactSheet, exact);
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const LabelTextStyle mono = style(QStringLiteral("DejaVu Sans Mono"), 16, Qt::Alignment(alignment));
        TqrKarvelo report = exact.columns > 0 ? TqrKarvelo(exact, mono) : TqrKarvelo(sheet, mono);
        report.mem().appendText(QStringLiteral("Jan")); // a label that fits, first
        report.mem().appendText(text);
        report.generatePreviewPages();
        const std::vector<qsizetype> &cutEntries = report.cutEntries();
        QCOMPARE(std::find(cutEntries.begin(), cutEntries.end(), 1) != cutEntries.end(), cut);

        // What the painter drew agrees: every non-blank character of the text on the label
        // exactly when the label is not cut.
        const LabelPosition position = report.layout().positionOf(1);
        const QRectF box = position.box;
        QString drawn;
        bool offTheLabel = false;
        for (const DrawnLine &line : drawnLines(report, position.page, PrinterDpi)) {
            if (line.baseline < box.top())
                continue; // the first label's
            drawn += line.text;
            const double descent = 483.0 / 2048 * 16 * 25.4 / 72;
            // A line's recorded end includes its ending blanks, which print no ink.
            const bool pastRight = !line.text.endsWith(u' ') && line.right > box.right() + 0.01;
            offTheLabel = offTheLabel || pastRight || line.baseline + descent > box.bottom() + 0.1;
        }
        const auto inked = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const bool whole = inked(drawn) == inked(text) && !offTheLabel;
        QVERIFY2(whole == !cut, qPrintable(QStringLiteral("drawn: \"%1\"").arg(drawn)));
    }

    // A label prints its text as the address book keeps it: a letter the code page lacks
    // as its nearest letters, and of a longer text its first 500 characters only.
    void printsTheStoredForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("letters outside the code page")
            << QStringLiteral("Søren Ørsted\r\nЖарко Љубичић\r\n中 Ærø")
            << QStringList{QStringLiteral("Soren Orsted"), QStringLiteral("Žarko Ljubičić"), QStringLiteral("? Aero")};
        // Twelve lines of 45 letters and 36 of a thirteenth: 600 characters; the 500th is
        // the 30th letter of the eleventh line.
        QStringList lines;
        for (char16_t letter = u'A'; letter <= u'L'; ++letter)
            lines << QString(45, QChar(letter));
        lines << QString(36, u'M');
        QStringList printed = lines.first(10);
        printed << QString(30, u'K');
        QTest::newRow("600 characters") << lines.join(QStringLiteral("\r\n")) << printed;
    }
    void printsTheStoredForm()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, printed);
        TqrKarvelo report(SheetFields{10, 10, 10, 10, 0, 100, 1},
                          style(QStringLiteral("DejaVu Sans Mono"), 8, Qt::AlignLeft));
        report.mem().appendText(text);
        for (int dpi : {96, PrinterDpi}) {
            QStringList drawn;
            for (const DrawnLine &line : drawnLines(report, 1, dpi))
                drawn << line.text;
            QCOMPARE(drawn, printed);
        }
    }

    // A text area 1 mm wide or 1 mm high shows no ink, on the preview as on paper.
    void tinyTextAreaPrintsNothing_data()
    {
        QTest::addColumn<SheetFields>("sheet");
        QTest::addColumn<QRectF>("around"); // where ink would show, mm
        QTest::newRow("1 mm wide") << SheetFields{10, 10, 10, 199, 0, 20, 1} << QRectF(10, 10, 20, 20);
        QTest::newRow("1 mm high") << SheetFields{10, 10, 10, 10, 0, 1, 1} << QRectF(10, 10, 60, 20);
    }
    void tinyTextAreaPrintsNothing()
    {
        QFETCH(SheetFields, sheet);
        QFETCH(QRectF, around);
        TqrKarvelo report(sheet, style(QStringLiteral("Tahoma"), 16, Qt::AlignLeft));
        report.mem().appendText(QStringLiteral("Janez Novak\r\nLjubljana"));
        QVERIFY(!anyInk(renderPage(report, 1, OutlineSides::none()), around));
        for (int dpi : {53, PrinterDpi}) {
            for (const DrawnLine &line : drawnLines(report, 1, dpi))
                QVERIFY2(line.text.isEmpty(), qPrintable(line.text));
        }
    }
};

QTEST_MAIN(TestLabelText)
#include "test_label_text.moc"
