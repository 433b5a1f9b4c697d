#include "common/Cp1250.h"
#include "common/KarveloError.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Templates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo;

Q_DECLARE_METATYPE(karvelo::SheetFields)

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message a statement fails with, or "" when it runs.
QString failure(const std::function<void()> &statement)
{
    try {
        statement();
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

QStringList column(Database &db, const char *sql, const char *name)
{
    Statement query(db, sql);
    QStringList values;
    for (query.open(); !query.eof(); query.next())
        values << query.text(name);
    return values;
}

qint64 insertAddress(Database &db, const QString &text)
{
    Statement(db, "INSERT INTO imenik (s) VALUES (:s)").bindText(":s", text, MaxLabelTextBytes).execute();
    return db.lastInsertId();
}

} // namespace

// The database layer and the schema on files in a temporary folder.
class StoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString newPath() { return m_dir.filePath(QStringLiteral("podatki%1.dat").arg(++m_files)); }

    // A new database file made as the first start makes it.
    std::unique_ptr<Database> created()
    {
        auto db = std::make_unique<Database>(QStringLiteral("podatki"));
        db->setFileName(newPath());
        createDatabase(*db);
        return db;
    }

private slots:
    void newFileHoldsExactlyTheThreeTablesAndRows()
    {
        auto db = created();
        QCOMPARE(column(*db,
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                        " ORDER BY name",
                        "name"),
                 QStringList({"imenik", "predloge", "razno"}));
        QCOMPARE(column(*db, "PRAGMA table_info(imenik)", "name"), QStringList({"id", "s"}));
        QCOMPARE(column(*db, "PRAGMA table_info(predloge)", "name"),
                 QStringList({"id", "robzg", "robsp", "roblevo", "robdesno", "sirina", "visina", "stolpcev", "ime"}));
        QCOMPARE(column(*db, "PRAGMA table_info(razno)", "name"), QStringList({"v"}));
        QCOMPARE(column(*db, "PRAGMA table_info(predloge)", "pk"),
                 QStringList({"1", "0", "0", "0", "0", "0", "0", "0", "0"}));

        Statement seed(*db, "SELECT * FROM predloge");
        seed.open();
        QCOMPARE(seed.rowCount(), 1);
        QCOMPARE(seed.integer("id"), 1);
        QCOMPARE(QList<qint64>({seed.integer("robzg"), seed.integer("robsp"), seed.integer("roblevo"),
                                seed.integer("robdesno"), seed.integer("sirina"), seed.integer("visina"),
                                seed.integer("stolpcev")}),
                 QList<qint64>({21, 21, 10, 10, 97, 42, 2}));
        QCOMPARE(seed.text("ime"), QStringLiteral("S-61 (97x42)"));
        QCOMPARE(column(*db, "SELECT v FROM razno", "v"), QStringList({"1"}));
        QCOMPARE(column(*db, "SELECT s FROM imenik", "s"), QStringList());
    }

    void idsCountUpAndAreNeverReused()
    {
        auto db = created();
        saveTemplate(*db, QStringLiteral("A4 3x8"), SheetFields{1, 2, 3, 4, 70, 37, 3});
        QCOMPARE(db->lastInsertId(), 2);
        QCOMPARE(insertAddress(*db, QStringLiteral("Ana")), 1);
        QCOMPARE(insertAddress(*db, QStringLiteral("Bojan")), 2);
        Statement(*db, "DELETE FROM imenik WHERE id = :id").bindInteger(":id", 2).execute();
        QCOMPARE(insertAddress(*db, QStringLiteral("Cvetka")), 3);
    }

    void templateValuesAndNamesComeBackAsSaved_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<SheetFields>("found");
        const SheetFields extremes{-128, 0, 127, -1, 127, -128, 0};
        QTest::newRow("-128, 0, 127") << "meje"
                                      << "meje" << extremes;
        QTest::newRow("capital X finds nothing") << ""
                                                 << "S-61 (97X42)" << SheetFields{};
        QTest::newRow("trailing blank finds nothing") << ""
                                                      << "S-61 (97x42) " << SheetFields{};
        QTest::newRow("seed by its name") << ""
                                          << "S-61 (97x42)" << SheetFields{21, 21, 10, 10, 97, 42, 2};
        QTest::newRow("Slovenian letters") << "Žepna čš"
                                           << "Žepna čš" << extremes;
        QTest::newRow("Cyrillic stored in Latin letters") << "Жепна Љ"
                                                          << "Žepna Lj" << extremes;
        QTest::newRow("no Latin letter stored as ?") << "中"
                                                     << "?" << extremes;
    }
    void templateValuesAndNamesComeBackAsSaved()
    {
        QFETCH(QString, saved);
        QFETCH(QString, looked);
        QFETCH(SheetFields, found);
        auto db = created();
        if (!saved.isEmpty())
            saveTemplate(*db, saved, SheetFields{-128, 0, 127, -1, 127, -128, 0});
        QCOMPARE(loadTemplate(*db, looked), found);
    }

    void savingTwiceUnderOneNameKeepsOneRow()
    {
        auto db = created();
        saveTemplate(*db, QStringLiteral("Ime"), SheetFields{1, 1, 1, 1, 1, 1, 1});
        saveTemplate(*db, QStringLiteral("Ime"), SheetFields{2, 2, 2, 2, 2, 2, 2});
        QCOMPARE(templateNames(*db), QStringList({"S-61 (97x42)", "Ime"}));
        QCOMPARE(loadTemplate(*db, QStringLiteral("Ime")), (SheetFields{2, 2, 2, 2, 2, 2, 2}));
    }

    // A save or a delete that fails on its way changes nothing: the template and its exact
    // sheet are written, or removed, together or not at all.
    void templateChangesAreAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("refusing"); // a trigger that fails the change's second step
        QTest::addColumn<bool>("deleting");       // "Stara" deleted, else "Nova" saved
        QTest::newRow("save: the exact sheet refused") << QByteArray(
            "CREATE TRIGGER varuh BEFORE INSERT ON natancnemere BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END")
                                                       << false;
        QTest::newRow("delete: the template refused")
            << QByteArray("CREATE TRIGGER varuh BEFORE DELETE ON predloge BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END")
            << true;
    }
    void templateChangesAreAllOrNothing()
    {
        QFETCH(QByteArray, refusing);
        QFETCH(bool, deleting);
        auto db = created();
        const ExactSheet exact{6350, 3810, 3, 7, 1500, 720, 6600, 3810, true};
        saveTemplate(*db, QStringLiteral("Stara"), SheetFields{15, 12, 7, 4, 64, 38, 3}, exact);
        Statement(*db, refusing.constData()).execute();

        const QString message = failure([&] {
            if (deleting)
                deleteTemplate(*db, QStringLiteral("Stara"));
            else
                saveTemplate(*db, QStringLiteral("Nova"), SheetFields{1, 1, 1, 1, 1, 1, 1}, exact);
        });
        QCOMPARE(message, QStringLiteral("zavrnjeno"));
        QCOMPARE(templateNames(*db), QStringList({"S-61 (97x42)", "Stara"}));
        QCOMPARE(loadExactSheet(*db, QStringLiteral("Stara")), std::optional<ExactSheet>(exact));
        // The failed change is over: the next one is kept.
        saveTemplate(*db, QStringLiteral("Tretja"), SheetFields{2, 2, 2, 2, 2, 2, 2});
        QCOMPARE(templateNames(*db), QStringList({"S-61 (97x42)", "Stara", "Tretja"}));
    }

    void templateSaveProblems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("problem");
        const QString range = QStringLiteral("Vrednosti predloge morajo biti med -128 in 127.");
        const QString length = QStringLiteral("Ime predloge je lahko dolgo največ 20 znakov.");
        QTest::newRow("20 characters, 127") << "ŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠ" << 127 << "";
        QTest::newRow("-128") << "a" << -128 << "";
        QTest::newRow("21 characters") << "ŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠ" << 0 << length;
        QTest::newRow("10 Cyrillic letters written as 20") << "љљљљљљљљљљ" << 0 << "";
        QTest::newRow("11 Cyrillic letters written as 22") << "љљљљљљљљљљљ" << 0 << length;
        QTest::newRow("128") << "a" << 128 << range;
        QTest::newRow("-129") << "a" << -129 << range;
        QTest::newRow("200") << "a" << 200 << range;
    }
    void templateSaveProblems()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(QString, problem);
        SheetFields values{0, 0, 0, 0, 0, 0, 0};
        values.columns = value;
        QCOMPARE(templateSaveProblem(name, values), problem);
        values = SheetFields{value, 0, 0, 0, 0, 0, 0};
        QCOMPARE(templateSaveProblem(name, values), problem);
    }

    void addressTextsAreKeptInTheCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString long600 = QString(300, QLatin1Char('a')) + QString(300, QChar(u'č'));
        QTest::newRow("600 characters keep their first 500")
            << long600 << QString(300, QLatin1Char('a')) + QString(200, QChar(u'č'));
        QTest::newRow("Cyrillic letter") << "Ivan Ж. Kovač"
                                         << "Ivan Ž. Kovač";
        QTest::newRow("letters outside the code page") << "José Muñoz\r\nSøren Ørsted\r\n中"
                                                       << "José Munoz\r\nSoren Orsted\r\n?";
        QTest::newRow("500 counted after the conversion")
            << QString(300, QChar(u'љ')) << QStringLiteral("lj").repeated(250);
        QTest::newRow("lines and Slovenian letters") << "Špela Čuk\r\nŽalec"
                                                     << "Špela Čuk\r\nŽalec";
        QTest::newRow("empty text") << ""
                                    << "";
    }
    void addressTextsAreKeptInTheCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        auto db = created();
        const qint64 id = insertAddress(*db, text);
        Statement query(*db, "SELECT s FROM imenik WHERE id = :id");
        query.bindInteger(":id", id).open();
        QCOMPARE(query.text("s"), kept);
    }

    void emptyResultReadsAsZeroAndEmptyText()
    {
        auto db = created();
        Statement query(*db, "SELECT * FROM predloge WHERE ime = :ime");
        query.bindText(":ime", QStringLiteral("nobena")).open();
        QVERIFY(query.eof());
        QCOMPARE(query.rowCount(), 0);
        QCOMPARE(query.integer("robzg"), 0);
        QCOMPARE(query.text("ime"), QString());
    }

    void rowCountKeepsTheCurrentRow()
    {
        auto db = created();
        for (const char *name : {"b", "c", "d"})
            saveTemplate(*db, QString::fromLatin1(name), SheetFields{});
        Statement query(*db, "SELECT ime FROM predloge");
        query.open();
        query.next();
        QCOMPARE(query.rowCount(), 4);
        QCOMPARE(query.text("ime"), QStringLiteral("b"));
        query.next();
        QCOMPARE(query.text("ime"), QStringLiteral("c"));
    }

    void unboundParameterRunsNothing()
    {
        auto db = created();
        const QString message = failure([&] { Statement(*db, "INSERT INTO imenik (s) VALUES (:s)").execute(); });
        QVERIFY(!message.isEmpty());
        QCOMPARE(column(*db, "SELECT s FROM imenik", "s"), QStringList());
    }

    // Bytes bound by their place in the statement land in that parameter's row; a place the
    // statement does not have is refused before anything runs.
    void bytesBoundByPlace()
    {
        auto db = created();
        Statement(*db, "INSERT INTO imenik (s) VALUES (:s0),(:s1),(:s2)")
            .bindBytes(3, QByteArray("tretji"))
            .bindBytes(1,
                       QByteArray("Jo\x9e"
                                  "e"))
            .bindBytes(2, QByteArray())
            .execute();
        QCOMPARE(column(*db, "SELECT s FROM imenik ORDER BY id", "s"),
                 (QStringList{QStringLiteral("Jože"), QString(), QStringLiteral("tretji")}));
        for (int place : {0, 2}) {
            QCOMPARE(failure([&] { Statement(*db, "INSERT INTO imenik (s) VALUES (:s)").bindBytes(place, "x"); }),
                     QStringLiteral("No parameter %1 in the statement").arg(place));
        }
        QCOMPARE(column(*db, "SELECT count(*) AS n FROM imenik", "n"), QStringList{QStringLiteral("3")});
    }

    void fileIsEncryptedWithThePassword()
    {
        const QString path = newPath();
        {
            Database db(QStringLiteral("podatki"));
            db.setFileName(path);
            createDatabase(db);
        }
        const QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.size() >= 1024);
        QVERIFY(!bytes.startsWith(QByteArray("SQLite format 3\0", 16)));

        Database other(QStringLiteral("andere"), QByteArray("abcdef123"));
        other.setFileName(path);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QCOMPARE(failure([&] { Statement(other, "SELECT ime FROM predloge").open(); }),
                     QStringLiteral("file is encrypted or is not a database"));
        }
        QCOMPARE(fileBytes(path), bytes);

        Database again(QStringLiteral("podatki2"));
        again.setFileName(path);
        QCOMPARE(templateNames(again), QStringList({"S-61 (97x42)"}));
    }

    void missingFileIsNeverCreatedByAStatement()
    {
        const QString path = newPath();
        Database db(QStringLiteral("podatki"));
        db.setFileName(path);
        QCOMPARE(failure([&] { templateNames(db); }), QStringLiteral("unable to open database file"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!db.isConnected());
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "test_store.moc"
