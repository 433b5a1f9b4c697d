// The address label run from the main window: "Izberi naslove za tisk posameznih
// karvelo", the dialog "Izberi naslove" and the preview of one label per ticked entry,
// on a database in a temporary data folder with the seed sheet (margins 21, 21, 10,
// 10 mm, labels 42 mm high, two columns of 95 mm).

#include "support/DataHome.h"
#include "support/PreviewFixture.h"
#include "support/CupsPdf.h"
#include "support/MainWindowDriver.h"
#include "support/OwnHome.h"
#include "support/SettingsFiles.h"
#include "support/Typing.h"

#include "ui/RadioGroup.h"
#include "ui/NumSpinEdit.h"
#include "app/TAMain.h"
#include "sheet/ui/PreviewPageView.h"
#include "sheet/ui/PrintPreviewWindow.h"
#include "sheet/ui/TANaslovi.h"
#include "store/AddressBook.h"

#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

namespace {

const QStringList Ana = {"Ana Novak"};
const QStringList Bojan = {"Bojan Kos", "Trg 2"};
const QStringList Cvetka = {"Cvetka Žagar", "Čopova 5", "2000 Maribor"};

// Top-left corner of label position 1..12 on the seed sheet, in mm.
QPointF positionMm(int position)
{
    const int column = (position - 1) / 6, row = (position - 1) % 6;
    return {10.0 + 95 * column, 21.0 + 42 * row};
}

QTableView *checkList(QWidget *dialog)
{
    return dialog->findChild<QTableView *>(QStringLiteral("clbNaslovi"));
}

// Clicks the tick box of item `row`.
void tick(QWidget *dialog, int row)
{
    QTableView *list = checkList(dialog);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(list->model()->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void clickDialogButton(QWidget *dialog, const char *name)
{
    QTest::mouseClick(dialog->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
}

void clickIzberi(QWidget *dialog)
{
    clickDialogButton(dialog, "sbIzberi");
}

QString labelText(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(QLatin1String(name))->text();
}

// Sets "Kosov" of item `row` as the user does: a double-click on the cell opens its spin
// box with the number selected, the new number is typed over it and Enter keeps it.
void setCopies(QWidget *dialog, int row, int copies)
{
    QTableView *list = checkList(dialog);
    const QPoint cell = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    // The spin box of an earlier edit may still wait for its deletion, hidden.
    QPointer<QSpinBox> spin;
    for (QSpinBox *editor : list->findChildren<QSpinBox *>())
        if (editor->isVisible())
            spin = editor;
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 99);
    QTest::keyClicks(spin, QString::number(copies));
    QTest::keyClick(spin, Qt::Key_Return);
    // The list keeps the number and closes the spin box (and deletes it) once the key's
    // event is handled.
    QTRY_VERIFY(!spin || !spin->isVisible());
}

// Drives the dialog through steps written as the user acts: "type:zagar" types into
// "Išči:" over its text, "tick:2" clicks the tick box of line 2 (from 1), "click:2"
// and "shift:3" click line 2 and Shift+click line 3, "ctrl+a" and "space" are keys in
// the list, and a button's name clicks that button.
void act(QWidget *dialog, const QStringList &steps)
{
    QTableView *list = checkList(dialog);
    for (const QString &step : steps) {
        const QString arg = step.section(u':', 1);
        if (step.startsWith(u"type:")) {
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("eIsci")), arg);
        } else if (step.startsWith(u"tick:")) {
            tick(dialog, arg.toInt() - 1);
        } else if (step.startsWith(u"click:") || step.startsWith(u"shift:")) {
            const QPoint at = list->visualRect(list->model()->index(arg.toInt() - 1, 0)).center() + QPoint(60, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              step.startsWith(u"shift:") ? Qt::ShiftModifier : Qt::NoModifier, at);
        } else if (step == u"ctrl+a") {
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        } else if (step == u"space") {
            QTest::keyClick(list, Qt::Key_Space);
        } else {
            clickDialogButton(dialog, step.toLatin1().constData());
        }
    }
}

// Ink on a page image in a rectangle given in mm.
bool inkIn(const QImage &page, const QRectF &mm)
{
    const double scale = page.width() / 210.0;
    const QRect px = QRect(int(mm.left() * scale), int(mm.top() * scale), qMax(1, int(mm.width() * scale)),
                           qMax(1, int(mm.height() * scale)))
                         .intersected(page.rect());
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

// Text inside label box `position`, away from its outline.
bool textAt(const QImage &page, int position)
{
    const QPointF at = positionMm(position);
    return inkIn(page, QRectF(at.x() + 1, at.y() + 1, 90, 40));
}

// The outline's left side of label box `position`.
bool outlineAt(const QImage &page, int position)
{
    const QPointF at = positionMm(position);
    return inkIn(page, QRectF(at.x() - 0.2, at.y() + 10, 0.8, 20));
}

bool anyRed(const QImage &page)
{
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80)
                return true;
        }
    return false;
}

// What "Izberi naslove" shows: the search text, every line with its tick and "Kosov",
// the count of ticked entries and the lines visible in the list.
struct Opened {
    QString search;
    QStringList lines;  // display forms
    QList<bool> ticked; // per line
    QList<int> copies;  // per line
    QString tickedLine; // "Označenih: N"
    int topLine = -1;   // the first line visible in the list, from 0
    int currentLine = -1;
    int listRows = -1; // the lines the list itself has
};

Opened readDialog(QWidget *dialog)
{
    Opened opened;
    opened.search = dialog->findChild<QLineEdit *>(QStringLiteral("eIsci"))->text();
    QTableView *list = checkList(dialog);
    const QAbstractItemModel *items = list->model();
    for (int row = 0; row < items->rowCount(); ++row) {
        opened.lines << items->index(row, 0).data().toString();
        opened.ticked << (items->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        opened.copies << items->index(row, 1).data().toInt();
    }
    opened.tickedLine = labelText(dialog, "lOznacenih");
    opened.topLine = list->rowAt(0);
    opened.currentLine = list->currentIndex().row();
    opened.listRows = list->verticalHeader()->count();
    return opened;
}

// What the open preview shows: its job and its first page at 100 %.
struct Preview {
    bool opened = false;
    int pages = 0;
    QStringList job; // "-" for a skipped position
    QImage page;
};

} // namespace

class AddressRunTest : public QObject
{
    Q_OBJECT

    QString m_home;

    // Saves the three entries, sets the start position, clicks the run's button and
    // ticks `ticks` in that order, then clicks "Izberi" (or runs `inDialog` instead).
    // Gives what the preview showed, if one opened.
    Preview run(TAMain &window, const QList<int> &ticks, int start, const std::function<void(QWidget *)> &inDialog = {})
    {
        MainWindowDriver d(window);
        for (const QStringList &entry : {Ana, Bojan, Cvetka})
            saveAddress(window, entry);
        d.seZacni()->setValue(start);
        return openNaslovi(window, ticks, inDialog);
    }

    // Clicks the run's button, ticks `ticks` in that order, then clicks "Izberi" (or runs
    // `inDialog` instead). Gives what the preview showed, if one opened; the preview is
    // closed again.
    Preview openNaslovi(TAMain &window, const QList<int> &ticks, const std::function<void(QWidget *)> &inDialog = {})
    {
        Preview preview;
        QObject waiting; // answers that never come are dropped with it
        whenPreviewWaits<PrintPreviewWindow>(&waiting, [&](PrintPreviewWindow *shown) {
            preview.opened = true;
            preview.pages = shown->pageCount();
            const LabelJob &job = shown->report().mem();
            for (qsizetype i = 0; i < job.size(); ++i)
                preview.job << (job.isSkipped(i) ? QStringLiteral("-") : job.text(i));
            shown->findChild<QToolButton *>(QStringLiteral("sbNaravna"))->click();
            preview.page = shown->pageView()->pageImage();
        });
        answerNextModal(&waiting, [&](QWidget *dialog) {
            for (int row : ticks)
                tick(dialog, row);
            if (inDialog)
                inDialog(dialog);
            else
                clickIzberi(dialog);
        });
        clickButton(window, "sbNaslovi");
        return preview;
    }

    // Opens "Izberi naslove", reads it and closes it through its title bar.
    Opened reopen(TAMain &window)
    {
        Opened opened;
        openNaslovi(window, {}, [&](QWidget *dialog) {
            opened = readDialog(dialog);
            dialog->close();
        });
        return opened;
    }

    // Opens "Imenik" with "Naloži iz imenika", runs `inDialog` in it and closes it.
    void withImenik(TAMain &window, const std::function<void(QWidget *)> &inDialog)
    {
        QObject waiting;
        answerNextModal(&waiting, [&](QWidget *dialog) {
            QPointer<QWidget> guard(dialog);
            inDialog(dialog);
            if (guard && guard->isVisible())
                guard->close();
        });
        clickButton(window, "sbNaloziImenik");
    }

    // Saves the three entries, ticks `ticks` in "Izberi naslove" (then runs `inDialog`)
    // and prints the run from position `start` with "TISKAJ!" through the print queue
    // under the job title `title`; `page` is its one printed page at 10 pixels per mm.
    // Fails the test when the queue gives anything else.
    void printTicked(const QString &title, const QList<int> &ticks, QImage &page, int start = 1,
                     const std::function<void(QWidget *)> &inDialog = {})
    {
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        TAMain window;
        for (const QStringList &entry : {Ana, Bojan, Cvetka})
            saveAddress(window, entry);
        MainWindowDriver(window).seZacni()->setValue(start);
        bool printed = false;
        QObject waiting;
        whenPreviewWaits<PrintPreviewWindow>(&waiting, [&](PrintPreviewWindow *shown) {
            shown->printer().setDocName(title);
            shown->findChild<QToolButton *>(QStringLiteral("sbTiskaj"))->click();
            printed = true;
        });
        answerNextModal(&waiting, [&](QWidget *dialog) {
            for (int row : ticks)
                tick(dialog, row);
            if (inDialog)
                inDialog(dialog);
            clickIzberi(dialog);
        });
        clickButton(window, "sbNaslovi");
        QVERIFY(printed);

        QTRY_VERIFY_WITH_TIMEOUT(!pdfsSince(started, title).isEmpty(), 120000);
        const QString pdf = pdfsSince(started, title).constFirst();
        QTRY_VERIFY_WITH_TIMEOUT(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"), 30000);
        QTemporaryDir folder;
        const QList<QImage> pages = rasterise(pdf, folder.path());
        QFile::remove(pdf);
        QCOMPARE(pages.size(), 1);
        page = pages.constFirst();
    }

private slots:
    void initTestCase() { m_home = karvelo::test::dataHome(); }

    void init() { QDir(m_home).removeRecursively(); }

    // The dialog lists every entry on one line, none ticked, in a group under its
    // caption, with "Izberi" at the bottom right.
    void dialogListsEntriesUnticked()
    {
        TAMain window;
        QStringList lines;
        QList<int> states;
        QStringList copies, titles;
        QString title, group, shown, ticked;
        QSize size;
        QRect izberi;
        run(window, {}, 1, [&](QWidget *dialog) {
            title = dialog->windowTitle();
            size = dialog->size();
            group = dialog->findChild<QGroupBox *>()->title();
            const QAbstractItemModel *items = checkList(dialog)->model();
            for (int row = 0; row < items->rowCount(); ++row) {
                lines << items->index(row, 0).data().toString();
                states << items->index(row, 0).data(Qt::CheckStateRole).toInt();
                copies << items->index(row, 1).data().toString();
            }
            for (int column = 0; column < 2; ++column)
                titles << items->headerData(column, Qt::Horizontal).toString();
            shown = labelText(dialog, "lPrikazanih");
            ticked = labelText(dialog, "lOznacenih");
            auto *button = dialog->findChild<QToolButton *>(QStringLiteral("sbIzberi"));
            izberi = QRect(button->mapTo(dialog, QPoint(0, 0)), button->size());
            dialog->close();
        });
        QCOMPARE(title, QStringLiteral("Izberi naslove"));
        QCOMPARE(size, QSize(610, 594));
        QCOMPARE(group, QStringLiteral("Izberi naslove, ki jih želiš natisniti:"));
        QCOMPARE(lines, QStringList({"Ana Novak", "Bojan Kos  Trg 2", "Cvetka Žagar  Čopova 5  2000 Maribor"}));
        QCOMPARE(states, QList<int>({Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
        QCOMPARE(copies, QStringList({"1", "1", "1"}));
        QCOMPARE(titles, QStringList({"Naslovi", "Kosov"}));
        QCOMPARE(shown, QStringLiteral("Prikazanih 3 od 3"));
        QCOMPARE(ticked, QStringLiteral("Označenih: 0"));
        QCOMPARE(izberi, QRect(524, 559, 86, 36));
    }

    void labelsFollowTheList_data()
    {
        QTest::addColumn<QList<int>>("ticks"); // items ticked, in this order
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("job");     // stored texts, "-" skipped
        QTest::addColumn<QList<int>>("withText"); // positions 1..6 showing text
        QTest::addColumn<int>("outlined");        // boxes 1..n outlined, n + 1 not
        // clang-format off
        QTest::newRow("third, then first")
            << QList<int>{2, 0} << 1
            << QStringList{"Ana Novak", "Cvetka Žagar\r\nČopova 5\r\n2000 Maribor"} << QList<int>{1, 2} << 2;
        // clang-format on
        QTest::newRow("second from position 4")
            << QList<int>{1} << 4 << QStringList{"-", "-", "-", "Bojan Kos\r\nTrg 2"} << QList<int>{4} << 4;
        QTest::newRow("nothing ticked") << QList<int>{} << 1 << QStringList{} << QList<int>{} << 1;
        QTest::newRow("ticked twice is unticked") << QList<int>{0, 0} << 1 << QStringList{} << QList<int>{} << 1;
    }

    void labelsFollowTheList()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(int, start);
        QFETCH(QStringList, job);
        QFETCH(QList<int>, withText);
        QFETCH(int, outlined);
        TAMain window;
        const Preview preview = run(window, ticks, start);
        QVERIFY(preview.opened);
        QCOMPARE(preview.pages, 1);
        QCOMPARE(preview.job, job);
        for (int position = 1; position <= 6; ++position) {
            QVERIFY2(textAt(preview.page, position) == withText.contains(position),
                     qPrintable(QString::number(position)));
            QVERIFY2(outlineAt(preview.page, position) == (position <= outlined),
                     qPrintable(QString::number(position)));
        }
    }

    // Ticks in bulk, with the search: the job holds the ticked entries in list order,
    // shown by the search or not; the counts are read just before "Izberi".
    void bulkTicks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QStringList>("job");
        // clang-format off
        const QString ana = "Ana Novak", bojan = "Bojan Kos\r\nTrg 2",
                         cvetka = "Cvetka Žagar\r\nČopova 5\r\n2000 Maribor";
        // clang-format on
        QTest::newRow("Označi vse") << QStringList{"sbOznaciVse"} << "Prikazanih 3 od 3"
                                    << "Označenih: 3" << QStringList{ana, bojan, cvetka};
        QTest::newRow("search without caron, then Označi vse")
            << QStringList{"type:zagar", "sbOznaciVse"} << "Prikazanih 1 od 3"
            << "Označenih: 1" << QStringList{cvetka};
        QTest::newRow("ticked entries hidden by the search are printed")
            << QStringList{"tick:1", "type:ČOPOVA", "tick:1", "type:trg"} << "Prikazanih 1 od 3"
            << "Označenih: 2" << QStringList{ana, cvetka};
        QTest::newRow("Počisti vse clears only what is shown")
            << QStringList{"sbOznaciVse", "type:kos", "sbPocistiVse", "type:"} << "Prikazanih 3 od 3"
            << "Označenih: 2" << QStringList{ana, cvetka};
        QTest::newRow("Ctrl+A in the list ticks what is shown")
            << QStringList{"type:ov", "click:1", "ctrl+a"} << "Prikazanih 2 od 3"
            << "Označenih: 2" << QStringList{ana, cvetka};
        QTest::newRow("Shift+click and Space tick a range")
            << QStringList{"click:2", "shift:3", "space"} << "Prikazanih 3 od 3"
            << "Označenih: 2" << QStringList{bojan, cvetka};
        QTest::newRow("Space again unticks the range")
            << QStringList{"click:1", "shift:3", "space", "space"} << "Prikazanih 3 od 3"
            << "Označenih: 0" << QStringList{};
        QTest::newRow("Space on a mixed range ticks them all")
            << QStringList{"tick:2", "click:1", "shift:3", "space"} << "Prikazanih 3 od 3"
            << "Označenih: 3" << QStringList{ana, bojan, cvetka};
    }

    void bulkTicks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, ticked);
        QFETCH(QStringList, job);
        TAMain window;
        QString shownLine, tickedLine;
        const Preview preview = run(window, {}, 1, [&](QWidget *dialog) {
            act(dialog, steps);
            shownLine = labelText(dialog, "lPrikazanih");
            tickedLine = labelText(dialog, "lOznacenih");
            clickIzberi(dialog);
        });
        QCOMPARE(shownLine, shown);
        QCOMPARE(tickedLine, ticked);
        QVERIFY(preview.opened);
        QCOMPARE(preview.job, job);
    }

    // "Kosov", edited in place, gives that many labels of a ticked entry one after
    // another; it does not tick the entry, and it stays with the entry through a search.
    void copies_data()
    {
        QTest::addColumn<QList<int>>("copies"); // "Kosov" of lines 1 to 3, as typed
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QString>("search"); // typed after setting "Kosov"
        QTest::addColumn<QStringList>("job");
        // clang-format off
        const QString ana = "Ana Novak", bojan = "Bojan Kos\r\nTrg 2",
                         cvetka = "Cvetka Žagar\r\nČopova 5\r\n2000 Maribor";
        // clang-format on
        QTest::newRow("2, 1, 3") << QList<int>{2, 1, 3} << QList<int>{0, 1, 2} << ""
                                 << QStringList{"-", ana, ana, bojan, cvetka, cvetka, cvetka};
        QTest::newRow("not ticked, not printed")
            << QList<int>{5, 1, 2} << QList<int>{2} << "" << QStringList{"-", cvetka, cvetka};
        QTest::newRow("kept through a search")
            << QList<int>{1, 3, 1} << QList<int>{1} << "xyz" << QStringList{"-", bojan, bojan, bojan};
        QTest::newRow("99") << QList<int>{99, 1, 1} << QList<int>{} << "" << QStringList{"-"};
    }

    void copies()
    {
        QFETCH(QList<int>, copies);
        QFETCH(QList<int>, ticks);
        QFETCH(QString, search);
        QFETCH(QStringList, job);
        TAMain window;
        QStringList shownCopies;
        QString tickedLine;
        const Preview preview = run(window, {}, 2, [&](QWidget *dialog) {
            for (int row = 0; row < copies.size(); ++row)
                setCopies(dialog, row, copies.at(row));
            for (int row = 0; row < 3; ++row)
                shownCopies << checkList(dialog)->model()->index(row, 1).data().toString();
            tickedLine = labelText(dialog, "lOznacenih");
            for (int row : ticks)
                tick(dialog, row);
            act(dialog, {QStringLiteral("type:") + search});
            clickIzberi(dialog);
        });
        QStringList typed;
        for (int number : copies)
            typed << QString::number(number);
        QCOMPARE(shownCopies, typed);
        QCOMPARE(tickedLine, QStringLiteral("Označenih: 0"));
        QVERIFY(preview.opened);
        QCOMPARE(preview.job, job);
    }

    // The search, the ticks and "Kosov" are there again when "Izberi naslove" opens after
    // the preview closed, or after the dialog itself was closed without "Izberi", and a
    // second "Izberi" previews the same labels.
    void selectionOutlivesThePreview_data()
    {
        QTest::addColumn<bool>("confirmed"); // the first time closed with "Izberi"
        QTest::newRow("after the preview") << true;
        QTest::newRow("after closing the dialog") << false;
    }

    void selectionOutlivesThePreview()
    {
        QFETCH(bool, confirmed);
        // clang-format off
        const QString ana = "Ana Novak", cvetka = "Cvetka Žagar\r\nČopova 5\r\n2000 Maribor";
        // clang-format on
        const QStringList job{ana, ana, cvetka, cvetka, cvetka};
        TAMain window;
        const Preview first = run(window, {}, 1, [&](QWidget *dialog) {
            setCopies(dialog, 0, 2);
            setCopies(dialog, 1, 4);
            setCopies(dialog, 2, 3);
            act(dialog, {"tick:1", "tick:3", "type:ov"});
            if (confirmed)
                clickIzberi(dialog);
            else
                dialog->close();
        });
        QCOMPARE(first.opened, confirmed);
        if (confirmed)
            QCOMPARE(first.job, job);

        Opened again;
        const Preview second = openNaslovi(window, {}, [&](QWidget *dialog) {
            again = readDialog(dialog);
            act(dialog, {"type:"});
            clickIzberi(dialog);
        });
        QCOMPARE(again.search, QStringLiteral("ov"));
        QCOMPARE(again.lines, QStringList({"Ana Novak", "Cvetka Žagar  Čopova 5  2000 Maribor"}));
        QCOMPARE(again.ticked, QList<bool>({true, true}));
        QCOMPARE(again.copies, QList<int>({2, 3}));
        QCOMPARE(again.tickedLine, QStringLiteral("Označenih: 2"));
        QCOMPARE(again.listRows, 2);
        QVERIFY(second.opened);
        QCOMPARE(second.job, job);

        // Bojan's "Kosov", unticked, was kept too.
        const Opened third = reopen(window);
        QCOMPARE(third.search, QString());
        QCOMPARE(third.ticked, QList<bool>({true, false, true}));
        QCOMPARE(third.copies, QList<int>({2, 4, 3}));
    }

    // The list opens at the first ticked entry, far down a long book.
    void listOpensAtTheFirstTicked()
    {
        TAMain window;
        MainWindowDriver d(window);
        for (int i = 1; i <= 120; ++i)
            insertAddress(d.database(), QStringLiteral("Naslov %1\r\nUlica %1").arg(i, 3, 10, QLatin1Char('0')));
        openNaslovi(window, {}, [&](QWidget *dialog) {
            act(dialog, {"type:naslov 097", "tick:1", "type:naslov 064", "tick:1", "type:"});
            clickIzberi(dialog);
        });
        const Opened opened = reopen(window);
        QCOMPARE(opened.lines.size(), 120);
        QCOMPARE(opened.tickedLine, QStringLiteral("Označenih: 2"));
        QCOMPARE(opened.lines.at(63), QStringLiteral("Naslov 064  Ulica 064"));
        QCOMPARE(opened.topLine, 63);
        QCOMPARE(opened.currentLine, 63);
    }

    // An entry deleted or corrected in "Imenik" loses its tick and "Kosov"; the others
    // keep theirs, and an entry saved afterwards with the deleted one's text comes
    // unticked.
    void changedEntryLosesItsTick_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QList<int>>("copies");
        QTest::newRow("deleted") << "delete"
                                 << QStringList{"Ana Novak", "Cvetka Žagar  Čopova 5  2000 Maribor", "Bojan Kos  Trg 2"}
                                 << QList<bool>{true, true, false} << QList<int>{2, 1, 1};
        QTest::newRow("corrected") << "correct"
                                   << QStringList{"Ana Novak", "Bojan Kos  Trg 3",
                                                  "Cvetka Žagar  Čopova 5  2000 Maribor", "Bojan Kos  Trg 2"}
                                   << QList<bool>{true, false, true, false} << QList<int>{2, 1, 1, 1};
    }

    void changedEntryLosesItsTick()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<int>, copies);
        TAMain window;
        run(window, {}, 1, [&](QWidget *dialog) {
            setCopies(dialog, 0, 2);
            setCopies(dialog, 1, 3);
            act(dialog, {"sbOznaciVse"});
            clickIzberi(dialog);
        });

        withImenik(window, [&](QWidget *imenik) {
            auto *grid = imenik->findChild<QTableView *>(QStringLiteral("DBGrid"));
            grid->selectRow(1);
            QObject answering;
            if (change == u"delete") {
                answerMessage(&answering, QStringLiteral("sbDa"));
                clickDialogButton(imenik, "sbZbrisi");
            } else {
                answerNextModal(&answering, [](QWidget *correcting) {
                    auto *box = correcting->findChild<QPlainTextEdit *>(QStringLiteral("mVnos"));
                    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
                    QTest::keyClick(box, Qt::Key_Backspace);
                    QTest::keyClicks(box, QStringLiteral("3"));
                    clickDialogButton(correcting, "sbShrani");
                });
                clickDialogButton(imenik, "sbPopravi");
            }
        });
        saveAddress(window, Bojan);

        const Opened opened = reopen(window);
        QCOMPARE(opened.lines, lines);
        QCOMPARE(opened.ticked, ticked);
        QCOMPARE(opened.copies, copies);
    }

    // The book may hold one text twice: the tick belongs to the entry, not to its text
    // or its place in the list.
    void identicalTextsAreToldApart()
    {
        TAMain window;
        for (const QStringList &entry : {Ana, Ana, Bojan})
            saveAddress(window, entry);
        const Preview first = openNaslovi(window, {}, [&](QWidget *dialog) {
            setCopies(dialog, 1, 3);
            act(dialog, {"tick:2"});
            clickIzberi(dialog);
        });
        QCOMPARE(first.job, QStringList({"Ana Novak", "Ana Novak", "Ana Novak"}));
        const Opened opened = reopen(window);
        QCOMPARE(opened.ticked, QList<bool>({false, true, false}));
        QCOMPARE(opened.copies, QList<int>({1, 3, 1}));

        // Deleting the first "Ana Novak" leaves the ticked one, now the first line.
        withImenik(window, [&](QWidget *imenik) {
            imenik->findChild<QTableView *>(QStringLiteral("DBGrid"))->selectRow(0);
            QObject answering;
            answerMessage(&answering, QStringLiteral("sbDa"));
            clickDialogButton(imenik, "sbZbrisi");
        });
        const Opened after = reopen(window);
        QCOMPARE(after.lines, QStringList({"Ana Novak", "Bojan Kos  Trg 2"}));
        QCOMPARE(after.ticked, QList<bool>({true, false}));
        QCOMPARE(after.copies, QList<int>({3, 1}));
    }

    // "Počisti vse" with nothing typed under "Išči:" clears the whole selection, "Kosov"
    // included, and the next opening shows none of it; with a search it unticks only what
    // the search shows and every "Kosov" stays.
    void pocistiVseClearsWhatIsKept_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QList<int>>("copies");
        QTest::addColumn<QString>("tickedLine");
        QTest::newRow("nothing typed") << "" << QList<bool>{false, false, false} << QList<int>{1, 1, 1}
                                       << "Označenih: 0";
        QTest::newRow("a search") << "kos" << QList<bool>{true, false, true} << QList<int>{2, 5, 3} << "Označenih: 2";
    }

    void pocistiVseClearsWhatIsKept()
    {
        QFETCH(QString, search);
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<int>, copies);
        QFETCH(QString, tickedLine);
        TAMain window;
        run(window, {}, 1, [&](QWidget *dialog) {
            setCopies(dialog, 0, 2);
            setCopies(dialog, 1, 5);
            setCopies(dialog, 2, 3);
            act(dialog, {"sbOznaciVse", "type:trg"});
            clickIzberi(dialog);
        });
        openNaslovi(window, {}, [&](QWidget *dialog) {
            act(dialog, {QStringLiteral("type:") + search, "sbPocistiVse"});
            dialog->close();
        });
        const Opened opened = reopen(window);
        QCOMPARE(opened.search, search);
        const Opened all = [&] {
            Opened shown;
            openNaslovi(window, {}, [&](QWidget *dialog) {
                act(dialog, {"type:"});
                shown = readDialog(dialog);
                dialog->close();
            });
            return shown;
        }();
        QCOMPARE(all.ticked, ticked);
        QCOMPARE(all.copies, copies);
        QCOMPARE(all.tickedLine, tickedLine);
    }

    // The labels of this run never show the window's picture; the text count takes
    // no part either.
    void noPictureAndNoCount()
    {
        QTemporaryDir folder;
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder.filePath(QStringLiteral("red.png"))));
        TAMain window;
        MainWindowDriver d(window);
        d.loadPicture(folder.filePath(QStringLiteral("red.png")));
        d.rgPoz()->setItemIndex(3); // "Desno spodaj"
        d.seStevilo()->setValue(5);

        const Preview preview = run(window, {0}, 2);
        QVERIFY(preview.opened);
        QCOMPARE(preview.job, QStringList({"-", "Ana Novak"}));
        QVERIFY(!anyRed(preview.page));
    }

    // Enter and Escape do not close the dialog; its close button cancels the run.
    void onlyIzberiConfirms_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void onlyIzberiConfirms()
    {
        QFETCH(int, key);
        TAMain window;
        bool openAfterKey = false;
        const Preview preview = run(window, {0}, 1, [&](QWidget *dialog) {
            QTest::keyClick(checkList(dialog), Qt::Key(key));
            QTest::keyClick(dialog, Qt::Key(key));
            openAfterKey = dialog->isVisible();
            dialog->close();
        });
        QVERIFY(openAfterKey);
        QVERIFY(!preview.opened);
    }

    // On a sheet typed under "Lastna mera..." (3 x 7 labels of 63.5 x 38.1 mm, 2.5 mm
    // between columns, the first at 7.25 mm, 15.15 mm) the run fills the labels down the
    // first column from the start position, and no text reaches into the gap between
    // the columns.
    void runOnAnExactSheet()
    {
        TAMain window;
        MainWindowDriver(window).chooseOwnSheet(ExactSheet{6350, 3810, 3, 7, 1515, 725, 6600, 3810});
        const Preview preview = run(window, {0, 1, 2}, 7);
        QVERIFY(preview.opened);
        QCOMPARE(preview.pages, 1);
        QCOMPARE(preview.job.size(), qsizetype(9));
        // Positions 7, 8 and 9: the last label of column 1, the first two of column 2.
        QVERIFY(!inkIn(preview.page, QRectF(8, 16, 60, 36)));
        QVERIFY(inkIn(preview.page, QRectF(8.5, 244.5, 60, 6)));
        QVERIFY(inkIn(preview.page, QRectF(74.5, 16, 60, 6)));
        QVERIFY(inkIn(preview.page, QRectF(74.5, 54.1, 60, 6)));
        QVERIFY(!inkIn(preview.page, QRectF(74.5, 92.5, 60, 30)));
        // The 2.5 mm gap right of column 1 (70.75 to 73.25 mm) stays white, outline included.
        QVERIFY(!inkIn(preview.page, QRectF(71.1, 10, 1.8, 280)));
        // The outline runs along the label's own edges, not its column's.
        QVERIFY(inkIn(preview.page, QRectF(69.9, 250, 0.8, 20)));
        QVERIFY(inkIn(preview.page, QRectF(73.1, 20, 0.8, 20)));
    }

    // Two ticked entries printed with "TISKAJ!" through the real print queue: one A4
    // page with their texts at positions 1 and 2, nothing at 3, and no outline.
    void printedThroughTheQueue()
    {
        if (!cupsPdfIsDefault())
            QSKIP("No default cups-pdf printer: run scripts/print-queue start as root first");
        // A job title of its own tells this print from other programs' jobs in the queue.
        QImage page;
        printTicked(QStringLiteral("naslovi-%1").arg(QCoreApplication::applicationPid()), {2, 0}, page);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page.width(), 2100);
        QVERIFY(textAt(page, 1));
        QVERIFY(textAt(page, 2));
        QVERIFY(!textAt(page, 3));
        for (int position = 1; position <= 3; ++position)
            QVERIFY(!outlineAt(page, position));
        // Position 2 holds the three-line entry: its third line lies 2 to 3 lines
        // below the first one; position 1's single line has nothing there.
        const QPointF first = positionMm(1), second = positionMm(2);
        const double line = 6.8; // Tahoma 16 pt, the text box's starting font
        QVERIFY(inkIn(page, QRectF(second.x() + 1.6, second.y() + 1.6 + 2 * line, 40, line)));
        QVERIFY(!inkIn(page, QRectF(first.x() + 1.6, first.y() + 1.6 + 2 * line, 40, line)));
    }

    // Three entries with "Kosov" 2, 1 and 3 printed from position 3: six labels at
    // positions 3 to 8 in list order (the one-line entry twice, the two-line entry, the
    // three-line entry three times), nothing before or after.
    void printedCopiesThroughTheQueue()
    {
        if (!cupsPdfIsDefault())
            QSKIP("No default cups-pdf printer: run scripts/print-queue start as root first");
        QImage page;
        printTicked(QStringLiteral("naslovi-kosov-%1").arg(QCoreApplication::applicationPid()), {0, 1, 2}, page, 3,
                    [](QWidget *dialog) {
                        setCopies(dialog, 0, 2);
                        setCopies(dialog, 2, 3);
                    });
        if (QTest::currentTestFailed())
            return;
        for (int position = 1; position <= 12; ++position)
            QVERIFY2(textAt(page, position) == (position >= 3 && position <= 8), qPrintable(QString::number(position)));
        // How many lines each label has: a second line 1 to 2 lines below the first,
        // a third 2 to 3 lines below it.
        const double line = 6.8; // Tahoma 16 pt, the text box's starting font
        QList<int> lines;
        for (int position = 3; position <= 8; ++position) {
            const QPointF at = positionMm(position);
            int count = 1;
            for (int below = 1; below <= 2; ++below)
                count += inkIn(page, QRectF(at.x() + 1.6, at.y() + 1.6 + below * line, 40, line)) ? 1 : 0;
            lines << count;
        }
        QCOMPARE(lines, QList<int>({1, 1, 2, 3, 3, 3}));
    }

    // "TISKAJ!" of the address run corrects the page by the printer's stored calibration
    // as the label text's preview does: 20 mm to the right and 20 mm down here.
    void printedThroughCalibration()
    {
        if (!cupsPdfIsDefault())
            QSKIP("No default cups-pdf printer: run scripts/print-queue start as root first");
        writeBytes(m_home + QStringLiteral("/Seltrix/Karvelo/karvelo.ini"),
                   "[tiskalnik]\r\n" + QPrinterInfo::defaultPrinterName().toLatin1() + "=200,200,1000,1000\r\n");
        QImage page;
        printTicked(QStringLiteral("naslovi-umerjeni-%1").arg(QCoreApplication::applicationPid()), {0}, page);
        if (QTest::currentTestFailed())
            return;
        // "Ana Novak" starts 1,6 mm inside label 1 (10 mm, 21 mm from the paper's corner).
        QVERIFY(!inkIn(page, QRectF(10.5, 21.5, 19, 19)));
        QVERIFY(inkIn(page, QRectF(31, 42, 30, 7)));
    }
};

KARVELO_TEST_MAIN_OWN_HOME(AddressRunTest)

#include "test_address_run.moc"
