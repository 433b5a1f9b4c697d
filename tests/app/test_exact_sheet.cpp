// A sheet described exactly on the main window: what "Katalog etiket..." puts into the
// template box, the seven fields and the status bar's second panel; how the user's own
// change of a field or another template ends it; how "Shrani predlogo" keeps it with the
// template in the file; and that a reloaded template prints as the chosen sheet did.

#include "support/DataHome.h"
#include "support/CupsPdf.h"
#include "support/MainWindowDriver.h"
#include "support/OwnHome.h"
#include "support/PreviewFixture.h"

#include "app/TAMain.h"
#include "sheet/ui/PrintPreviewWindow.h"
#include "store/Database.h"
#include "ui/NumSpinEdit.h"
#include "ui/RadioGroup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace karvelo::test;

namespace {

using Fields = QList<int>; // top, bottom, left, right, width, height, columns

// 3 x 7 labels of 63.5 x 38.1 mm, 2.5 mm between columns, the sheet centred on A4.
const ExactSheet Sheet63x38{6350, 3810, 3, 7, 1515, 725, 6600, 3810};
const ExactSheet Sheet70x37{7000, 3700, 3, 8, 50, 0, 7000, 3700};
const ExactSheet SheetA4{21000, 29700, 1, 1, 0, 0, 21000, 29700};

Fields fieldValues(const TAMain &window)
{
    const MainWindowDriver d(window);
    Fields values;
    for (const NumSpinEdit *field : {d.seZgornjiRob(), d.seSpodnjiRob(), d.seLeviRob(), d.seDesniRob(), d.seSirina(),
                                     d.seVisina(), d.seStolpcev()})
        values << field->value();
    return values;
}

// The rows of the table of exact sheets as "id: w,h,columns,rows,top,left,column pitch,
// row pitch,rounded"; "none" when the file has no such table.
QStringList exactRows(Database &db)
{
    Statement table(db, "SELECT name FROM sqlite_master WHERE name = 'natancnemere'");
    table.open();
    if (table.eof())
        return {QStringLiteral("none")};
    Statement query(db, "SELECT * FROM natancnemere ORDER BY id");
    QStringList rows;
    for (query.open(); !query.eof(); query.next()) {
        QStringList values;
        for (const char *column :
             {"sirina", "visina", "stolpcev", "vrstic", "zgoraj", "levo", "korakstolpcev", "korakvrstic", "zaobljene"})
            values << QString::number(query.integer(column));
        rows << QStringLiteral("%1: %2").arg(query.integer("id")).arg(values.join(QLatin1Char(',')));
    }
    return rows;
}

QStringList templateRow(Database &db, const QString &name)
{
    Statement query(db, "SELECT * FROM predloge WHERE ime = :ime");
    query.bindText(":ime", name).open();
    QStringList values;
    for (const char *column : {"id", "robzg", "robsp", "roblevo", "robdesno", "sirina", "visina", "stolpcev"})
        values << QString::number(query.integer(column));
    return values;
}

void pickTemplate(TAMain &window, int index)
{
    QComboBox *combo = MainWindowDriver(window).cbPredloga();
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
    QVERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

QString clickSave(TAMain &window)
{
    QObject answering;
    QString shown;
    answerMessage(&answering, QStringLiteral("sbOK"), &shown);
    QTest::mouseClick(MainWindowDriver(window).sbShraniPredlogo(), Qt::LeftButton);
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(karvelo::ExactSheet)

class ExactSheetTest : public QObject
{
    Q_OBJECT

    QString m_home;

private slots:
    void initTestCase() { m_home = karvelo::test::dataHome(); }

    void init() { QDir(m_home).removeRecursively(); }

    // A product is found by what is typed under "Išči:" and taken with Enter; an own sheet
    // is typed under "Lastna mera..." (when nothing is to be found) and taken with "Uporabi".
    void chosenSheetFillsTheWindow_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<ExactSheet>("sheet");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("panel");
        // right margin 210 - 7.2 - 3 x 66.04 = 4.68, bottom 297 - 15.15 - 7 x 38.1 = 15.15
        QTest::newRow("L7160, 63.5 x 38.1 with gaps")
            << "L7160" << ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810, true} << "Avery L7160"
            << Fields{15, 15, 7, 5, 64, 38, 3} << "Natančna mera: 63,5 × 38,1 mm, 3 × 7";
        QTest::newRow("own 63.5 x 38.1 with gaps")
            << "" << Sheet63x38 << "Lastna mera" << Fields{15, 15, 7, 5, 64, 38, 3}
            << "Natančna mera: 63,5 × 38,1 mm, 3 × 7";
        QTest::newRow("own 70 x 37 edge to edge")
            << "" << Sheet70x37 << "Lastna mera" << Fields{1, 1, 0, 0, 70, 37, 3} << "Natančna mera: 70 × 37 mm, 3 × 8";
        // The longest names in the catalogue have 20 characters: they stay whole.
        QTest::newRow("3475, a name of 20 characters")
            << "3475" << ExactSheet{7000, 3600, 3, 8, 443, 0, 7000, 3600} << "Avery Zweckform 3475"
            << Fields{4, 5, 0, 0, 70, 36, 3} << "Natančna mera: 70 × 36 mm, 3 × 8";
        QTest::newRow("4229, 105 x 148.5")
            << "4229" << ExactSheet{10500, 14850, 2, 2, 0, 0, 10500, 14850} << "Herma 4229"
            << Fields{0, 0, 0, 0, 105, 149, 2} << "Natančna mera: 105 × 148,5 mm, 2 × 2";
        QTest::newRow("own whole sheet") << "" << SheetA4 << "Lastna mera" << Fields{0, 0, 0, 0, 210, 297, 1}
                                         << "Natančna mera: 210 × 297 mm, 1 × 1";
    }

    void chosenSheetFillsTheWindow()
    {
        QFETCH(QString, found);
        QFETCH(ExactSheet, sheet);
        QFETCH(QString, text);
        QFETCH(Fields, fields);
        QFETCH(QString, panel);
        TAMain window;
        MainWindowDriver d(window);
        QCOMPARE(d.exactSheetPanel()->text(), QString());
        const int entries = d.cbPredloga()->count();

        if (found.isEmpty())
            d.chooseOwnSheet(sheet);
        else
            d.chooseFromCatalogue(found);
        QCOMPARE(d.cbPredloga()->currentText(), text);
        QCOMPARE(d.cbPredloga()->currentIndex(), -1);
        QCOMPARE(d.cbPredloga()->count(), entries);
        QCOMPARE(fieldValues(window), fields);
        QCOMPARE(d.exactSheetPanel()->text(), panel);
        QVERIFY(d.exactSheetPanel()->isVisible() || !window.isVisible());
        QCOMPARE(d.commandInput().sheet, SheetSpec(sheet));
    }

    // The user's own change of one of the seven fields, or another template picked, puts
    // the seven fields back in force and empties the panel.
    void ownChangeEndsTheExactSheet_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a digit typed into the top margin") << "type:seZgornjiRob";
        QTest::newRow("a digit typed into the columns") << "type:seStolpcev";
        QTest::newRow("Up in the label width") << "up:seSirina";
        QTest::newRow("Down in the right margin") << "down:seDesniRob";
        QTest::newRow("the seed template picked") << "pick";
    }

    void ownChangeEndsTheExactSheet()
    {
        QFETCH(QString, action);
        TAMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MainWindowDriver d(window);
        d.chooseFromCatalogue(QStringLiteral("L7160"));
        QVERIFY(!d.exactSheetPanel()->text().isEmpty());
        auto *field = window.findChild<NumSpinEdit *>(action.section(QLatin1Char(':'), 1));
        if (action.startsWith(u"type:")) {
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("1"));
        } else if (action.startsWith(u"up:") || action.startsWith(u"down:")) {
            field->setFocus();
            QTest::keyClick(field, action.startsWith(u"up:") ? Qt::Key_Up : Qt::Key_Down);
        } else {
            pickTemplate(window, 0);
            QCOMPARE(fieldValues(window), (Fields{21, 21, 10, 10, 97, 42, 2}));
        }
        QCOMPARE(d.exactSheetPanel()->text(), QString());
        const Fields shown = fieldValues(window);
        QCOMPARE(d.commandInput().sheet,
                 SheetSpec(SheetFields{shown[0], shown[1], shown[2], shown[3], shown[4], shown[5], shown[6]}));
    }

    // A template saved while an exact sheet is in force keeps it in a table of its own,
    // made by that first save; picking the template brings it back, a save with the seven
    // fields in force drops it, and so does deleting the template.
    void keptWithTheTemplate()
    {
        TAMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MainWindowDriver d(window);
        clickSave(window); // the seed, with the seven fields in force
        QCOMPARE(exactRows(d.database()), QStringList{"none"});

        d.chooseOwnSheet(SheetA4);
        QCOMPARE(clickSave(window), QStringLiteral("Predloga Lastna mera shranjena."));
        // Width 210 and height 297 mm exceed what the table keeps: 127.
        QCOMPARE(templateRow(d.database(), QStringLiteral("Lastna mera")),
                 QStringList({"2", "0", "0", "0", "0", "127", "127", "1"}));
        QCOMPARE(exactRows(d.database()), QStringList{"2: 21000,29700,1,1,0,0,21000,29700,0"});

        pickTemplate(window, 0);
        QCOMPARE(d.exactSheetPanel()->text(), QString());
        pickTemplate(window, 1);
        QCOMPARE(d.cbPredloga()->currentText(), QStringLiteral("Lastna mera"));
        QCOMPARE(d.exactSheetPanel()->text(), QStringLiteral("Natančna mera: 210 × 297 mm, 1 × 1"));
        QCOMPARE(d.commandInput().sheet, SheetSpec(SheetA4));

        // Saved again under the same name with a field changed: the seven fields only.
        d.seVisina()->setFocus();
        QTest::keyClick(d.seVisina(), Qt::Key_Down);
        QCOMPARE(clickSave(window), QStringLiteral("Predloga Lastna mera shranjena."));
        QCOMPARE(templateRow(d.database(), QStringLiteral("Lastna mera")),
                 QStringList({"2", "0", "0", "0", "0", "127", "126", "1"}));
        QCOMPARE(exactRows(d.database()), QStringList());

        d.chooseOwnSheet(SheetA4);
        clickSave(window);
        QCOMPARE(exactRows(d.database()).size(), 1);
        QObject answering;
        answerMessage(&answering, QStringLiteral("sbDa"));
        QTest::mouseClick(d.sbZbrisiPredlogo(), Qt::LeftButton);
        QCOMPARE(templateRow(d.database(), QStringLiteral("Lastna mera")).constFirst(), QStringLiteral("0"));
        QCOMPARE(exactRows(d.database()), QStringList());
    }

    // A file made before exact sheets were kept opens, lists and loads as ever.
    void fileWithoutTheTableLoads()
    {
        {
            TAMain first; // makes the file: templates, addresses and options, nothing more
            QCOMPARE(exactRows(MainWindowDriver(first).database()), QStringList{"none"});
        }
        TAMain window;
        MainWindowDriver d(window);
        QCOMPARE(d.cbPredloga()->currentText(), QStringLiteral("S-61 (97x42)"));
        QCOMPARE(fieldValues(window), (Fields{21, 21, 10, 10, 97, 42, 2}));
        QCOMPARE(d.exactSheetPanel()->text(), QString());
        d.chooseFromCatalogue(QStringLiteral("L7160"));
        QCOMPARE(clickSave(window), QStringLiteral("Predloga Avery L7160 shranjena."));
        QCOMPARE(exactRows(d.database()), QStringList{"2: 6350,3810,3,7,1515,720,6604,3810,1"});
    }

    // The chosen sheet printed, then saved, left and picked again and printed once more:
    // both prints through the queue are the same page, with the first label's corner
    // square at 7.25 mm, 15.15 mm, where the sheet's first label begins.
    void reloadedTemplatePrintsAsChosen()
    {
        if (!cupsPdfIsDefault()) {
            if (qEnvironmentVariableIntValue("KARVELO_REQUIRE_PRINT_QUEUE") == 1)
                QFAIL("No default cups-pdf printer");
            QSKIP("No default cups-pdf printer: run scripts/print-queue start as root first");
        }
        QTemporaryDir folder;
        QImage square(24, 24, QImage::Format_RGB32);
        square.fill(Qt::black);
        QVERIFY(square.save(folder.filePath(QStringLiteral("kvadrat.png"))));

        TAMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MainWindowDriver d(window);
        d.loadPicture(folder.filePath(QStringLiteral("kvadrat.png")));
        d.rgPoz()->setItemIndex(0); // "Levo zgoraj"
        typeMemo(window, {QStringLiteral("Ana Novak")});
        d.chooseOwnSheet(Sheet63x38);
        const QImage chosen = print(window, QStringLiteral("izbrana"), folder.path());
        clickSave(window);
        pickTemplate(window, 0);
        pickTemplate(window, 1);
        const QImage reloaded = print(window, QStringLiteral("nalozena"), folder.path());
        QVERIFY(!chosen.isNull());
        QCOMPARE(reloaded, chosen);
        const std::optional<QRect> corner = inkBounds(chosen, QRect(50, 130, 100, 100));
        QVERIFY(corner);
        QVERIFY2(qAbs(corner->left() - 72.5) <= 1 && qAbs(corner->top() - 151.5) <= 1,
                 qPrintable(QStringLiteral("%1, %2 px").arg(corner->left()).arg(corner->top())));
    }

private:
    // "Predogled tiska", then "TISKAJ!" under a job title of its own; the first printed
    // page at 10 pixels per mm.
    QImage print(TAMain &window, const QString &name, const QString &folder)
    {
        const QString title = QStringLiteral("natancna-%1-%2").arg(name).arg(QCoreApplication::applicationPid());
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QObject waiting;
        whenPreviewWaits<PrintPreviewWindow>(&waiting, [&](PrintPreviewWindow *shown) {
            shown->printer().setDocName(title);
            shown->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
        });
        clickButton(window, "sbPredogled");
        if (!QTest::qWaitFor([&] { return !pdfsSince(started, title).isEmpty(); }, 120000))
            return {};
        const QString pdf = pdfsSince(started, title).constFirst();
        if (!QTest::qWaitFor([&] { return runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"); }, 30000))
            return {};
        const QString into = folder + QLatin1Char('/') + name;
        QDir().mkpath(into);
        const QList<QImage> pages = rasterise(pdf, into);
        QFile::remove(pdf);
        return pages.value(0);
    }
};

KARVELO_TEST_MAIN_OWN_HOME(ExactSheetTest)

#include "test_exact_sheet.moc"
