// Address import from the main window: "Program" > "Uvozi naslove...", the file dialog,
// the progress window, "Uvoz naslovov" and the address book's rows afterwards, on a
// database in a temporary data folder; bad files, a cancelled pass, a file that changes
// between reading and storing and a failing insert change nothing. "Izvozi naslove..."
// writes a file the import reads back.

#include "StoredTexts.h"
#include "support/DataHome.h"
#include "support/ErrorBoxes.h"
#include "support/MainWindowDriver.h"
#include "support/OwnHome.h"

#include "app/TAMain.h"
#include "store/AddressBook.h"
#include "store/AddressImport.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace karvelo;
using namespace karvelo::test;

namespace {

// Collects the texts of the dialog's sample list "lbVzorec", top to bottom. The dialog must hold
// that list, because the pointer is used without a check. Each text joins the entry's lines with
// "\n", while the stored entries use "\r\n".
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
    // Set only by the answer to the import dialog. If a message box opens in its place, this stays
    // false.
    bool opened = false;
    QString title;
    // Read before any click on the tick box, so it records the state the dialog opened with.
    bool headerTicked = false;
    // Read after the optional click on the header box, so it shows the rows the changed choice
    // gives.
    QStringList sample;
    // The "lStevilo" label text, e.g. "Število naslovov: 2", with a thousands dot from 1,000 on.
    QString count;
    QString cut;          // the line under the count, "" while it is hidden
    ShownMessage closing; // the message after the import
};

// Prepends the UTF-16 byte-order mark that matches the chosen endianness when withBom is set, then
// appends the encoded text. Without the mark, the bytes serve the case where the import must
// refuse a file whose encoding it cannot recognise.
QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding, bool withBom)
{
    QByteArray bytes = withBom ? (encoding == QStringEncoder::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
                               : QByteArray();
    QStringEncoder encoder(encoding);
    return bytes + QByteArray(encoder.encode(text));
}

// 5,000 rows; row 10 opens a quote that never closes.
QByteArray quoteOpenInRowTen()
{
    // Row 10 opens a quote before its first field and never closes it, so everything from there to
    // the end of the file reads as one quoted field. The refusal must still name row 10, not row
    // 5,000.
    QByteArray bytes;
    for (int i = 1; i <= 5000; ++i)
        bytes += i == 10 ? QByteArray("\"Gostilna Pri lipi;Cesta 9;1009 Kraj\r\n")
                         : "Ime " + QByteArray::number(i) + ";Cesta " + QByteArray::number(i) + ";1000 Kraj\r\n";
    return bytes;
}

// Builds rows that all differ ("Ana Novak 1;Cesta 1;1000 Ljubljana", then 2, 3 ...), so none is a
// duplicate and each stored entry can be matched to its row number. manyRows(2) gives two
// CRLF-ended rows.
QByteArray manyRows(int rows)
{
    QByteArray bytes;
    for (int i = 1; i <= rows; ++i)
        bytes += "Ana Novak " + QByteArray::number(i) + ";Cesta " + QByteArray::number(i) + ";1000 Ljubljana\r\n";
    return bytes;
}

// Each column as the dialog shows it: its title or number and the line chosen in its box.
QStringList columnsShown(QWidget *dialog)
{
    // The boxes are named "cbStolpec1", "cbStolpec2" and so on. The loop ends at the first number
    // without a box, so the list has exactly as many items as the dialog has columns.
    QStringList shown;
    for (int column = 1;; ++column) {
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("cbStolpec%1").arg(column));
        if (!box)
            return shown;
        QString title;
        // The column's title is the text of the label whose buddy is this box. With no such label,
        // the title stays empty and the item starts with ": ".
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy() == box)
                title = label->text();
        }
        shown << title + QStringLiteral(": ") + box->currentText();
    }
}

// Chooses a line in the column's box as the user does from the keyboard: the box has the
// focus and the first letter of the item ("5", "N" for "Ne uporabi") is typed.
void chooseLine(QWidget *dialog, int column, QChar key)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("cbStolpec%1").arg(column));
    QVERIFY(box);
    // The box gets the focus first, as it would when the user tabs to it.
    box->setFocus();
    QTest::keyClicks(box, QString(key));
}

QString shownLine(QWidget *dialog, const QString &name)
{
    // A missing label gives the text "(no name)", so a comparison fails with a readable value
    // instead of dereferencing null.
    auto *label = dialog->findChild<QLabel *>(name);
    if (!label)
        return QStringLiteral("(no %1)").arg(name);
    // isVisibleTo judges the label against the dialog itself. This works while the dialog is on
    // screen or not, and a hidden label reads as "".
    return label->isVisibleTo(dialog) ? label->text() : QString();
}

QString cutLine(QWidget *dialog)
{
    // The line under the count that says how many entries will be cut to 500 characters.
    return shownLine(dialog, QStringLiteral("lSkrajsanih"));
}

} // namespace

// Each private slot is run by QTest as a test function, and init runs before each of them. Every
// test builds its own TAMain and drives it through the modal dialogs that the menu commands open.
class ImportTest : public QObject
{
    Q_OBJECT

    QString m_folder;

    // Creates or truncates the file and writes all the bytes. Writing the same name again replaces
    // the content, which fileChangedBetweenPasses relies on. A short write ends the whole run
    // through qFatal, since every later check would be meaningless.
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
        // Each handler is registered before the action that opens its modal. trigger() and
        // accept() only return once the modal they lead to has been answered, so a later
        // registration would come too late and the test would wait on an open window.
        answerNextModal(this, [this, path, answer, removeFirst](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Uvozi naslove"));
            QCOMPARE(dialog->nameFilters(), (QStringList{"CSV datoteke (*.csv *.txt)", "Vse datoteke (*)"}));
            dialog->selectFile(path);
            // finished is emitted as the file dialog closes, so the file exists when it is chosen
            // and is gone when the program reads it.
            if (removeFirst) // gone between the choice and the reading
                connect(dialog, &QDialog::finished, dialog, [path] { QFile::remove(path); });
            // Registered inside the file dialog's handler, so it answers the next modal, the one
            // that accepting the file dialog opens.
            answerNextModal(this, answer);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        });
        // The chain of findChild calls walks "mmProgram" to "mmUvozi". trigger() runs the whole
        // command, all modals included, before it returns.
        window.menuBar()
            ->findChild<QMenu *>(QStringLiteral("mmProgram"))
            ->findChild<QAction *>(QStringLiteral("mmUvozi"))
            ->trigger();
    }

    // "Program" > "Izvozi naslove..." into the file: gives the message that follows.
    ShownMessage exportTo(TAMain &window, const QString &path)
    {
        // Filled by reference from the answer to the result message. It stays default-constructed
        // if no message with "sbOK" follows.
        ShownMessage shown;
        answerNextModal(this, [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Izvozi naslove"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->nameFilters(), QStringList{"CSV datoteke (*.csv)"});
            dialog->selectFile(path);
            // Set up before accept, because accepting the save dialog starts the export and then
            // its result message.
            answerMessage(this, QStringLiteral("sbOK"), &shown);
            static_cast<QDialog *>(dialog)->accept();
        });
        triggerProgram(window, "mmIzvozi");
        return shown;
    }

    // The folder the command's file dialog ("mmUvozi", "mmIzvozi") opens in; the dialog
    // is then closed without a choice.
    QString openedFolder(TAMain &window, const char *command)
    {
        // Read from the dialog as it opens, before anything is chosen. This is the starting folder
        // the program gave it.
        QString folder;
        answerNextModal(this, [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            folder = dialog->directory().absolutePath();
            // Rejecting it chooses nothing, so the command writes no file and keeps its remembered
            // folder.
            dialog->reject();
        });
        triggerProgram(window, command);
        return folder;
    }

    // Takes the action's object name as a plain C string, e.g. "mmIzvozi".
    static void triggerProgram(TAMain &window, const char *command)
    {
        window.menuBar()
            ->findChild<QMenu *>(QStringLiteral("mmProgram"))
            ->findChild<QAction *>(QLatin1String(command))
            ->trigger();
    }

    // The address book with each entry's key: "7: Ana Novak".
    static QStringList keyedEntries(TAMain &window)
    {
        // Entries come in the order addressEntries gives them. replaceAll and
        // replaceStoppedChangesNothing compare these strings to check both the texts and the keys.
        QStringList entries;
        for (const AddressEntry &entry : addressEntries(MainWindowDriver(window).database()))
            entries << QStringLiteral("%1: %2").arg(entry.id).arg(entry.text);
        return entries;
    }

    // All entries go in under one Transaction and are committed once, so 2,300 inserts make a
    // single commit.
    static void fillBook(TAMain &window, const QStringList &entries)
    {
        Database &database = MainWindowDriver(window).database();
        Transaction filling(database);
        for (const QString &entry : entries)
            insertAddress(database, entry);
        filling.commit();
    }

    // The whole road with "Uvozi": gives what the dialog showed and the closing message.
    ImportSeen importAccepted(TAMain &window, const QString &path, bool toggleHeader, QString *message)
    {
        // importFile with a fixed answer: it reads the dialog, optionally clicks the header box,
        // reads the sample and count, registers the answer to the closing message, then clicks
        // "sbUvozi".
        ImportSeen seen;
        importFile(window, path, [&](QWidget *dialog) {
            seen.opened = true;
            seen.title = dialog->windowTitle();
            auto *header = dialog->findChild<QCheckBox *>(QStringLiteral("cbGlava"));
            seen.headerTicked = header->isChecked();
            // The click lands 5 pixels from the left edge, on the check indicator, which toggles
            // the box as a user's click does.
            if (toggleHeader)
                QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
            seen.sample = sample(dialog);
            seen.count = dialog->findChild<QLabel *>(QStringLiteral("lStevilo"))->text();
            seen.cut = cutLine(dialog);
            // Must be registered before the click on "sbUvozi", because that click runs the import
            // through to the closing message.
            answerMessage(this, QStringLiteral("sbOK"), &seen.closing);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        *message = seen.closing.text;
        return seen;
    }

private slots:
    void init()
    {
        // Removing the data folder before each test gives every test a new database and settings.
        // Removing a folder that does not exist is not an error.
        const QString data = karvelo::test::dataHome();
        QDir(data).removeRecursively();
    }

    void menuOrder()
    {
        TAMain window;
        QStringList items;
        // Separators are listed as "---", so the comparison also checks where the separator lies.
        for (const QAction *action : window.menuBar()->findChild<QMenu *>(QStringLiteral("mmProgram"))->actions())
            items << (action->isSeparator() ? QStringLiteral("---") : action->text());
        QCOMPARE(items,
                 (QStringList{"Katalog etiket...", "Uvozi naslove...", "Izvozi naslove...", "Umerjanje tiskalnika...",
                              "---", "Izhod"}));
    }

    void importsFile_data()
    {
        // Each row gives the file's bytes and what the dialog, the closing message and the book
        // must show. stored is the whole book after the import, compared with storedTexts.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headerTicked"); // as the dialog opens
        QTest::addColumn<bool>("toggleHeader"); // the user clicks the tick box
        QTest::addColumn<QStringList>("sample");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");

        // clang-format off
        const QByteArray excel("Ime;Naslov;Po\x9A" "ta\r\n"
                               "\x8A" "pela \x8E" "agar;\xC8" "opova 3;1000 Ljubljana\r\n"
                               ";;\r\n"
                               "Jo\x9E" "e Ko\x9A" "ir;Trg 1;2000 Maribor\r\n");
        // clang-format on
        QTest::newRow("Excel semicolons in Windows-1250, header ticked")
            << excel << true << false
            << QStringList{"Špela Žagar\nČopova 3\n1000 Ljubljana", "Jože Košir\nTrg 1\n2000 Maribor"}
            << "Število naslovov: 2"
            << "" << QStringList{"Špela Žagar\r\nČopova 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << "Uvoženih naslovov: 2.";
        // Same file as the row before. The header row is unticked by a click, so
        // "Ime;Naslov;Pošta" becomes an entry and the count goes from 2 to 3. The ";;" row is
        // still no entry.
        QTest::newRow("header unticked by the user")
            << excel << true << true
            << QStringList{"Ime\nNaslov\nPošta", "Špela Žagar\nČopova 3\n1000 Ljubljana",
                           "Jože Košir\nTrg 1\n2000 Maribor"}
            << "Število naslovov: 3"
            << ""
            << QStringList{"Ime\r\nNaslov\r\nPošta", "Špela Žagar\r\nČopova 3\r\n1000 Ljubljana",
                           "Jože Košir\r\nTrg 1\r\n2000 Maribor"}
            << "Uvoženih naslovov: 3.";
        // A byte-order mark and commas, and no header guessed: both rows are entries.
        QTest::newRow("commas in UTF-8 with BOM, no header")
            << QByteArray("\xEF\xBB\xBFŠpela Žagar,Čopova 3\nJože Košir,Trg 1\n") << false << false
            << QStringList{"Špela Žagar\nČopova 3", "Jože Košir\nTrg 1"} << "Število naslovov: 2"
            << "" << QStringList{"Špela Žagar\r\nČopova 3", "Jože Košir\r\nTrg 1"} << "Uvoženih naslovov: 2.";
        // The doubled quote becomes one quote. The line break inside the quoted field stays a line
        // break, so the two-field row makes a three-line entry.
        QTest::newRow("quoted line break and doubled quote")
            << QByteArray("Podjetje;Naslov\r\n\"Gostilna \"\"Pri lipi\"\"\";\"Glavni trg 5\r\n1234 Vas\"\r\n") << true
            << false << QStringList{"Gostilna \"Pri lipi\"\nGlavni trg 5\n1234 Vas"} << "Število naslovov: 1"
            << "" << QStringList{"Gostilna \"Pri lipi\"\r\nGlavni trg 5\r\n1234 Vas"} << "Uvoženih naslovov: 1.";
        // The dialog opens with the header unticked, and the click ticks it, so "Ime" is dropped.
        // The blank rows in between are no entries: 2 remain.
        QTest::newRow("header ticked by the user")
            << QByteArray("Ime\nAna\n\n\nBor\n") << false << true << QStringList{"Ana", "Bor"} << "Število naslovov: 2"
            << "" << QStringList{"Ana", "Bor"} << "Uvoženih naslovov: 2.";
        // Stored as every entry is: in the code page (its nearest letters for what it lacks),
        // 500 at most; the dialog and the closing message say how many entries are cut.
        QTest::newRow("code page and length")
            << ("Жуков 7\n" + QByteArray(300, 'a') + ";" + QByteArray(300, 'b') + "\n") << false << false
            << QStringList{"Žukov 7", QString(300, 'a') + "\n" + QString(198, 'b')} << "Število naslovov: 2"
            << "Skrajšanih na 500 znakov bo: 1."
            << QStringList{"Žukov 7", QString(300, 'a') + "\r\n" + QString(198, 'b')}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1. Naslovov z zamenjanimi znaki: 1.";
        // The first entry is cut at 500 characters counted with its "\r\n": "Ana" (3) + "\r\n" (2)
        // + 495 "x" = 500. The third field falls wholly past the cut.
        QTest::newRow("a field of 100,000 characters")
            << ("Ana;" + QByteArray(100000, 'x') + ";1000 Ljubljana\r\nBor;Trg 1;2000 Maribor\r\n") << false << false
            << QStringList{"Ana\n" + QString(495, 'x'), "Bor\nTrg 1\n2000 Maribor"} << "Število naslovov: 2"
            << "Skrajšanih na 500 znakov bo: 1."
            << QStringList{"Ana\r\n" + QString(495, 'x'), "Bor\r\nTrg 1\r\n2000 Maribor"}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1.";
        // The cut count follows the tick box: a long header row counts only once it is an entry.
        QTest::newRow("long header row, unticked by the user")
            << (QByteArray(600, 'A') + "\nAna;1\n") << true << true << QStringList{QString(500, 'A'), "Ana\n1"}
            << "Število naslovov: 2"
            << "Skrajšanih na 500 znakov bo: 1." << QStringList{QString(500, 'A'), "Ana\r\n1"}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1.";
        // With the long row taken as the header, no entry is long, so the line under the count
        // stays hidden ("").
        QTest::newRow("long header row, ticked")
            << (QByteArray(600, 'A') + "\nAna;1\n") << true << false << QStringList{"Ana\n1"} << "Število naslovov: 1"
            << "" << QStringList{"Ana\r\n1"} << "Uvoženih naslovov: 1.";

        // Counted in the lines the titles give: the e-mail column left out keeps the entry whole.
        QTest::newRow("long row, whole in the titles' lines")
            << ("Ime;Naslov;E-pošta\n" + QByteArray(490, 'a') + ";Pot 1;" + QByteArray(20, 'x') + "@example.si\n")
            << true << false << QStringList{QString(490, 'a') + "\nPot 1"} << "Število naslovov: 1"
            << "" << QStringList{QString(490, 'a') + "\r\nPot 1"} << "Uvoženih naslovov: 1.";
        // All three columns are used when no title row exists: 490 + 2 + 5 ("Pot 1") + 2 = 499.
        // Only one "x" of the address fits, for exactly 500.
        QTest::newRow("long row, its title row unticked")
            << ("Ime;Naslov;E-pošta\n" + QByteArray(490, 'a') + ";Pot 1;" + QByteArray(20, 'x') + "@example.si\n")
            << true << true << QStringList{"Ime\nNaslov\nE-pošta", QString(490, u'a') + "\nPot 1\nx"}
            << "Število naslovov: 2"
            << "Skrajšanih na 500 znakov bo: 1."
            << QStringList{"Ime\r\nNaslov\r\nE-pošta", QString(490, u'a') + "\r\nPot 1\r\nx"}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1.";

        // Excel's "Unicode text": UTF-16 with its byte-order mark, tab-separated.
        const QString unicodeText = QStringLiteral("Ime\tNaslov\r\nŠpela Žagar\tČopova 3\r\n");
        // One row per encoding, with the same text, mark and tab separator. The name becomes the
        // data row's tag.
        for (const auto &[name, encoding] :
             {std::pair{"UTF-16 LE", QStringEncoder::Utf16LE}, std::pair{"UTF-16 BE", QStringEncoder::Utf16BE}})
            QTest::newRow(name) << utf16(unicodeText, encoding, true) << true << false
                                << QStringList{"Špela Žagar\nČopova 3"} << "Število naslovov: 1"
                                << "" << QStringList{"Špela Žagar\r\nČopova 3"} << "Uvoženih naslovov: 1.";
        // Excel's "sep=" line gives the separator and is no entry; the header is the next row.
        QTest::newRow("sep=;") << QByteArray("sep=;\r\nIme;Naslov\r\nNovak, Janez;Ulica 1, 1000 Ljubljana\r\n") << true
                               << false << QStringList{"Novak, Janez\nUlica 1, 1000 Ljubljana"} << "Število naslovov: 1"
                               << "" << QStringList{"Novak, Janez\r\nUlica 1, 1000 Ljubljana"}
                               << "Uvoženih naslovov: 1.";
        // With "sep=," the semicolons are ordinary characters inside the fields.
        QTest::newRow("sep=,") << QByteArray("sep=,\nIme,Naslov\nAna; Bor,Pot 2; 3\n") << true << false
                               << QStringList{"Ana; Bor\nPot 2; 3"} << "Število naslovov: 1"
                               << "" << QStringList{"Ana; Bor\r\nPot 2; 3"} << "Uvoženih naslovov: 1.";
        // clang-format off
        QTest::newRow("one Windows-1250 row in a UTF-8 file")
            << QByteArray("Špela Žagar;Čopova 3\r\nJo\x9E" "e Ko\x9A" "ir;Trg 1\r\nAna Čuk;Pot 2\r\n") << false << false
            << QStringList{"Špela Žagar\nČopova 3", "Jože Košir\nTrg 1", "Ana Čuk\nPot 2"} << "Število naslovov: 3" << ""
            << QStringList{"Špela Žagar\r\nČopova 3", "Jože Košir\r\nTrg 1", "Ana Čuk\r\nPot 2"}
            << "Uvoženih naslovov: 3.";
        // clang-format on
        QTest::newRow("stray form feed, trailing 0x1A")
            << QByteArray("Ana Novak;Slovenska cesta 1;1000 Ljubljana\r\n\f\r\nBor Zupan;Trg 2;2000 Maribor\r\n\x1A")
            << false << false
            << QStringList{"Ana Novak\nSlovenska cesta 1\n1000 Ljubljana", "Bor Zupan\nTrg 2\n2000 Maribor"}
            << "Število naslovov: 2"
            << ""
            << QStringList{"Ana Novak\r\nSlovenska cesta 1\r\n1000 Ljubljana", "Bor Zupan\r\nTrg 2\r\n2000 Maribor"}
            << "Uvoženih naslovov: 2.";
    }

    // Runs one data row of importsFile_data. It checks the dialog, the closing message box (title,
    // icon, single "sbOK" button) and the whole book afterwards.
    void importsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerTicked);
        QFETCH(bool, toggleHeader);
        QFETCH(QStringList, sample);
        QFETCH(QString, count);
        QFETCH(QString, cut);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);

        TAMain window;
        QString shown;
        // The book is empty in each row, so stored lists the file's entries alone.
        const ImportSeen seen = importAccepted(window, writeFile(QStringLiteral("naslovi.csv"), bytes), toggleHeader,
                                               &shown);
        QVERIFY(seen.opened);
        QCOMPARE(seen.title, QStringLiteral("Uvoz naslovov"));
        QCOMPARE(seen.headerTicked, headerTicked);
        QCOMPARE(seen.sample, sample);
        QCOMPARE(seen.count, count);
        QCOMPARE(seen.cut, cut);
        QCOMPARE(shown, message);
        QCOMPARE(seen.closing.title, QStringLiteral("Informacija"));
        QCOMPARE(seen.closing.icon, QStringLiteral("imgInformation"));
        QCOMPARE(seen.closing.buttons, QStringList{QStringLiteral("sbOK")});
        QCOMPARE(storedTexts(window), stored);
    }

    // The columns of the file on label lines: recognised titles give the first lines, the
    // user changes them in the boxes and the sample follows; the entries are stored so.
    void columnsOnLines_data()
    {
        // choices lists the keyboard choices as "column=key" pairs separated by spaces. An empty
        // string changes nothing.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("columns"); // as the dialog opens
        QTest::addColumn<QStringList>("firstSample");
        QTest::addColumn<QString>("choices"); // column number and key, e.g. "6=5 4=N"
        QTest::addColumn<QStringList>("chosenSample");
        QTest::addColumn<QStringList>("stored");

        const QString text = QStringLiteral("Ime;Priimek;Naslov;Pošta;Kraj;E-pošta\r\n"
                                            "Špela;Žagar;Čopova ulica 3;1000;Ljubljana;spela@example.si\r\n"
                                            "Jože;Košir;Trg 1;2000;Maribor;\r\n");
        const QStringList titled{"Ime: 2", "Priimek: 2", "Naslov: 3", "Pošta: 4", "Kraj: 4", "E-pošta: Ne uporabi"};
        const QStringList titledSample{"Špela Žagar\nČopova ulica 3\n1000 Ljubljana",
                                       "Jože Košir\nTrg 1\n2000 Maribor"};
        const QStringList chosenSample{"Špela Žagar\nČopova ulica 3\nLjubljana\nspela@example.si",
                                       "Jože Košir\nTrg 1\nMaribor"};
        const QStringList chosenStored{"Špela Žagar\r\nČopova ulica 3\r\nLjubljana\r\nspela@example.si",
                                       "Jože Košir\r\nTrg 1\r\nMaribor"};
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8() << titled << titledSample << "6=5 4=N"
                                        << chosenSample << chosenStored;
        // clang-format off
        QTest::newRow("Windows-1250") << QByteArray("Ime;Priimek;Naslov;Po\x9Ata;Kraj;E-po\x9Ata\r\n"
                                                    "\x8Apela;\x8E" "agar;\xC8" "opova ulica 3;1000;Ljubljana;"
                                                    "spela@example.si\r\nJo\x9E" "e;Ko\x9Air;Trg 1;2000;Maribor;\r\n")
                                      << titled << titledSample << "6=5 4=N" << chosenSample << chosenStored;
        // clang-format on
        QTest::newRow("UTF-16, tabs") << utf16(QString(text).replace(u';', u'\t'), QStringEncoder::Utf16LE, true)
                                      << titled << titledSample << "6=5 4=N" << chosenSample << chosenStored;
        QTest::newRow("a column without a title")
            << QByteArray("Naziv;;Kraj\nMlin d.o.o.;Tovarniška 4;4000 Kranj\nPek;Trg 2;2000 Maribor\n")
            << QStringList{"Naziv: 1", "Stolpec 2: Ne uporabi", "Kraj: 4"}
            << QStringList{"Mlin d.o.o.\n4000 Kranj", "Pek\n2000 Maribor"} << "2=3"
            << QStringList{"Mlin d.o.o.\nTovarniška 4\n4000 Kranj", "Pek\nTrg 2\n2000 Maribor"}
            << QStringList{"Mlin d.o.o.\r\nTovarniška 4\r\n4000 Kranj", "Pek\r\nTrg 2\r\n2000 Maribor"};
        // An empty choices string makes no change, so the sample after the choices equals the
        // first one.
        QTest::newRow("titles kept, nothing changed")
            << text.toUtf8() << titled << titledSample << "" << titledSample
            << QStringList{"Špela Žagar\r\nČopova ulica 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1\r\n2000 Maribor"};
        QTest::newRow("no header: every column its own line")
            << QByteArray("Ana;Novak;Pot 2;1000 Ljubljana\nBor;;Trg 1;2000 Maribor\n")
            << QStringList{"Stolpec 1: 1", "Stolpec 2: 2", "Stolpec 3: 3", "Stolpec 4: 4"}
            << QStringList{"Ana\nNovak\nPot 2\n1000 Ljubljana", "Bor\nTrg 1\n2000 Maribor"} << "2=1 4=N"
            << QStringList{"Ana Novak\nPot 2", "Bor\nTrg 1"} << QStringList{"Ana Novak\r\nPot 2", "Bor\r\nTrg 1"};
    }

    // Records the column list and sample as the dialog opens, applies the choices, records the
    // sample again, then imports. Every data row has two entries, hence the fixed closing message.
    void columnsOnLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, firstSample);
        QFETCH(QString, choices);
        QFETCH(QStringList, chosenSample);
        QFETCH(QStringList, stored);

        TAMain window;
        QStringList columnsSeen, sampleSeen, chosenSeen;
        QString shown;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *dialog) {
            columnsSeen = columnsShown(dialog);
            sampleSeen = sample(dialog);
            for (const QString &choice : choices.split(u' ', Qt::SkipEmptyParts))
                chooseLine(dialog, choice.section(u'=', 0, 0).toInt(), choice.section(u'=', 1).at(0));
            chosenSeen = sample(dialog);
            answerMessage(this, QStringLiteral("sbOK"), &shown);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QCOMPARE(columnsSeen, columns);
        QCOMPARE(sampleSeen, firstSample);
        QCOMPARE(chosenSeen, chosenSample);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 2."));
        QCOMPARE(storedTexts(window), stored);
    }

    // Letters the code page lacks are stored as its nearest letters: the dialog says under
    // the count how many entries that changes, for the columns chosen and the header
    // choice, and the closing message how many were stored so. Counts have the thousands dot.
    void replacedLetters_data()
    {
        // choices can also be "H", which clicks the header box in the place where it stands among
        // the other choices.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("choices");  // "H" clicks the header box, "1=N" chooses a line
        QTest::addColumn<QString>("forecast"); // the line under the count, "" while hidden
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");

        // clang-format off
        const QByteArray people("Ime;Naslov;Opomba\r\n"
                                "José Muñoz;Calle Mayor 1;\r\n"
                                "Søren Ørsted;Nørregade 2;\r\n"
                                "Жарко Љубичић;Čopova 3;中\r\n"
                                "Jose\xCC\x81 Novak;Trg 4;\r\n" // decomposed, as a Mac writes it
                                "Ana Novak;Trg 5;中\r\n");
        // clang-format on
        QTest::newRow("names and streets, the note left out")
            << people << ""
            << "Naslovov z zamenjanimi znaki bo: 3."
            << QStringList{"José Munoz\r\nCalle Mayor 1", "Soren Orsted\r\nNorregade 2", "Žarko Ljubičić\r\nČopova 3",
                           "José Novak\r\nTrg 4", "Ana Novak\r\nTrg 5"}
            << "Uvoženih naslovov: 5. Naslovov z zamenjanimi znaki: 3.";
        // The note column joins the street's line with a space. The character the code page lacks
        // becomes "?", which also marks Ana Novak's row, so 4 rows are replaced instead of 3.
        QTest::newRow("the note on the street's line")
            << people << "3=3"
            << "Naslovov z zamenjanimi znaki bo: 4."
            << QStringList{"José Munoz\r\nCalle Mayor 1", "Soren Orsted\r\nNorregade 2", "Žarko Ljubičić\r\nČopova 3 ?",
                           "José Novak\r\nTrg 4", "Ana Novak\r\nTrg 5 ?"}
            << "Uvoženih naslovov: 5. Naslovov z zamenjanimi znaki: 4.";
        // With the names left out, only the row whose street has a letter outside the code page
        // counts: 1.
        QTest::newRow("names left out") << people << "1=N"
                                        << "Naslovov z zamenjanimi znaki bo: 1."
                                        << QStringList{"Calle Mayor 1", "Norregade 2", "Čopova 3", "Trg 4", "Trg 5"}
                                        << "Uvoženih naslovov: 5. Naslovov z zamenjanimi znaki: 1.";
        // Unticking the header makes the title row an entry and gives every column its own line.
        // Each note then stands on a third line, and the title row itself has nothing replaced.
        QTest::newRow("no header: every column, the title row an entry")
            << people << "H"
            << "Naslovov z zamenjanimi znaki bo: 4."
            << QStringList{"Ime\r\nNaslov\r\nOpomba",     "José Munoz\r\nCalle Mayor 1",
                           "Soren Orsted\r\nNorregade 2", "Žarko Ljubičić\r\nČopova 3\r\n?",
                           "José Novak\r\nTrg 4",         "Ana Novak\r\nTrg 5\r\n?"}
            << "Uvoženih naslovov: 6. Naslovov z zamenjanimi znaki: 4.";
        // Nothing is replaced, so the forecast line stays hidden and the closing message has no
        // replacement part.
        QTest::newRow("nothing replaced") << QByteArray("Ime;Naslov\r\nŠpela Žagar;Čopova 3\r\n") << ""
                                          << "" << QStringList{"Špela Žagar\r\nČopova 3"} << "Uvoženih naslovov: 1.";

        QByteArray many;
        QStringList manyStored;
        // 1,204 rows, each with one letter replaced. All are distinct, so none is skipped, and
        // both counts read "1.204".
        for (int i = 1; i <= 1204; ++i) {
            many += "Muñoz " + QByteArray::number(i) + "\n";
            manyStored << QStringLiteral("Munoz %1").arg(i);
        }
        QTest::newRow("thousands") << many << ""
                                   << "Naslovov z zamenjanimi znaki bo: 1.204." << manyStored
                                   << "Uvoženih naslovov: 1.204. Naslovov z zamenjanimi znaki: 1.204.";
    }

    // Applies the choices in their order, reads the forecast line "lZamenjanih" just before
    // importing, then checks the closing message and the book.
    void replacedLetters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, choices);
        QFETCH(QString, forecast);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);

        TAMain window;
        QString forecastSeen, shown;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *dialog) {
            for (const QString &choice : choices.split(u' ', Qt::SkipEmptyParts)) {
                if (choice == u"H") {
                    auto *header = dialog->findChild<QCheckBox *>(QStringLiteral("cbGlava"));
                    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
                } else {
                    chooseLine(dialog, choice.section(u'=', 0, 0).toInt(), choice.section(u'=', 1).at(0));
                }
            }
            forecastSeen = shownLine(dialog, QStringLiteral("lZamenjanih"));
            answerMessage(this, QStringLiteral("sbOK"), &shown);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QCOMPARE(forecastSeen, forecast);
        QCOMPARE(shown, message);
        QCOMPARE(storedTexts(window), stored);
    }

    // Entries the book holds or the file gave before are skipped, and the message says so.
    void duplicatesSkipped()
    {
        TAMain window;
        // The book already holds "Ana Novak\r\nPot 2", the same text as the file's first row.
        saveAddress(window, {"Ana Novak", "Pot 2"});
        QString shown;
        // The file's first row matches the book and its third row repeats its second: 2 skipped.
        // The 600 "c" are cut to 500 and stored, so 2 are imported.
        importAccepted(window,
                       writeFile(QStringLiteral("naslovi.csv"),
                                 "Ana Novak;Pot 2\r\nBor;Trg 1\r\nBor;Trg 1\r\n" + QByteArray(600, 'c') + "\r\n"),
                       false, &shown);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 2. Preskočenih dvojnikov: 2. Skrajšanih na 500 znakov: 1."));
        QCOMPARE(storedTexts(window), (QStringList{"Ana Novak\r\nPot 2", "Bor\r\nTrg 1", QString(500, 'c')}));
    }

    // "Program" > "Izvozi naslove...": the file dialog, the file's bytes, the message; the
    // file imported again into the same book adds nothing. A file that cannot be written
    // is an error.
    void exportThenImport()
    {
        // The export writes one column per line of the longest entry (3 here). A field containing
        // ";" is quoted, a quote inside a field is doubled, and a UTF-8 byte-order mark leads.
        TAMain window;
        saveAddress(window, {"Špela Žagar", "Čopova ulica 3; 2. nadstropje", "1000 Ljubljana"});
        saveAddress(window, {"Gostilna \"Pri lipi\""});
        const QString path = m_folder + QStringLiteral("/izvoz.csv");
        const ShownMessage done = exportTo(window, path);
        QCOMPARE(done.text, QStringLiteral("Izvoženih naslovov: 2."));
        QCOMPARE(done.icon, QStringLiteral("imgInformation"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // clang-format off
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "Vrstica 1;Vrstica 2;Vrstica 3\r\n"
                                            "Špela Žagar;\"Čopova ulica 3; 2. nadstropje\";1000 Ljubljana\r\n"
                                            "\"Gostilna \"\"Pri lipi\"\"\"\r\n"));
        // clang-format on

        QString shown;
        // The same book reads its own export back. Both rows match the stored entries, so 0 are
        // imported and 2 are skipped.
        importAccepted(window, path, false, &shown);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 0. Preskočenih dvojnikov: 2."));
        QCOMPARE(
            storedTexts(window),
            (QStringList{"Špela Žagar\r\nČopova ulica 3; 2. nadstropje\r\n1000 Ljubljana", "Gostilna \"Pri lipi\""}));

        // The folder "ni" does not exist, so the file cannot be created and the result is an error
        // box.
        const ShownMessage failed = exportTo(window, m_folder + QStringLiteral("/ni/izvoz.csv"));
#ifdef Q_OS_WIN
        // Windows words the reason in its own language ("Path not found.", or "The system cannot
        // find the path specified."): it is quoted once, without a second full stop.
        const QString prefix = QStringLiteral("Datoteke »izvoz.csv« ni mogoče zapisati: ");
        // Only the frame is checked: the prefix, some reason text, and one closing full stop, not
        // two.
        QVERIFY2(failed.text.startsWith(prefix) && failed.text.size() > prefix.size() + 1
                     && failed.text.endsWith(QLatin1Char('.')) && !failed.text.endsWith(QStringLiteral("..")),
                 qPrintable(failed.text));
#else
        // Elsewhere the reason is the system's English text, followed by the message's own full
        // stop.
        QCOMPARE(failed.text, QStringLiteral("Datoteke »izvoz.csv« ni mogoče zapisati: No such file or directory."));
#endif
        QCOMPARE(failed.icon, QStringLiteral("imgError"));
    }

    void cancelStoresNothing()
    {
        // The book starts empty here, so any stored entry would show up.
        TAMain window;
        bool opened = false;
        importFile(window, writeFile(QStringLiteral("a.csv"), "Ana\nBor\n"), [&](QWidget *dialog) {
            opened = true;
            // "sbPreklici" closes the dialog. No answer to a closing message is registered,
            // because none must come.
            dialog->findChild<QPushButton *>(QStringLiteral("sbPreklici"))->click();
        });
        QVERIFY(opened);
        QCOMPARE(storedTexts(window), QStringList());
    }

    void badFiles_data()
    {
        // removed tells importFile to delete the file after it is chosen, so the refusal comes
        // from the read itself.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("cannot be read") << QByteArray("Ana\n") << true << "Datoteke »naslovi.csv« ni mogoče prebrati.";
        const QString saveAsUtf8 = QStringLiteral(
            "Datoteka »naslovi.csv« ni besedilna datoteka CSV. V preglednici jo shranite kot »CSV UTF-8« in jo uvozite znova.");
        // The explicit length of 16 keeps the bytes after the first NUL, which the plain
        // char-pointer constructor would drop.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << saveAsUtf8;
        QTest::newRow("UTF-16 without its byte-order mark")
            << utf16(QStringLiteral("Ime\tNaslov\r\nAna\tUlica 1\r\n"), QStringEncoder::Utf16LE, false) << false
            << saveAsUtf8;
        QByteArray random(4096, Qt::Uninitialized);
        // A fixed seed gives the same 4,096 bytes on every run.
        QRandomGenerator generator(7);
        for (char &c : random)
            c = char(generator.bounded(1, 256)); // no NUL
        QTest::newRow("random bytes") << random << false << "Datoteka »naslovi.csv« ni besedilna datoteka CSV.";
        // The third of four rows opens the quote, and the refusal names row 3.
        QTest::newRow("quote never closes, 4 rows")
            << QByteArray("Ana;Ulica 1\nBor;Ulica 2\n\"Cene;Ulica 3\nDana;Ulica 4\n") << false
            << "V datoteki »naslovi.csv« se narekovaj v vrstici 3 ne zapre.";
        QTest::newRow("quote never closes, row 10 of 5,000")
            << quoteOpenInRowTen() << false << "V datoteki »naslovi.csv« se narekovaj v vrstici 10 ne zapre.";
        QTest::newRow("empty") << QByteArray() << false << "Datoteka »naslovi.csv« je prazna.";
        QByteArray wide = "p1";
        for (int i = 2; i <= 2000; ++i)
            wide += ";p" + QByteArray::number(i);
        // The refusal gives the column count with a thousands dot and the limit of 256, which
        // widestFileListsEveryColumn reaches.
        QTest::newRow("2,000 columns")
            << (wide + "\r\nAna;Pot 1\r\n") << false
            << "Datoteka »naslovi.csv« ima preveč stolpcev (2.000); uvoziti je mogoče največ 256 stolpcev.";
        // A row of separators, an empty row and a row of spaces between separators all count as
        // rows without text.
        QTest::newRow("only blank rows") << QByteArray(";;\r\n\r\n ; \r\n") << false
                                         << "V datoteki »naslovi.csv« ni nobene vrstice z besedilom.";
    }

    // The book holds "Ana Novak" before each refused import and must hold only that afterwards.
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, removed);
        QFETCH(QString, message);

        TAMain window;
        saveAddress(window, {"Ana Novak"});
        QString shown;
        importFile(
            window, writeFile(QStringLiteral("naslovi.csv"), bytes),
            [&](QWidget *modal) {
                const ShownMessage refusal = readMessage(modal);
                shown = refusal.text;
                // The box is pressed before the QCOMPAREs. A failing QCOMPARE returns from the
                // lambda, and an unpressed box would then keep the test waiting.
                pressMessageButton(modal, refusal, QStringLiteral("sbOK"));
                QCOMPARE(refusal.title, QStringLiteral("Napaka"));
                QCOMPARE(refusal.icon, QStringLiteral("imgError"));
                QCOMPARE(refusal.buttons, QStringList{QStringLiteral("sbOK")});
            },
            removed);
        QCOMPARE(shown, message);
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
    }

    // What the file dialog gives may be no file at all: a named pipe (which would keep the
    // program waiting for a writer), a folder, a device, a socket. Refused, nothing stored.
    void notRegularFiles_data()
    {
        // The file dialog may hand the program a path that is no regular file. Each row gives the
        // path's kind and the refusal, which names the path's last part.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder"
                                << "»mapa.csv« ni navadna datoteka.";
#ifdef Q_OS_UNIX // named pipes, /dev/null and sockets in a folder are POSIX's
        QTest::newRow("named pipe") << "pipe"
                                    << "»pipe.csv« ni navadna datoteka.";
        // For /dev/null the last part of the path is "null", and that is what the refusal names.
        QTest::newRow("/dev/null") << "device"
                                   << "»null« ni navadna datoteka.";
        QTest::newRow("socket") << "socket"
                                << "»vtic.csv« ni navadna datoteka.";
#endif
    }

    // Creates the path of the given kind (a folder, a FIFO, a device path or a listening Unix
    // socket), imports it and expects a refusal with the book unchanged.
    void notRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path;
        // Used only in the Unix branches, hence maybe_unused.
        [[maybe_unused]] int socketFd = -1;
        if (kind == QLatin1String("folder")) {
            path = m_folder + QStringLiteral("/mapa.csv");
            QVERIFY(QDir().mkpath(path));
        }
#ifdef Q_OS_UNIX
        else if (kind == QLatin1String("pipe")) {
            path = m_folder + QStringLiteral("/pipe.csv");
            // mkfifo makes a named pipe readable and writable by the owner only. Opening it to
            // read would wait for a writer.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/null");
        } else {
            path = m_folder + QStringLiteral("/vtic.csv");
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(socketFd >= 0);
            // Zero-initialised, so the copied name is followed by a NUL. The size check keeps room
            // for that NUL.
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
            std::copy(name.cbegin(), name.cend(), address.sun_path);
            // bind creates the socket file at the path, and listen makes it a live socket.
            QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
            QCOMPARE(::listen(socketFd, 1), 0);
        }
#endif
        // Runs on every exit, failed checks included: it closes the socket and removes what the
        // test made. /dev/null lies outside m_folder and is left alone.
        const auto cleanup = qScopeGuard([&] {
#ifdef Q_OS_UNIX
            if (socketFd >= 0)
                ::close(socketFd);
#endif
            if (path.startsWith(m_folder))
                QVERIFY(QFile::remove(path) || QDir(path).removeRecursively());
        });

        TAMain window;
        saveAddress(window, {"Ana Novak"});
        ShownMessage refusal;
        const auto answer = [&](QWidget *modal) {
            refusal = readMessage(modal);
            pressMessageButton(modal, refusal, QStringLiteral("sbOK"));
        };
        // Every kind but the folder goes through importFile. The folder needs the file dialog to
        // be accepted as given.
        if (kind != QLatin1String("folder")) {
            importFile(window, path, answer);
        } else {
            // Qt's own file dialog opens a folder instead of giving it; the system's dialog
            // may give it as the choice.
            answerNextModal(this, [this, path, answer](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                QVERIFY(dialog);
                dialog->selectFile(path);
                answerNextModal(this, answer);
                // The qualified call skips QFileDialog::accept, which would open the folder
                // instead of returning it, so the folder becomes the chosen path.
                dialog->QDialog::accept();
            });
            window.menuBar()
                ->findChild<QMenu *>(QStringLiteral("mmProgram"))
                ->findChild<QAction *>(QStringLiteral("mmUvozi"))
                ->trigger();
        }
        QCOMPARE(refusal.text, message);
        QCOMPARE(refusal.title, QStringLiteral("Napaka"));
        QCOMPARE(refusal.icon, QStringLiteral("imgError"));
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
    }

    // As many columns as a file may have: each listed with its box, every box offering
    // every line; a choice in the last box changes the sample.
    void widestFileListsEveryColumn()
    {
        // The header row has 256 fields "p1" to "p256", the most a file may have. No titles are
        // recognised, so the header is unticked and the row is an entry.
        QByteArray bytes = "p1";
        for (int i = 2; i <= 256; ++i)
            bytes += ";p" + QByteArray::number(i);
        bytes += "\r\nAna;Pot 1\r\n";
        TAMain window;
        QStringList columns, firstSample, chosenSample;
        int offered = 0;
        QString shown;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *dialog) {
            columns = columnsShown(dialog);
            offered = dialog->findChild<QComboBox *>(QStringLiteral("cbStolpec256"))->count();
            firstSample = sample(dialog);
            chooseLine(dialog, 1, u'N');
            chooseLine(dialog, 2, u'N');
            chooseLine(dialog, 256, u'1');
            chosenSample = sample(dialog);
            answerMessage(this, QStringLiteral("sbOK"), &shown);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QCOMPARE(columns.size(), 256);
        QCOMPARE(columns.constFirst(), QStringLiteral("Stolpec 1: 1"));
        QCOMPARE(columns.constLast(), QStringLiteral("Stolpec 256: 256"));
        QCOMPARE(offered, 257); // "1" to "256" and "Ne uporabi"
        QCOMPARE(firstSample.size(), 2);
        QVERIFY2(firstSample.constFirst().startsWith(QStringLiteral("p1\np2\np3\n")),
                 qPrintable(firstSample.constFirst()));
        QCOMPARE(firstSample.constLast(), QStringLiteral("Ana\nPot 1"));
        QVERIFY2(chosenSample.constFirst().startsWith(QStringLiteral("p256\np3\np4\n")),
                 qPrintable(chosenSample.constFirst()));
        // The second row has fields only in columns 1 and 2, which are now left out, so it gives
        // no entry at all.
        QCOMPARE(chosenSample.size(), 1); // the second row's columns are left out
        // The first row's 254 used fields make far more than 500 characters, so it is cut.
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 1. Skrajšanih na 500 znakov: 1."));
    }

    // An insert that fails halfway (a trigger refuses one text): the error box shows the
    // engine's message and none of the file's rows is stored.
    void failingInsertRollsBack()
    {
        TAMain window;
        MainWindowDriver d(window);
        saveAddress(window, {"Ana Novak"});
        // Through SQLite's RAISE(ABORT), the trigger makes any insert of the text "Napaka" into
        // "imenik" fail with "vnos zavrnjen".
        Statement(d.database(),
                  "CREATE TRIGGER zavrni BEFORE INSERT ON imenik WHEN NEW.s = 'Napaka' "
                  "BEGIN SELECT RAISE(ABORT, 'vnos zavrnjen'); END")
            .execute();
        // "Napaka" is the third row, so two rows would already be in when the insert fails.
        const QString path = writeFile(QStringLiteral("naslovi.csv"), "Bor\nCene\nNapaka\nDana\n");
        // answeringErrorBoxes runs the import and collects the texts of the error boxes that come
        // up. The error box shows the engine's message followed by a full stop.
        const QStringList errors = answeringErrorBoxes([&] {
            importFile(window, path,
                       [](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click(); });
        });
        QCOMPARE(errors, QStringList{"vnos zavrnjen."});
        // Bor and Cene were inserted before the failing row, yet the book is as before: the
        // import's changes are undone together.
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});

        // The connection is usable afterwards: the next import goes through.
        Statement(d.database(), "DROP TRIGGER zavrni").execute();
        QString shown;
        // The same file now stores all four rows, "Napaka" included, after the book's entry.
        importAccepted(window, path, false, &shown);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 4."));
        QCOMPARE(storedTexts(window), (QStringList{"Ana Novak", "Bor", "Cene", "Napaka", "Dana"}));
    }

    // Every row of a larger file arrives, in order, none twice: 5,001 rows, the first the header.
    void storesEveryRow()
    {
        TAMain window;
        QString shown;
        // A 5,001-row file: the header row and 5,000 distinct rows.
        const QByteArray bytes = "Ime;Naslov;Pošta\r\n" + manyRows(5000);
        const ImportSeen seen = importAccepted(window, writeFile(QStringLiteral("naslovi.csv"), bytes), false, &shown);
        QCOMPARE(seen.count, QStringLiteral("Število naslovov: 5.000"));
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 5.000."));
        const QStringList stored = storedTexts(window);
        QCOMPARE(stored.size(), 5000);
        // Checks indices around the 50th row and the last two rows, besides the first. Each must
        // hold the row of the same number, in order.
        for (int i : {0, 48, 49, 50, 51, 4998, 4999})
            QCOMPARE(stored.at(i), QStringLiteral("Ana Novak %1\r\nCesta %1\r\n1000 Ljubljana").arg(i + 1));
    }

    // "Prekliči" in the progress window while the file is read: the file dialog is gone,
    // nothing is stored and no message follows.
    void cancelWhileReading()
    {
        // small pieces, the progress window at once
        TAMain window(nullptr, {.importPacing = std::make_shared<ImportPacing>(ImportPacing{64, 0})});
        // The entry makes the unchanged book distinguishable from an emptied one.
        saveAddress(window, {"Ana Novak"});
        QString label, cancelText, title;
        bool windowModal = false, overMainWindow = false, fileDialogLeft = true;
        // The message answer is owned by this object, not by the test.
        QObject afterwards; // answers a message that should not come
        QString message;
        // The handler gets the first modal after the file dialog, which here must be the progress
        // window of the read, not "Uvoz naslovov".
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), manyRows(5000)), [&](QWidget *modal) {
            auto *progress = qobject_cast<QProgressDialog *>(modal);
            QVERIFY(progress);
            title = progress->windowTitle();
            label = progress->labelText();
            cancelText = progress->findChild<QPushButton *>()->text();
            windowModal = progress->windowModality() == Qt::WindowModal;
            overMainWindow = progress->parentWidget() == &window;
            // A file dialog still among the window's children would show that it was kept while
            // the file is read.
            fileDialogLeft = !window.findChildren<QFileDialog *>().isEmpty();
            answerMessage(&afterwards, QStringLiteral("sbOK"), &message);
            progress->findChild<QPushButton *>()->click();
        });
        QCOMPARE(title, QStringLiteral("Uvoz naslovov"));
        QCOMPARE(label, QStringLiteral("Branje datoteke ..."));
        QCOMPARE(cancelText, QStringLiteral("Prekliči"));
        QVERIFY(windowModal);
        QVERIFY(overMainWindow);
        QVERIFY(!fileDialogLeft);
        // Lets the event loop run, so a message that comes later would be caught by the answer
        // registered above.
        QTest::qWait(50);
        QCOMPARE(message, QString());
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
    }

    // "Prekliči" while the entries are stored: the transaction is rolled back.
    void cancelWhileSaving()
    {
        // The pacing is shared with the window, so changing it through this pointer affects the
        // import while it runs.
        const auto pacing = std::make_shared<ImportPacing>();
        TAMain window(nullptr, {.importPacing = pacing});
        saveAddress(window, {"Ana Novak"});
        {
            QString label;
            QObject afterwards; // answers a message that should not come
            QString message;
            importFile(window, writeFile(QStringLiteral("naslovi.csv"), manyRows(5000)), [&](QWidget *dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Uvoz naslovov"));
                *pacing = ImportPacing{64, 0};
                // The click on "sbUvozi" opens the progress window, so its answer is registered
                // first.
                answerNextModal(this, [&](QWidget *modal) {
                    auto *progress = qobject_cast<QProgressDialog *>(modal);
                    QVERIFY(progress);
                    label = progress->labelText();
                    answerMessage(&afterwards, QStringLiteral("sbOK"), &message);
                    progress->findChild<QPushButton *>()->click();
                });
                dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
            });
            QCOMPARE(label, QStringLiteral("Shranjevanje naslovov ..."));
            QTest::qWait(50);
            QCOMPARE(message, QString());
            // Only "Ana Novak" remains, because the part of the 5,000 rows already inserted is
            // undone.
            QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
        }

        // The connection is usable afterwards.
        *pacing = ImportPacing{};
        QString shown;
        // Default pacing again, and a new import goes through, so the cancelled pass left no
        // transaction open.
        importAccepted(window, writeFile(QStringLiteral("b.csv"), "Bor\nCene\n"), false, &shown);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 2."));
        QCOMPARE(storedTexts(window), (QStringList{"Ana Novak", "Bor", "Cene"}));
    }

    // The file is read twice: changed while "Uvoz naslovov" is open, it is refused.
    void fileChangedBetweenPasses_data()
    {
        QTest::addColumn<QByteArray>("changed");
        // "Boj" has the same length as "Bor", so the change is found with the size unchanged.
        QTest::newRow("same size") << QByteArray("Ana\nBoj\n");
        QTest::newRow("longer") << QByteArray("Ana\nBor\nCene\n");
        QTest::newRow("shorter") << QByteArray("Ana\n");
    }

    void fileChangedBetweenPasses()
    {
        QFETCH(QByteArray, changed);
        TAMain window;
        saveAddress(window, {"Ana Novak"});
        // The first pass reads "Ana\nBor\n". The dialog then opens with those two entries.
        const QString path = writeFile(QStringLiteral("naslovi.csv"), "Ana\nBor\n");
        QString shown;
        importFile(window, path, [&](QWidget *dialog) {
            // Rewritten while "Uvoz naslovov" is open, between the reading pass and the storing
            // pass.
            writeFile(QStringLiteral("naslovi.csv"), changed);
            // After the click the storing pass finds the change and shows an error box, which this
            // handler answers.
            answerNextModal(this, [&](QWidget *modal) {
                const ShownMessage refusal = readMessage(modal);
                shown = refusal.text;
                pressMessageButton(modal, refusal, QStringLiteral("sbOK"));
                QCOMPARE(refusal.title, QStringLiteral("Napaka"));
                QCOMPARE(refusal.icon, QStringLiteral("imgError"));
                QCOMPARE(refusal.buttons, QStringList{QStringLiteral("sbOK")});
            });
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QCOMPARE(shown,
                 QStringLiteral("Datoteka »naslovi.csv« se je med uvozom spremenila, zato ni uvožen noben naslov."));
        // Nothing from either version of the file is stored.
        QCOMPARE(storedTexts(window), QStringList{"Ana Novak"});
    }

    // The second pass may get the file in other pieces (reads may return less): still the same file.
    void otherPiecesSameFile()
    {
        // Starts with default pacing, so the first pass reads the file its usual way.
        const auto pacing = std::make_shared<ImportPacing>();
        TAMain window(nullptr, {.importPacing = pacing});
        QString shown;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), "Ana;Ulica 1\r\nBor;Ulica 2\r\n"),
                   [&](QWidget *dialog) {
                       // Only the second pass reads in 5-byte pieces. Different piece boundaries
                       // over the same bytes must not count as a change.
                       pacing->chunkBytes = 5;
                       answerMessage(this, QStringLiteral("sbOK"), &shown);
                       dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
                   });
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 2."));
        QCOMPARE(storedTexts(window), (QStringList{"Ana\r\nUlica 1", "Bor\r\nUlica 2"}));
    }

    // Pieces of a few bytes end inside UTF-8 letters, between CR and LF, inside quotes and
    // the "sep=" line: the same entries as read whole.
    void smallPieces_data()
    {
        QTest::addColumn<int>("pieceBytes");
        // Pieces of 1, 2, 3 and 7 bytes. Each row is tagged with its size through addRow's format.
        for (int bytes : {1, 2, 3, 7})
            QTest::addRow("%d", bytes) << bytes;
    }

    void smallPieces()
    {
        QFETCH(int, pieceBytes);
        ImportPacing pacing;
        pacing.chunkBytes = pieceBytes;
        // The pacing is set before the window exists, so both passes read in pieces of pieceBytes.
        TAMain window(nullptr, {.importPacing = std::make_shared<ImportPacing>(pacing)});
        // clang-format off
        const QByteArray bytes("sep=;\r\nIme;Naslov\r\n\"Špela \"\"Š\"\" Žagar\";\"Čopova 3\r\n1000 Ljubljana\"\r\n"
                               "Jo\x9E" "e Ko\x9A" "ir;Trg 1\r\n");
        // clang-format on
        QString shown;
        const ImportSeen seen = importAccepted(window, writeFile(QStringLiteral("naslovi.csv"), bytes), false, &shown);
        // The "sep=" line is no entry and the next row is taken as the header, even when read a
        // byte at a time.
        QVERIFY(seen.headerTicked);
        QCOMPARE(shown, QStringLiteral("Uvoženih naslovov: 2."));
        QCOMPARE(storedTexts(window),
                 (QStringList{"Špela \"Š\" Žagar\r\nČopova 3\r\n1000 Ljubljana", "Jože Košir\r\nTrg 1"}));
    }

    // Counts of a thousand and more have the thousands dot, in the dialog and in the
    // closing message: 1,002 rows cut, 1,001 times the same row.
    void thousandsDot()
    {
        QByteArray bytes;
        // 1,002 rows, each with a field of 600 characters, all distinct through their number: each
        // one is cut.
        for (int i = 1; i <= 1002; ++i)
            bytes += "Ana " + QByteArray::number(i) + ";" + QByteArray(600, 'x') + "\n";
        // 1,001 identical rows: the first is stored and 1,000 are skipped.
        for (int i = 1; i <= 1001; ++i)
            bytes += "Bor;Trg 1\n";
        TAMain window;
        QString shown;
        const ImportSeen seen = importAccepted(window, writeFile(QStringLiteral("naslovi.csv"), bytes), false, &shown);
        // 1,002 + 1,001 = 2,003 entries in the file, as the dialog counts them before duplicates
        // are dropped.
        QCOMPARE(seen.count, QStringLiteral("Število naslovov: 2.003"));
        QCOMPARE(seen.cut, QStringLiteral("Skrajšanih na 500 znakov bo: 1.002."));
        // Imported: 1,002 long rows + 1 "Bor" = 1,003.
        QCOMPARE(shown,
                 QStringLiteral("Uvoženih naslovov: 1.003. Preskočenih dvojnikov: 1.000. "
                                "Skrajšanih na 500 znakov: 1.002."));
    }

    // Next month's table in place of this month's: "Nadomesti vse naslove v imeniku" asks
    // first (not for an empty book), then the book holds the file's entries alone, new keys
    // after the old ones. A row is a duplicate only of an earlier row of the file.
    void replaceAll_data()
    {
        // held takes the first held customers of the 2,300 into the book. 0 leaves the book empty,
        // and then no question is asked.
        QTest::addColumn<int>("held"); // entries in the book before
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        // The file has 2,301 rows. The repeated first customer is the only duplicate, because the
        // old entries being replaced are not compared.
        QTest::newRow("2,300 entries") << 2300 << "Vse naslove v imeniku (2.300) nadomestim z naslovi iz datoteke?"
                                       << "Uvoženih naslovov: 2.300. Preskočenih dvojnikov: 1. "
                                          "Odstranjenih starih naslovov: 2.300.";
        QTest::newRow("one entry") << 1 << "Vse naslove v imeniku (1) nadomestim z naslovi iz datoteke?"
                                   << "Uvoženih naslovov: 2.300. Preskočenih dvojnikov: 1. "
                                      "Odstranjenih starih naslovov: 1.";
        QTest::newRow("empty book") << 0 << ""
                                    << "Uvoženih naslovov: 2.300. Preskočenih dvojnikov: 1.";
    }

    void replaceAll()
    {
        QFETCH(int, held);
        QFETCH(QString, question);
        QFETCH(QString, message);

        const auto customer = [](int i, int house) {
            return QStringLiteral("Stranka %1\r\nCeljska cesta %2\r\n3000 Celje").arg(i).arg(house);
        };
        QStringList before, expected;
        QByteArray bytes = "Ime;Naslov;Pošta\r\n";
        for (int i = 1; i <= 2300; ++i) {
            before << customer(i, 12);
            // Customer 7's house number differs from the book's, so the stored texts show that the
            // file replaced the book.
            const int house = i == 7 ? 14 : 12; // one street changed since
            expected << customer(i, house);
            bytes += QStringLiteral("Stranka %1;Celjska cesta %2;3000 Celje\r\n").arg(i).arg(house).toUtf8();
            // The first customer appears twice in the file, right after its first row.
            if (i == 1)
                bytes += "Stranka 1;Celjska cesta 12;3000 Celje\r\n"; // twice in the file
        }
        before = before.mid(0, held);

        TAMain window;
        // The keys of a new book run from 1 to held, which the key checks at the end rely on.
        fillBook(window, before);
        const QStringList keyedBefore = keyedEntries(window);
        QString caption;
        bool tickedAtFirst = true;
        ShownMessage asked, closing;
        importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *dialog) {
            auto *replace = dialog->findChild<QCheckBox *>(QStringLiteral("cbNadomesti"));
            QVERIFY(replace);
            caption = replace->text();
            tickedAtFirst = replace->isChecked();
            // The box starts unticked. This click ticks it.
            QTest::mouseClick(replace, Qt::LeftButton, {}, QPoint(5, replace->height() / 2));
            // The question comes first when the book holds entries, then the closing message.
            answerNextModal(this, [&](QWidget *modal) {
                const ShownMessage first = readMessage(modal);
                // A box with "sbDa" is the question. The closing message's answer is registered
                // before "Da" is pressed, because "Da" leads on to it.
                if (first.buttons.contains(QStringLiteral("sbDa"))) {
                    asked = first;
                    answerMessage(this, QStringLiteral("sbOK"), &closing);
                    pressMessageButton(modal, first, QStringLiteral("sbDa"));
                } else {
                    closing = first;
                    pressMessageButton(modal, first, QStringLiteral("sbOK"));
                }
            });
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QCOMPARE(caption, QStringLiteral("Nadomesti vse naslove v imeniku"));
        QVERIFY(!tickedAtFirst);
        QCOMPARE(asked.text, question);
        if (!question.isEmpty()) {
            QCOMPARE(asked.icon, QStringLiteral("imgConfirmation"));
            QCOMPARE(asked.buttons, (QStringList{"sbDa", "sbNe"}));
        }
        QCOMPARE(closing.text, message);
        QCOMPARE(closing.icon, QStringLiteral("imgInformation"));
        QCOMPARE(storedTexts(window), expected);
        // Keys are never handed out twice: the new entries come after the removed ones.
        const std::vector<AddressEntry> after = addressEntries(MainWindowDriver(window).database());
        QCOMPARE(after.front().id, held + 1);
        QCOMPARE(after.back().id, held + 2300);
    }

    // "Ne" to the question, an insert that fails after the old entries were deleted, and
    // "Prekliči" in the progress window all leave the book exactly as it was, keys too.
    void replaceStoppedChangesNothing_data()
    {
        // "ne" answers the question with "Ne", "fault" adds a row the trigger refuses, and
        // "cancel" presses "Prekliči" in the progress window while the entries are stored.
        QTest::addColumn<QString>("stop");
        QTest::newRow("Ne") << "ne";
        QTest::newRow("failing insert") << "fault";
        QTest::newRow("Prekliči while storing") << "cancel";
    }

    void replaceStoppedChangesNothing()
    {
        QFETCH(QString, stop);
        const auto pacing = std::make_shared<ImportPacing>();
        TAMain window(nullptr, {.importPacing = pacing});
        MainWindowDriver d(window);
        saveAddress(window, {"Ana Novak", "Pot 2"});
        saveAddress(window, {"Bor Zupan", "Trg 1"});
        // The entry with key 1 is deleted after key 2 was given out, so "Cene Kos" gets key 3. The
        // check of the keys below proves that a rollback does not hand out a used key again.
        deleteAddress(d.database(), addressEntries(d.database()).front().id); // the key counter stands past 2
        saveAddress(window, {"Cene Kos"});
        const QStringList before = keyedEntries(window);
        QCOMPARE(before, (QStringList{"2: Bor Zupan\r\nTrg 1", "3: Cene Kos"}));
        // The marked row comes last, after two full batches of inserts.
        Statement(d.database(),
                  "CREATE TRIGGER zavrni BEFORE INSERT ON imenik WHEN NEW.s = 'Napaka' "
                  "BEGIN SELECT RAISE(ABORT, 'vnos zavrnjen'); END")
            .execute();
        // 120 rows are enough to fill two batches of inserts before the refused row. In the other
        // cases the file has no "Napaka" row.
        QByteArray bytes = manyRows(120);
        if (stop == u"fault")
            bytes += "Napaka\r\n";

        QString question;
        bool stillOpen = false, progressSeen = false;
        QObject afterwards; // answers a message that should not come
        QString unexpected;
        const QStringList errors = answeringErrorBoxes([&] {
            importFile(window, writeFile(QStringLiteral("naslovi.csv"), bytes), [&](QWidget *dialog) {
                auto *replace = dialog->findChild<QCheckBox *>(QStringLiteral("cbNadomesti"));
                QTest::mouseClick(replace, Qt::LeftButton, {}, QPoint(5, replace->height() / 2));
                // Small pieces from the question on, so the storing pass shows its progress
                // window.
                if (stop == u"cancel")
                    *pacing = ImportPacing{64, 0}; // small pieces, the progress window at once
                // dialog is captured by value, so the handler can still use it after the import
                // dialog's own answer returns.
                answerNextModal(this, [&, dialog](QWidget *modal) {
                    const ShownMessage asked = readMessage(modal);
                    question = asked.text;
                    if (stop == u"ne") {
                        // "Ne" must leave "Uvoz naslovov" open. The test then closes it with
                        // "sbPreklici", so the import ends without storing.
                        pressMessageButton(modal, asked, QStringLiteral("sbNe"));
                        stillOpen = dialog->isVisible();
                        dialog->findChild<QPushButton *>(QStringLiteral("sbPreklici"))->click();
                        return;
                    }
                    if (stop == u"cancel") {
                        // Registered before "Da" is pressed, because "Da" starts the storing pass
                        // and its progress window.
                        answerNextModal(this, [&](QWidget *progress) {
                            progressSeen = qobject_cast<QProgressDialog *>(progress) != nullptr;
                            answerMessage(&afterwards, QStringLiteral("sbOK"), &unexpected);
                            progress->findChild<QPushButton *>()->click();
                        });
                    }
                    pressMessageButton(modal, asked, QStringLiteral("sbDa"));
                });
                dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
            });
        });
        QCOMPARE(question, QStringLiteral("Vse naslove v imeniku (2) nadomestim z naslovi iz datoteke?"));
        if (stop == u"ne")
            QVERIFY(stillOpen);
        if (stop == u"cancel")
            QVERIFY(progressSeen);
        QTest::qWait(50);
        QCOMPARE(unexpected, QString());
        // Only the failing insert shows an error box, with the trigger's message and a full stop.
        QCOMPARE(errors, stop == u"fault" ? QStringList{"vnos zavrnjen."} : QStringList());
        // Keys and texts are as before in all three cases, including those whose old entries were
        // already deleted.
        QCOMPARE(keyedEntries(window), before);
    }

    // An exported book imported into an empty one gives the same entries: a first entry
    // without a digit over entries with one, an entry of ten lines, an empty book, and the
    // thousands dot of a larger one.
    void exportReadsBackWhole_data()
    {
        // The book's entries go out through "Izvozi naslove..." and must come back unchanged, in
        // order, into a new book.
        QTest::addColumn<QStringList>("entries");
        // The export writes one "Vrstica n" title per line of its longest entry. Import recognises
        // them, so each column keeps its line.
        QTest::addColumn<QStringList>("columns"); // as "Uvoz naslovov" opens
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("imported");

        const QStringList threeLines{"Vrstica 1: 1", "Vrstica 2: 2", "Vrstica 3: 3"};
        // The first entry has no digit and two lines, and the other six have three: three titles,
        // and still the header is ticked.
        QTest::newRow("first entry without a digit")
            << QStringList{"Jože Gorenjc\r\nPodjetje Brez",       "Ana Novak\r\nSlovenska cesta 1\r\n1000 Ljubljana",
                           "Bor Zupan\r\nTrg 2\r\n2000 Maribor",  "Cene Kos\r\nPot 3\r\n3000 Celje",
                           "Dana Kralj\r\nUlica 4\r\n4000 Kranj", "Eva Horvat\r\nCesta 5\r\n5000 Nova Gorica",
                           "Filip Golob\r\nTrg 6\r\n6000 Koper"}
            << threeLines << "Izvoženih naslovov: 7."
            << "Število naslovov: 7"
            << "Uvoženih naslovov: 7.";
        QStringList tenColumns;
        for (int line = 1; line <= 10; ++line)
            tenColumns << QStringLiteral("Vrstica %1: %1").arg(line);
        QTest::newRow("an entry of ten lines")
            << QStringList{"Ana Novak",
                           "Gostilna Pri lipi\r\nd.o.o.\r\nga. Marija Kos\r\nvodja nabave\r\nGlavni trg 5\r\n"
                           "2. nadstropje\r\nsoba 12\r\np.p. 33\r\n1234 Vas\r\nSlovenija",
                           "Bor Zupan\r\nTrg 2"}
            << tenColumns << "Izvoženih naslovov: 3."
            << "Število naslovov: 3"
            << "Uvoženih naslovov: 3.";
        // An empty book exports only the title row, with one title, and the import stores 0
        // entries without refusing the file.
        QTest::newRow("empty book") << QStringList() << QStringList{"Vrstica 1: 1"} << "Izvoženih naslovov: 0."
                                    << "Število naslovov: 0"
                                    << "Uvoženih naslovov: 0.";
        QStringList many;
        for (int i = 1; i <= 1200; ++i)
            many << QStringLiteral("Stranka %1\r\nPot %1").arg(i);
        // 1,200 two-line entries: two titles, and counts with the thousands dot.
        QTest::newRow("1,200 entries") << many << QStringList{"Vrstica 1: 1", "Vrstica 2: 2"}
                                       << "Izvoženih naslovov: 1.200."
                                       << "Število naslovov: 1.200"
                                       << "Uvoženih naslovov: 1.200.";
    }

    void exportReadsBackWhole()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, columns);
        QFETCH(QString, exported);
        QFETCH(QString, count);
        QFETCH(QString, imported);

        const QString path = m_folder + QStringLiteral("/povratek.csv");
        // The file is removed first, because the save dialog would otherwise ask before
        // overwriting it.
        QFile::remove(path); // the file dialog would ask whether to overwrite it
        {
            // In its own scope, so this window is destroyed before its data folder is removed.
            TAMain window;
            fillBook(window, entries);
            QCOMPARE(exportTo(window, path).text, exported);
        }
        // Removing the data folder gives the next window a new, empty book.
        QVERIFY(QDir(karvelo::test::dataHome()).removeRecursively()); // a new book

        TAMain window;
        QCOMPARE(storedTexts(window), QStringList());
        bool headerTicked = false;
        QStringList columnsSeen;
        QString countSeen, shown;
        importFile(window, path, [&](QWidget *dialog) {
            headerTicked = dialog->findChild<QCheckBox *>(QStringLiteral("cbGlava"))->isChecked();
            columnsSeen = columnsShown(dialog);
            countSeen = dialog->findChild<QLabel *>(QStringLiteral("lStevilo"))->text();
            answerMessage(this, QStringLiteral("sbOK"), &shown);
            dialog->findChild<QPushButton *>(QStringLiteral("sbUvozi"))->click();
        });
        QVERIFY(headerTicked);
        QCOMPARE(columnsSeen, columns);
        QCOMPARE(countSeen, count);
        QCOMPARE(shown, imported);
        // The texts equal the exported ones exactly, line breaks included.
        QCOMPARE(storedTexts(window), entries);
    }

    // The import's and the export's file dialogs open in the folder a file was last chosen
    // in by either, also after a restart; the home folder at first and once that folder is gone.
    void fileDialogsOpenInLastFolder()
    {
#ifdef Q_OS_WIN
        // Windows takes the home folder from the user's account, not from the environment.
        const QString home = QDir::homePath();
#else
        // HOME is pointed at a folder of the test's own, so the starting folder is known. restore
        // puts the old value back on every exit.
        const QString home = m_folder + QStringLiteral("/domov");
        QVERIFY(QDir().mkpath(home));
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
#endif
        // A folder name with a letter outside ASCII shows how the remembered folder is written to
        // the settings file.
        const QString a = m_folder + QStringLiteral("/mapa Čebelica");
        const QString b = m_folder + QStringLiteral("/izvozi");
        QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
        const QString file = a + QStringLiteral("/naslovi.csv");
        {
            QFile csv(file);
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write("Ana\nBor\n");
        }

        {
            TAMain window;
            // With nothing remembered, both commands start in the home folder.
            QCOMPARE(openedFolder(window, "mmUvozi"), home);
            QCOMPARE(openedFolder(window, "mmIzvozi"), home);
            // Chosen, then "Prekliči" in "Uvoz naslovov": the folder is kept all the same.
            importFile(window, file, [](QWidget *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("sbPreklici"))->click();
            });
            // One remembered folder serves both commands, so the export now also opens in a.
            QCOMPARE(openedFolder(window, "mmIzvozi"), a);
            QCOMPARE(openedFolder(window, "mmUvozi"), a);
        }
        QByteArray settings;
        {
            // Closed again before the program writes the file: Windows refuses to replace
            // a file that is open.
            QFile ini(karvelo::test::dataHome() + QStringLiteral("/Seltrix/Karvelo/karvelo.ini"));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            settings = ini.readAll();
        }
        // The folder is kept under the "[razno]" group as the key "mapa", in the settings file's
        // encoding and with CRLF line ends.
        QVERIFY2(settings.contains("[razno]\r\n"), settings.constData());
        QVERIFY2(settings.contains("mapa=" + QFile::encodeName(m_folder)
                                   + "/mapa \xC8"
                                     "ebelica\r\n"),
                 settings.constData());

        // A new window reads the remembered folder from the settings file.
        TAMain restarted;
        QCOMPARE(openedFolder(restarted, "mmIzvozi"), a);
        // Exporting into b makes b the remembered folder for both commands.
        QCOMPARE(exportTo(restarted, b + QStringLiteral("/izvoz.csv")).text, QStringLiteral("Izvoženih naslovov: 0."));
        QCOMPARE(openedFolder(restarted, "mmUvozi"), b);
        // With the remembered folder gone, both commands fall back to the home folder.
        QVERIFY(QDir(b).removeRecursively());
        QCOMPARE(openedFolder(restarted, "mmUvozi"), home);
        QCOMPARE(openedFolder(restarted, "mmIzvozi"), home);
    }

public:
    // The folder becomes m_folder, where writeFile and the other tests put their files.
    explicit ImportTest(const QString &folder)
        : m_folder(folder)
    {
    }
};

KARVELO_TEST_MAIN_OWN_HOME(ImportTest)

#include "test_import.moc"
