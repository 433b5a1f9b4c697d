// The address book from the main window: "Shrani v imenik", "Naloži iz imenika" and the
// dialog "Imenik", on a database in a temporary data folder.

#include "StoredTexts.h"
#include "support/DataHome.h"
#include "support/ErrorBoxes.h"
#include "support/MainWindowDriver.h"
#include "support/OwnHome.h"

#include "app/TAMain.h"
#include "store/Database.h"
#include "store/ui/TAImenik.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

namespace {

QTableView *grid(QWidget *dialog)
{
    return dialog->findChild<QTableView *>(QStringLiteral("DBGrid"));
}

// What the grid shows, row by row.
QStringList gridLines(QWidget *dialog)
{
    QTableView *view = grid(dialog);
    QStringList lines;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        lines << view->model()->index(row, 0).data().toString();
    return lines;
}

QPoint rowCentre(QWidget *dialog, int row)
{
    QTableView *view = grid(dialog);
    return view->visualRect(view->model()->index(row, 0)).center();
}

void clickRow(QWidget *dialog, int row)
{
    QTest::mouseClick(grid(dialog)->viewport(), Qt::LeftButton, {}, rowCentre(dialog, row));
}

// A double-click as the window system delivers it: a click, then a double-click event.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

void clickDialogButton(QWidget *dialog, const char *name)
{
    QTest::mouseClick(dialog->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
}

QLineEdit *searchBox(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("eIsci"));
}

QString countLine(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("lPrikazanih"))->text();
}

// Selects rows as the user does: "1" clicks row 1, "+3" Ctrl+clicks row 3, ">4" Shift+
// clicks row 4, "all" presses Ctrl+A in the grid (rows counted from 1).
void selectRows(QWidget *dialog, const QStringList &clicks)
{
    QTableView *view = grid(dialog);
    for (const QString &click : clicks) {
        if (click == u"all") {
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            continue;
        }
        Qt::KeyboardModifiers modifiers;
        if (click.startsWith(u'+'))
            modifiers = Qt::ControlModifier;
        else if (click.startsWith(u'>'))
            modifiers = Qt::ShiftModifier;
        const int row = (modifiers == Qt::NoModifier ? click : click.mid(1)).toInt() - 1;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rowCentre(dialog, row));
    }
}

// The keys of the stored entries, oldest first.
QList<qint64> storedIds(TAMain &window)
{
    Statement query(MainWindowDriver(window).database(), "SELECT id FROM imenik ORDER BY id");
    QList<qint64> ids;
    for (query.open(); !query.eof(); query.next())
        ids << query.integer("id");
    return ids;
}

} // namespace

class ImenikTest : public QObject
{
    Q_OBJECT

    // Clicks "Naloži iz imenika" and runs `inDialog` on the open dialog; the dialog is
    // closed through its title bar afterwards if `inDialog` left it open.
    void withImenik(TAMain &window, const std::function<void(QWidget *)> &inDialog)
    {
        bool opened = false;
        answerNextModal(this, [&](QWidget *dialog) {
            opened = qobject_cast<TAImenik *>(dialog) != nullptr;
            QPointer<QWidget> guard(dialog);
            inDialog(dialog);
            if (guard && guard->isVisible())
                guard->close();
        });
        clickButton(window, "sbNaloziImenik");
        QVERIFY(opened);
    }

    static void saveAll(TAMain &window, const QList<QStringList> &entries)
    {
        for (const QStringList &lines : entries)
            QCOMPARE(saveAddress(window, lines), QStringLiteral("Vnos shranjen."));
    }

private slots:
    // Every test starts on a new database file.
    void init()
    {
        const QString data = karvelo::test::dataHome();
        QDir(data).removeRecursively();
    }

    void savedTexts_data()
    {
        QTest::addColumn<QList<QStringList>>("typed"); // one entry per save, line by line
        QTest::addColumn<QStringList>("messages");     // shown after each save
        QTest::addColumn<QStringList>("stored");
        const QString saved = QStringLiteral("Vnos shranjen.");
        QTest::newRow("same text twice") << QList<QStringList>{{"Ana Novak"}, {"Ana Novak"}}
                                         << QStringList{saved, saved} << QStringList{"Ana Novak", "Ana Novak"};
        QTest::newRow("empty text") << QList<QStringList>{{""}} << QStringList{""} << QStringList{};
        QTest::newRow("spaces") << QList<QStringList>{{"   "}} << QStringList{saved} << QStringList{"   "};
        QTest::newRow("line break alone") << QList<QStringList>{{"", ""}} << QStringList{saved} << QStringList{"\r\n"};
        QTest::newRow("three lines") << QList<QStringList>{{"Ana Novak", "Glavna cesta 12", "1000 Ljubljana"}}
                                     << QStringList{saved}
                                     << QStringList{"Ana Novak\r\nGlavna cesta 12\r\n1000 Ljubljana"};
        QTest::newRow("Slovenian and Cyrillic letters")
            << QList<QStringList>{{"Špela Žagar", "Čopova 5", "Жуков"}} << QStringList{saved}
            << QStringList{"Špela Žagar\r\nČopova 5\r\nŽukov"};
        QTest::newRow("letters outside the code page")
            << QList<QStringList>{{"José Muñoz", "Søren Ørsted", "Жарко Љубичић", "中"}} << QStringList{saved}
            << QStringList{"José Munoz\r\nSoren Orsted\r\nŽarko Ljubičić\r\n?"};
        QTest::newRow("600 characters") << QList<QStringList>{{QString(300, 'a') + QString(300, 'b')}}
                                        << QStringList{saved} << QStringList{QString(300, 'a') + QString(200, 'b')};
    }

    void savedTexts()
    {
        QFETCH(QList<QStringList>, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        TAMain window;
        MainWindowDriver d(window);
        QStringList shown;
        for (const QStringList &lines : typed)
            shown << saveAddress(window, lines);
        QCOMPARE(shown, messages);
        QCOMPARE(storedTexts(window), stored);
        // The text box keeps its text.
        QCOMPARE(d.Memo()->toPlainText(), typed.last().join(QLatin1Char('\n')));
    }

    // Oldest first, each entry on one line with two spaces for every line break, the
    // oldest highlighted; choosing a three-line entry gives its three lines back.
    void dialogListsEntriesAndGivesBackTheirLines()
    {
        TAMain window;
        MainWindowDriver d(window);
        saveAll(window, {{"Ana Novak", "Glavna cesta 12", "1000 Ljubljana"}, {"Bojan"}, {"Ana Novak"}});
        typeMemo(window, {"staro"});

        QStringList lines;
        int current = -1;
        QString title;
        QSize client;
        QList<QRect> buttons; // "Zbriši vnos", "Popravi vnos" and "Izberi", as opened and after widening
        QString count;
        withImenik(window, [&](QWidget *dialog) {
            title = dialog->windowTitle();
            client = dialog->size();
            for (const QSize size : {dialog->size(), QSize(1100, 500)}) {
                dialog->resize(size);
                dialog->layout()->activate();
                for (const char *name : {"sbZbrisi", "sbPopravi", "sbIzberi"}) {
                    auto *button = dialog->findChild<QToolButton *>(QLatin1String(name));
                    buttons << QRect(button->mapTo(dialog, QPoint(0, 0)), button->size());
                }
            }
            lines = gridLines(dialog);
            count = countLine(dialog);
            current = grid(dialog)->currentIndex().row();
            QCOMPARE(grid(dialog)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Naslovi"));
            QVERIFY(grid(dialog)->selectionModel()->isRowSelected(0, {}));
            clickDialogButton(dialog, "sbIzberi");
        });
        QCOMPARE(title, QStringLiteral("Imenik"));
        QCOMPARE(client, QSize(941, 514));
        QCOMPARE(buttons,
                 QList<QRect>({QRect(0, 472, 84, 41), QRect(84, 472, 94, 41), QRect(817, 472, 124, 41),
                               QRect(0, 458, 84, 41), QRect(84, 458, 94, 41), QRect(976, 458, 124, 41)}));
        QCOMPARE(count, QStringLiteral("Prikazanih 3 od 3"));
        QCOMPARE(lines, QStringList({"Ana Novak  Glavna cesta 12  1000 Ljubljana", "Bojan", "Ana Novak"}));
        QCOMPARE(current, 0);
        QCOMPARE(d.Memo()->toPlainText(), QStringLiteral("Ana Novak\nGlavna cesta 12\n1000 Ljubljana"));
        QCOMPARE(d.Memo()->document()->blockCount(), 3);
    }

    // The second row is clicked first; then the dialog is left in one of these ways.
    void choosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("memo");
        QTest::newRow("Izberi") << "Izberi"
                                << "Bojan";
        QTest::newRow("double-click on the third row") << "double-click row 3"
                                                       << "Cvetka";
        QTest::newRow("double-click below the rows") << "double-click below"
                                                     << "Bojan";
        QTest::newRow("double-click on the third row's indicator") << "double-click indicator 3"
                                                                   << "Cvetka";
        QTest::newRow("double-click on the title") << "double-click title"
                                                   << "Bojan";
        QTest::newRow("Izberi after Shift+click on the third row") << "range to row 3"
                                                                   << "Cvetka";
        QTest::newRow("Izberi after Ctrl+A") << "all"
                                             << "Bojan";
        QTest::newRow("close button") << "close"
                                      << "staro";
        QTest::newRow("Escape, then close button") << "Escape"
                                                   << "staro";
    }

    void choosing()
    {
        QFETCH(QString, how);
        QFETCH(QString, memo);
        TAMain window;
        MainWindowDriver d(window);
        saveAll(window, {{"Ana"}, {"Bojan"}, {"Cvetka"}});
        typeMemo(window, {"staro"});

        bool openAfterEscape = false;
        withImenik(window, [&](QWidget *dialog) {
            clickRow(dialog, 1);
            QTableView *view = grid(dialog);
            if (how == u"Izberi") {
                clickDialogButton(dialog, "sbIzberi");
            } else if (how == u"range to row 3") {
                selectRows(dialog, {">3"});
                clickDialogButton(dialog, "sbIzberi");
            } else if (how == u"all") {
                selectRows(dialog, {"all"});
                clickDialogButton(dialog, "sbIzberi");
            } else if (how == u"double-click row 3") {
                doubleClick(view->viewport(), rowCentre(dialog, 2));
            } else if (how == u"double-click below") {
                doubleClick(view->viewport(), QPoint(100, view->viewport()->height() - 10));
            } else if (how == u"double-click indicator 3") {
                doubleClick(view->verticalHeader()->viewport(), QPoint(5, rowCentre(dialog, 2).y()));
            } else if (how == u"double-click title") {
                doubleClick(view->horizontalHeader()->viewport(), QPoint(100, 5));
            } else if (how == u"Escape") {
                QTest::keyClick(view, Qt::Key_Escape);
                openAfterEscape = dialog->isVisible();
            }
        });
        QCOMPARE(d.Memo()->toPlainText(), memo);
        QCOMPARE(openAfterEscape, how == u"Escape");
    }

    void deleteEntry_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        QTest::newRow("no") << "sbNe" << QStringList{"Ana", "Bojan", "Cvetka"} << 2;
        // The oldest remaining entry is current, not a neighbour of the deleted one.
        QTest::newRow("yes") << "sbDa" << QStringList{"Ana", "Bojan"} << 0;
    }

    void deleteEntry()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        TAMain window;
        saveAll(window, {{"Ana"}, {"Bojan"}, {"Cvetka"}});

        ShownMessage question;
        QStringList lines;
        int currentRow = -1;
        bool stillOpen = false;
        withImenik(window, [&](QWidget *dialog) {
            clickRow(dialog, 2);
            answerMessage(this, answer, &question);
            clickDialogButton(dialog, "sbZbrisi");
            stillOpen = dialog->isVisible();
            lines = gridLines(dialog);
            currentRow = grid(dialog)->currentIndex().row();
        });
        QCOMPARE(question.text, QStringLiteral("Resnično zbrišem označen zapis iz imenika?"));
        QCOMPARE(question.title, QStringLiteral("Potrditev"));
        QCOMPARE(question.icon, QStringLiteral("imgConfirmation"));
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("sbDa"), QStringLiteral("sbNe")}));
        QVERIFY(stillOpen);
        QCOMPARE(lines, left);
        QCOMPARE(currentRow, current);
        QCOMPARE(storedTexts(window), left);
    }

    // Typed into "Išči:", the grid keeps the entries that hold every typed word,
    // whatever the case and the diacritics; the first of them is current and is chosen.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("memo");
        const QString spela = QStringLiteral("Špela Žagar  Čopova ulica 3  1000 Ljubljana");
        const QString marko = QStringLiteral("Marko Ćosić  Tržaška 2  1000 Ljubljana");
        const QString zagar = QStringLiteral("Žagar d.o.o.  2000 Maribor");
        QTest::newRow("nothing typed") << "" << QStringList{spela, marko, zagar} << "Prikazanih 3 od 3"
                                       << "Špela Žagar\nČopova ulica 3\n1000 Ljubljana";
        QTest::newRow("without caron") << "zagar" << QStringList{spela, zagar} << "Prikazanih 2 od 3"
                                       << "Špela Žagar\nČopova ulica 3\n1000 Ljubljana";
        QTest::newRow("without accents") << "cosic" << QStringList{marko} << "Prikazanih 1 od 3"
                                         << "Marko Ćosić\nTržaška 2\n1000 Ljubljana";
        QTest::newRow("two words, capitals, other order")
            << "MARIBOR žagar" << QStringList{zagar} << "Prikazanih 1 od 3"
            << "Žagar d.o.o.\n2000 Maribor";
        QTest::newRow("typed with diacritics") << "Tržaška" << QStringList{marko} << "Prikazanih 1 od 3"
                                               << "Marko Ćosić\nTržaška 2\n1000 Ljubljana";
        QTest::newRow("nothing found") << "kranj" << QStringList{} << "Prikazanih 0 od 3"
                                       << "";
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, count);
        QFETCH(QString, memo);
        TAMain window;
        saveAll(window,
                {{"Špela Žagar", "Čopova ulica 3", "1000 Ljubljana"},
                 {"Marko Ćosić", "Tržaška 2", "1000 Ljubljana"},
                 {"Žagar d.o.o.", "2000 Maribor"}});
        typeMemo(window, {"staro"});
        QStringList shown;
        QString counted;
        QString label;
        int current = -1;
        withImenik(window, [&](QWidget *dialog) {
            label = dialog->findChild<QLabel *>(QStringLiteral("lIsci"))->text();
            typeText(searchBox(dialog), typed);
            shown = gridLines(dialog);
            counted = countLine(dialog);
            current = grid(dialog)->currentIndex().row();
            clickDialogButton(dialog, "sbIzberi");
        });
        QCOMPARE(label, QStringLiteral("Išči:"));
        QCOMPARE(shown, lines);
        QCOMPARE(counted, count);
        QCOMPARE(current, lines.isEmpty() ? -1 : 0);
        QCOMPARE(MainWindowDriver(window).Memo()->toPlainText(), memo);
    }

    // Several selected entries are deleted after one question, all together; one
    // selected entry keeps the question of a single delete. The search text stays and,
    // after a delete, the first entry it shows is current.
    void deleteSelected_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("current"); // afterwards
        const QString single = QStringLiteral("Resnično zbrišem označen zapis iz imenika?");
        QTest::newRow("Shift+click: rows 2 to 4")
            << "" << QStringList{"2", ">4"} << "sbDa"
            << "Ali res želiš zbrisati 3 vnosov?" << QStringList{"Ana Novak", "Eva Novak"}
            << QStringList{"Ana Novak", "Eva Novak"} << 0;
        QTest::newRow("Ctrl+click: rows 1 and 3, answered no")
            << "" << QStringList{"1", "+3"} << "sbNe"
            << "Ali res želiš zbrisati 2 vnosov?"
            << QStringList{"Ana Novak", "Bojan Kos", "Cvetka Novak", "Darko Kos", "Eva Novak"}
            << QStringList{"Ana Novak", "Bojan Kos", "Cvetka Novak", "Darko Kos", "Eva Novak"} << 2;
        QTest::newRow("Ctrl+A after a search deletes only what is shown")
            << "novak" << QStringList{"all"} << "sbDa"
            << "Ali res želiš zbrisati 3 vnosov?" << QStringList{"Bojan Kos", "Darko Kos"} << QStringList{} << -1;
        QTest::newRow("Ctrl+click takes back one of two")
            << "kos" << QStringList{"1", "+2", "+1"} << "sbDa" << single
            << QStringList{"Ana Novak", "Bojan Kos", "Cvetka Novak", "Eva Novak"} << QStringList{"Bojan Kos"} << 0;
    }

    void deleteSelected()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, clicks);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(int, current);
        TAMain window;
        saveAll(window, {{"Ana Novak"}, {"Bojan Kos"}, {"Cvetka Novak"}, {"Darko Kos"}, {"Eva Novak"}});

        QString asked;
        QStringList lines;
        QString search;
        int currentRow = -2;
        withImenik(window, [&](QWidget *dialog) {
            typeText(searchBox(dialog), typed);
            selectRows(dialog, clicks);
            answerMessage(this, answer, &asked);
            clickDialogButton(dialog, "sbZbrisi");
            lines = gridLines(dialog);
            search = searchBox(dialog)->text();
            currentRow = grid(dialog)->currentIndex().row();
        });
        QCOMPARE(asked, question);
        QCOMPARE(storedTexts(window), stored);
        QCOMPARE(lines, shown);
        QCOMPARE(search, typed);
        QCOMPARE(currentRow, current);
    }

    // When one of the selected entries cannot be deleted, none is: the entries stay in
    // the book and in the grid, and the engine's message is shown.
    void deleteSelectedAllOrNothing()
    {
        TAMain window;
        saveAll(window, {{"Ana"}, {"Bojan"}, {"Cvetka"}});
        Statement(
            MainWindowDriver(window).database(),
            "CREATE TRIGGER varuh BEFORE DELETE ON imenik WHEN old.s = 'Cvetka' BEGIN SELECT RAISE(ABORT, 'zaklenjen'); END")
            .execute();
        QStringList errors;
        QStringList lines;
        withImenik(window, [&](QWidget *dialog) {
            selectRows(dialog, {"all"});
            errors = answeringErrorBoxes([&] {
                answerMessage(this, QStringLiteral("sbDa"));
                clickDialogButton(dialog, "sbZbrisi");
            });
            lines = gridLines(dialog);
        });
        QCOMPARE(errors, QStringList{QStringLiteral("zaklenjen.")});
        QCOMPARE(lines, QStringList({"Ana", "Bojan", "Cvetka"}));
        QCOMPARE(storedTexts(window), QStringList({"Ana", "Bojan", "Cvetka"}));
    }

    // "Popravi vnos" on the second of three entries, found by a search: the window shows
    // its lines, the new lines are typed over them, and the button given leaves it. The
    // entry keeps its key and its place; the text is stored as every text is.
    void correctEntry_data()
    {
        QTest::addColumn<QStringList>("typed"); // line by line, over the old text
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored"); // the second entry afterwards
        QTest::addColumn<QString>("line");   // its line in the grid
        QTest::newRow("Shrani") << QStringList{"Bojan Kos", "Trg 3", "2000 Maribor"} << "sbShrani"
                                << "Bojan Kos\r\nTrg 3\r\n2000 Maribor"
                                << "Bojan Kos  Trg 3  2000 Maribor";
        QTest::newRow("Prekliči") << QStringList{"Bojan Kos", "Trg 3"} << "sbPreklici"
                                  << "Bojan\r\nTrg 2"
                                  << "Bojan  Trg 2";
        QTest::newRow("close button") << QStringList{"Bojan Kos"} << "close"
                                      << "Bojan\r\nTrg 2"
                                      << "Bojan  Trg 2";
        QTest::newRow("letters outside the code page") << QStringList{"Жарко Љубичић", "Søren 5"} << "sbShrani"
                                                       << "Žarko Ljubičić\r\nSoren 5"
                                                       << "Žarko Ljubičić  Soren 5";
        QTest::newRow("a non-breaking space")
            << QStringList{QStringLiteral("Bojan\u00A0Kos"), "Trg 3"} << "sbShrani"
            << QStringLiteral("Bojan\u00A0Kos\r\nTrg 3") << QStringLiteral("Bojan\u00A0Kos  Trg 3");
        QTest::newRow("cut to 500 characters")
            << QStringList{QString(300, 'a'), QString(300, 'b')} << "sbShrani"
            << QString(300, 'a') + "\r\n" + QString(198, 'b') << QString(300, 'a') + "  " + QString(198, 'b');
        QTest::newRow("emptied") << QStringList{""} << "sbShrani"
                                 << "Bojan\r\nTrg 2"
                                 << "Bojan  Trg 2";
    }

    void correctEntry()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        QFETCH(QString, line);
        TAMain window;
        saveAll(window, {{"Ana", "Trg 1"}, {"Bojan", "Trg 2"}, {"Cvetka", "Trg 3"}});
        const QList<qint64> ids = storedIds(window);

        QString title, shownText;
        QStringList lines;
        int current = -1;
        withImenik(window, [&](QWidget *dialog) {
            typeText(searchBox(dialog), QStringLiteral("trg"));
            clickRow(dialog, 1);
            answerNextModal(this, [&](QWidget *correcting) {
                title = correcting->windowTitle();
                auto *box = correcting->findChild<QPlainTextEdit *>(QStringLiteral("mVnos"));
                shownText = box->toPlainText();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                for (qsizetype i = 0; i < typed.size(); ++i) {
                    if (i > 0)
                        QTest::keyClick(box, Qt::Key_Return);
                    typeText(box, typed.at(i));
                }
                // Escape does not leave the window.
                QTest::keyClick(box, Qt::Key_Escape);
                if (!correcting->isVisible())
                    return;
                if (button == u"close")
                    correcting->close();
                else
                    clickDialogButton(correcting, button.toLatin1().constData());
            });
            clickDialogButton(dialog, "sbPopravi");
            lines = gridLines(dialog);
            current = grid(dialog)->currentIndex().row();
        });
        QCOMPARE(title, QStringLiteral("Popravi vnos"));
        QCOMPARE(shownText, QStringLiteral("Bojan\nTrg 2"));
        QCOMPARE(lines, QStringList({"Ana  Trg 1", line, "Cvetka  Trg 3"}));
        QCOMPARE(current, 1);
        QCOMPARE(storedTexts(window), QStringList({"Ana\r\nTrg 1", stored, "Cvetka\r\nTrg 3"}));
        QCOMPARE(storedIds(window), ids);
    }

    // "Popravi vnos" and "Shrani" with nothing typed leave the entry as the main window
    // stored it, a non-breaking space included.
    void correctingUnchangedKeepsEntry_data()
    {
        QTest::addColumn<QStringList>("lines"); // typed in the main window and saved
        QTest::newRow("non-breaking spaces")
            << QStringList{QStringLiteral("Ana\u00A0Novak"), QStringLiteral("1000\u00A0Ljubljana")};
        QTest::newRow("spaces at the ends, an empty line") << QStringList{" Ana ", "", "Trg 1 "};
    }

    void correctingUnchangedKeepsEntry()
    {
        QFETCH(QStringList, lines);
        TAMain window;
        saveAll(window, {lines});
        const QStringList saved{lines.join(QStringLiteral("\r\n"))};
        QCOMPARE(storedTexts(window), saved);

        bool corrected = false;
        withImenik(window, [&](QWidget *dialog) {
            clickRow(dialog, 0);
            answerNextModal(this, [&](QWidget *correcting) {
                corrected = correcting->windowTitle() == u"Popravi vnos";
                clickDialogButton(correcting, "sbShrani");
            });
            clickDialogButton(dialog, "sbPopravi");
        });
        QVERIFY(corrected);
        QCOMPARE(storedTexts(window), saved);
    }

    // An empty book: the question is asked and nothing is deleted; choosing empties the
    // text box.
    void emptyBook()
    {
        TAMain window;
        MainWindowDriver d(window);
        typeMemo(window, {"staro"});
        QString question;
        QStringList lines = {"?"};
        withImenik(window, [&](QWidget *dialog) {
            answerMessage(this, QStringLiteral("sbDa"), &question);
            clickDialogButton(dialog, "sbZbrisi");
            lines = gridLines(dialog);
            clickDialogButton(dialog, "sbIzberi");
        });
        QCOMPARE(question, QStringLiteral("Resnično zbrišem označen zapis iz imenika?"));
        QCOMPARE(lines, QStringList());
        QCOMPARE(d.Memo()->toPlainText(), QString());
    }

    // A failing statement ends the handler with the engine's message in the error box:
    // no "Vnos shranjen.", no dialog, no run.
    void missingTableReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Shrani v imenik") << "sbShraniImenik";
        QTest::newRow("Naloži iz imenika") << "sbNaloziImenik";
        QTest::newRow("Izberi naslove za tisk") << "sbNaslovi";
    }

    void missingTableReported()
    {
        QFETCH(QString, button);
        TAMain window;
        MainWindowDriver d(window);
        typeMemo(window, {"Ana"});
        Statement(d.database(), "DROP TABLE imenik").execute();
        bool otherWindow = false;
        const QStringList shown = answeringErrorBoxes([&] {
            QTimer poll;
            connect(&poll, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal->objectName() != QLatin1String("errorBox")) {
                    otherWindow = true;
                    modal->close();
                }
            });
            poll.start(10);
            clickButton(window, button.toLatin1().constData());
        });
        QCOMPARE(shown, QStringList{QStringLiteral("no such table: imenik.")});
        QVERIFY(!otherWindow);
    }
};

KARVELO_TEST_MAIN_OWN_HOME(ImenikTest)

#include "test_imenik.moc"
