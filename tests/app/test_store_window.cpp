#include "ui/NumSpinEdit.h"
#include "support/DataHome.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowDriver.h"
#include "app/WindowFont.h"
#include "common/KarveloError.h"
#include "dialogs/TDlg.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Templates.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace karvelo;
using karvelo::test::MainWindowDriver;

namespace {

using Fields = QList<int>;

// Every message window shown while `action` runs, as "title|text", answered one by one:
// OK for a message, and for a question the next of `answers` ("Da" or "Ne").
QStringList answeringMessages(const std::function<void()> &action, QStringList answers = {})
{
    QStringList shown;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dlg = qobject_cast<TDlg *>(modal)) {
            shown << dlg->windowTitle() + QLatin1Char('|') + dlg->findChild<QLabel *>("lblTekst")->text();
            auto *ok = dlg->findChild<QPushButton *>("sbOK");
            const QString answer = ok->isVisible() ? QStringLiteral("OK") : answers.takeFirst();
            QTest::mouseClick(answer == QLatin1String("OK")       ? ok
                                  : answer == QLatin1String("Da") ? dlg->findChild<QPushButton *>("sbDa")
                                                                  : dlg->findChild<QPushButton *>("sbNe"),
                              Qt::LeftButton);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown << QStringLiteral("Karvelo|") + box->text();
            box->accept();
        }
    });
    timer.start();
    action();
    return shown;
}

// Types the text key by key, letters outside Latin-1 (Š, č) included.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        const Qt::Key key = upper.unicode() < 0x100 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(ch), Qt::NoModifier);
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QList<NumSpinEdit *> dimensionFields(const TAMain &window)
{
    MainWindowDriver d(window);
    return {d.seZgornjiRob(), d.seSpodnjiRob(), d.seLeviRob(), d.seDesniRob(),
            d.seSirina(),     d.seVisina(),     d.seStolpcev()};
}

Fields fieldValues(const TAMain &window)
{
    Fields values;
    for (const NumSpinEdit *field : dimensionFields(window))
        values << field->value();
    return values;
}

QStringList entries(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// The table's rows, oldest first, as "id name: robzg,robsp,roblevo,robdesno,sirina,visina,stolpcev".
QStringList templateRows(Database &db)
{
    Statement query(db, "SELECT * FROM predloge ORDER BY id");
    QStringList rows;
    for (query.open(); !query.eof(); query.next()) {
        QStringList values;
        for (const char *column : {"robzg", "robsp", "roblevo", "robdesno", "sirina", "visina", "stolpcev"})
            values << QString::number(query.integer(column));
        rows << QStringLiteral("%1 %2: %3").arg(query.integer("id")).arg(query.text("ime"), values.join(','));
    }
    return rows;
}

const QString Seed = QStringLiteral("S-61 (97x42)");
const QString SeedRow = QStringLiteral("1 S-61 (97x42): 21,21,10,10,97,42,2");
const Fields SeedFields{21, 21, 10, 10, 97, 42, 2};
const Fields Zeros{0, 0, 0, 0, 0, 0, 0};

} // namespace

Q_DECLARE_METATYPE(Fields)

// The database file at start-up and the template routines, driven through the main
// window's controls on a temporary data folder.
class StoreWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    QString dataDir() const { return m_home->filePath(QStringLiteral("Seltrix/Karvelo/")); }
    QString dbPath() const { return dataDir() + QStringLiteral("podatki.dat"); }

    // User actions, one string each:
    //   "type:TEXT"   keys typed into the template combo
    //   "clear"       Ctrl+A and Backspace in the combo
    //   "selectall"   Ctrl+A in the combo
    //   "backspace"   Backspace in the combo
    //   "tab" / "enter"  Tab or Enter in the combo (Tab moves the focus on to the next field)
    //   "leave"       a click into the text box, which takes the focus from the combo
    //   "pick:N"      entry N picked from the combo's list
    //   "field:N=V"   value V typed into dimension field N (0..6)
    //   "save"        a click on "Shrani predlogo"
    //   "delete:Da" / "delete:Ne"  a click on the delete button and the answer
    QStringList perform(TAMain &window, const QStringList &actions)
    {
        MainWindowDriver d(window);
        QComboBox *combo = d.cbPredloga();
        QStringList shown;
        for (const QString &action : actions) {
            const QString arg = action.section(QLatin1Char(':'), 1);
            if (action.startsWith(QLatin1String("type:"))) {
                typeKeys(combo, arg);
            } else if (action == QLatin1String("clear")) {
                QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(combo, Qt::Key_Backspace);
            } else if (action == QLatin1String("selectall")) {
                QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
            } else if (action == QLatin1String("backspace")) {
                QTest::keyClick(combo, Qt::Key_Backspace);
            } else if (action == QLatin1String("tab")) {
                QTest::keyClick(combo, Qt::Key_Tab);
                if (combo->hasFocus()) {
                    QTest::qFail("Tab leaves the focus in the combo", __FILE__, __LINE__);
                    return shown;
                }
                combo->setFocus();
            } else if (action == QLatin1String("enter")) {
                QTest::keyClick(combo, Qt::Key_Return);
            } else if (action == QLatin1String("leave")) {
                QWidget *memo = d.Memo()->viewport();
                QTest::mouseClick(memo, Qt::LeftButton, {}, memo->rect().center());
                if (combo->hasFocus()) {
                    QTest::qFail("the click leaves the focus in the combo", __FILE__, __LINE__);
                    return shown;
                }
            } else if (action.startsWith(QLatin1String("pick:"))) {
                combo->showPopup();
                QAbstractItemView *view = combo->view();
                const QRect item = view->visualRect(view->model()->index(arg.toInt(), 0));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
                if (!QTest::qWaitFor([view] { return !view->isVisible(); })) {
                    QTest::qFail("the list stays open after the pick", __FILE__, __LINE__);
                    return shown;
                }
            } else if (action.startsWith(QLatin1String("field:"))) {
                NumSpinEdit *field = dimensionFields(window).at(arg.section(QLatin1Char('='), 0, 0).toInt());
                field->setFocus();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                typeKeys(field, arg.section(QLatin1Char('='), 1));
                combo->setFocus();
            } else if (action == QLatin1String("save")) {
                shown += answeringMessages([&] { QTest::mouseClick(d.sbShraniPredlogo(), Qt::LeftButton); });
            } else if (action.startsWith(QLatin1String("delete:"))) {
                shown += answeringMessages([&] { QTest::mouseClick(d.sbZbrisiPredlogo(), Qt::LeftButton); }, {arg});
            } else {
                qFatal("unknown action %s", qPrintable(action));
            }
        }
        return shown;
    }

    // A database file as a first start makes it, changed by `change` before the window opens.
    void prepareDatabase(const std::function<void(Database &)> &change)
    {
        QVERIFY(QDir().mkpath(dataDir()));
        Database db(QStringLiteral("setup"));
        db.setFileName(dbPath());
        createDatabase(db);
        change(db);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        karvelo::test::setDataHome(m_home->path());
    }

    void firstStartCreatesTheFileAndLoadsTheSeed()
    {
        TAMain window;
        MainWindowDriver d(window);
        QVERIFY(QFile::exists(dbPath()));
        QCOMPARE(entries(d.cbPredloga()), QStringList{Seed});
        QCOMPARE(d.cbPredloga()->currentIndex(), 0);
        QCOMPARE(d.cbPredloga()->currentText(), Seed);
        QCOMPARE(fieldValues(window), SeedFields);
        QCOMPARE(templateRows(d.database()), QStringList{SeedRow});
    }

    void templates_data()
    {
        QTest::addColumn<QStringList>(
            "stored"); // templates in the file before start: "name=v,..,v"; "-seed" deletes the seed
        QTest::addColumn<QStringList>("actions"); // see perform()
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("rows");

        const QStringList seedOnly{SeedRow};
        const QStringList a4{QStringLiteral("A4 3x8=5,6,7,8,70,37,3")};
        const QString a4Row = QStringLiteral("2 A4 3x8: 5,6,7,8,70,37,3");

        QTest::newRow("empty name") << QStringList() << QStringList{"clear", "save"}
                                    << QStringList{"Napaka|Ime predloge ne sme biti prazno!"} << QStringList{Seed} << ""
                                    << -1 << SeedFields << seedOnly;
        QTest::newRow("save new") << QStringList()
                                  << QStringList{"clear",     "type:Nova", "field:0=1", "field:1=2", "field:2=3",
                                                 "field:3=4", "field:4=5", "field:5=6", "field:6=7", "save"}
                                  << QStringList{"Informacija|Predloga Nova shranjena."} << QStringList{Seed, "Nova"}
                                  << "Nova" << -1 << Fields{1, 2, 3, 4, 5, 6, 7}
                                  << QStringList{SeedRow, "2 Nova: 1,2,3,4,5,6,7"};
        QTest::newRow("save existing") << QStringList() << QStringList{"field:5=-128", "field:4=127", "save"}
                                       << QStringList{"Informacija|Predloga S-61 (97x42) shranjena."}
                                       << QStringList{Seed} << Seed << -1 << Fields{21, 21, 10, 10, 127, -128, 2}
                                       << QStringList{"1 S-61 (97x42): 21,21,10,10,127,-128,2"};
        QTest::newRow("capital X is another name")
            << QStringList() << QStringList{"clear", "type:S-61 (97X42)", "save"}
            << QStringList{"Informacija|Predloga S-61 (97X42) shranjena."} << QStringList{Seed, "S-61 (97X42)"}
            << "S-61 (97X42)" << -1 << SeedFields << QStringList{SeedRow, "2 S-61 (97X42): 21,21,10,10,97,42,2"};
        QTest::newRow("name of 21 characters")
            << QStringList() << QStringList{"clear", "type:Nalepke 70x37, A4 3x8", "save"}
            << QStringList{"Napaka|Ime predloge je lahko dolgo največ 20 znakov."} << QStringList{Seed}
            << "Nalepke 70x37, A4 3x8" << -1 << SeedFields << seedOnly;
        QTest::newRow("value of 200") << QStringList() << QStringList{"clear", "type:Široke", "field:4=200", "save"}
                                      << QStringList{"Napaka|Vrednosti predloge morajo biti med -128 in 127."}
                                      << QStringList{Seed} << "Široke" << -1 << Fields{21, 21, 10, 10, 200, 42, 2}
                                      << seedOnly;
        QTest::newRow("typed prefix completes and loads")
            << a4 << QStringList{"clear", "type:A4"} << QStringList() << QStringList{Seed, "A4 3x8"} << "A4 3x8" << 1
            << Fields{5, 6, 7, 8, 70, 37, 3} << QStringList{SeedRow, a4Row};
        QTest::newRow("other letter case completes, loads zeros")
            << a4 << QStringList{"clear", "type:a4"} << QStringList() << QStringList{Seed, "A4 3x8"} << "a4 3x8" << 1
            << Zeros << QStringList{SeedRow, a4Row};
        QTest::newRow("completing to the selected entry loads nothing")
            << QStringList() << QStringList{"field:0=5", "selectall", "type:s"} << QStringList() << QStringList{Seed}
            << "s-61 (97x42)" << 0 << Fields{5, 21, 10, 10, 97, 42, 2} << seedOnly;
        QTest::newRow("backspace removes the completion")
            << a4 << QStringList{"clear", "type:a", "backspace"} << QStringList() << QStringList{Seed, "A4 3x8"} << "a"
            << -1 << Zeros << QStringList{SeedRow, a4Row};
        QTest::newRow("typing that completes nothing loads nothing")
            << a4 << QStringList{"clear", "type:Xy"} << QStringList() << QStringList{Seed, "A4 3x8"} << "Xy" << -1
            << SeedFields << QStringList{SeedRow, a4Row};
        // "AB" and "ABC": Backspace turns the completed "ABC" into "AB", which was not picked.
        const QStringList abAbc{QStringLiteral("AB=1,1,1,1,1,1,1"), QStringLiteral("ABC=9,9,9,9,9,9,9")};
        const QStringList abAbcRows{SeedRow, QStringLiteral("2 AB: 1,1,1,1,1,1,1"),
                                    QStringLiteral("3 ABC: 9,9,9,9,9,9,9")};
        const Fields nines{9, 9, 9, 9, 9, 9, 9};
        QTest::newRow("backspace to another name loads nothing")
            << abAbc << QStringList{"clear", "type:ABC", "backspace"} << QStringList() << QStringList{Seed, "AB", "ABC"}
            << "AB" << -1 << nines << abAbcRows;
        QTest::newRow("tab after backspace loads nothing")
            << abAbc << QStringList{"clear", "type:ABC", "backspace", "tab"} << QStringList()
            << QStringList{Seed, "AB", "ABC"} << "AB" << -1 << nines << abAbcRows;
        QTest::newRow("enter after backspace loads nothing")
            << abAbc << QStringList{"clear", "type:ABC", "backspace", "enter"} << QStringList()
            << QStringList{Seed, "AB", "ABC"} << "AB" << -1 << nines << abAbcRows;
        QTest::newRow("leaving the combo after backspace loads nothing")
            << abAbc << QStringList{"clear", "type:ABC", "backspace", "leave"} << QStringList()
            << QStringList{Seed, "AB", "ABC"} << "AB" << -1 << nines << abAbcRows;
        QTest::newRow("picking an entry loads it")
            << a4 << QStringList{"pick:1"} << QStringList() << QStringList{Seed, "A4 3x8"} << "A4 3x8" << 1
            << Fields{5, 6, 7, 8, 70, 37, 3} << QStringList{SeedRow, a4Row};
        QTest::newRow("empty table") << QStringList{"-seed"} << QStringList() << QStringList() << QStringList() << ""
                                     << -1 << Zeros << QStringList();
        QTest::newRow("delete answered no") << QStringList() << QStringList{"delete:Ne"}
                                            << QStringList{"Potrditev|Resnično zbrišem predlogo S-61 (97x42)?"}
                                            << QStringList{Seed} << Seed << 0 << SeedFields << seedOnly;
        QTest::newRow("delete with an empty name deletes nothing, the first loads")
            << QStringList() << QStringList{"clear", "delete:Da"}
            << QStringList{"Potrditev|Resnično zbrišem predlogo ?"} << QStringList{Seed} << Seed << 0 << SeedFields
            << seedOnly;
        QTest::newRow("delete the only one") << QStringList() << QStringList{"pick:0", "delete:Da"}
                                             << QStringList{"Potrditev|Resnično zbrišem predlogo S-61 (97x42)?"}
                                             << QStringList() << Seed << -1 << Zeros << QStringList();
        QTest::newRow("delete the picked one, the first loads")
            << a4 << QStringList{"pick:1", "delete:Da"} << QStringList{"Potrditev|Resnično zbrišem predlogo A4 3x8?"}
            << QStringList{Seed} << Seed << 0 << SeedFields << seedOnly;
        QTest::newRow("delete right after a save keeps the stale name")
            << QStringList() << QStringList{"clear", "type:Nova", "save", "delete:Da", "pick:1"}
            << QStringList{"Informacija|Predloga Nova shranjena.", "Potrditev|Resnično zbrišem predlogo Nova?"}
            << QStringList{Seed, "Nova"} << "Nova" << 1 << Zeros << seedOnly;
    }

    void templates()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(Fields, fields);
        QFETCH(QStringList, rows);

        prepareDatabase([&](Database &db) {
            for (const QString &entry : stored) {
                if (entry == QLatin1String("-seed")) {
                    deleteTemplate(db, Seed);
                    continue;
                }
                const QStringList v = entry.section(QLatin1Char('='), 1).split(QLatin1Char(','));
                saveTemplate(db, entry.section(QLatin1Char('='), 0, 0),
                             SheetFields{v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(),
                                         v[5].toInt(), v[6].toInt()});
            }
        });

        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        d.cbPredloga()->setFocus();

        QCOMPARE(perform(window, actions), messages);
        QComboBox *combo = d.cbPredloga();
        QCOMPARE(entries(combo), list);
        QCOMPARE(combo->currentText(), text);
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(fieldValues(window), fields);
        QCOMPARE(templateRows(d.database()), rows);
    }

    // The completion highlights what it added; the typed letters keep their case.
    void completionHighlightsTheRest()
    {
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        perform(window, {"clear", "type:s-6"});
        QLineEdit *edit = d.cbPredloga()->lineEdit();
        QCOMPARE(edit->text(), QStringLiteral("s-61 (97x42)"));
        QCOMPARE(edit->selectedText(), QStringLiteral("1 (97x42)"));
    }

    void badFilesAreReportedAndLeftUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << "damaged"
                                 << "file is encrypted or is not a database.";
        QTest::newRow("other password") << "other password"
                                        << "file is encrypted or is not a database.";
        QTest::newRow("no predloge") << "no predloge"
                                     << "no such table: predloge.";
    }

    void badFilesAreReportedAndLeftUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(dataDir()));
        if (kind == QLatin1String("damaged")) {
            QByteArray noise(8192, '\0');
            QRandomGenerator generator(61);
            generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            writeFile(dbPath(), noise);
        } else if (kind == QLatin1String("other password")) {
            Database other(QStringLiteral("other"), QByteArray("drugoo123"));
            other.setFileName(dbPath());
            createDatabase(other);
        } else {
            prepareDatabase([](Database &db) { Statement(db, "DROP TABLE predloge").execute(); });
        }
        writeFile(dataDir() + QStringLiteral("log"), "x");
        const QByteArray before = fileBytes(dbPath());

        {
            QStringList steps;
            const TAMain::Setup setup{.stepProbe = [&](const char *step) { steps << QString::fromLatin1(step); }};
            std::unique_ptr<TAMain> window;
            QCOMPARE(answeringMessages([&] { window = std::make_unique<TAMain>(nullptr, setup); }),
                     QStringList{"Karvelo|" + message});
            MainWindowDriver d(*window);
            QCOMPARE(steps.last(), QStringLiteral("startupLoadTemplateNames"));
            QVERIFY(steps.contains(QStringLiteral("startupOpenSettings")));
            QVERIFY(!QFile::exists(dataDir() + QStringLiteral("log")));
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCOMPARE(entries(d.cbPredloga()), QStringList());

            // Later statements fail the same way and write nothing.
            perform(*window, {"type:Nova"});
            QCOMPARE(answeringMessages([&] { QTest::mouseClick(d.sbShraniPredlogo(), Qt::LeftButton); }),
                     QStringList{"Karvelo|" + message});
            QCOMPARE(answeringMessages([&] { QTest::mouseClick(d.sbZbrisiPredlogo(), Qt::LeftButton); }, {"Da"}),
                     QStringList({"Potrditev|Resnično zbrišem predlogo Nova?", "Karvelo|" + message}));
        }
        QCOMPARE(fileBytes(dbPath()), before);
    }

    // A first start that runs out of space part-way leaves no file behind: the engine's
    // message is shown, and the next start (with space again) makes the file whole.
    // The disk fills here through the process's file-size limit, a few pages in.
    void firstStartOnAFullDiskTriesAgainNextTime()
    {
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QVERIFY(QDir().mkpath(dataDir()));
        {
            std::optional<karvelo::test::FileSizeLimit> full(std::in_place, 3 * 1024);
            QVERIFY(full->active());
            std::unique_ptr<TAMain> window;
            const QStringList shown = answeringMessages([&] { window = std::make_unique<TAMain>(); });
            MainWindowDriver d(*window);
            full.reset();
            QCOMPARE(shown, QStringList{"Karvelo|disk I/O error."});
            QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
            QCOMPARE(entries(d.cbPredloga()), QStringList());
        }

        TAMain window;
        MainWindowDriver d(window);
        QCOMPARE(entries(d.cbPredloga()), QStringList{Seed});
        QCOMPARE(templateRows(d.database()), QStringList{SeedRow});
        d.Memo()->setPlainText(QStringLiteral("Ana Novak"));
        QCOMPARE(answeringMessages([&] { QTest::mouseClick(d.sbShraniImenik(), Qt::LeftButton); }),
                 QStringList{"Informacija|Vnos shranjen."});
        QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"podatki.dat"});
    }

    // A file of zero bytes holds no database: it is made anew as a missing one is.
    void emptyFileIsMadeAnew()
    {
        QVERIFY(QDir().mkpath(dataDir()));
        writeFile(dbPath(), QByteArray());
        std::unique_ptr<TAMain> window;
        QCOMPARE(answeringMessages([&] { window = std::make_unique<TAMain>(); }), QStringList());
        MainWindowDriver d(*window);
        QCOMPARE(entries(d.cbPredloga()), QStringList{Seed});
        QCOMPARE(templateRows(d.database()), QStringList{SeedRow});
        QVERIFY(QFileInfo(dbPath()).size() > 0);
    }

    // A data folder that cannot be made: the file cannot be created, and none appears.
    void dataFolderThatCannotBeMade()
    {
        writeFile(m_home->filePath(QStringLiteral("Seltrix")), "a file where the folder should be");
        std::unique_ptr<TAMain> window;
        QCOMPARE(answeringMessages([&] { window = std::make_unique<TAMain>(); }),
                 QStringList{"Karvelo|unable to open database file."});
        MainWindowDriver d(*window);
        QVERIFY(!QFile::exists(dbPath()));
        QCOMPARE(entries(d.cbPredloga()), QStringList());
    }

    // A faulty stored option stops start-up after the template list was filled.
    void faultyOptionLeavesTheListFilled()
    {
        QVERIFY(QDir().mkpath(dataDir()));
        writeFile(dataDir() + QStringLiteral("karvelo.ini"), "[razno]\r\nstevilo=abc\r\n");
        std::unique_ptr<TAMain> window;
        QCOMPARE(answeringMessages([&] { window = std::make_unique<TAMain>(); }),
                 QStringList{"Karvelo|'abc' is not a valid integer value."});
        MainWindowDriver d(*window);
        QCOMPARE(entries(d.cbPredloga()), QStringList{Seed});
        QCOMPARE(d.cbPredloga()->currentText(), QString());
        QCOMPARE(fieldValues(*window), Zeros);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    karvelo::ensureTahoma();
    StoreWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_store_window.moc"
