// The update flow without a window, against a local HTTPS server with its own CA and key:
// a newer version is downloaded and its verified installer started at the close, the close
// is held back only while the installer comes in, and nothing unverified is ever started.

#include "UpdateTestKit.h"

#include "net/UpdateFlow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace karvelo::test;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class UpdateFlowTest : public QObject
{
    Q_OBJECT

public:
    explicit UpdateFlowTest(const QString &home)
        : m_home(home)
    {
    }

private:
    karvelo::UpdateSettings settingsFor(const HttpsTestServer &server) const
    {
        return karvelo::test::settingsFor(server, m_signer);
    }

    QString marker(const QByteArray &name) const
    {
        return m_home + QStringLiteral("/marks/") + QString::fromLatin1(name);
    }

    QString m_home;
    TestSigner m_signer{fixtures};

private slots:
    void initTestCase()
    {
        QVERIFY(m_signer.isValid());
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("marks")));
    }

    void cleanup()
    {
        for (const QString &name : workingFolderFiles())
            QFile::remove(name);
    }

    // The server names a version; a newer one is downloaded while the close waits, and the
    // close then starts what was verified, with "/verysilent", once.
    void checkDownloadAndHandOff_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("signature"); // "good" or "bad"
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<bool>("started");

        QTest::newRow("151, signed") << QByteArray("151") << QByteArray("good") << true << true;
        QTest::newRow("151, wrong signature") << QByteArray("151") << QByteArray("bad") << true << false;
        QTest::newRow("150: this version") << QByteArray("150") << QByteArray("good") << false << false;
        QTest::newRow("a 404 page") << QByteArray("<html>404 Not Found</html>") << QByteArray("good") << false << false;
    }

    void checkDownloadAndHandOff()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, signature);
        QFETCH(bool, downloaded);
        QFETCH(bool, started);

        const QString arguments = marker("started " + QByteArray(QTest::currentDataTag()));
        const QByteArray installer = recordingInstaller(arguments);
        HttpsTestServer server(fixtures);
        server.route(versionPath, HttpReply{200, version, {}, -1, false});
        server.route(installerPath, HttpReply{200, installer, {}, -1, true}); // held back halfway
        server.route(signaturePath,
                     HttpReply{200, m_signer.sign(signature == "good" ? installer : installer + 'x'), {}, -1, false});

        karvelo::UpdateFlow flow(settingsFor(server));
        QSignalSpy downloadStarted(&flow, &karvelo::UpdateFlow::downloadStarted);
        QSignalSpy downloadEnded(&flow, &karvelo::UpdateFlow::downloadEnded);
        QVERIFY(!flow.downloading());
        flow.check();

        if (!downloaded) {
            QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(versionPath), kWaitMs);
            QVERIFY(!downloadStarted.wait(1000));
            QVERIFY(!flow.downloading());
        } else {
            QVERIFY(downloadStarted.wait(kWaitMs));
            QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(installerPath), kWaitMs);
            QVERIFY(flow.downloading()); // the close must wait
            QVERIFY(downloadEnded.isEmpty());
            server.release();
            QVERIFY(downloadEnded.wait(kWaitMs));
            QVERIFY(!flow.downloading());
        }
        QCOMPARE(downloadStarted.size(), downloaded ? 1 : 0);
        QCOMPARE(workingFolderFiles(), started ? QStringList{QStringLiteral("update.exe")} : QStringList());

        QCOMPARE(flow.handOffAtClose(), started);
        if (started)
            QTRY_COMPARE_WITH_TIMEOUT(readFile(arguments), QByteArray("/verysilent\n"), kWaitMs);
        else
            QVERIFY(!QFile::exists(arguments));
        QVERIFY(!flow.handOffAtClose()); // a second close starts nothing
        QCOMPARE(server.paths(),
                 downloaded ? (QList<QByteArray>{versionPath, installerPath, signaturePath})
                            : QList<QByteArray>{versionPath});
    }

    // A close while the version query runs is not held back: the query is dropped and no
    // download follows.
    void closeDuringVersionQuery()
    {
        HttpsTestServer server(fixtures);
        server.route(versionPath, HttpReply{200, "151", {}, -1, true});
        server.route(installerPath, HttpReply{200, "MZ", {}, -1, false});
        karvelo::UpdateFlow flow(settingsFor(server));
        QSignalSpy closed(&server, &HttpsTestServer::connectionClosed);
        QSignalSpy downloadStarted(&flow, &karvelo::UpdateFlow::downloadStarted);
        flow.check();
        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(versionPath), kWaitMs);
        QVERIFY(!flow.downloading());

        QVERIFY(!flow.handOffAtClose());
        QVERIFY(closed.wait(kWaitMs)); // the connection was dropped
        server.release();
        QTest::qWait(200);
        QCOMPARE(downloadStarted.size(), 0);
        QCOMPARE(server.paths(), QList<QByteArray>{versionPath});
        QCOMPARE(workingFolderFiles(), QStringList());
    }

    // What an earlier update left goes at start: its installer (under both names it had)
    // and the log in the data folder; nothing else.
    void deleteLeftovers()
    {
        const QString dataDir = m_home + QStringLiteral("/data/");
        QVERIFY(QDir().mkpath(dataDir));
        for (const QString &path :
             {QStringLiteral("updater.exe"), QStringLiteral("update.exe"), QStringLiteral("keep.exe"),
              dataDir + QStringLiteral("log"), dataDir + QStringLiteral("karvelo.ini")})
            QVERIFY(writeFile(path, "x"));

        karvelo::UpdateFlow::deleteLeftovers(dataDir);

        QCOMPARE(workingFolderFiles(), QStringList{QStringLiteral("keep.exe")});
        QCOMPARE(QDir(dataDir).entryList(QDir::Files), QStringList{QStringLiteral("karvelo.ini")});
    }
};

int main(int argc, char **argv)
{
    // The working folder, where "update.exe" lies, is the test's own.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("work"));
    QDir::setCurrent(home.path() + QStringLiteral("/work"));
    QCoreApplication app(argc, argv);
    UpdateFlowTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_update_flow.moc"
