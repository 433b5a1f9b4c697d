// Printer calibration as the user reaches it: "Program" > "Umerjanje tiskalnika..." (the
// menu's order is checked with the address import), the dialog's fields, keys and buttons, the settings file it writes, and "TISKAJ!" through a
// real CUPS PDF queue, whose pages come out shifted and scaled by the stored amounts.

#include "support/ModalAnswer.h"

#include "ui/NumSpinEdit.h"
#include "support/MainWindowDriver.h"
#include "support/PreviewFixture.h"
#include "sheet/ui/PrintedSheet.h"
#include "support/SettingsFiles.h"
#include "sheet/ui/PrintPreviewWindow.h"
#include "sheet/ui/TAUmerjanje.h"
#include "sheet/ui/TypedNumberField.h"
#include "support/ErrorBoxes.h"
#include "support/FileSizeLimit.h"
#include "support/Messages.h"
#include "support/OwnHome.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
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

using karvelo::TypedNumberField;
using namespace karvelo::test;
using karvelo::TAMain;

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
        texts << child<TypedNumberField>(dialog, name)->text();
    return texts;
}

// Replaces a field's text by typing, as the user does.
void typeInto(TypedNumberField *field, const QString &text)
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

// The four measuring fields, in the dialog's order.
const char *const MeasureFields[] = {"edLevo", "edZgoraj", "edVodoravno", "edNavpicno"};

// The note in the dialog that a test page went out, when it shows.
QString sentNote(QWidget *dialog)
{
    const auto *note = dialog->findChild<QLabel *>(QStringLiteral("lPoslano"));
    return note && note->isVisibleTo(dialog) ? note->text() : QString();
}

// Types the four measures into their fields (an empty text leaves the field empty).
void typeMeasures(QWidget *dialog, const QStringList &measures)
{
    for (int i = 0; i < 4; ++i) {
        auto *field = child<QLineEdit>(dialog, MeasureFields[i]);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, measures[i]);
    }
}

// The centre of the cross printed in `area` (pixels at 10 per mm), in mm: the middle of
// its vertical arm across and of its horizontal arm down, each the ink-weighted mean of
// the arm's pixels away from where the arms cross, so it is found to a fraction of a
// pixel.
std::optional<QPointF> crossCentre(const QImage &page, const QRect &area)
{
    const std::optional<QRect> cross = inkBounds(page, area);
    if (!cross || cross->width() < 80 || cross->height() < 80)
        return std::nullopt;
    const auto ink = [&page](int x, int y) { return 255.0 - qGray(page.pixel(x, y)); };
    const int quarterX = cross->width() / 4, quarterY = cross->height() / 4;
    const QPoint middle = cross->center();
    double across = 0, acrossWeight = 0, down = 0, downWeight = 0;
    for (int y = cross->top(); y <= cross->bottom(); ++y) {
        if (qAbs(y - middle.y()) < quarterY)
            continue;
        for (int x = middle.x() - 15; x <= middle.x() + 15; ++x) {
            across += ink(x, y) * (x + 0.5);
            acrossWeight += ink(x, y);
        }
    }
    for (int x = cross->left(); x <= cross->right(); ++x) {
        if (qAbs(x - middle.x()) < quarterX)
            continue;
        for (int y = middle.y() - 15; y <= middle.y() + 15; ++y) {
            down += ink(x, y) * (y + 0.5);
            downWeight += ink(x, y);
        }
    }
    if (acrossWeight == 0 || downWeight == 0)
        return std::nullopt;
    return QPointF(across / acrossWeight / 10, down / downWeight / 10);
}

// The centres of the test page's four crosses, each looked for in its corner of the
// paper clear of the rulers: top left, top right, bottom left, bottom right.
QList<QPointF> crossCentres(const QImage &page)
{
    QList<QPointF> centres;
    for (const QRect &corner :
         {QRect(0, 0, 190, 185), QRect(1900, 0, 200, 185), QRect(0, 2700, 190, 270), QRect(1900, 2700, 200, 270)}) {
        const std::optional<QPointF> centre = crossCentre(page, corner);
        if (!centre)
            return {};
        centres << *centre;
    }
    return centres;
}

// Waits (up to two minutes) until the print queue holds no job, so that a test page
// printed earlier has landed before the PDF folder is looked at.
void awaitIdleQueue()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000 && !runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
        QTest::qWait(200);
}

// Waits (up to two minutes) for the calibration test page printed since the PDF folder
// held `before`, and gives it at 10 pixels per mm, rendered into `folder`.
QImage awaitTestPage(const QStringList &before, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        for (const QString &pdf : newCupsPdfs(before).filter(QStringLiteral("umerjanje"))) {
            if (!runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"))
                continue; // still being written
            const QList<QImage> pages = rasterise(pdf, folder);
            return pages.size() == 1 ? pages[0] : QImage();
        }
        QTest::qWait(200);
    }
    return {};
}

// A measure as the user types it: two decimals and the decimal comma.
QString asTyped(double mm)
{
    return QString::number(mm, 'f', 2).replace(u'.', u',');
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
        MainWindowDriver d(window);
        d.seZgornjiRob()->setValue(21);
        d.seSpodnjiRob()->setValue(21);
        d.seLeviRob()->setValue(10);
        d.seDesniRob()->setValue(10);
        d.seVisina()->setValue(42);
        d.seStolpcev()->setValue(2);
        d.seStevilo()->setValue(labels);
        answerNextModal(this, [this](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->selectFile(squarePng());
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);
        QVERIFY(!d.picture().isNull());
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
            writeBytes(iniPath(),
                       "[tiskalnik]\r\n" + QPrinterInfo::defaultPrinterName().toLatin1() + "=" + stored + "\r\n");
    }

    // The printed square found in `area` of the page (10 px per mm) has these edges in mm,
    // each within 0.15 mm. `row` is 0 for the first row, 1 for the last.
    static void checkSquare(const QImage &page, const QRect &area, double left, double right, double top, double bottom,
                            int row, int column)
    {
        const auto closeTo = [](int pixelEdge, double mm) { return qAbs(pixelEdge - mm * 10) <= 1.5; };
        const std::optional<QRect> square = inkBounds(page, area);
        QVERIFY(square);
        QVERIFY2(closeTo(square->left(), left) && closeTo(square->right() + 1, right) && closeTo(square->top(), top)
                     && closeTo(square->bottom() + 1, bottom),
                 qPrintable(QStringLiteral("%1 row, column %2: x %3..%4, y %5..%6 px")
                                .arg(row == 0 ? QStringLiteral("first") : QStringLiteral("last"))
                                .arg(column + 1)
                                .arg(square->left())
                                .arg(square->right() + 1)
                                .arg(square->top())
                                .arg(square->bottom() + 1)));
    }

private slots:
    void init() { QFile::remove(iniPath()); }

    void dialogFieldsAndKeys()
    {
        TAMain window;
        window.show();
        withDialog(window, [](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Umerjanje tiskalnika"));
            QStringList labels;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                labels << label->text();
            for (const char *caption :
                 {"Tiskalnik:", "Zamik v desno (mm):", "Zamik navzdol (mm):", "Merilo v širino (%):",
                  "Merilo v višino (%):", "Levi rob do levega zgornjega križca (mm):",
                  "Zgornji rob do levega zgornjega križca (mm):", "Med zgornjima križcema (mm):",
                  "Med levima križcema (mm):"})
                QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
            QStringList buttons;
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                buttons << button->text();
            QCOMPARE(buttons, (QStringList{"Izračunaj", "Natisni preizkusno stran", "Shrani", "Prekliči"}));
            // The measuring fields start empty, and no test page was sent yet.
            for (const char *name : MeasureFields)
                QCOMPARE(child<QLineEdit>(dialog, name)->text(), QString());
            QCOMPARE(sentNote(dialog), QString());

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

            // Focus on the printer, then Tab through the four fields, the four measures and
            // "Izračunaj" in order.
            QTRY_COMPARE(QApplication::focusWidget(), printers);
            for (const char *next : {"seDesno", "seNavzdol", "seSirina", "seVisina", "edLevo", "edZgoraj",
                                     "edVodoravno", "edNavpicno", "sbIzracunaj"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
            }

            // Steps of 0,1 that stay within -20,0..20,0 mm and 95,0..105,0 % (what is typed
            // may lie outside: "Shrani" refuses it, see outOfRangeRefused).
            auto *right = child<TypedNumberField>(dialog, "seDesno");
            auto *width = child<TypedNumberField>(dialog, "seSirina");
            typeInto(right, QStringLiteral("1,5"));
            QCOMPARE(right->value().value_or(qQNaN()), 1.5);
            QTest::keyClick(right, Qt::Key_Up);
            QCOMPARE(right->text(), QStringLiteral("1,6"));
            typeInto(right, QStringLiteral("-19,9"));
            QTest::keyClick(right, Qt::Key_Down);
            QCOMPARE(right->text(), QStringLiteral("−20,0")); // the locale's minus sign
            QTest::keyClick(right, Qt::Key_Down);
            QCOMPARE(right->text(), QStringLiteral("−20,0"));
            typeInto(right, QStringLiteral("20"));
            QTest::keyClick(right, Qt::Key_Up);
            QCOMPARE(right->text(), QStringLiteral("20"));
            typeInto(width, QStringLiteral("95"));
            QTest::keyClick(width, Qt::Key_Down);
            QCOMPARE(width->text(), QStringLiteral("95"));
            typeInto(width, QStringLiteral("110"));
            QTest::keyClick(width, Qt::Key_Down);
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
            auto *number = child<TypedNumberField>(dialog, field.constData());
            typeInto(number, typed);
            QTest::keyClick(number, Qt::Key_Tab);
            QCOMPARE(number->value().value_or(qQNaN()), value);
            child<QPushButton>(dialog, "sbShrani")->click();
        });
        const QByteArray file = readBytes(iniPath());
        const QRegularExpressionMatch stored = QRegularExpression(
                                                   QStringLiteral("\\[tiskalnik\\]\r\n[^=]+=([^\r]*)\r\n"))
                                                   .match(QString::fromLatin1(file));
        QVERIFY2(stored.hasMatch(), file.constData());
        QCOMPARE(stored.captured(1).split(u',').value(savedAt).toInt(), saved);
    }

    // The four fields keep any number as typed; "Shrani" and "Natisni preizkusno stran"
    // refuse one out of range with a message and the focus in its field, and nothing is
    // saved or printed. A number in range is taken as typed.
    void outOfRangeRefused_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("message");                                      // empty: accepted
        QTest::addColumn<QString>("saved");                                        // what "Shrani" stores when accepted
        const QString shift = QStringLiteral("Zamik mora biti med −20 in 20 mm."); // U+2212
        const QString scale = QStringLiteral("Merilo mora biti med 95 in 105 %.");
        const QByteArray save("sbShrani"), print("sbPreizkus");
        QTest::newRow("99.5 mm right") << QByteArray("seDesno") << "99.5" << save << shift << "";
        QTest::newRow("-20.5 mm down") << QByteArray("seNavzdol") << "-20.5" << save << shift << "";
        QTest::newRow("94 % wide") << QByteArray("seSirina") << "94" << save << scale << "";
        QTest::newRow("106 % high") << QByteArray("seVisina") << "106" << save << scale << "";
        QTest::newRow("empty shift") << QByteArray("seDesno") << "" << save << shift << "";
        QTest::newRow("99.5 mm right, test page") << QByteArray("seDesno") << "99.5" << print << shift << "";
        QTest::newRow("106 % high, test page") << QByteArray("seVisina") << "106" << print << scale << "";
        QTest::newRow("20,0 mm right") << QByteArray("seDesno") << "20,0" << save << ""
                                       << "200,0,1000,1000";
        QTest::newRow("-20 mm down") << QByteArray("seNavzdol") << "-20" << save << ""
                                     << "0,-200,1000,1000";
        QTest::newRow("1.500 mm down") << QByteArray("seNavzdol") << "1.500" << save << ""
                                       << "0,15,1000,1000";
        QTest::newRow("95 % wide") << QByteArray("seSirina") << "95" << save << ""
                                   << "0,0,950,1000";
        QTest::newRow("105,0 % high") << QByteArray("seVisina") << "105,0" << save << ""
                                      << "0,0,1000,1050";
    }
    void outOfRangeRefused()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, button);
        QFETCH(QString, message);
        QFETCH(QString, saved);
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        TAMain window;
        window.show();
        withDialog(window, [&](QDialog *dialog) {
            auto *number = child<TypedNumberField>(dialog, field.constData());
            typeInto(number, typed);
            QCOMPARE(number->text(), QString(typed).replace(u'.', u','));
            const QList<ShownMessage> shown = answeringMessages(
                [&] { QTest::mouseClick(child<QPushButton>(dialog, button.constData()), Qt::LeftButton); });
            if (message.isEmpty()) {
                QCOMPARE(shown.size(), 0);
                QVERIFY(!dialog->isVisible());
                return;
            }
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, message);
            QCOMPARE(shown[0].icon, QStringLiteral("imgError"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget(), number); // where the keys go while the dialog is active
            QCOMPARE(sentNote(dialog), QString());
            QCOMPARE(number->text(), QString(typed).replace(u'.', u','));
        });
        const QByteArray file = readBytes(iniPath());
        if (saved.isEmpty())
            QVERIFY2(!file.contains("tiskalnik"), file.constData());
        else
            QCOMPARE(file, "[tiskalnik]\r\n" + defaultPrinter().toLatin1() + "=" + saved.toLatin1() + "\r\n\r\n");
    }

    // "Shrani" on a full disk: the settings file keeps what it held byte for byte, and
    // the user is told once, with the system's reason.
    void saveOnFullDisk()
    {
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        const QByteArray original = "[tiskalnik]\r\n" + defaultPrinter().toLatin1() + "=10,0,1000,1000\r\n\r\n"
            + DefaultOptions;
        writeBytes(iniPath(), original);
        TAMain window;
        window.show();
        FileSizeLimit full(64);
        QVERIFY(full.active());
        const QStringList errors = answeringErrorBoxes([&] {
            withDialog(window, [](QDialog *dialog) {
                typeInto(child<TypedNumberField>(dialog, "seDesno"), QStringLiteral("1,5"));
                QTest::mouseClick(child<QPushButton>(dialog, "sbShrani"), Qt::LeftButton);
            });
        });
        QCOMPARE(errors,
                 QStringList{
                     QStringLiteral("Nastavitev ni bilo mogoče shraniti v datoteko »karvelo.ini«: File too large.")});
        QCOMPARE(readBytes(iniPath()), original);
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
                typeInto(child<TypedNumberField>(dialog, "seDesno"), QStringLiteral("3,0"));
                child<QPushButton>(dialog, "sbPreklici")->click();
            });
            QVERIFY(!readBytes(iniPath()).contains("tiskalnik"));

            withDialog(window, [](QDialog *dialog) {
                typeInto(child<TypedNumberField>(dialog, "seDesno"), QStringLiteral("1,5"));
                typeInto(child<TypedNumberField>(dialog, "seNavzdol"), QStringLiteral("-0,5"));
                typeInto(child<TypedNumberField>(dialog, "seSirina"), QStringLiteral("101"));
                typeInto(child<TypedNumberField>(dialog, "seVisina"), QStringLiteral("99,2"));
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
            typeInto(child<TypedNumberField>(dialog, "seDesno"), QStringLiteral("2"));
            typeInto(child<TypedNumberField>(dialog, "seNavzdol"), QStringLiteral("1,0"));
            child<QPushButton>(dialog, "sbPreizkus")->click();
            child<QPushButton>(dialog, "sbPreklici")->click();
        });
        QVERIFY(!readBytes(iniPath()).contains("tiskalnik"));

        // cups-pdf names the file after the job's title.
        const auto testPages = [&before] { return newCupsPdfs(before).filter(QStringLiteral("umerjanje")); };
        QTRY_VERIFY_WITH_TIMEOUT(!testPages().isEmpty(), 120000);
        const QString pdf = testPages().constFirst();
        QTRY_VERIFY_WITH_TIMEOUT(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"), 30000);
        QTemporaryDir folder;
        const QList<QImage> pages = rasterise(pdf, folder.path());
        QCOMPARE(pages.size(), 1);
        // Each cross: 10 mm arms around its centre, alone in a corner area.
        for (const QPointF centre : {QPointF(12, 11), QPointF(202, 288)}) {
            const std::optional<QRect> cross = inkBounds(pages[0],
                                                         QRect(px(centre.x() - 8), px(centre.y() - 8), px(16), px(16)));
            QVERIFY(cross);
            const QPointF found((cross->left() + cross->right() + 1) / 20.0,
                                (cross->top() + cross->bottom() + 1) / 20.0);
            QVERIFY2(qAbs(found.x() - centre.x()) <= 0.15 && qAbs(found.y() - centre.y()) <= 0.15
                         && qAbs(cross->width() - 100) <= 2 && qAbs(cross->height() - 100) <= 2,
                     qPrintable(QStringLiteral("cross at %1, %2 mm, %3 x %4 px")
                                    .arg(found.x())
                                    .arg(found.y())
                                    .arg(cross->width())
                                    .arg(cross->height())));
        }
    }

    // "Izračunaj" works from the values this printer's last test page was printed with in
    // this run (before any: the values as typed), through the menu as the user opens the
    // dialog. Measures that give a correction out of range, or a measure missing, change
    // no field and say so.
    void izracunaj_data()
    {
        QTest::addColumn<QStringList>("typed");      // the four corrections typed first
        QTest::addColumn<bool>("print");             // then "Natisni preizkusno stran"
        QTest::addColumn<bool>("reopen");            // then the dialog closed and opened again
        QTest::addColumn<QStringList>("typedAfter"); // then typed over the corrections
        QTest::addColumn<QStringList>("measured");
        QTest::addColumn<QList<double>>("shown"); // the corrections after "Izračunaj"
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("enter"); // Enter in the last measure instead of a click on "Izračunaj"

        const QStringList asPrinted{"1,5", "-0,5", "101", "99"};
        const QList<double> asPrintedShown{1.5, -0.5, 101, 99};
        const QStringList none;
        // A page printed with 1,5 mm right, 0,5 mm up, 101 % and 99 % on a printer that adds
        // nothing: 10 * 1,01 + 1,5 = 11,6; 10 * 0,99 - 0,5 = 9,4; 190 * 1,01 = 191,9;
        // 277 * 0,99 = 274,23. Taken from those values, nothing is left to correct.
        const QStringList exact{"11.6", "9,4", "191,9", "274.23"};
        const QList<double> corrected{0, 0, 100, 100};
        QTest::newRow("no test page: from the values as typed")
            << asPrinted << false << false << none << exact << corrected << QString() << false;
        QTest::newRow("values changed after the test page: from the printed ones")
            << asPrinted << true << false << QStringList{"3", "3", "97", "103"} << exact << corrected << QString()
            << false;
        // Opened again the fields show 0 and 100 %; worked out from those the same measures
        // would give -1,5 mm, 0,5 mm, 99,0 % and 101,0 %.
        QTest::newRow("dialog opened again after the test page: from the printed ones")
            << asPrinted << true << true << none << exact << corrected << QString() << false;

        const QString outOfRange = QStringLiteral(
            "Izmerjene vrednosti dajo popravek zunaj dovoljenih meja. Preverite meritve.");
        // 1,5 + 1,01 * (10 - 35 * 190 / 191,9) = -23,4 mm.
        QTest::newRow("a shift past 20 mm")
            << asPrinted << false << false << none << QStringList{"35", "9,4", "191,9", "274,23"} << asPrintedShown
            << outOfRange << false;
        // 101 % * 190 / 180 = 106,6 %.
        QTest::newRow("a scale past 105 %")
            << asPrinted << false << false << none << QStringList{"11,6", "9,4", "180", "274,23"} << asPrintedShown
            << outOfRange << false;
        QTest::newRow("crosses 0 mm apart")
            << asPrinted << false << false << none << QStringList{"11,6", "9,4", "191,9", "0"} << asPrintedShown
            << outOfRange << false;
        QTest::newRow("a measure left empty")
            << asPrinted << false << false << none << QStringList{"11,6", "9,4", "", "274,23"} << asPrintedShown
            << QStringLiteral("V polje »Med zgornjima križcema (mm)« vpišite izmerjeno razdaljo.") << false;
        QTest::newRow("a lone comma")
            << asPrinted << false << false << none << QStringList{"11,6", ",", "191,9", "274,23"} << asPrintedShown
            << QStringLiteral("V polje »Zgornji rob do levega zgornjega križca (mm)« vpišite izmerjeno razdaljo.")
            << false;
        // Letters and a sign are not taken; the measure is what remains.
        QTest::newRow("letters and a sign typed")
            << asPrinted << false << false << none << QStringList{"11,6mm", "-9,4", "191.9", "274,23"} << corrected
            << QString() << false;
        // Enter works the values out as the button does; it neither saves nor closes.
        QTest::newRow("Enter in a measure")
            << asPrinted << false << false << none << exact << corrected << QString() << true;
    }
    void izracunaj()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, print);
        QFETCH(bool, reopen);
        QFETCH(QStringList, typedAfter);
        QFETCH(QStringList, measured);
        QFETCH(QList<double>, shown);
        QFETCH(QString, message);
        QFETCH(bool, enter);
        if (print && !cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        if (defaultPrinter().isEmpty())
            QSKIP("No printer installed: nothing to calibrate");
        const char *const corrections[] = {"seDesno", "seNavzdol", "seSirina", "seVisina"};

        TAMain window;
        window.show();
        const auto measureAndCompute = [&](QDialog *dialog) {
            typeMeasures(dialog, measured);
            const QList<ShownMessage> messages = answeringMessages([&] {
                if (enter)
                    QTest::keyClick(child<QLineEdit>(dialog, "edNavpicno"), Qt::Key_Return);
                else
                    QTest::mouseClick(child<QPushButton>(dialog, "sbIzracunaj"), Qt::LeftButton);
            });
            QVERIFY(dialog->isVisible());
            QList<double> values;
            for (const char *name : corrections)
                values << child<TypedNumberField>(dialog, name)->value().value_or(qQNaN());
            QCOMPARE(values, shown);
            if (message.isEmpty()) {
                QCOMPARE(messages.size(), 0);
            } else {
                QCOMPARE(messages.size(), 1);
                QCOMPARE(messages[0].text, message);
                QCOMPARE(messages[0].title, QStringLiteral("Napaka"));
                QCOMPARE(messages[0].icon, QStringLiteral("imgError"));
                QCOMPARE(messages[0].buttons, QStringList{QStringLiteral("sbOK")});
            }
        };
        withDialog(window, [&](QDialog *dialog) {
            for (int i = 0; i < 4; ++i)
                typeInto(child<TypedNumberField>(dialog, corrections[i]), typed[i]);
            if (print) {
                QTest::mouseClick(child<QPushButton>(dialog, "sbPreizkus"), Qt::LeftButton);
                QCOMPARE(sentNote(dialog),
                         QStringLiteral("Preizkusna stran je poslana tiskalniku »%1«.").arg(defaultPrinter()));
            }
            if (reopen)
                return;
            for (int i = 0; i < typedAfter.size(); ++i)
                typeInto(child<TypedNumberField>(dialog, corrections[i]), typedAfter[i]);
            measureAndCompute(dialog);
        });
        if (reopen) {
            withDialog(window, [&](QDialog *dialog) {
                QCOMPARE(shownNumbers(dialog), (QStringList{"0,0", "0,0", "100,0", "100,0"}));
                QCOMPARE(sentNote(dialog), QString());
                measureAndCompute(dialog);
            });
        }
        // Only "Shrani" saves.
        QVERIFY(!readBytes(iniPath()).contains("tiskalnik"));
    }

    // One round as the user does it, on a printer that puts the page 1,2 mm right and
    // 0,8 mm up and prints it 100,7 % wide and 99,4 % high: print the test page, measure
    // the crosses on it, type the measures, "Izračunaj", print again: every cross is
    // within 0,1 mm of its place, 10 mm from the edges, 190 mm and 277 mm apart.
    void oneRoundOfMeasuring()
    {
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        karvelo::PrintedTestPages printed;
        karvelo::TAUmerjanje dialog({}, printed, nullptr, karvelo::PrinterCalibration{12, -8, 1007, 994});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(child<QComboBox>(&dialog, "cbTiskalnik")->currentText(), defaultPrinter());
        QTemporaryDir folder;

        awaitIdleQueue();
        QStringList before = cupsPdfs();
        QTest::mouseClick(child<QPushButton>(&dialog, "sbPreizkus"), Qt::LeftButton);
        QCOMPARE(sentNote(&dialog),
                 QStringLiteral("Preizkusna stran je poslana tiskalniku »%1«.").arg(defaultPrinter()));
        QDir().mkpath(folder.filePath(QStringLiteral("1")));
        const QImage first = awaitTestPage(before, folder.filePath(QStringLiteral("1")));
        QVERIFY(!first.isNull());
        const QList<QPointF> crosses = crossCentres(first);
        QCOMPARE(crosses.size(), 4);
        // As the printer put them: 10 * 1,007 + 1,2 = 11,27 and 10 * 0,994 - 0,8 = 9,14.
        QVERIFY2(qAbs(crosses[0].x() - 11.27) <= 0.1 && qAbs(crosses[0].y() - 9.14) <= 0.1,
                 qPrintable(QStringLiteral("%1, %2 mm").arg(crosses[0].x()).arg(crosses[0].y())));

        typeMeasures(&dialog,
                     {asTyped(crosses[0].x()), asTyped(crosses[0].y()), asTyped(crosses[1].x() - crosses[0].x()),
                      asTyped(crosses[2].y() - crosses[0].y())});
        const QList<ShownMessage> messages = answeringMessages(
            [&] { QTest::mouseClick(child<QPushButton>(&dialog, "sbIzracunaj"), Qt::LeftButton); });
        QCOMPARE(messages.size(), 0);
        // The printer undone: -1,2 / 1,007 = -1,19 mm, 0,8 / 0,994 = 0,80 mm, 1 / 1,007 =
        // 99,30 %, 1 / 0,994 = 100,60 %.
        QCOMPARE(shownNumbers(&dialog), (QStringList{"−1,2", "0,8", "99,3", "100,6"}));

        awaitIdleQueue();
        before = cupsPdfs();
        QTest::mouseClick(child<QPushButton>(&dialog, "sbPreizkus"), Qt::LeftButton);
        QDir().mkpath(folder.filePath(QStringLiteral("2")));
        const QImage second = awaitTestPage(before, folder.filePath(QStringLiteral("2")));
        QVERIFY(!second.isNull());
        const QList<QPointF> placed = crossCentres(second);
        QCOMPARE(placed.size(), 4);
        const QList<QPointF> places{{10, 10}, {200, 10}, {10, 287}, {200, 287}};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(
                qAbs(placed[i].x() - places[i].x()) <= 0.1 && qAbs(placed[i].y() - places[i].y()) <= 0.1,
                qPrintable(QStringLiteral("cross %1 at %2, %3 mm").arg(i + 1).arg(placed[i].x()).arg(placed[i].y())));
    }

    // The note that a test page went out belongs to the printer it went to.
    void sentNoteGoesWithThePrinter()
    {
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        if (QPrinterInfo::availablePrinterNames().size() < 2)
            QSKIP("Only one printer installed: no other printer to choose");
        TAMain window;
        window.show();
        withDialog(window, [](QDialog *dialog) {
            auto *printers = child<QComboBox>(dialog, "cbTiskalnik");
            QTest::mouseClick(child<QPushButton>(dialog, "sbPreizkus"), Qt::LeftButton);
            QCOMPARE(sentNote(dialog),
                     QStringLiteral("Preizkusna stran je poslana tiskalniku »%1«.").arg(defaultPrinter()));
            printers->setFocus();
            QTest::keyClick(printers, printers->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(printers->currentText() != defaultPrinter());
            QCOMPARE(sentNote(dialog), QString());
        });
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

    // "TISKAJ!" prints through the default printer's stored calibration, on a portrait
    // page and, after "Ležeče" in "Nastavi tiskalnik", on a landscape one: the correction
    // moves and scales the labels on the sheet exactly as it moves the crosses of the test
    // page.
    void printsThroughCalibration_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QByteArray>("stored");
        // Each case prints its own number of labels, so that its job is told apart by the
        // squares on page 2 (12 labels fill a portrait page, 8 a landscape one).
        QTest::addColumn<int>("labels");
        // The squares of the first and the last row, first and second column, each as its
        // left, right, top and bottom edge in mm on the sheet as it comes out of the printer
        // (portrait, the test page's frame). A landscape page lies on it with its top along
        // the paper's left edge: its rows run down the sheet's x and its columns up from the
        // bottom edge.
        QTest::addColumn<QList<QList<double>>>("squares");

        const QList<QList<double>> asLaidOut{
            {10, 35.4, 21, 46.4}, {105, 130.4, 21, 46.4}, {10, 35.4, 231, 256.4}, {105, 130.4, 231, 256.4}};
        QTest::newRow("portrait, uncalibrated") << false << QByteArray() << 13 << asLaidOut;
        QTest::newRow("portrait, hand-edited value ignored") << false << QByteArray("15,-5,1010") << 14 << asLaidOut;
        // 1,5 mm right, 0,5 mm up, 101,0 % wide, 99,0 % high: x * 1.01 + 1.5, y * 0.99 - 0.5.
        QTest::newRow("portrait, calibrated") << false << QByteArray("15,-5,1010,990") << 15
                                              << QList<QList<double>>{{11.6, 37.254, 20.29, 45.436},
                                                                      {107.55, 133.204, 20.29, 45.436},
                                                                      {11.6, 37.254, 228.19, 253.336},
                                                                      {107.55, 133.204, 228.19, 253.336}};
        QTest::newRow("landscape, uncalibrated") << true << QByteArray() << 13
                                                 << QList<QList<double>>{{21, 46.4, 261.6, 287},
                                                                         {21, 46.4, 123.1, 148.5},
                                                                         {147, 172.4, 261.6, 287},
                                                                         {147, 172.4, 123.1, 148.5}};
        // The same correction across and down the sheet.
        QTest::newRow("landscape, calibrated") << true << QByteArray("15,-5,1010,990") << 14
                                               << QList<QList<double>>{{22.71, 48.364, 258.484, 283.63},
                                                                       {22.71, 48.364, 121.369, 146.515},
                                                                       {149.97, 175.624, 258.484, 283.63},
                                                                       {149.97, 175.624, 121.369, 146.515}};
    }

    void printsThroughCalibration()
    {
        QFETCH(bool, landscape);
        QFETCH(QByteArray, stored);
        QFETCH(int, labels);
        QFETCH(QList<QList<double>>, squares);
        if (!cupsPdfIsDefault())
            QSKIP("The default printer is not a cups-pdf printer: run scripts/print-queue start as root");
        storeForDefaultPrinter(stored);

        // A sheet of 12 labels, each with the square picture in its top-left corner.
        TAMain window;
        window.show();
        fillSquareSheet(window, labels);

        const QStringList before = cupsPdfs();
        bool printed = false;
        whenPreviewWaits<karvelo::PrintPreviewWindow>(this, [&](karvelo::PrintPreviewWindow *preview) {
            if (landscape) {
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
            }
            preview->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            printed = true;
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbPredogled")), Qt::LeftButton);
        QVERIFY(printed);

        QTemporaryDir pages;
        const QList<QImage> images = awaitSquarePrint(before, labels, pages.path(), landscape ? 8 : 12);
        QCOMPARE(images.size(), 2);
        // Portrait A4 at 10 pixels per mm.
        QVERIFY2(qAbs(images[0].width() - 2100) <= 1 && qAbs(images[0].height() - 2970) <= 1,
                 qPrintable(QStringLiteral("%1 x %2 px").arg(images[0].width()).arg(images[0].height())));

        for (qsizetype i = 0; i < squares.size(); ++i) {
            const double left = squares[i][0], right = squares[i][1], top = squares[i][2], bottom = squares[i][3];
            // Found 4 mm up and left of where it belongs: a square moved by a few millimetres
            // is still there, and no other label's square is.
            checkSquare(images[0], QRect(px(left - 4), px(top - 4), px(34), px(34)), left, right, top, bottom,
                        i < 2 ? 0 : 1, int(i % 2));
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
