// "Predogled tiska" as the user presses it: the main window's fields become the label
// job, the picture lands in its corner of every used label, and the preview's pages show
// both. Closing the main window while a preview waits ends that wait and the program.

#include "support/ModalAnswer.h"
#include "support/PreviewFixture.h"
#include "support/CupsPdf.h"
#include "support/ErrorBoxes.h"
#include "support/Messages.h"
#include "support/OwnHome.h"

#include "ui/NumSpinEdit.h"
#include "support/MainWindowDriver.h"
#include "sheet/ui/PreviewPageView.h"
#include "sheet/ui/PrintPreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

constexpr int Min = -2147483647 - 1;
constexpr int Max = 2147483647;

// The sheet of these tests: T 21, B 21, L 10, R 10, H 42, two columns of 95 mm, six
// rows. Position 1..12 on page 1, 13..24 on page 2.
QRectF labelBoxMm(int position)
{
    const int onPage = (position - 1) % 12;
    return QRectF(10 + 95 * (onPage / 6), 21 + 42 * (onPage % 6), 95, 42);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}
bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// How many pixels of the page image inside the millimetre rectangle pass `test`.
template <typename Test>
int pixelsIn(const QImage &page, const QRectF &mm, Test test)
{
    const double pxPerMm = page.width() / 210.0;
    const QRect area = QRect(QPoint(qRound(mm.left() * pxPerMm), qRound(mm.top() * pxPerMm)),
                             QPoint(qRound(mm.right() * pxPerMm) - 1, qRound(mm.bottom() * pxPerMm) - 1))
                           .intersected(page.rect());
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += test(page.pixel(x, y));
    return found;
}

void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // typing replaces the whole text
    QTest::keyClicks(field, text);
}

QString panelText(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QLatin1String(name))->text();
}

QToolButton *button(QWidget *window, const char *name)
{
    return window->findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class PreviewCommandTest : public QObject
{
    Q_OBJECT

public:
    explicit PreviewCommandTest(const QString &home)
        : m_home(home)
    {
    }

private:
    QString m_home;

    QString iniPath() const { return m_home + QStringLiteral("/data/Seltrix/Karvelo/karvelo.ini"); }
    QString redPicture() const { return m_home + QStringLiteral("/red.png"); }

    // Stored options before the window opens: no corner of the picture selected.
    void storeNoCorner()
    {
        QVERIFY(QDir().mkpath(QFileInfo(iniPath()).absolutePath()));
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[razno]\r\npoz=-1\r\n");
    }

    void typeSheet(TAMain &window, const QList<int> &values)
    {
        MainWindowDriver d(window);
        const QList<NumSpinEdit *> fields = {d.seZgornjiRob(), d.seSpodnjiRob(), d.seLeviRob(),
                                             d.seDesniRob(),   d.seVisina(),     d.seStolpcev()};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            typeInto(fields[i], QString::number(values[i]));
            QCOMPARE(fields[i]->value(), values[i]);
        }
    }

    void pickPicture(TAMain &window, const QString &path)
    {
        answerNextModal(this, [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(button(&window, "sbSlika"), Qt::LeftButton);
    }

    // Presses "Predogled tiska" and runs `look` on the preview once its pages exist; the
    // preview is closed afterwards and the button's command returns.
    void preview(TAMain &window, const std::function<void(PrintPreviewWindow *)> &look)
    {
        bool looked = false;
        whenPreviewWaits<PrintPreviewWindow>(this, [&](PrintPreviewWindow *shown) {
            look(shown);
            looked = true;
        });
        QTest::mouseClick(button(&window, "sbPredogled"), Qt::LeftButton);
        QVERIFY(looked);
        QVERIFY(!findTopLevel<PrintPreviewWindow>());
    }

private slots:
    void initTestCase()
    {
        QImage red(40, 20, QImage::Format_RGB32); // 10.58 x 5.29 mm on the label
        red.fill(Qt::red);
        QVERIFY(red.save(redPicture()));
    }

    void init() { storeNoCorner(); }

    // Positions before the start show the picture only, the counted ones text and
    // picture, the rest of the sheet nothing; the picture sits in the chosen corner.
    void pagesFromTheButton_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("corner"); // the radio button clicked, none when empty
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("withText");
        QTest::addColumn<int>("lastUsed");
        QTest::addColumn<QPointF>("pictureAt"); // mm from the label box's corner
        QTest::newRow("start 5, count 3, bottom right")
            << 5 << 3 << "Desno spodaj" << 1 << QList<int>{5, 6, 7} << 7 << QPointF(84.42, 36.71);
        QTest::newRow("start 11, count 3, top left")
            << 11 << 3 << "Levo zgoraj" << 2 << QList<int>{11, 12, 13} << 13 << QPointF(0, 0);
        QTest::newRow("start 1, count 2, bottom left")
            << 1 << 2 << "Levo spodaj" << 1 << QList<int>{1, 2} << 2 << QPointF(0, 36.71);
        QTest::newRow("start 2, count 4, top right")
            << 2 << 4 << "Desno zgoraj" << 1 << QList<int>{2, 3, 4, 5} << 5 << QPointF(84.42, 0);
        QTest::newRow("start 3, count 1, no corner: design place")
            << 3 << 1 << "" << 1 << QList<int>{3} << 3 << QPointF(33.87, 11.91);
    }
    void pagesFromTheButton()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, corner);
        QFETCH(int, pages);
        QFETCH(QList<int>, withText);
        QFETCH(int, lastUsed);
        QFETCH(QPointF, pictureAt);

        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeSheet(window, {21, 21, 10, 10, 42, 2});
        typeInto(d.seSirina(), QStringLiteral("300")); // takes no part: boxes stay 95 mm wide
        typeInto(d.seZacni(), QString::number(start));
        typeInto(d.seStevilo(), QString::number(count));
        typeInto(d.Memo(), QStringLiteral("Karvelo Karvelo"));
        pickPicture(window, redPicture());
        for (QRadioButton *item : window.findChildren<QRadioButton *>())
            if (item->text() == corner)
                QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(4, item->height() / 2));

        const QSizeF pictureMm(10.58, 5.29);
        const QList<QPointF> places = {{0, 0}, {0, 36.71}, {84.42, 0}, {84.42, 36.71}, {33.87, 11.91}};
        QList<QImage> shown;
        preview(window, [&](PrintPreviewWindow *previewWindow) {
            QCOMPARE(panelText(previewWindow, "pagePanel"), QStringLiteral("Stran 1 od %1").arg(pages));
            QTest::mouseClick(button(previewWindow, "sbNaravna"), Qt::LeftButton);
            shown << previewWindow->pageView()->pageImage();
            for (int page = 2; page <= pages; ++page) {
                QTest::mouseClick(button(previewWindow, "sbNaslednja"), Qt::LeftButton);
                shown << previewWindow->pageView()->pageImage();
            }
        });
        QCOMPARE(shown.size(), pages);

        for (int position = 1; position <= 12 * pages; ++position) {
            const QImage &page = shown[(position - 1) / 12];
            const QRectF box = labelBoxMm(position);
            const QString where = QStringLiteral("position %1").arg(position);
            // The text starts 1.5875 mm inside the box: "Karvelo Karvelo" has ink from about
            // 2 to 45 mm across and 2.5 to 7 mm down at the default 16 pt.
            const QRectF textProbe(box.left() + 22, box.top() + 2.2, 18, 4.5);
            const bool text = withText.contains(position);
            QVERIFY2((pixelsIn(page, textProbe, isBlack) > 0) == text, qPrintable(where + " text"));

            for (const QPointF &place : places) {
                const QRectF picture(box.topLeft() + place, pictureMm);
                const bool expected = position <= lastUsed && place == pictureAt;
                const QPointF centre = picture.center();
                const int red = pixelsIn(page, QRectF(centre - QPointF(1, 1), QSizeF(2, 2)), isRed);
                QVERIFY2(
                    (red > 0) == expected,
                    qPrintable(QStringLiteral("%1: picture at %2, %3 mm").arg(where).arg(place.x()).arg(place.y())));
            }
            if (position > lastUsed)
                QCOMPARE(pixelsIn(page, box.adjusted(1, 1, -1, -1), isBlack), 0);
        }
    }

    // The alignment picked in "Poravnava:" is the alignment of the text on the labels,
    // within the text area that starts 1.5875 mm inside the label box and is as wide as
    // the box: the one label of the sheet (box 10..105 mm) has its text area at
    // 11.5875..106.5875 mm.
    void alignmentReachesTheLabels_data()
    {
        QTest::addColumn<int>("downKeys"); // presses of Down in the combo, from "Levo"
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("edge"); // which ink edge lies where
        QTest::addColumn<double>("atMm");
        QTest::newRow("Levo: left edge") << 0 << "Levo"
                                         << "left" << 11.6;
        QTest::newRow("Desno: right edge") << 1 << "Desno"
                                           << "right" << 106.59;
        QTest::newRow("Sredinsko: middle") << 2 << "Sredinsko"
                                           << "middle" << 59.09;
    }
    void alignmentReachesTheLabels()
    {
        QFETCH(int, downKeys);
        QFETCH(QString, picked);
        QFETCH(QString, edge);
        QFETCH(double, atMm);
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeSheet(window, {21, 21, 10, 10, 42, 2});
        typeInto(d.Memo(), QStringLiteral("Karvelo"));
        d.cbPoravnava()->setFocus();
        for (int i = 0; i < downKeys; ++i)
            QTest::keyClick(d.cbPoravnava(), Qt::Key_Down);
        QCOMPARE(d.cbPoravnava()->currentText(), picked);

        QImage page;
        preview(window, [&](PrintPreviewWindow *previewWindow) {
            QTest::mouseClick(button(previewWindow, "sbNaravna"), Qt::LeftButton);
            page = previewWindow->pageView()->pageImage();
        });
        // The ink of the first line, leaving out the outline's sides at 10 and 105 mm.
        const double pxPerMm = page.width() / 210.0;
        std::optional<double> left, right;
        for (int x = 0; x < page.width(); ++x) {
            const double mm = (x + 0.5) / pxPerMm;
            if (qAbs(mm - 10) < 0.6 || qAbs(mm - 105) < 0.6)
                continue;
            bool ink = false;
            for (int y = qRound(22.6 * pxPerMm); y < qRound(28.6 * pxPerMm) && !ink; ++y)
                ink = isBlack(page.pixel(x, y));
            if (!ink)
                continue;
            if (!left)
                left = x / pxPerMm;
            right = (x + 1) / pxPerMm;
        }
        QVERIFY(left && right);
        const double found = edge == QLatin1String("left") ? *left
            : edge == QLatin1String("right")               ? *right
                                                           : (*left + *right) / 2;
        QVERIFY2(qAbs(found - atMm) <= 0.6,
                 qPrintable(QStringLiteral("%1 edge at %2 mm, %3 mm expected (ink %4..%5 mm)")
                                .arg(edge)
                                .arg(found)
                                .arg(atMm)
                                .arg(*left)
                                .arg(*right)));
    }

    // The face, size and colour chosen with "Pisava" are those of the text on the labels:
    // DejaVu Sans 24 pt in blue draws "Karvelo" in blue, its "K" and "l" 6.2 and 6.4 mm
    // high (0.73 and 0.76 of 24 pt), where the start-up font (Tahoma 16 pt, black) stays
    // under 4.5 mm.
    void fontAndColourReachTheLabels()
    {
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeSheet(window, {21, 21, 10, 10, 42, 2});
        typeInto(d.Memo(), QStringLiteral("Karvelo"));
        answerNextModal(this, [this](QWidget *modal) {
            auto *fontDialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(fontDialog);
            answerNextModal(this, [](QWidget *next) {
                auto *colourDialog = qobject_cast<QColorDialog *>(next);
                QVERIFY(colourDialog);
                colourDialog->setCurrentColor(QColor(0, 0, 255));
                colourDialog->accept();
            });
            fontDialog->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 24));
            fontDialog->accept();
        });
        QTest::mouseClick(button(&window, "sbPisava"), Qt::LeftButton);

        QImage page;
        preview(window, [&](PrintPreviewWindow *previewWindow) {
            QTest::mouseClick(button(previewWindow, "sbNaravna"), Qt::LeftButton);
            page = previewWindow->pageView()->pageImage();
        });
        const auto isBlue = [](QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80; };
        // The first line's band inside label 1, clear of the outline.
        const QRectF band(11, 21.5, 93, 10);
        QVERIFY(pixelsIn(page, band, isBlue) > 0);
        QCOMPARE(pixelsIn(page, band, isBlack), 0);
        const double pxPerMm = page.width() / 210.0;
        int top = page.height(), bottom = -1;
        for (int y = qRound(band.top() * pxPerMm); y < qRound(band.bottom() * pxPerMm); ++y)
            for (int x = qRound(band.left() * pxPerMm); x < qRound(band.right() * pxPerMm); ++x)
                if (isBlue(page.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const double heightMm = (bottom + 1 - top) / pxPerMm;
        QVERIFY2(heightMm >= 5.8 && heightMm <= 6.9, qPrintable(QStringLiteral("ink %1 mm high").arg(heightMm)));
    }

    // A non-breaking space typed in the text box reaches the label job as itself (0xA0 in
    // the code page), not as a plain space.
    void nonBreakingSpaceReachesTheJob()
    {
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeInto(d.Memo(), QStringLiteral("Ana") + QChar(0xA0) + QStringLiteral("Novak"));
        QTest::keyClick(d.Memo(), Qt::Key_Return);
        QTest::keyClicks(d.Memo(), QStringLiteral("1000\u00A0Ljubljana"));
        QString job;
        preview(window, [&](PrintPreviewWindow *previewWindow) { job = previewWindow->report().mem().text(0); });
        QCOMPARE(job, QStringLiteral("Ana\u00A0Novak\r\n1000\u00A0Ljubljana"));
    }

    // The dimension fields take any whole number; even the extremes give the job a page
    // that the preview shows and "TISKAJ!" prints.
    void extremeFieldsStillGiveAPage_data()
    {
        QTest::addColumn<QList<int>>("sheet"); // T, B, L, R, H, N
        QTest::newRow("lowest margins, 1 mm labels, most columns") << QList<int>{Min, Min, Min, Min, 1, Max};
        QTest::newRow("lowest top and bottom, 1 mm labels, most columns") << QList<int>{Min, Min, 0, 0, 1, Max};
        QTest::newRow("lowest everything but the columns") << QList<int>{Min, Min, Min, Min, Min, Max};
        QTest::newRow("largest everything") << QList<int>{Max, Max, Max, Max, Max, Max};
    }
    void extremeFieldsStillGiveAPage()
    {
        QFETCH(QList<int>, sheet);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeSheet(window, sheet);
        typeInto(d.seZacni(), QStringLiteral("100"));
        typeInto(d.seStevilo(), QStringLiteral("100"));
        typeInto(d.Memo(), QStringLiteral("Karvelo"));

        QStringList errors;
        preview(window, [&](PrintPreviewWindow *previewWindow) {
            QCOMPARE(panelText(previewWindow, "pagePanel"), QStringLiteral("Stran 1 od 1"));
            previewWindow->printer().setOutputFormat(QPrinter::PdfFormat);
            previewWindow->printer().setOutputFileName(pdf);
            // A 1 mm label cuts the text: "TISKAJ!" asks first.
            errors = answeringErrorBoxes([&] {
                answeringMessages([&] { QTest::mouseClick(button(previewWindow, "sbTiskaj"), Qt::LeftButton); },
                                  "sbDa");
            });
        });
        QCOMPARE(errors, QStringList());
        QCOMPARE(pdfPageCount(pdf), 1);
        KARVELO_SKIP_WITHOUT_POPPLER();
        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    }

    // "Pomanjšaj pisavo, kjer besedilo ne gre na nalepko" is off until the user ticks it;
    // ticked in one preview, it is kept in karvelo.ini ([razno] pomanjsaj=1) and the next
    // preview, also after a new start, opens with it and with no label cut. Before it was
    // ever used the file has no such line.
    void shrinkToFitIsKept()
    {
        const auto iniText = [this] {
            QFile ini(iniPath());
            return ini.open(QIODevice::ReadOnly) ? QString::fromLatin1(ini.readAll()) : QString();
        };
        // A start of the program, a preview of three labels whose one line is too long for
        // the 95 mm label at the default Tahoma 16 pt, and `look` at the preview.
        const auto previewInNewRun = [this](const std::function<void(PrintPreviewWindow *)> &look) {
            TAMain window;
            MainWindowDriver d(window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            typeSheet(window, {21, 21, 10, 10, 42, 2});
            typeInto(d.seStevilo(), QStringLiteral("3"));
            typeInto(d.Memo(), QStringLiteral("Podjetje za trgovino in storitve Gorenjc d.o.o."));
            preview(window, look);
            window.close();
        };
        const auto shrinkBox = [](PrintPreviewWindow *shown) {
            return shown->findChild<QCheckBox *>(QStringLiteral("cbPomanjsaj"));
        };
        const auto cutShown = [](PrintPreviewWindow *shown) {
            return shown->findChild<QLabel *>(QStringLiteral("cutPanel"))->isVisible();
        };

        previewInNewRun([&](PrintPreviewWindow *shown) {
            QVERIFY(!shrinkBox(shown)->isChecked());
            QCOMPARE(panelText(shown, "cutPanel"), QStringLiteral("Okrnjenih nalepk: 3"));
        });
        QVERIFY(!iniText().contains(QStringLiteral("pomanjsaj")));
        previewInNewRun([&](PrintPreviewWindow *shown) {
            QCheckBox *box = shrinkBox(shown);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QVERIFY(!cutShown(shown));
            QVERIFY(iniText().contains(QStringLiteral("pomanjsaj=1")));
        });
        QVERIFY(iniText().contains(QStringLiteral("pomanjsaj=1")));
        previewInNewRun([&](PrintPreviewWindow *shown) {
            QVERIFY(shrinkBox(shown)->isChecked());
            QVERIFY(!cutShown(shown));
        });
    }

    // Runs last: it ends the program's event loop. "Izhod" while a preview waits closes
    // the main window, ends the preview's wait (the button's command returns and the
    // preview window goes) and ends the program.
    void closingTheMainWindowEndsPreviewAndProgram()
    {
        auto *window = new TAMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TAMain> alive(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        bool commandReturned = false;
        bool previewOpenAtClose = false;
        whenPreviewWaits<PrintPreviewWindow>(
            this,
            [&](PrintPreviewWindow *) {
                previewOpenAtClose = true;
                alive->findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
            },
            false);
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(button(alive, "sbPredogled"), Qt::LeftButton);
            commandReturned = true;
        });
        // Should the program not end, this ends the loop and the test fails.
        bool stuck = false;
        QTimer::singleShot(60000, this, [&] {
            stuck = true;
            for (QWidget *top : QApplication::topLevelWidgets())
                top->close();
            QCoreApplication::exit(1);
        });
        const int exitCode = QApplication::exec();
        QVERIFY(!stuck);
        QCOMPARE(exitCode, 0);
        QVERIFY(previewOpenAtClose);
        QCoreApplication::processEvents();
        QVERIFY(commandReturned);
        QVERIFY(!findTopLevel<PrintPreviewWindow>());
        QTRY_VERIFY(alive.isNull());
    }
};

KARVELO_TEST_MAIN_OWN_HOME(PreviewCommandTest)

#include "test_preview_command.moc"
