// "Katalog etiket" as the user works it: typing under "Išči:", Enter, a double-click,
// "Prekliči", a sheet typed under "Lastna mera..." and the drawing of the sheet.

#include "support/ModalAnswer.h"

#include "sheet/LabelCatalogue.h"
#include "sheet/ui/SheetDrawing.h"
#include "sheet/ui/TAKatalog.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace karvelo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Looks up a descendant widget by object name and type. On a miss it prints the name before
// returning null, so a renamed widget in the form can be traced from the test log.
template <typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// The drawing's colour at a point of the paper, in millimetres from its top-left corner.
QColor drawnAt(TAKatalog &window, double xMm, double yMm)
{
    // The widget is rendered into an image, and one pixel is read where SheetDrawing::pointAt
    // places the given millimetres. Checks therefore depend on both the drawing and pointAt's
    // mapping.
    auto *drawing = child<SheetDrawing>(&window, "pbPola");
    const QImage image = drawing->grab().toImage();
    return image.pixelColor(drawing->pointAt(xMm, yMm).toPoint());
}

// Colours are compared exactly, so every sampled point must lie well inside a label or on bare
// paper, clear of any edge that could be blended.
const QColor paper = Qt::white;
const QColor label(0xde, 0xe8, 0xf6);

// Ctrl+A selects the field's whole current text first, so the typed text replaces the value
// instead of being added to it.
void typeInto(QAbstractSpinBox *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

// Each private slot runs as a test. A slot ending in _data supplies rows to the test slot of the
// same name.
class TestCatalogueWindow : public QObject
{
    Q_OBJECT

private slots:
    // ExactSheet figures are hundredths of a millimetre, in the same order as the fields in
    // fieldsShowTheSelectedProduct_data: width, height, columns, rows, top, left, column distance,
    // row distance, then a flag. For example, 6350 is 63,50 mm. The second row expects a lowercase
    // "j8163" to resolve to Avery L7163.
    void typedCodeAndEnterUseTheProduct_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ExactSheet>("sheet");
        QTest::newRow("code") << u"L7160"_s << u"Avery L7160"_s
                              << ExactSheet{6350, 3810, 3, 7, 1515, 720, 6604, 3810, true};
        QTest::newRow("equivalent code") << u"j8163"_s << u"Avery L7163"_s
                                         << ExactSheet{9906, 3810, 2, 7, 1515, 467, 10160, 3810, true};
        QTest::newRow("maker and size") << u"herma 70x36"_s << u"Herma 4414"_s
                                        << ExactSheet{7000, 3600, 3, 8, 450, 0, 7000, 3600, false};
    }

    // Enter in the search field must accept the dialog with the found product, with no click in
    // the list.
    void typedCodeAndEnterUseTheProduct()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(ExactSheet, sheet);
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), typed);
        QTest::keyClick(child<QLineEdit>(&window, "edIsci"), Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(window.choice());
        QCOMPARE(window.choice()->name, name);
        QCOMPARE(window.choice()->sheet, sheet);
    }

    // Typing "63,5x38,1" is expected to find six products. The columns are maker, code, size and
    // labels per sheet. L7160 has 3 columns × 7 rows, giving 21 labels.
    void listShowsWhatWasFound()
    {
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"63,5x38,1"_s);
        const QAbstractItemModel *list = child<QTableView>(&window, "lvKatalog")->model();
        QCOMPARE(list->rowCount(), 6);
        QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), u"Proizvajalec"_s);
        QCOMPARE(list->headerData(3, Qt::Horizontal).toString(), u"Etiket na poli"_s);
        QCOMPARE(list->index(0, 0).data().toString(), u"Avery"_s);
        QCOMPARE(list->index(0, 1).data().toString(), u"L7160"_s);
        QCOMPARE(list->index(0, 2).data().toString(), u"63,5 × 38,1 mm"_s);
        QCOMPARE(list->index(0, 3).data().toInt(), 21);
        QCOMPARE(list->index(1, 0).data().toString(), u"Avery Zweckform"_s);
        QCOMPARE(list->index(1, 1).data().toString(), u"6023"_s);
    }

    // With nothing found, the Use button is disabled. Enter also leaves the dialog open with no
    // choice.
    void nothingFoundCannotBeUsed()
    {
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"L9999"_s);
        QVERIFY(!child<QToolButton>(&window, "sbUporabi")->isEnabled());
        QTest::keyClick(child<QLineEdit>(&window, "edIsci"), Qt::Key_Return);
        QVERIFY(window.isVisible());
        QVERIFY(!window.choice());
    }

    // Searching for "70x36" is expected to list Herma 4414 third. The single click selects that
    // row, and the double-click then accepts it.
    void doubleClickUsesTheProduct()
    {
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"70x36"_s);
        auto *list = child<QTableView>(&window, "lvKatalog");
        const QPoint third = list->visualRect(list->model()->index(2, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.choice()->name, u"Herma 4414"_s);
    }

    // The handler acts on the modal dialog that chooseSheetFromCatalogue opens. Even after a valid
    // code has found a product, Cancel must yield a result with no value.
    void cancelGivesNothing()
    {
        answerNextModal(this, [](QWidget *modal) {
            QTest::keyClicks(modal->findChild<QLineEdit *>(u"edIsci"_s), u"L7160"_s);
            modal->findChild<QToolButton *>(u"sbPreklici"_s)->click();
        });
        QCOMPARE(chooseSheetFromCatalogue(nullptr).has_value(), false);
    }

    // Here the product is returned through the helper's result, not read from the window. For 3475
    // the figures are 70 × 36 mm, 3 × 8 labels, and the first row 4,43 mm from the top.
    void catalogueChoiceComesBack()
    {
        answerNextModal(this, [](QWidget *modal) {
            QTest::keyClicks(modal->findChild<QLineEdit *>(u"edIsci"_s), u"3475"_s);
            modal->findChild<QToolButton *>(u"sbUporabi"_s)->click();
        });
        const auto choice = chooseSheetFromCatalogue(nullptr);
        QVERIFY(choice);
        QCOMPARE(choice->name, u"Avery Zweckform 3475"_s);
        QCOMPARE(choice->sheet, (ExactSheet{7000, 3600, 3, 8, 443, 0, 7000, 3600, false}));
    }

    // The fields under the list show the selected product's figures while it is chosen
    // from the list, and cannot be typed into.
    void fieldsShowTheSelectedProduct_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("fields"); // width, height, columns, rows, top, left, distances
        // Lengths show two decimals, a decimal comma and "mm". Columns and rows show as bare
        // integers.
        QTest::newRow("L7160") << u"L7160"_s << QStringList{u"63,50 mm"_s, u"38,10 mm"_s, u"3"_s,        u"7"_s,
                                                            u"15,15 mm"_s, u"7,20 mm"_s,  u"66,04 mm"_s, u"38,10 mm"_s};
        // The test expects "70 x 42.3", typed with a point and spaces, to select a product whose
        // height shows as 42,41 mm.
        QTest::newRow("3652 by its box size")
            << u"70 x 42.3"_s << QStringList{u"70,00 mm"_s, u"42,41 mm"_s, u"3"_s,        u"7"_s,
                                             u"0,00 mm"_s,  u"0,00 mm"_s,  u"70,00 mm"_s, u"42,41 mm"_s};
        QTest::newRow("L7165") << u"L7165"_s
                               << QStringList{u"99,06 mm"_s, u"67,73 mm"_s, u"2"_s,         u"4"_s,
                                              u"13,04 mm"_s, u"4,67 mm"_s,  u"101,60 mm"_s, u"67,73 mm"_s};
    }

    // The eight fields are read in the same order as the "fields" column. None of them may be
    // enabled while a catalogue product is selected.
    void fieldsShowTheSelectedProduct()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, fields);
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), typed);
        QStringList shown;
        bool anyEnabled = false;
        for (const char *name : {"seSirina", "seVisina", "edStolpcev", "edVrstic", "seZgoraj", "seLevo",
                                 "seRazmikStolpcev", "seRazmikVrstic"}) {
            auto *field = child<QAbstractSpinBox>(&window, name);
            shown << field->text();
            anyEnabled = anyEnabled || field->isEnabled();
        }
        QCOMPARE(shown, fields);
        QVERIFY(!anyEnabled);
    }

    // Another product found shows its figures; back from "Lastna mera..." the fields show
    // the product again, not what was typed.
    void fieldsFollowTheSelection()
    {
        // Clearing the search and typing another code must switch the figures to the new product.
        // Pressing "Lastna mera..." a second time discards the typed width and rows, and the
        // catalogue product stays the choice.
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        auto *search = child<QLineEdit>(&window, "edIsci");
        auto *width = child<QAbstractSpinBox>(&window, "seSirina");
        auto *rows = child<QAbstractSpinBox>(&window, "edVrstic");
        QTest::keyClicks(search, u"L7160"_s);
        QCOMPARE(width->text(), u"63,50 mm"_s);
        search->clear();
        QTest::keyClicks(search, u"3475"_s);
        QCOMPARE(width->text(), u"70,00 mm"_s);
        QCOMPARE(rows->text(), u"8"_s);
        child<QToolButton>(&window, "sbLastnaMera")->click();
        typeInto(width, u"64.2"_s);
        typeInto(rows, u"6"_s);
        child<QToolButton>(&window, "sbLastnaMera")->click();
        QCOMPARE(width->text(), u"70,00 mm"_s);
        QCOMPARE(rows->text(), u"8"_s);
        QCOMPARE(window.choice()->name, u"Avery Zweckform 3475"_s);
    }

    // The user's own sheet, typed with the decimal comma or point, starting from the
    // product that was selected.
    void ownSheetIsUsed()
    {
        // Values are typed with both point and comma. 64.2 becomes 6420 and 33,9 becomes 3390. The
        // left margin (720) and the three columns are never typed, so they carry over from L7160.
        // An empty error note means the sheet is accepted, and Enter in the last field then
        // returns it under the name "Lastna mera".
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"L7160"_s);
        child<QToolButton>(&window, "sbLastnaMera")->click();
        auto *width = child<QAbstractSpinBox>(&window, "seSirina");
        QCOMPARE(width->text(), u"63,50 mm"_s);
        typeInto(width, u"64.2"_s);
        typeInto(child<QAbstractSpinBox>(&window, "seVisina"), u"33,9"_s);
        typeInto(child<QAbstractSpinBox>(&window, "edVrstic"), u"8"_s);
        typeInto(child<QAbstractSpinBox>(&window, "seZgoraj"), u"13"_s);
        typeInto(child<QAbstractSpinBox>(&window, "seRazmikStolpcev"), u"66,5"_s);
        typeInto(child<QAbstractSpinBox>(&window, "seRazmikVrstic"), u"33.9"_s);
        QCOMPARE(child<QLabel>(&window, "lNapaka")->text(), QString());
        QTest::keyClick(child<QAbstractSpinBox>(&window, "seRazmikVrstic"), Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.choice()->name, u"Lastna mera"_s);
        QCOMPARE(window.choice()->sheet, (ExactSheet{6420, 3390, 3, 8, 1300, 720, 6650, 3390, false}));
    }

    // Each row changes one field of the L7160 figures. Nine rows end at 15,15 + 9 × 38,10 = 358,05
    // mm, which is past 297 mm. A width of 70 mm exceeds the 66,04 mm column distance. A height of
    // 0 leaves no label at all.
    void ownSheetOffThePaperCannotBeUsed_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::newRow("ninth row below the paper")
            << QByteArray("edVrstic") << u"9"_s << u"Etikete segajo čez rob pole A4 (210 × 297 mm)."_s;
        QTest::newRow("columns wider than their distance")
            << QByteArray("seSirina") << u"70"_s
            << u"Etikete se prekrivajo: razdalja od stolpca do stolpca in od vrstice do vrstice mora biti vsaj "
               "širina oziroma višina etikete."_s;
        QTest::newRow("no height") << QByteArray("seVisina") << u"0"_s << u"Vpišite širino in višino etikete."_s;
    }

    // A rejected sheet shows its note and disables Use. Enter in the edited field then leaves the
    // window open without a choice.
    void ownSheetOffThePaperCannotBeUsed()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QString, note);
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"L7160"_s);
        child<QToolButton>(&window, "sbLastnaMera")->click();
        typeInto(child<QAbstractSpinBox>(&window, field.constData()), typed);
        QCOMPARE(child<QLabel>(&window, "lNapaka")->text(), note);
        QVERIFY(!child<QToolButton>(&window, "sbUporabi")->isEnabled());
        QTest::keyClick(child<QAbstractSpinBox>(&window, field.constData()), Qt::Key_Return);
        QVERIFY(window.isVisible());
        QVERIFY(!window.choice());
    }

    void drawingFollowsTheSelection()
    {
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        auto *search = child<QLineEdit>(&window, "edIsci");
        QTest::keyClicks(search, u"L7160"_s);
        // left margin 7,2 mm, first row from 15,15 mm, a 2,54 mm gap after 70,7 mm
        QCOMPARE(drawnAt(window, 3, 30), paper);
        QCOMPARE(drawnAt(window, 30, 30), label);
        QCOMPARE(drawnAt(window, 30, 8), paper);
        // In the seventh row, rows start at 15,15 + 6 × 38,10 = 243,75 mm and end at 281,85 mm.
        // The second column spans 73,24 to 136,74 mm, so (100, 280) falls on a label.
        QCOMPARE(drawnAt(window, 100, 280), label);
        search->clear();
        QTest::keyClicks(search, u"3475"_s);
        // 70 x 36 from edge to edge, from 4,43 mm down to 292,43 mm
        QCOMPARE(drawnAt(window, 3, 30), label);
        QCOMPARE(drawnAt(window, 30, 2), paper);
        QCOMPARE(drawnAt(window, 105, 294.5), paper);
    }

    void drawingFollowsTheTyping()
    {
        TAKatalog window(LabelCatalogue::builtIn());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "edIsci"), u"L7163"_s);
        child<QToolButton>(&window, "sbLastnaMera")->click();
        // L7163's second column starts at 4,67 + 101,60 = 106,27 mm and is 99,06 mm wide. Its
        // first row runs from 15,15 to 53,25 mm, so (150, 30) is on a label.
        QCOMPARE(drawnAt(window, 150, 30), label);
        typeInto(child<QAbstractSpinBox>(&window, "edStolpcev"), u"1"_s);
        // With a single column only the first one, from 4,67 to 103,73 mm, is drawn.
        QCOMPARE(drawnAt(window, 150, 30), paper);
        QCOMPARE(drawnAt(window, 50, 30), label);
        typeInto(child<QAbstractSpinBox>(&window, "seZgoraj"), u"40"_s);
        // A top of 40 mm moves the first row to 40 to 78,10 mm. The point at y = 30 becomes paper,
        // and y = 45 is covered.
        QCOMPARE(drawnAt(window, 50, 30), paper);
        QCOMPARE(drawnAt(window, 50, 45), label);
    }
};

// Creates the application object and runs every test slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCatalogueWindow)
#include "test_catalogue_window.moc"
