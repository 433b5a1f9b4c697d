#include "PageProbe.h"
#include "support/CupsPdf.h"

#include "sheet/ui/PreviewPageView.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace karvelo;
using namespace karvelo::test;

namespace {

const SheetFields WorkedExample{21, 21, 10, 10, 95, 42, 2}; // 95 x 42 mm labels, 12 a page
// The text area starts six screen pixels right of and below the label box's corner.
constexpr double Offset = 1.5875;
// One picture pixel is one screen pixel at 96 per inch.
constexpr double PixelMm = 25.4 / 96;

LabelTextStyle style(double points, Qt::Alignment alignment = Qt::AlignLeft, QColor color = Qt::black)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return {font, color, alignment};
}

// DejaVu Sans: ascent 1901 + descent 483 font units of 2048 to the em, no extra leading.
double lineHeightMm(double points)
{
    return 2384.0 / 2048 * points * 25.4 / 72;
}

QImage redPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(karvelo::SheetFields)

class TestLabelDrawing : public QObject
{
    Q_OBJECT

private slots:
    // Preview pages carry a one-point outline along the inside of every box edge; the
    // pages printed after the preview switched it off carry none.
    void outline()
    {
        TqrKarvelo report(WorkedExample, style(12));
        fillLabelJob(report.mem(), 1, 2, QString());
        const QImage preview = renderPage(report, 1, report.generatePreviewPages().front().outline);
        report.outline() = OutlineSides::none();
        const QImage printed = renderPage(report, 1, report.outline());

        const QPointF inside[] = {{10.15, 40}, {104.85, 40}, {50, 21.15}, {50, 62.85}, {50, 63.15}};
        for (const QPointF &mm : inside) {
            QVERIFY2(inkAt(preview, mm), qPrintable(QStringLiteral("%1,%2").arg(mm.x()).arg(mm.y())));
            QVERIFY(isWhite(pixelAt(printed, mm)));
        }
        QVERIFY(isWhite(pixelAt(preview, {10.6, 40}))); // one point wide, not more
        QVERIFY(isWhite(pixelAt(preview, {9.8, 40})));  // inside the edge, not outside
        for (const QPointF &mm : {QPointF(10.15, 40), QPointF(50, 62.85)})
            QVERIFY(isSolidBlack(qGray(pixelAt(preview, mm))));
    }

    // On the preview page as it opens (the whole page fitted: 55 %) a point is less
    // than a pixel; every side of every label box still shows as a solid black line at
    // least one pixel wide, and no wider than two.
    void outlineIsSolidAtTheOpeningZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("55 %") << 55;
        QTest::newRow("100 %") << 100;
    }
    void outlineIsSolidAtTheOpeningZoom()
    {
        QFETCH(int, zoom);
        TqrKarvelo report(WorkedExample, style(12));
        fillLabelJob(report.mem(), 1, 12, QString());
        PreviewPageView view(report);
        view.showPage(report.generatePreviewPages().front(), zoom);
        const QImage page = view.pageImage();
        const double pixelsPerMm = page.dotsPerMeterX() / 1000.0;

        // Darkest pixel and the count of inked pixels on a line across an edge (at mm,
        // stepping along the x or y axis), from 3 pixels outside to 3 pixels inside.
        const auto across = [&](QPointF mm, bool vertical, int inward) {
            const QPoint at(int(mm.x() * pixelsPerMm), int(mm.y() * pixelsPerMm));
            int darkest = 255, inked = 0;
            for (int step = -3; step <= 3; ++step) {
                const QPoint p = vertical ? at + QPoint(step * inward, 0) : at + QPoint(0, step * inward);
                if (!page.rect().contains(p))
                    continue;
                darkest = std::min(darkest, qGray(page.pixel(p)));
                inked += qGray(page.pixel(p)) < 128;
            }
            return std::pair{darkest, inked};
        };
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 6; ++row) {
                const QRectF box(10 + 95 * column, 21 + 42 * row, 95, 42);
                const struct {
                    QPointF at;
                    bool vertical;
                    int inward;
                } sides[] = {{{box.left(), box.center().y()}, true, 1},
                             {{box.right(), box.center().y()}, true, -1},
                             {{box.center().x(), box.top()}, false, 1},
                             {{box.center().x(), box.bottom()}, false, -1}};
                for (const auto &side : sides) {
                    const auto [darkest, inked] = across(side.at, side.vertical, side.inward);
                    const QString where = QStringLiteral("label %1,%2 edge at %3,%4 mm: darkest %5, %6 inked")
                                              .arg(column)
                                              .arg(row)
                                              .arg(side.at.x())
                                              .arg(side.at.y())
                                              .arg(darkest)
                                              .arg(inked);
                    QVERIFY2(isSolidBlack(darkest), qPrintable(where));
                    // Where two boxes meet, both their sides lie along the edge.
                    QVERIFY2(inked >= 1 && inked <= 2 + (zoom > 55), qPrintable(where));
                }
            }
    }

    // Ten lines in a label tall enough for four: only the first four print. The fourth
    // still prints when its bottom lies up to 0.1 mm below the text area. The label is
    // 20 mm high; the font size puts the fourth line's bottom where the row says.
    void textFitsTheLabelHeight_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("linesPrinted");
        QTest::newRow("half a line to spare: 19.5 mm") << 11.8711 << 4;
        QTest::newRow("0.05 mm over: still printed") << 12.2061 << 4;
        QTest::newRow("0.15 mm over: left out") << 12.2670 << 3;
    }
    void textFitsTheLabelHeight()
    {
        QFETCH(double, points);
        QFETCH(int, linesPrinted);
        const double line = lineHeightMm(points);
        TqrKarvelo report(SheetFields{10, 10, 10, 10, 0, 20, 1}, style(points));
        report.mem().appendText(QStringLiteral("MMM\r\n").repeated(9) + QStringLiteral("MMM"));
        const QImage page = renderPage(report, 1, OutlineSides::none());
        for (int i = 0; i < 10; ++i) {
            const double top = 10 + Offset + i * line;
            const bool ink = anyInk(page, QRectF(10 + Offset, top + 0.2 * line, 20, 0.5 * line));
            QCOMPARE(ink, i < linesPrinted);
        }
    }

    // Right alignment ends every line at the text area's right edge, 1.5875 mm past the
    // box; centred alignment centres every line on its own.
    void alignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("right") << int(Qt::AlignRight);
        QTest::newRow("centred") << int(Qt::AlignHCenter);
    }
    void alignment()
    {
        QFETCH(int, alignment);
        const LabelTextStyle textStyle = style(16, Qt::Alignment(alignment));
        TqrKarvelo report(WorkedExample, textStyle);
        report.mem().appendText(QStringLiteral("MMMMMMMM\r\nMM"));
        const QImage page = renderPage(report, 1, OutlineSides::none());

        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(10000);
        device.setDotsPerMeterY(10000);
        const QFontMetricsF metrics(textStyle.font, &device);
        const double bearingRight = metrics.rightBearing(QLatin1Char('M')) / PixelsPerMm;
        const double bearingLeft = metrics.leftBearing(QLatin1Char('M')) / PixelsPerMm;
        const double line = lineHeightMm(16);
        const double areaLeft = 10 + Offset, areaRight = 105 + Offset;
        for (int i = 0; i < 2; ++i) {
            const auto ink = inkSpan(page, QRectF(0, 21 + Offset + i * line + 0.2 * line, 210, 0.5 * line));
            QVERIFY(ink);
            if (alignment == Qt::AlignRight) {
                QVERIFY2(qAbs(ink->right - (areaRight - bearingRight)) < 0.15, qPrintable(QString::number(ink->right)));
            } else {
                const double middle = (ink->left - bearingLeft + ink->right + bearingRight) / 2;
                QVERIFY2(qAbs(middle - (areaLeft + areaRight) / 2) < 0.15, qPrintable(QString::number(middle)));
            }
        }
    }

    // The text area starts 1.5875 mm right of and below the label box's corner: the ink
    // of an "M" (DejaVu Sans, 16 pt = 5.6444 mm to the em: side bearings 201 and 200,
    // ascent 1901, cap height 1493 of 2048 units) begins 0.554 mm right of the area's
    // left edge, or ends 0.551 mm left of its right edge, and 1.1245 mm below its top.
    void textAreaOffset_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("inkLeft");
        QTest::addColumn<double>("inkRight");
        QTest::newRow("left") << int(Qt::AlignLeft) << 12.1415 << 12.1415 + 3.7649;
        QTest::newRow("right") << int(Qt::AlignRight) << 106.0363 - 3.7649 << 106.0363;
    }
    void textAreaOffset()
    {
        QFETCH(int, alignment);
        QFETCH(double, inkLeft);
        QFETCH(double, inkRight);
        TqrKarvelo report(WorkedExample, style(16, Qt::Alignment(alignment)));
        report.mem().appendText(QStringLiteral("M"));
        const QImage page = renderPage(report, 1, OutlineSides::none());
        const auto ink = inkSpan(page, QRectF(0, 21, 210, 10));
        QVERIFY(ink);
        QVERIFY2(qAbs(ink->left - inkLeft) < 0.15, qPrintable(QString::number(ink->left)));
        QVERIFY2(qAbs(ink->right - inkRight) < 0.15, qPrintable(QString::number(ink->right)));
        int top = -1;
        for (int y = 210; y < 310 && top < 0; ++y)
            for (int x = 0; x < page.width() && top < 0; ++x)
                if (isInk(page.pixel(x, y)))
                    top = y;
        QVERIFY2(qAbs(top / PixelsPerMm - 23.712) < 0.15, qPrintable(QString::number(top / PixelsPerMm)));
    }

    // Every label paints its own box white first: the right-aligned text of a label in
    // column 1 runs 1.5875 mm into column 2, where the label of the same row covers it.
    void laterLabelsCoverEarlierOnes()
    {
        TqrKarvelo report(WorkedExample, style(16, Qt::AlignRight));
        fillLabelJob(report.mem(), 1, 1, QStringLiteral("MMMM"));
        const QRectF spill(105.05, 21 + Offset, Offset - 0.1, 4);
        QVERIFY(anyInk(renderPage(report, 1, OutlineSides::none()), spill));
        fillLabelJob(report.mem(), 1, 7, QStringLiteral("MMMM"));
        QVERIFY(!anyInk(renderPage(report, 1, OutlineSides::none()), spill));
    }

    // The picture sits at its own size (one pixel = 25.4/96 mm) flush with the corner;
    // with no corner it keeps the design position; it is drawn after the text.
    void pictureCorners_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPointF>("topLeft"); // expected, on the page
        const double w = 40 * PixelMm, h = 20 * PixelMm;
        QTest::newRow("top left") << 0 << QPointF(10, 21);
        QTest::newRow("bottom left") << 1 << QPointF(10, 63 - h);
        QTest::newRow("top right") << 2 << QPointF(105 - w, 21);
        QTest::newRow("bottom right") << 3 << QPointF(105 - w, 63 - h);
        QTest::newRow("none: 33.87, 11.91 mm in") << -1 << QPointF(10 + 33.867, 21 + 11.906);
    }
    void pictureCorners()
    {
        QFETCH(int, corner);
        QFETCH(QPointF, topLeft);
        TqrKarvelo report(WorkedExample, style(16));
        report.mem().appendText(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMM\r\nM\r\nM\r\nM"));
        report.setPicture(redPicture(40, 20));
        report.placePicture(corner);
        const QImage page = renderPage(report, 1, OutlineSides::none());
        const QRectF picture(topLeft, QSizeF(40 * PixelMm, 20 * PixelMm));
        const double in = 0.3;
        for (const QPointF &mm : {picture.topLeft() + QPointF(in, in), picture.bottomRight() - QPointF(in, in)})
            QVERIFY2(isRed(pixelAt(page, mm)), qPrintable(QStringLiteral("%1,%2").arg(mm.x()).arg(mm.y())));
        for (const QPointF &mm : {picture.topLeft() - QPointF(in, -in), picture.bottomRight() + QPointF(in, -in)})
            QVERIFY(!isRed(pixelAt(page, mm)));
    }

    // A picture wider than the label at a right corner reaches over the box's left edge.
    void widePictureReachesLeft()
    {
        TqrKarvelo report(WorkedExample, style(16));
        report.mem().appendText(QString());
        report.setPicture(redPicture(800, 10));
        report.placePicture(TopRight);
        const QImage page = renderPage(report, 1, OutlineSides::none());
        QVERIFY(isRed(pixelAt(page, {5, 22})));     // on the paper's margin, left of the box
        QVERIFY(isRed(pixelAt(page, {104.5, 22}))); // flush with the box's right edge
        QVERIFY(!isRed(pixelAt(page, {105.5, 22})));
    }

    // A skipped position shows the picture and no text; the next one shows both.
    void skippedPositionShowsOnlyThePicture()
    {
        TqrKarvelo report(WorkedExample, style(16));
        fillLabelJob(report.mem(), 2, 1, QStringLiteral("MMMM"));
        report.setPicture(redPicture(40, 20));
        report.placePicture(BottomRight);
        const QImage page = renderPage(report, 1, OutlineSides::none());
        const QRectF textBand(10 + Offset, 0, 30, 5);
        QVERIFY(!anyInk(page, textBand.translated(0, 21 + Offset)));
        QVERIFY(anyInk(page, textBand.translated(0, 63 + Offset)));
        QVERIFY(isRed(pixelAt(page, {104.5, 62.5})));
        QVERIFY(isRed(pixelAt(page, {104.5, 104.5})));
    }

    // Text is drawn at its point size on paper and in its colour: the capital M of a
    // 16 pt DejaVu Sans is 0.729 em = 4.115 mm high.
    void textSizeAndColourOnPaper()
    {
        TqrKarvelo report(WorkedExample, style(16, Qt::AlignLeft, Qt::blue));
        report.mem().appendText(QStringLiteral("M"));
        const QImage page = renderPage(report, 1, OutlineSides::none());
        const QRectF glyph(10 + Offset, 21, 10, 10);
        int top = -1, bottom = -1;
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = int(glyph.top() * PixelsPerMm); y < int(glyph.bottom() * PixelsPerMm); ++y)
            for (int x = int(glyph.left() * PixelsPerMm); x < int(glyph.right() * PixelsPerMm); ++x)
                if (isInk(page.pixel(x, y))) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    if (qGray(page.pixel(x, y)) < qGray(darkest))
                        darkest = page.pixel(x, y);
                }
        QVERIFY(top > 0);
        QCOMPARE(darkest, qRgb(0, 0, 255));
        const double capHeight = (bottom - top + 1) / PixelsPerMm;
        QVERIFY2(qAbs(capHeight - 0.729 * 16 * 25.4 / 72) < 0.15, qPrintable(QString::number(capHeight)));
    }

    // A font sized in screen pixels (96 per inch) keeps its size on paper: 16 pt is 21.33 px.
    void pixelSizedFontKeepsItsSizeOnPaper()
    {
        LabelTextStyle inPixels = style(16);
        inPixels.font.setPixelSize(21);
        TqrKarvelo points(WorkedExample, style(15.75));
        TqrKarvelo pixels(WorkedExample, inPixels);
        points.mem().appendText(QStringLiteral("MMMM"));
        pixels.mem().appendText(QStringLiteral("MMMM"));
        const QRectF line(10, 21, 90, 8);
        const auto expected = inkSpan(renderPage(points, 1, OutlineSides::none()), line);
        const auto actual = inkSpan(renderPage(pixels, 1, OutlineSides::none()), line);
        QVERIFY(expected && actual);
        QCOMPARE(actual->right, expected->right);
    }

    // An empty job still gives one page with one box at the first position.
    void emptyJobShowsOneBox()
    {
        TqrKarvelo report(WorkedExample, style(16));
        QCOMPARE(report.pageCount(), 1);
        const QImage page = renderPage(report, 1, report.outline());
        QVERIFY(inkAt(page, {10.15, 40}));
        QVERIFY(!inkAt(page, {10.15, 80}));
    }

    // Printing through QPrinter into a PDF file: A4 pages measured from the paper's edge,
    // text where the preview has it, no outline after the preview switched it off.
    void printsToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        TqrKarvelo report(WorkedExample, style(16));
        fillLabelJob(report.mem(), 1, 13, QStringLiteral("MMMM\r\nMM"));
        report.outline() = OutlineSides::none();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        int progressCalls = 0;
        int sheets = 0;
        const PrintResult printed = report.print(printer, [&](const PrintProgress &where) {
            progressCalls += where.sending ? 0 : 1;
            sheets = where.sheets;
            return true;
        });
        QCOMPARE(progressCalls, 13);
        QCOMPARE(sheets, 2);
        QCOMPARE(printed.sheets, 2);

        QCOMPARE(pdfPageCount(pdf), 2);
        KARVELO_SKIP_WITHOUT_POPPLER();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(infoText));
        QVERIFY2(infoText.contains(QStringLiteral("(A4)")), qPrintable(infoText));

        QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), pdf,
                                   dir.filePath(QStringLiteral("page"))})
                == 0);
        const QImage page1(dir.filePath(QStringLiteral("page-1.pgm")));
        const QImage page2(dir.filePath(QStringLiteral("page-2.pgm")));
        QVERIFY(!page1.isNull() && !page2.isNull());
        // Qt's A4 is 595 x 842 points: 210 x 297.04 mm.
        QCOMPARE(page2.width(), 2100);
        QVERIFY(qAbs(page2.height() - 2970) <= 1);
        const TqrKarvelo &same = report;
        const QImage expected = renderPage(same, 2, OutlineSides::none());
        const QRectF firstLine(10, 21, 40, 6);
        const auto printedInk = inkSpan(page2, firstLine);
        const auto expectedInk = inkSpan(expected, firstLine);
        QVERIFY(printedInk && expectedInk);
        QVERIFY(qAbs(printedInk->left - expectedInk->left) < 0.2);
        // The M's own left bearing (about 0.55 mm at 16 pt) lies between area and ink.
        QVERIFY(printedInk->left > 10 + Offset && printedInk->left < 10 + Offset + 0.8);
        QVERIFY(!anyInk(page2, QRectF(10, 35, 0.6, 20))); // no left outline
        QVERIFY(anyInk(page1, QRectF(105, 21, 20, 6)));   // entry 6 tops column 2
        QVERIFY(!anyInk(page2, QRectF(105, 21, 20, 6)));  // page 2 holds only entry 12
    }

    // Sheets described by the seven fields draw every page pixel for pixel as they did
    // before sheets could be described exactly: text, picture and outline in every box.
    void wholeMillimetreSheetsDrawAsBefore_data()
    {
        QTest::addColumn<SheetFields>("sheet");
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("sha1");
        QTest::newRow("seed sheet, page 1")
            << WorkedExample << 0 << 1 << QByteArray("28bd549967c59ea414a3833de78b6d844390f3aa");
        QTest::newRow("seed sheet, page 3")
            << WorkedExample << 0 << 3 << QByteArray("e8ee072f7b7682d5620fb7f2b8e1db1e9702b2ab");
        QTest::newRow("3 x 8 edge to edge")
            << SheetFields{0, 0, 0, 0, 0, 37, 3} << 3 << 1 << QByteArray("b751388668f3bff0f22db22141451d9fd0123ae5");
        QTest::newRow("odd margins, 4 columns")
            << SheetFields{5, 7, 3, 4, 0, 25, 4} << 2 << 1 << QByteArray("feaa0471749ad420f92926a81ac05a3c37394294");
        QTest::newRow("margins past the paper") << SheetFields{200, 200, 150, 150, 0, 42, 0} << 1 << 1
                                                << QByteArray("a46042ae0a70d7174c159e3cbe0320e522379b72");
    }

    void wholeMillimetreSheetsDrawAsBefore()
    {
        QFETCH(SheetFields, sheet);
        QFETCH(int, corner);
        QFETCH(int, page);
        QFETCH(QByteArray, sha1);
        TqrKarvelo report(sheet, style(12));
        fillLabelJob(report.mem(), 1, 30, QStringLiteral("Karvelo\r\nTrg 2"));
        report.setPicture(redPicture(40, 30));
        report.placePicture(corner);
        const QImage image = renderPage(report, page, OutlineSides{});
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        QCOMPARE(QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex(), sha1);
    }
};

QTEST_MAIN(TestLabelDrawing)
#include "test_label_drawing.moc"
