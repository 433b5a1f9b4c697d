// The address import's file checks and passes without a window: the chosen file is
// surveyed and stored, and each pass ends in what the program says (a refusal's text, the
// count stored) or in silence when the user cancels; a refused or cancelled file stores nothing.

#include "store/AddressBook.h"
#include "support/StoredAddresses.h"
#include "store/AddressImport.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo;
using karvelo::test::storedTexts;

namespace {

using Outcome = ImportOutcome;

const auto goOn = [](qint64, qint64) { return true; };

} // namespace

class AddressFileImportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_database;
    const ImportPacing m_pacing; // the program's

    QString filePath() const { return m_dir.filePath(QStringLiteral("naslovi.csv")); }

    void writeFile(const QByteArray &bytes)
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    // A fresh address book holding one entry, and no file yet.
    void init()
    {
        m_database.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("podatki.dat")));
        QFile::remove(filePath());
        m_database = std::make_unique<Database>(QStringLiteral("podatki"));
        m_database->setFileName(m_dir.filePath(QStringLiteral("podatki.dat")));
        createDatabase(*m_database);
        insertAddress(*m_database, QStringLiteral("Ana Novak"));
    }

    void cleanupTestCase() { m_database.reset(); }

    // Files the survey refuses, with the error shown; nothing is stored.
    void refusedFiles_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        QTest::newRow("missing") << false << QByteArray() << "Datoteke »naslovi.csv« ni mogoče prebrati.";
        QTest::newRow("empty") << true << QByteArray() << "Datoteka »naslovi.csv« je prazna.";
        QTest::newRow("binary: a PNG picture")
            << true << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
            << "Datoteka »naslovi.csv« ni besedilna datoteka CSV. V preglednici jo shranite kot »CSV UTF-8« in jo "
               "uvozite znova.";
        QTest::newRow("a quote that never closes")
            << true << QByteArray("Ana;Ulica 1\nBor;Ulica 2\n\"Cene;Ulica 3\nDana;Ulica 4\n")
            << "V datoteki »naslovi.csv« se narekovaj v vrstici 3 ne zapre.";
        QTest::newRow("only blank rows") << true << QByteArray(";;\r\n\r\n ; \r\n")
                                         << "V datoteki »naslovi.csv« ni nobene vrstice z besedilom.";
        // Counted up to the last field with text of any row, in a row of its own or later.
        QByteArray fields2000 = "p0";
        for (int i = 1; i < 2000; ++i)
            fields2000 += ";p" + QByteArray::number(i);
        QTest::newRow("2,000 columns")
            << true << (fields2000 + "\r\nAna;Pot 1\r\n")
            << "Datoteka »naslovi.csv« ima preveč stolpcev (2.000); uvoziti je mogoče največ 256 stolpcev.";
        QTest::newRow("257 columns in the last row")
            << true << ("Ana;Pot 1\n" + QByteArray(256, ';') + "x\n")
            << "Datoteka »naslovi.csv« ima preveč stolpcev (257); uvoziti je mogoče največ 256 stolpcev.";
    }

    void refusedFiles()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (exists)
            writeFile(bytes);

        const AddressFileSurvey survey = surveyAddressFile(filePath(), goOn, m_pacing);
        QCOMPARE(survey.outcome, Outcome::Refused);
        QCOMPARE(survey.refusal, message);
        QCOMPARE(storedTexts(*m_database), QStringList{"Ana Novak"});
    }

    // A file that passes the survey is stored with the header choice from the import
    // dialog; the closing information counts what was stored and what was cut.
    void storedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("firstRowIsHeader");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");

        // clang-format off
        const QByteArray excel("Ime;Naslov\r\n\x8A" "pela \x8E" "agar;\xC8" "opova 3\r\nBor;Trg 1\r\n");
        // clang-format on
        QTest::newRow("Windows-1250, header")
            << excel << true << QStringList{"Ana Novak", "Špela Žagar\r\nČopova 3", "Bor\r\nTrg 1"}
            << "Uvoženih naslovov: 2.";
        QTest::newRow("Windows-1250, no header")
            << excel << false << QStringList{"Ana Novak", "Ime\r\nNaslov", "Špela Žagar\r\nČopova 3", "Bor\r\nTrg 1"}
            << "Uvoženih naslovov: 3.";
        QTest::newRow("one entry cut at 500")
            << (QByteArray(300, 'a') + ";" + QByteArray(300, 'b') + "\nCene\n") << false
            << QStringList{"Ana Novak", QString(300, 'a') + "\r\n" + QString(198, 'b'), "Cene"}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1.";
        // clang-format off
        // The entries the book holds and earlier rows count; spaces around a field do not.
        // Compared as stored: the Cyrillic name in Latin letters is the one before it.
        QTest::newRow("duplicates of the book and of earlier rows")
            << QByteArray("Ana Novak\nŠpela Žagar;Čopova 3\nAna  Novak\n\x8Apela \x8E" "agar;\xC8" "opova 3\n"
                          " Ana Novak \nŽuk;Pot 1\nЖук;Pot 1\n")
            << false
            << QStringList{"Ana Novak", "Špela Žagar\r\nČopova 3", "Ana  Novak", "Žuk\r\nPot 1"}
            << "Uvoženih naslovov: 3. Preskočenih dvojnikov: 4.";
        // clang-format on
        // Compared as stored: after the cut, in the code page.
        QTest::newRow("equal within the first 500 characters")
            << (QByteArray(500, 'a') + "b\n" + QByteArray(500, 'a') + "c\nCene\n???\n中文字\n") << false
            << QStringList{"Ana Novak", QString(500, 'a'), "Cene", "???"}
            << "Uvoženih naslovov: 3. Preskočenih dvojnikov: 2. Skrajšanih na 500 znakov: 1.";
        // Letters the code page lacks are written as its nearest ones, and the message counts
        // the entries stored so; a letter replaced past the cut changes nothing stored.
        QTest::newRow("letters outside the code page")
            << QByteArray("José Muñoz;Calle 1\nSøren Ørsted\nЖарко Љубичић\n中山\nJose\xCC\x81 Novak\n") << false
            << QStringList{"Ana Novak", "José Munoz\r\nCalle 1", "Soren Orsted", "Žarko Ljubičić", "??", "José Novak"}
            << "Uvoženih naslovov: 5. Naslovov z zamenjanimi znaki: 4.";
        QTest::newRow("replaced letters and the cut")
            << (QString(300, u'љ').toUtf8() + "\n" + QByteArray(500, 'a') + "ñ\n") << false
            << QStringList{"Ana Novak", QStringLiteral("lj").repeated(250), QString(500, 'a')}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 2. Naslovov z zamenjanimi znaki: 1.";
    }

    // Lines and fields far longer than an entry: stored as before, cut at 500 and counted.
    void longFieldsStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("firstRowIsHeader");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("cutInDialog"); // the survey's count for the lines offered first

        QTest::newRow("a field of 200,000 characters")
            << ("Bor;" + QByteArray(200000, 'x') + ";1000 Ljubljana\r\nCene\r\n") << false
            << QStringList{"Ana Novak", "Bor\r\n" + QString(495, 'x'), "Cene"}
            << "Uvoženih naslovov: 2. Skrajšanih na 500 znakov: 1." << qint64(1);
        QTest::newRow("100,000 blanks around a short field")
            << (QByteArray(100000, ' ') + "Bor" + QByteArray(100000, ' ') + ";Pot 1\n") << false
            << QStringList{"Ana Novak", "Bor\r\nPot 1"} << "Uvoženih naslovov: 1." << qint64(0);
        QTest::newRow("blanks past 500 inside a field")
            << (QByteArray(499, 'a') + QByteArray(100000, ' ') + "b;Pot 1\n") << false
            << QStringList{"Ana Novak", QString(499, 'a') + ' '} << "Uvoženih naslovov: 1. Skrajšanih na 500 znakov: 1."
            << qint64(1);
        // clang-format off
        QTest::newRow("a Windows-1250 line of 300,000 bytes")
            << ("\x8Apela;" + QByteArray(300000, '\x9E') + ";\xC8opova 3\n") << false
            << QStringList{"Ana Novak", "Špela\r\n" + QString(493, u'ž')}
            << "Uvoženih naslovov: 1. Skrajšanih na 500 znakov: 1." << qint64(1);
        // clang-format on
        QTest::newRow("a UTF-8 line of 300,000 bytes")
            << ("Špela;" + QByteArray::number(1).repeated(300000) + ";Čopova 3\n") << false
            << QStringList{"Ana Novak", "Špela\r\n" + QString(493, u'1')}
            << "Uvoženih naslovov: 1. Skrajšanih na 500 znakov: 1." << qint64(1);
        // Under the titles' lines the long column is left out: nothing cut.
        QTest::newRow("a long column the titles leave out")
            << ("Ime;Naslov;E-pošta\n" + QByteArray(490, 'a') + ";Pot 1;" + QByteArray(200000, 'x') + "\n") << true
            << QStringList{"Ana Novak", QString(490, 'a') + "\r\nPot 1"} << "Uvoženih naslovov: 1." << qint64(0);
        QTest::newRow("a long column the titles use")
            << ("Ime;Naslov;E-pošta\n" + QByteArray(490, 'a') + ";" + QByteArray(200000, 'x') + ";ana1@example.si\n")
            << true << QStringList{"Ana Novak", QString(490, 'a') + "\r\n" + QString(8, 'x')}
            << "Uvoženih naslovov: 1. Skrajšanih na 500 znakov: 1." << qint64(1);
    }

    void longFieldsStored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, firstRowIsHeader);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        QFETCH(qint64, cutInDialog);
        writeFile(bytes);

        const AddressFileSurvey survey = surveyAddressFile(filePath(), goOn, m_pacing);
        QCOMPARE(survey.outcome, Outcome::Passed);
        QCOMPARE(survey.firstRowLooksLikeHeader(), firstRowIsHeader);
        QCOMPARE(survey.cutEntries(firstRowIsHeader), cutInDialog);
        const AddressImportResult end = importAddressFile(*m_database, filePath(), survey, firstRowIsHeader,
                                                          survey.defaultColumns(firstRowIsHeader), goOn, m_pacing);
        QCOMPARE(end.outcome, Outcome::Passed);
        QCOMPARE(end.report(), message);
        QCOMPARE(storedTexts(*m_database), stored);
    }

    void storedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, firstRowIsHeader);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        writeFile(bytes);

        const AddressFileSurvey surveyed = surveyAddressFile(filePath(), goOn, m_pacing);
        QCOMPARE(surveyed.outcome, Outcome::Passed);
        QCOMPARE(surveyed.refusal, QString()); // the import dialog follows, no message
        QCOMPARE(storedTexts(*m_database), QStringList{"Ana Novak"});

        const AddressImportResult end = importAddressFile(*m_database, filePath(), surveyed, firstRowIsHeader,
                                                          surveyed.defaultColumns(firstRowIsHeader), goOn, m_pacing);
        QCOMPARE(end.outcome, Outcome::Passed);
        QCOMPARE(end.report(), message);
        QCOMPARE(storedTexts(*m_database), stored);
    }

    // The file is read twice: changed between the passes, it is refused and nothing stored.
    void changedBetweenPasses_data()
    {
        QTest::addColumn<QByteArray>("changed");
        QTest::newRow("same size") << QByteArray("Ana\nBoj\n");
        QTest::newRow("longer") << QByteArray("Ana\nBor\nCene\n");
        QTest::newRow("shorter") << QByteArray("Ana\n");
        QTest::newRow("emptied") << QByteArray();
    }

    void changedBetweenPasses()
    {
        QFETCH(QByteArray, changed);
        writeFile("Ana\nBor\n");
        const AddressFileSurvey survey = surveyAddressFile(filePath(), goOn, m_pacing);
        QCOMPARE(survey.outcome, Outcome::Passed);
        writeFile(changed);

        const AddressImportResult end = importAddressFile(*m_database, filePath(), survey, false,
                                                          AddressColumns::ownLines(), goOn, m_pacing);
        QCOMPARE(end.outcome, Outcome::Refused);
        QCOMPARE(end.refusal,
                 QStringLiteral("Datoteka »naslovi.csv« se je med uvozom spremenila, zato ni uvožen noben naslov."));
        QCOMPARE(storedTexts(*m_database), QStringList{"Ana Novak"});
    }

    // "Prekliči" in either pass's progress window: nothing stored, nothing said.
    void cancelled_data()
    {
        QTest::addColumn<bool>("whileStoring");
        QTest::newRow("while reading") << false;
        QTest::newRow("while storing") << true;
    }

    void cancelled()
    {
        QFETCH(bool, whileStoring);
        writeFile("Bor;Ulica 1\nCene;Ulica 2\nDana;Ulica 3\n");
        const ImportPacing pacing{4, 0}; // pieces of 4 bytes: the step runs between them
        const auto cancel = [](qint64, qint64) { return false; };

        const AddressFileSurvey surveyed = surveyAddressFile(
            filePath(), whileStoring ? ImportStep(goOn) : ImportStep(cancel), pacing);
        if (whileStoring) {
            QCOMPARE(surveyed.outcome, Outcome::Passed);
            const AddressImportResult end = importAddressFile(*m_database, filePath(), surveyed, false,
                                                              AddressColumns::ownLines(), cancel, pacing);
            QCOMPARE(end.outcome, Outcome::Cancelled);
            QCOMPARE(end.refusal, QString());
            QCOMPARE(end.stored, 0);
        } else {
            QCOMPARE(surveyed.outcome, Outcome::Cancelled);
            QCOMPARE(surveyed.refusal, QString());
        }
        QCOMPARE(storedTexts(*m_database), QStringList{"Ana Novak"});
    }
};

QTEST_GUILESS_MAIN(AddressFileImportTest)

#include "test_address_file_import.moc"
