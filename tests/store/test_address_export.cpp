// The address book written to a CSV file: the bytes spreadsheets get (UTF-8 with its
// mark, ";", quotes where a line needs them), the same entries when the file is imported
// again, and a write that fails halfway (the file size limit standing in for a full disk)
// leaving the file under the chosen name as it was.

#include "store/AddressBook.h"
#include "support/StoredAddresses.h"
#include "support/FileSizeLimit.h"
#include "store/AddressExport.h"
#include "store/AddressImport.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace karvelo;
using karvelo::test::storedTexts;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

const QStringList entries{
    "Špela Žagar\r\nČopova ulica 3\r\n1000 Ljubljana",
    "Gostilna \"Pri lipi\"\r\nGlavni trg 5; pritličje\r\n1234 Vas",
    "Ana",
    "Novak, Janez\r\nTrg 1",
    QString(248, u'a') + "\r\n" + QString(250, u'ž'), // 500 bytes in the code page
};

} // namespace

class AddressExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<Database> freshBook(const QString &name)
    {
        auto database = std::make_unique<Database>(name);
        database->setFileName(m_dir.filePath(name + QStringLiteral(".dat")));
        createDatabase(*database);
        return database;
    }

private slots:
    void writesFile()
    {
        const auto book = freshBook(QStringLiteral("izvoz"));
        for (const QString &entry : entries)
            insertAddress(*book, entry);
        const QString path = m_dir.filePath(QStringLiteral("naslovi.csv"));
        const AddressExportResult result = exportAddressBook(*book, path);
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.written, 5);
        const QByteArray expected = "\xEF\xBB\xBF"
                                    "Vrstica 1;Vrstica 2;Vrstica 3\r\n"
                                    "Špela Žagar;Čopova ulica 3;1000 Ljubljana\r\n"
                                    "\"Gostilna \"\"Pri lipi\"\"\";\"Glavni trg 5; pritličje\";1234 Vas\r\n"
                                    "Ana\r\n"
                                    "\"Novak, Janez\";Trg 1\r\n"
            + QByteArray(248, 'a') + ";" + QString(250, u'ž').toUtf8() + "\r\n";
        QCOMPARE(fileBytes(path), expected);

        // Imported again into an empty book: the same entries, none cut.
        const auto again = freshBook(QStringLiteral("uvoz"));
        const ImportPacing pacing;
        const auto goOn = [](qint64, qint64) { return true; };
        const AddressFileSurvey survey = surveyAddressFile(path, goOn, pacing);
        QCOMPARE(survey.outcome, ImportOutcome::Passed);
        QVERIFY(survey.firstRowLooksLikeHeader());
        const AddressImportResult end = importAddressFile(*again, path, survey, true, survey.defaultColumns(true), goOn,
                                                          pacing);
        QCOMPARE(end.report(), QStringLiteral("Uvoženih naslovov: 5."));
        QCOMPARE(storedTexts(*again), entries);

        // Imported into the book it came from: every entry is there already.
        const AddressFileSurvey same = surveyAddressFile(path, goOn, pacing);
        QCOMPARE(same.outcome, ImportOutcome::Passed);
        QCOMPARE(importAddressFile(*book, path, same, true, same.defaultColumns(true), goOn, pacing).report(),
                 QStringLiteral("Uvoženih naslovov: 0. Preskočenih dvojnikov: 5."));
    }

    void emptyBook()
    {
        const auto book = freshBook(QStringLiteral("prazen"));
        const QString path = m_dir.filePath(QStringLiteral("prazen.csv"));
        const AddressExportResult result = exportAddressBook(*book, path);
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.written, 0);
        QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBFVrstica 1\r\n"));
    }

    // The disk fills while the file is written: an error, the earlier file untouched and
    // no part of the new one left in the folder.
    void failedWrite()
    {
        KARVELO_SKIP_WITHOUT_FILE_SIZE_LIMIT();
        const auto book = freshBook(QStringLiteral("velik"));
        Transaction filling(*book);
        for (int i = 1; i <= 1000; ++i)
            insertAddress(*book, QStringLiteral("Ana Novak %1\r\nCesta %1\r\n1000 Ljubljana").arg(i));
        filling.commit();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("naslovi.csv"));
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("Stara datoteka\r\n");
        }

        std::optional<karvelo::test::FileSizeLimit> full(std::in_place, 8 * 1024); // the book takes about 40 KB
        QVERIFY(full->active());
        const AddressExportResult result = exportAddressBook(*book, path);
        full.reset();

        QCOMPARE(result.failure, QStringLiteral("Datoteke »naslovi.csv« ni mogoče zapisati: File too large."));
        QCOMPARE(result.written, 0);
        QCOMPARE(fileBytes(path), QByteArray("Stara datoteka\r\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"naslovi.csv"});
    }

    void unwritableFolder()
    {
        const auto book = freshBook(QStringLiteral("mapa"));
        insertAddress(*book, QStringLiteral("Ana"));
        const AddressExportResult result = exportAddressBook(*book, m_dir.filePath(QStringLiteral("ni/naslovi.csv")));
#ifdef Q_OS_WIN
        // Windows words the reason as a sentence of its own ("Path not found." under Wine);
        // the message quotes it without its full stop and ends with one.
        QVERIFY2(result.failure.startsWith(QStringLiteral("Datoteke »naslovi.csv« ni mogoče zapisati: "))
                     && result.failure.endsWith(QLatin1Char('.')) && !result.failure.endsWith(QStringLiteral("..")),
                 qPrintable(result.failure));
#else
        QCOMPARE(result.failure,
                 QStringLiteral("Datoteke »naslovi.csv« ni mogoče zapisati: No such file or directory."));
#endif
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("ni/naslovi.csv"))));
    }
};

QTEST_GUILESS_MAIN(AddressExportTest)

#include "test_address_export.moc"
