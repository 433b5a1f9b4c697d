// Printer calibration as the user reaches it: "Program" > "Umerjanje tiskalnika..." (the
// menu's order is checked with the address import), the dialog's fields, keys and buttons, the settings file it writes, and "TISKAJ!" through a
// real CUPS PDF queue, whose pages come out shifted and scaled by the stored amounts.

#include "support/ModalAnswer.h"

#include "ui/NumSpinEdit.h"
#include "app/TAMain.h"
#include "support/PreviewFixture.h"
#include "sheet/ui/PrintedSheet.h"
#include "support/SettingsFiles.h"
#include "sheet/ui/PrintPreviewWindow.h"
#include "support/ErrorBoxes.h"
#include "support/OwnHome.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace karvelo::test;

namespace {

QMenu *programMenu(TAMain &window)
{
    return window.menuBar()->findChild<QMenu *>(QStringLiteral("mmProgram"));
}

QAction *menuItem(TAMain &window, const char *name)
{
    return programMenu(window)->findChild<QAction *>(QLatin1String(name));
}

template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// The four number fields as the user reads them.
QStringList shownNumbers(QWidget *dialog)
{
    QStringList texts;
    for (const char *name : {"seDesno", "seNavzdol", "seSirina", "seVisina"})
        texts << child<QDoubleSpinBox>(dialog, name)->text();
    return texts;
}

// Replaces a field's text by typing, as the user does.
void typeInto(QDoubleSpinBox *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The note under the fields that the stored value could not be read, when it shows.
QString unreadableNote(QWidget *dialog)
{
    const auto *note = dialog->findChild<QLabel *>(QStringLiteral("lNeberljivo"));
    return note && note->isVisibleTo(dialog) ? note->text() : QString();
}

QString defaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace

class CalibrationTest : public QObject
{
    Q_OBJECT

public:
    explicit CalibrationTest(const QString &home)
        : m_home(home)
    {
    }

private:
    QString m_home;

    QString iniPath() const { return m_home + QStringLiteral("/data/Seltrix/Karvelo/karvelo.ini"); }
    QString squarePng() const { return m_home + QStringLiteral("/square.png"); }

    // The main window set for a sheet of 12 labels (T 21, B 21, L 10, R 10, H 42, two
    // columns), `labels` labels with the square picture in their top-left corner.
    void fillSquareSheet(TAMain &window, int labels)
    {
        window.seZgornjiRob()->setValue(21);
        window.seSpodnjiRob()->setValue(21);
        window.seLeviRob()->setValue(10);
        window.seDesniRob()->setValue(10);
        window.seVisina()->setValue(42);
        window.seStolpcev()->setValue(2);
        window.seStevilo()->setValue(labels);
        answerNextModal(this, [this](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->selectFile(squarePng());
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);
        QVERIFY(!window.picture().isNull());
    }

    // Opens the dialog from the menu, runs `act` on it, and lets `act` end it.
    void withDialog(TAMain &window, const std::function<void(QDialog *)> &act)
    {
        bool opened = false;
        answerNextModal(this, [&](QWidget *modal) {
            opened = true;
            auto *dialog = qobject_cast<QDialog *>(modal);
            QVERIFY(dialog);
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        menuItem(window, "mmUmerjanje")->trigger();
        QVERIFY(opened);
    }

    // The default printer's stored calibration, as the settings file holds it; none when empty.
    void storeForDefaultPrinter(const QByteArray &stored)
    {
        if (!stored.isEmpty())
            writeBytes(iniPath(), "[tiskalnik]\r\n" + QPrinterInfo::defaultPrinterName().toLatin1() + "=" + stored + "\r\n");
    }

    // The printed square found in `area` of the page (10 px per mm) has these edges in mm,
    // each within 0.15 mm.
    static void checkSquare(const QImage &page, const QRect &area, double left, double right, double top,
                            double bottom, int row, int column)
    {
        const auto near = [](int pixelEdge, double mm) { return qAbs(pixelEdge - mm * 10) <= 1.5; };
        const std::optional<QRect> square = inkBounds(page, area);
        QVERIFY(square);
        QVERIFY2(near(square->left(), left) && near(square->right() + 1, right) && near(square->top(), top)
                     && near(square->bottom() + 1, bottom),
                 qPrintable(QStringLiteral("row %1 column %2: x %3..%4, y %5..%6 px")
                                .arg(row + 1).arg(column + 1)
                                .arg(square->left()).arg(square->right() + 1)
                                .arg(square->top()).arg(square->bottom() + 1)));
    }

private slots:
    void init()
    {
        QFile::remove(iniPath());
    }

    void dialogFieldsAndKeys()
    {
        TAMain window;
        window.show();
        withDialog(window, [](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Umerjanje tiskalnika"));
            QStringList labels;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                labels << label->text();
            for (const char *caption : {"Tiskalnik:", "Zamik v desno (mm):", "Zamik navzdol (mm):",
                                        "Merilo v širino (%):", "Merilo v višino (%):"})
                QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
            QStringList buttons;
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                buttons << button->text();
            QCOMPARE(buttons, (QStringList{"Natisni preizkusno stran", "Shrani", "Prekliči"}));

            // The printer combo: the installed printers, the default one selected.
            auto *printers = child<QComboBox>(dialog, "cbTiskalnik");
            QStringList installed;
            for (int i = 0; i < printers->count(); ++i)
                installed << printers->itemText(i);
            QCOMPARE(installed, QPrinterInfo::availablePrinterNames());
            if (!defaultPrinter().isEmpty())
                QCOMPARE(printers->currentText(), defaultPrinter());

            // No calibration yet: no shift, 100 %, shown with the decimal comma, and no note.
            QCOMPARE(shownNumbers(dialog), (QStringList{"0,0", "0,0", "100,0", "100,0"}));
            QCOMPARE(unreadableNote(dialog), QString());

            // Focus on the printer, then Tab through the four fields in order.
            QTRY_COMPARE(QApplication::focusWidget(), printers);
            for (const char *next : {"seDesno", "seNavzdol", "seSirina", "seVisina"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
            }

            // Ranges and steps: -20,0..20,0 mm and 95,0..105,0 %, 0,1 a step.
            auto *right = child<QDoubleSpinBox>(dialog, "seDesno");
            auto *width = child<QDoubleSpinBox>(dialog, "seSirina");
            typeInto(right, QStringLiteral("1,5"));
            QCOMPARE(right->value(), 1.5);
            QTest::keyClick(right, Qt::Key_Up);
            QCOMPARE(right->text(), QStringLiteral("1,6"));
            right->setValue(-50);
            QCOMPARE(right->text(), QStringLiteral("−20,0")); // the locale's minus sign
            right->setValue(50);
            QCOMPARE(right->text(), QStringLiteral("20,0"));
            width->setValue(90);
            QCOMPARE(width->text(), QStringLiteral("95,0"));
            width->setValue(110);
            QCOMPARE(width->text(), QStringLiteral("105,0"));
            QTest::keyClick(width, Qt::Key_Down);
            QCOMPARE(width->text(), QStringLiteral("104,9"));
        });
    }

    // A typed "." is the decimal comma as well, and no thousands separator is read: the
    // value is the one typed, never ten times it, and it is what "Shrani" writes.
    void decimalPointTyped_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("savedAt"); // index in the stored "right,down,width,height"
        QTest::addColumn<int>("saved");
        QTest::newRow("1.5 mm right") << QByteArray("seDesno") << "1.5" << 1.5 << 0 << 15;
        QTest::newRow("-0.5 mm down") << QByteArray("seNavzdol") << "-0.5" << -0.5 << 1 << -5;
        QTest::newRow("99.5 % wide") << QByteArray("seSirina") << "99.5" << 99.5 << 2 << 995;
        QTest::newRow("100.7 % high") << QByteArray("seVisina") << "100.7" << 100.7 << 3 << 1007;
        QTest::newRow("1,5 mm right, comma") << QByteArray("seDesno") << "1,5" << 1.5 << 0 << 15;
        QTest::newRow("101 % wide, whole") << QByteArray("seSirina") << "101" << 101.0 << 2 << 1010;
        QTest::newRow("1.500 is no thousand") << QByteArray("seDesno") << "1.500" << 1.5 << 0 << 15;
    }
    void decimalPointTyped()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(int, savedAt);
        QFETCH(int, saved);
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        TAMain window;
        window.show();
        withDialog(window, [&](QDialog *dialog) {
            auto *number = child<QDoubleSpinBox>(dialog, field.constData());
            typeInto(number, typed);
            QTest::keyClick(number, Qt::Key_Tab);
            QCOMPARE(number->value(), value);
            child<QPushButton>(dialog, "sbShrani")->click();
        });
        const QByteArray file = readBytes(iniPath());
        const QRegularExpressionMatch stored =
            QRegularExpression(QStringLiteral("\\[tiskalnik\\]\r\n[^=]+=([^\r]*)\r\n")).match(QString::fromLatin1(file));
        QVERIFY2(stored.hasMatch(), file.constData());
        QCOMPARE(stored.captured(1).split(u',').value(savedAt).toInt(), saved);
    }

    // Saved values land in the section "tiskalnik" and come back at the next opening;
    // "Prekliči" writes nothing, and a run without a saved calibration has no section.
    void savedCalibrationRoundTrips()
    {
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        const QByteArray key = defaultPrinter().toLatin1(); // CUPS names need no change
        {
            TAMain window;
            window.show();
            withDialog(window, [](QDialog *dialog) {
                typeInto(child<QDoubleSpinBox>(dialog, "seDesno"), QStringLiteral("3,0"));
                child<QPushButton>(dialog, "sbPreklici")->click();
            });
            QVERIFY(!readBytes(iniPath()).contains("tiskalnik"));

            withDialog(window, [](QDialog *dialog) {
                typeInto(child<QDoubleSpinBox>(dialog, "seDesno"), QStringLiteral("1,5"));
                typeInto(child<QDoubleSpinBox>(dialog, "seNavzdol"), QStringLiteral("-0,5"));
                typeInto(child<QDoubleSpinBox>(dialog, "seSirina"), QStringLiteral("101"));
                typeInto(child<QDoubleSpinBox>(dialog, "seVisina"), QStringLiteral("99,2"));
                child<QPushButton>(dialog, "sbShrani")->click();
            });
            QCOMPARE(readBytes(iniPath()), QByteArray("[tiskalnik]\r\n" + key + "=15,-5,1010,992\r\n\r\n"));
        }
        TAMain again;
        again.show();
        withDialog(again, [](QDialog *dialog) {
            QCOMPARE(shownNumbers(dialog), (QStringList{"1,5", "−0,5", "101,0", "99,2"}));
            QCOMPARE(unreadableNote(dialog), QString());
        });
        // The close keeps the section where it is and adds the others after it.
        again.close();
        const QByteArray file = readBytes(iniPath());
        QVERIFY2(file.startsWith("[tiskalnik]\r\n" + key + "=15,-5,1010,992\r\n\r\n[AMain]\r\n"), file.constData());
        QVERIFY(file.contains("\r\n\r\n[razno]\r\n"));
    }

    // "Natisni preizkusno stran" prints one page on the chosen printer with the values as
    // typed: the crosses 10 mm in from the corners arrive 2 mm right and 1 mm down.
    void testPageUsesTypedValues()
    {
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        TAMain window;
        window.show();
        const QStringList before = cupsPdfs();
        withDialog(window, [](QDialog *dialog) {
            typeInto(child<QDoubleSpinBox>(dialog, "seDesno"), QStringLiteral("2"));
            typeInto(child<QDoubleSpinBox>(dialog, "seNavzdol"), QStringLiteral("1,0"));
            child<QPushButton>(dialog, "sbPreizkus")->click();
            child<QPushButton>(dialog, "sbPreklici")->click();
        });
        QVERIFY(!readBytes(iniPath()).contains("tiskalnik"));

        // cups-pdf names the file after the job's title.
        const auto testPages = [&before] {
            return newCupsPdfs(before).filter(QStringLiteral("umerjanje"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(!testPages().isEmpty(), 120000);
        const QString pdf = testPages().constFirst();
        QTRY_VERIFY_WITH_TIMEOUT(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"), 30000);
        QTemporaryDir folder;
        const QList<QImage> pages = rasterise(pdf, folder.path());
        QCOMPARE(pages.size(), 1);
        // Each cross: 10 mm arms around its centre, alone in a corner area.
        for (const QPointF centre : {QPointF(12, 11), QPointF(202, 288)}) {
            const std::optional<QRect> cross =
                inkBounds(pages[0], QRect(px(centre.x() - 8), px(centre.y() - 8), px(16), px(16)));
            QVERIFY(cross);
            const QPointF found((cross->left() + cross->right() + 1) / 20.0, (cross->top() + cross->bottom() + 1) / 20.0);
            QVERIFY2(qAbs(found.x() - centre.x()) <= 0.15 && qAbs(found.y() - centre.y()) <= 0.15
                         && qAbs(cross->width() - 100) <= 2 && qAbs(cross->height() - 100) <= 2,
                     qPrintable(QStringLiteral("cross at %1, %2 mm, %3 x %4 px")
                                    .arg(found.x()).arg(found.y()).arg(cross->width()).arg(cross->height())));
        }
    }

    void badStoredValueIgnored_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("three numbers") << QByteArray("15,-5,1000");
        QTest::newRow("five numbers") << QByteArray("15,-5,1000,1000,3");
        QTest::newRow("not a number") << QByteArray("15,x,1000,1000");
        QTest::newRow("decimal point") << QByteArray("1.5,0,1000,1000");
        QTest::newRow("offset past 20 mm") << QByteArray("201,0,1000,1000");
        QTest::newRow("scale under 95 %") << QByteArray("0,0,949,1000");
        QTest::newRow("scale over 105 %") << QByteArray("0,0,1000,1051");
        QTest::newRow("empty") << QByteArray("");
    }

    // A hand-edited value that is not four numbers in range: the start shows no error and
    // the printer counts as uncalibrated; the dialog says so under the fields.
    void badStoredValueIgnored()
    {
        QFETCH(QByteArray, value);
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        writeBytes(iniPath(), "[tiskalnik]\r\n" + defaultPrinter().toLatin1() + "=" + value + "\r\n");
        std::unique_ptr<TAMain> window;
        const QStringList errors = answeringErrorBoxes([&] {
            window = std::make_unique<TAMain>();
            window->show();
        });
        QCOMPARE(errors, QStringList());
        withDialog(*window, [](QDialog *dialog) {
            QCOMPARE(shownNumbers(dialog), (QStringList{"0,0", "0,0", "100,0", "100,0"}));
            QCOMPARE(unreadableNote(dialog),
                     QStringLiteral("Shranjenih vrednosti za ta tiskalnik ni bilo mogoče prebrati; veljajo privzete."));
        });
    }

    void printsThroughCalibration_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // Each case prints its own number of labels, so that its job is told apart by the
        // squares on page 2.
        QTest::addColumn<int>("labels");
        // Edges of the squares of the first and the last row (row 6), both columns, in mm
        // from the paper's corner: left of column 1, right of column 1, left of column 2,
        // right of column 2, top of row 1, bottom of row 1, top of row 6, bottom of row 6.
        QTest::addColumn<QList<double>>("edges");

        const QList<double> asLaidOut{10, 35.4, 105, 130.4, 21, 46.4, 231, 256.4};
        QTest::newRow("uncalibrated") << QByteArray() << 13 << asLaidOut;
        QTest::newRow("hand-edited value ignored") << QByteArray("15,-5,1010") << 14 << asLaidOut;
        // 1,5 mm right, 0,5 mm up, 101,0 % wide, 99,0 % high: x * 1.01 + 1.5, y * 0.99 - 0.5.
        QTest::newRow("calibrated") << QByteArray("15,-5,1010,990") << 15
                                    << QList<double>{11.6, 37.254, 107.55, 133.204, 20.29, 45.436, 228.19, 253.336};
    }

    void printsThroughCalibration()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, labels);
        QFETCH(QList<double>, edges);
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        storeForDefaultPrinter(stored);

        // A sheet of 12 labels, 13 to 15 labels with the square picture in their top-left corner.
        TAMain window;
        window.show();
        fillSquareSheet(window, labels);

        const QStringList before = cupsPdfs();
        bool printed = false;
        whenPreviewWaits<karvelo::PrintPreviewWindow>(this, [&](karvelo::PrintPreviewWindow *preview) {
            preview->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            printed = true;
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbPredogled")), Qt::LeftButton);
        QVERIFY(printed);

        QTemporaryDir pages;
        const QList<QImage> images = awaitSquarePrint(before, labels, pages.path());
        QCOMPARE(images.size(), 2);

        for (int row : {0, 5}) {
            for (int column : {0, 1}) {
                checkSquare(images[0], labelArea(column, row), edges[2 * column], edges[2 * column + 1],
                            edges[4 + 2 * (row / 5)], edges[5 + 2 * (row / 5)], row, column);
            }
        }
    }

    void landscapeCorrectedOnTheSheet_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("labels"); // 8 fill a landscape page: page 2 tells the job apart
        // Edges of the squares of the first and the last row (row 4), both columns, in mm
        // on the sheet as it comes out of the printer (portrait, the test page's frame): a
        // landscape page lies on it with its top along the paper's left edge, so its rows
        // run down the sheet's x and its columns up from the bottom edge. Left edge of row
        // 1, right edge of row 1, left of row 4, right of row 4, top of column 1, bottom
        // of column 1, top of column 2, bottom of column 2.
        QTest::addColumn<QList<double>>("edges");
        QTest::newRow("uncalibrated") << QByteArray() << 13
                                      << QList<double>{21, 46.4, 147, 172.4, 261.6, 287, 123.1, 148.5};
        // The test page's correction: x * 1.01 + 1.5 across the sheet, y * 0.99 - 0.5 down it.
        QTest::newRow("calibrated") << QByteArray("15,-5,1010,990") << 14
                                    << QList<double>{22.71, 48.364, 149.97, 175.624, 258.484, 283.63, 121.369, 146.515};
    }

    // "Ležeče" in "Nastavi tiskalnik", then "TISKAJ!": the printer's correction moves and
    // scales the labels on the sheet exactly as it moves the crosses of the test page.
    void landscapeCorrectedOnTheSheet()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, labels);
        QFETCH(QList<double>, edges);
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        storeForDefaultPrinter(stored);

        TAMain window;
        window.show();
        fillSquareSheet(window, labels);

        const QStringList before = cupsPdfs();
        bool printed = false;
        whenPreviewWaits<karvelo::PrintPreviewWindow>(this, [&](karvelo::PrintPreviewWindow *preview) {
            bool turned = false;
            QTimer::singleShot(0, this, [&] {
                auto *setup = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                QVERIFY(setup);
                QCOMPARE(setup->findChild<QComboBox *>(QStringLiteral("printers"))->currentText(),
                         QPrinterInfo::defaultPrinterName());
                QTimer::singleShot(0, this, [&] {
                    auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    QVERIFY(properties && properties != setup);
                    properties->findChild<QRadioButton *>(QStringLiteral("landscape"))->click();
                    turned = true;
                    properties->accept();
                });
                setup->findChild<QPushButton *>(QStringLiteral("properties"))->click();
                setup->accept();
            });
            preview->findChild<QToolButton *>(QStringLiteral("sbNastavi"))->click();
            QVERIFY(turned);
            QCOMPARE(preview->printer().pageLayout().orientation(), QPageLayout::Landscape);
            preview->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            printed = true;
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbPredogled")), Qt::LeftButton);
        QVERIFY(printed);

        QTemporaryDir pages;
        const QList<QImage> images = awaitSquarePrint(before, labels, pages.path(), 8);
        QCOMPARE(images.size(), 2);
        // Portrait A4 at 10 pixels per mm.
        QVERIFY2(qAbs(images[0].width() - 2100) <= 1 && qAbs(images[0].height() - 2970) <= 1,
                 qPrintable(QStringLiteral("%1 x %2 px").arg(images[0].width()).arg(images[0].height())));

        for (int row : {0, 3}) {
            for (int column : {0, 1}) {
                const double left = edges[2 * (row / 3)], right = edges[1 + 2 * (row / 3)];
                const double top = edges[4 + 2 * column], bottom = edges[5 + 2 * column];
                checkSquare(images[0], QRect(px(left - 4), px(top - 4), px(34), px(34)), left, right, top, bottom,
                            row, column);
            }
        }
    }

    void initTestCase()
    {
        QImage square(96, 96, QImage::Format_RGB32);
        square.fill(Qt::black);
        QVERIFY(square.save(squarePng()));
    }
};

KARVELO_TEST_MAIN_OWN_HOME(CalibrationTest)

#include "test_calibration.moc"
