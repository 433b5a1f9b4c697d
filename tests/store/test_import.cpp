// Address import from the main window: "Program" > "Uvozi naslove...", the file dialog,
// "Uvoz naslovov" and the address book's rows afterwards, on a database in a temporary
// data folder; bad files and a failing insert change nothing.

#include "StoredTexts.h"
#include "support/ErrorBoxes.h"
#include "support/MainWindowDriver.h"
#include "support/OwnHome.h"

#include "app/TAMain.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo;
using namespace karvelo::test;

namespace {

// Collects the rows of the import dialog's "lbVzorec" list in order. The caller passes the open
// "Uvoz naslovov" dialog, and that list must exist in it.
QStringList sample(QWidget *dialog)
{
    QStringList items;
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lbVzorec"));
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// What the user saw and did in "Uvoz naslovov".
struct ImportSeen {
    // Set first in the answer callback, so importsFile can check that the import dialog was
    // reached before it compares the other fields.
    bool opened = false;
    QString title;
    bool headerTicked = false;
    QStringList sample;
    // The text of the "lStevilo" label, for example "Število naslovov: 2".
    QString count;
};


} // namespace

// Each test builds its own TAMain window on the data folder that init empties; m_folder holds the
// CSV files the tests write.
class ImportTest : public QObject
{
    Q_OBJECT

    QString m_folder;

    // Writes the bytes into m_folder, replacing any earlier file, and returns the path. QVERIFY
    // cannot be used in a function that returns a value, so a failed open or short write stops the
    // whole run with qFatal.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Picks "Uvozi naslove..." and the file in the file dialog; `answer` then handles
    // whatever opens next (the import dialog or a message).
    void importFile(TAMain &window, const QString &path, std::function<void(QWidget *)> answer,
                    bool removeFirst = false)
    {
        // Registered before the menu action is triggered, because trigger opens the file dialog
        // modally and blocks until it closes. The second answerNextModal is registered inside,
        // just before accept, so it catches whatever modal opens next.
        answerNextModal(this, [this, path, answer, removeFirst](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Uvozi naslove"));
            QCOMPARE(dialog->nameFilters(), QStringList{"CSV datoteke (*.csv *.txt)"});
            dialog->selectFile(path);
            // Removes the file once the dialog finishes: after the name is chosen but before the
            // program reads it. The "cannot be read" row uses this because a missing path cannot
            // be selected as an existing file.
            if (removeFirst) // gone between the choice and the reading
                connect(dialog, &QDialog::finished, dialog, [path] { QFile::remove(path); });
            answerNextModal(this, answer);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        });
        // Both object names must exist; the import runs entirely inside this call, so every answer
        // has run by the time it returns.
        window.menuBar()->findChild<QMenu *>(QStringLiteral("mmProgram"))
            ->findChild<QAction *>(QStringLiteral("mmUvozi"))->trigger();
    }

    // The whole road with "Uvozi": gives what the dialog showed and the closing message.
    ImportSeen importAccepted(TAMain &window, const QString &path, bool toggleHeader, QString *message)
    {
        // Captured by reference in the callback, which is safe because that callback runs before
        // importFile returns.
        ImportSeen seen;
        importFile(window, path, [&](QWidget *dialog) {
            seen.opened = true;
            seen.title = dialog->windowTitle();
            auto *header = dialog->findChild<QCheckBox *>(QStringLiteral("cbGlava"));
            seen.headerTicked = header->isChecked();
            // The click at x = 5 toggles the box itself. The sample and count are read after the
            // click, so they show the rows the new choice gives: unticking turns the 2 rows of the
            // Excel file into 3.
            if (toggleHeader)
                QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
            seen.sample = sample(dialog);
            seen.count = dialog->findChild<QLabel *>(QStringLiteral("lStevilo"))->text();
            // Registered before the click, because the closing message opens modally during the
            // click.
            answerMessage(this, QStringLiteral("sbOK"), message);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        return seen;
    }

private slots:
    // Removes the folder that XDG_DATA_HOME names, so each window starts with an empty address
    // book; importsFile expects only the file's rows to be stored.
    void init()
    {
        const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        QDir(data).removeRecursively();
    }

    // Separators are written as "---", so the list also checks where the separator sits.
    void menuOrder()
    {
        TAMain window;
        QStringList items;
        for (const QAction *action : window.menuBar()->findChild<QMenu *>(QStringLiteral("mmProgram"))->actions())
            items << (action->isSeparator() ? QStringLiteral("---") : action->text());
        QCOMPARE(items, (QStringList{"Uvozi naslove...", "Umerjanje tiskalnika...", "---", "Izhod"}));
    }

    void importsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The dialog's own guess from the first row, before any click.
        QTest::addColumn<bool>("headerTicked"); // as the dialog opens
        QTest::addColumn<bool>("toggleHeader"); // the user clicks the tick box
        QTest::addColumn<QStringList>("sample");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");

        // The blank ";;" row is skipped, so the count is 2 with the header ticked and 3 without
        // it.
        const QByteArray excel("Ime;Naslov;Po\x9A" "ta\r\n"
                               "\x8A" "pela \x8E" "agar;\xC8" "opova 3;1000 Ljubljana\r\n"
                               ";;\r\n"
                               "Jo\x9E" "e Ko\x9A" "ir;Trg 1;2000 Maribor\r\n");
        // Sample rows join the fields with "\n", while stored entries join them with "\r\n".
        QTest::newRow("Excel semicolons in Windows-1250, header ticked")
            << excel << true << false
            << QStringList{"Špela Žagar\nČopova 3\n1000 Ljubljana", "Jože Košir\nTrg 1\n2000 Maribor"}
            << "Število naslovov: 2"
            << QStringList{"Špela Žagar\r\nČopova 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << "Uvoženih naslovov: 2.";
        QTest::newRow("header unticked by the user") << excel << true << true
            << QStringList{"Ime\nNaslov\nPošta", "Špela Žagar\nČopova 3\n1000 Ljubljana", "Jože Košir\nTrg 1\n2000 Maribor"}
            << "Število naslovov: 3"
            << QStringList{"Ime\r\nNaslov\r\nPošta", "Špela Žagar\r\nČopova 3\r\n1000 Ljubljana",
                           "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << "Uvoženih naslovov: 3.";
        // The separator here is the comma, and the BOM does not reach the first field.
        QTest::newRow("commas in UTF-8 with BOM, no header")
            << QByteArray("\xEF\xBB\xBFŠpela Žagar,Čopova 3\nJože Košir,Trg 1\n") << false << false
            << QStringList{"Špela Žagar\nČopova 3", "Jože Košir\nTrg 1"} << "Število naslovov: 2"
            << QStringList{"Špela Žagar\r\nČopova 3", "Jože Košir\r\nTrg 1"} << "Uvoženih naslovov: 2.";
        QTest::newRow("quoted line break and doubled quote")
            << QByteArray("Podjetje;Naslov\r\n\"Gostilna \"\"Pri lipi\"\"\";\"Glavni trg 5\r\n1234 Vas\"\r\n")
            << true << false << QStringList{"Gostilna \"Pri lipi\"\nGlavni trg 5\n1234 Vas"} << "Število naslovov: 1"
            << QStringList{"Gostilna \"Pri lipi\"\r\nGlavni trg 5\r\n1234 Vas"} << "Uvoženih naslovov: 1.";
        // The empty lines are skipped, so "Ime" as header leaves 2 entries.
        QTest::newRow("header ticked by the user")
            << QByteArray("Ime\nAna\n\n\nBor\n") << false << true << QStringList{"Ana", "Bor"}
            << "Število naslovov: 2" << QStringList{"Ana", "Bor"} << "Uvoženih naslovov: 2.";
        // Stored as every entry is: in the code page ("?" for what it lacks), 500 at most.
        QTest::newRow("code page and length")
            << ("Жуков 7\n" + QByteArray(300, 'a') + ";" + QByteArray(300, 'b') + "\n") << false << false
            << QStringList{"????? 7", QString(300, 'a') + "\n" + QString(198, 'b')} << "Število naslovov: 2"
            << QStringList{"????? 7", QString(300, 'a') + "\r\n" + QString(198, 'b')} << "Uvoženih naslovov: 2.";
    }

    void importsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerTicked);
        QFETCH(bool, toggleHeader);
        QFETCH(QStringList, sample);
        QFETCH(QString, count);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);

        TAMain window;
        QString shown;
        // The path writeFile returns is the one chosen in the file dialog.
        const ImportSeen seen = importAccepted(window, writeFile(QStringLiteral("naslovi.csv"), bytes), toggleHeader, &shown);
        QVERIFY(seen.opened);
        QCOMPARE(seen.title, QStringLiteral("Uvoz naslovov"));
        QCOMPARE(seen.headerTicked, headerTicked);
        QCOMPARE(seen.sample, sample);
        QCOMPARE(seen.count, count);
        QCOMPARE(shown, message);
        QCOMPARE(storedTexts(window), stored);
    }

    // No message answer is registered, since cancelling is expected to show nothing.
    void cancelStoresNothing()
    {
        TAMain window;
        bool opened = false;
        importFile(window, writeFile(QStringLiteral("a.csv"), "Ana\nBor\n"), [&](QWidget *dialog) {
            opened = true;
            dialog->findChild<QPushButton *>(QStringLiteral("sbPreklici"))->click();
        });
        QVERIFY(opened);
        QCOMPARE(storedTexts(window), QStringList());
    }

    // The survey refuses these files, so the answer receives the error box instead of the import
    // dialog.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("cannot be read") << QByteArray("Ana\n") << true
                                        << "Datoteke »naslovi.csv« ni mogoče prebrati.";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false
                                << "Datoteka »naslovi.csv« ni besedilna datoteka CSV.";
        QTest::newRow("empty") << QByteArray() << false << "Datoteka »naslovi.csv« je prazna.";
        QTest::newRow("only blank rows") << QByteArray(";;\r\n\r\n ; \r\n") << false
                                         << "V datoteki »naslovi.csv« ni nobene vrstice z besedilom.";
    }

    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, removed);
        QFETCH(QString, message);

        TAMain window;
        // One stored entry lets the last check show that a refused file leaves the book unchanged.
        saveAddress(window, {"Ana Novak"});
        QString shown;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Napaka"));
            shown = modal->findChild<QLabel *>(QStringLiteral("lblTekst"))->text();
            modal->findChild<QPushButton *>(QStringLiteral("sbOK"))->click();
        }, removed);
        QCOMPARE(shown, message);
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
    }

    // An insert that fails halfway (a trigger refuses one text): the error box shows the
    // engine's message and none of the file's rows is stored.
    void failingInsertRollsBack()
    {
        TAMain window;
        saveAddress(window, {"Ana Novak"});
        // The trigger aborts only the insert of "Napaka", the third of four rows. "Bor" and "Cene"
        // go in first, so their absence afterwards shows that the whole import is undone together.
        Statement(window.database(),
                  "CREATE TRIGGER zavrni BEFORE INSERT ON imenik WHEN NEW.s = 'Napaka' "
                  "BEGIN SELECT RAISE(ABORT, 'vnos zavrnjen'); END")
            .execute();
        const QString path = writeFile(QStringLiteral("naslovi.csv"), "Bor\nCene\nNapaka\nDana\n");
        // Collects the text of every error box raised while the callback runs; the engine's
        // message appears with a full stop added.
        const QStringList errors = answeringErrorBoxes([&] {
            importFile(window, path, [](QWidget *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
            });
        });
        QCOMPARE(errors, QStringList{"vnos zavrnjen."});
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});

        // The connection is usable afterwards: the next import goes through.
        Statement(window.database(), "DROP TRIGGER zavrni").execute();
        QString shown;
        importAccepted(window, path, false, &shown);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 4."));
        // The file's rows follow the earlier entry in file order, "Napaka" included.
        QCOMPARE(storedTexts(window), (QStringList{"Ana Novak", "Bor", "Cene", "Napaka", "Dana"}));
    }

public:
    // The folder is where writeFile puts the CSV files; it is supplied by the caller that
    // constructs the test object.
    explicit ImportTest(const QString &folder)
        : m_folder(folder)
    {
    }
};

KARVELO_TEST_MAIN_OWN_HOME(ImportTest)

#include "test_import.moc"
