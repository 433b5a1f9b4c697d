#include "UpdateTestKit.h"
#include "support/DataHome.h"
#include "support/ModalAnswer.h"

#include "app/TAMain.h"
#include "net/InstallerHandOff.h"
#include "net/UpdateClient.h"
#include "net/VersionNumber.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <optional>

using namespace karvelo::test;
using karvelo::TAMain;

namespace {

const QString downloadWait = QStringLiteral(
    "Prosimo počakajte, da se prenos nadgradnje konča. Ponavadi traja to le nekaj sekund.");

// An installer of `size` bytes; the default is big enough to arrive in many pieces.
QByteArray installerBytes(qsizetype size = 300'000)
{
    QByteArray bytes = "MZ";
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray::number(i) + ' ';
    bytes.truncate(size);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// `bytes` as a gzip file holds them, the way a server codes a body for "Content-Encoding: gzip".
QByteArray gzipped(const QByteArray &bytes)
{
    z_stream stream{};
    // 15 bits of window, plus 16 for the gzip header and trailer
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray coded(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(coded.data());
    stream.avail_out = uInt(coded.size());
    const int result = deflate(&stream, Z_FINISH);
    coded.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? coded : QByteArray();
}

} // namespace

// The update check and download against a local HTTPS server with its own CA and key; the
// working folder is the test's own (set up in main()).
class UpdateTest : public QObject
{
    Q_OBJECT

public:
    explicit UpdateTest(const QString &home)
        : m_home(home)
    {
    }

private:
    karvelo::UpdateSettings settingsFor(const HttpsTestServer &server) const
    {
        return karvelo::test::settingsFor(server, m_signer);
    }

    // Serves `installer` with its signature behind the version "151".
    void serveSignedUpdate(HttpsTestServer &server, const QByteArray &installer, bool holdInstaller = false)
    {
        server.route(versionPath, HttpReply{200, "151", {}, -1, false});
        server.route(installerPath, HttpReply{200, installer, {}, -1, holdInstaller});
        server.route(signaturePath, HttpReply{200, m_signer.sign(installer), {}, -1, false});
    }

    // Runs the check and, when it names a newer version, the download into "update.exe".
    karvelo::VerifiedFile checkAndDownload(karvelo::UpdateClient &client, bool *newer = nullptr)
    {
        QSignalSpy answered(&client, &karvelo::UpdateClient::versionAnswered);
        client.NewVersionAvailable();
        if (!answered.wait(kWaitMs))
            return {};
        if (newer)
            *newer = answered.at(0).at(0).toBool();
        if (!answered.at(0).at(0).toBool())
            return {};
        QSignalSpy ended(&client, &karvelo::UpdateClient::downloadEnded);
        client.DownloadUpdate(QStringLiteral("update.exe"));
        if (!ended.wait(kWaitMs))
            return {};
        return ended.at(0).at(0).value<karvelo::VerifiedFile>();
    }

    // Runs the download alone and gives how it ended, or nothing when it did not end.
    static std::optional<karvelo::VerifiedFile> downloadOnly(karvelo::UpdateClient &client)
    {
        QSignalSpy ended(&client, &karvelo::UpdateClient::downloadEnded);
        client.DownloadUpdate(QStringLiteral("update.exe"));
        if (ended.isEmpty() && !ended.wait(kWaitMs))
            return std::nullopt;
        return ended.at(0).at(0).value<karvelo::VerifiedFile>();
    }

    QString marker(const char *name) const { return m_home + QStringLiteral("/marks/") + QLatin1String(name); }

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

    void versionNumber_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("newer");
        QTest::newRow("151") << "151" << true;
        QTest::newRow("leading blank") << " 151" << true;
        QTest::newRow("trailing line break") << "151\n" << false;
        QTest::newRow("hex with $") << "$97" << true;
        QTest::newRow("hex with 0x") << "0x97" << true;
        QTest::newRow("hex with X") << "X97" << true;
        QTest::newRow("this version") << "150" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("beyond 32 bits") << "99999999999" << false;
        QTest::newRow("plus sign") << "+151" << true;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("largest 32-bit") << "2147483647" << true;
        QTest::newRow("one past it") << "2147483648" << false;
    }

    void versionNumber()
    {
        QFETCH(QString, reply);
        QFETCH(bool, newer);
        QCOMPARE(karvelo::namesNewerVersion(reply), newer);
    }

    // What the server answers decides whether an installer is kept as "update.exe"; when
    // none is kept, no temporary file stays behind either.
    void downloadOutcome_data()
    {
        QTest::addColumn<QByteArray>("versionBody");
        QTest::addColumn<int>("versionStatus");
        QTest::addColumn<int>("redirects");
        QTest::addColumn<int>("installerStatus");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<QByteArray>("signature"); // "good", "bad" or "none"
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("trustedCa");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("kept");

        const QByteArray page = "<html><body><h1>404 Not Found</h1></body></html>";
        QTest::newRow("151: downloaded and verified")
            << QByteArray("151") << 200 << 0 << 200 << -1 << QByteArray("good") << true << true << true << true;
        QTest::newRow("150: nothing") << QByteArray("150") << 200 << 0 << 200 << -1 << QByteArray("good") << true
                                      << true << false << false;
        QTest::newRow("404 page on the version")
            << page << 404 << 0 << 200 << -1 << QByteArray("good") << true << true << false << false;
        QTest::newRow("404 whose body is 151")
            << QByteArray("151") << 404 << 0 << 200 << -1 << QByteArray("good") << true << true << true << true;
        QTest::newRow("404 on the installer")
            << QByteArray("151") << 200 << 0 << 404 << -1 << QByteArray("good") << true << true << true << false;
        QTest::newRow("bad signature") << QByteArray("151") << 200 << 0 << 200 << -1 << QByteArray("bad") << true
                                       << true << true << false;
        QTest::newRow("no signature") << QByteArray("151") << 200 << 0 << 200 << -1 << QByteArray("none") << true
                                      << true << true << false;
        QTest::newRow("transfer cut midway")
            << QByteArray("151") << 200 << 0 << 200 << 100'000 << QByteArray("good") << true << true << true << false;
        QTest::newRow("no configured key")
            << QByteArray("151") << 200 << 0 << 200 << -1 << QByteArray("good") << false << true << true << false;
        QTest::newRow("untrusted server certificate")
            << QByteArray("151") << 200 << 0 << 200 << -1 << QByteArray("good") << true << false << false << false;
        QTest::newRow("5 redirects followed")
            << QByteArray("151") << 200 << 5 << 200 << -1 << QByteArray("good") << true << true << true << true;
        QTest::newRow("a 6th redirect fails")
            << QByteArray("151") << 200 << 6 << 200 << -1 << QByteArray("good") << true << true << false << false;
    }

    void downloadOutcome()
    {
        QFETCH(QByteArray, versionBody);
        QFETCH(int, versionStatus);
        QFETCH(int, redirects);
        QFETCH(int, installerStatus);
        QFETCH(int, cutAfter);
        QFETCH(QByteArray, signature);
        QFETCH(bool, withKey);
        QFETCH(bool, trustedCa);
        QFETCH(bool, newer);
        QFETCH(bool, kept);

        HttpsTestServer server(fixtures);
        QVERIFY(server.isListening());
        // The version query may go round a chain of redirects first.
        QByteArray versionAt = versionPath;
        for (int hop = 1; hop <= redirects; ++hop) {
            const QByteArray next = "/hop/" + QByteArray::number(hop);
            server.route(versionAt, HttpReply{302, {}, {"Location: " + next}, -1, false});
            versionAt = next;
        }
        server.route(versionAt, HttpReply{versionStatus, versionBody, {}, -1, false});
        // A 404 page that carries a good signature all the same: only the status turns it away.
        const QByteArray installer = installerStatus == 200 ? installerBytes()
                                                            : QByteArray("<html>404 Not Found</html>");
        server.route(installerPath, HttpReply{installerStatus, installer, {}, cutAfter, false});
        if (signature != "none")
            server.route(
                signaturePath,
                HttpReply{200, m_signer.sign(signature == "good" ? installer : installer + 'x'), {}, -1, false});

        karvelo::UpdateSettings settings = settingsFor(server);
        if (!withKey)
            settings.publicKeyHex.clear();
        if (!trustedCa)
            settings.caFile.clear();
        karvelo::UpdateClient client(settings);
        bool answeredNewer = false;
        const karvelo::VerifiedFile file = checkAndDownload(client, &answeredNewer);

        QCOMPARE(answeredNewer, newer);
        QCOMPARE(server.paths().contains(installerPath), newer);
        QCOMPARE(workingFolderFiles(), kept ? QStringList{QStringLiteral("update.exe")} : QStringList());
        QCOMPARE(file.isNull(), !kept);
        if (kept) {
            QCOMPARE(readFile(QStringLiteral("update.exe")), installer);
            QCOMPARE(file.path, QDir::current().absoluteFilePath(QStringLiteral("update.exe")));
        }
    }

    // The cookie that the version reply sets goes back with the installer request; the
    // requests carry nothing else of the program's own.
    void cookieOfFirstReplySentWithSecond()
    {
        HttpsTestServer server(fixtures);
        serveSignedUpdate(server, installerBytes());
        server.route(versionPath, HttpReply{200, "151", {"Set-Cookie: seja=k4rv3l0; Path=/"}, -1, false});
        karvelo::UpdateClient client(settingsFor(server));
        QVERIFY(!checkAndDownload(client).isNull());

        QCOMPARE(server.paths(), (QList<QByteArray>{versionPath, installerPath, signaturePath}));
        QVERIFY(!server.requests.at(0).headers.contains("cookie"));
        QCOMPARE(server.requests.at(1).headers.value("cookie"), QByteArray("seja=k4rv3l0"));
        // The client's own defaults and the cookie, nothing added by the program.
        const QSet<QByteArray> defaults = {"host",       "user-agent", "accept-encoding", "accept-language",
                                           "connection", "cookie"};
        for (const karvelo::test::HttpRequest &request : std::as_const(server.requests)) {
            const QList<QByteArray> names = request.headers.keys();
            QVERIFY2(defaults.contains(QSet<QByteArray>(names.begin(), names.end())), names.join(' '));
        }
    }

    // Every reply is asked for as it is, without content coding: a small compressed body
    // may unpack to gigabytes. A reply that comes coded anyway fails like a broken one,
    // whatever its signature signs.
    void codedReplyRefused_data()
    {
        QTest::addColumn<QByteArray>("coded");    // the reply that comes coded, "" for none
        QTest::addColumn<QByteArray>("encoding"); // its Content-Encoding
        QTest::addColumn<QByteArray>("signedAs"); // the installer bytes signed: "plain" or "coded"
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("kept");

        QTest::newRow("nothing coded") << QByteArray() << QByteArray() << QByteArray("plain") << true << true;
        QTest::newRow("installer named identity")
            << QByteArray("installer") << QByteArray("identity") << QByteArray("plain") << true << true;
        QTest::newRow("gzip version reply")
            << QByteArray("version") << QByteArray("gzip") << QByteArray("plain") << false << false;
        QTest::newRow("gzip installer, inflated bytes signed")
            << QByteArray("installer") << QByteArray("gzip") << QByteArray("plain") << true << false;
        QTest::newRow("gzip installer, coded bytes signed")
            << QByteArray("installer") << QByteArray("gzip") << QByteArray("coded") << true << false;
        QTest::newRow("GZIP installer, coded bytes signed")
            << QByteArray("installer") << QByteArray("GZIP") << QByteArray("coded") << true << false;
        QTest::newRow("gzip signature") << QByteArray("signature") << QByteArray("gzip") << QByteArray("plain") << true
                                        << false;
    }

    void codedReplyRefused()
    {
        QFETCH(QByteArray, coded);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, signedAs);
        QFETCH(bool, newer);
        QFETCH(bool, kept);

        const QByteArray version = "151";
        const QByteArray installer = installerBytes();
        const QByteArray signature = m_signer.sign(signedAs == "coded" ? gzipped(installer) : installer);
        // The coded reply's body as a server would send it: gzip-coded, or as it is for identity.
        const auto reply = [&](const QByteArray &name, const QByteArray &body) {
            if (name != coded)
                return HttpReply{200, body, {}, -1, false};
            return HttpReply{
                200, encoding == "identity" ? body : gzipped(body), {"Content-Encoding: " + encoding}, -1, false};
        };
        HttpsTestServer server(fixtures);
        server.route(versionPath, reply("version", version));
        server.route(installerPath, reply("installer", installer));
        server.route(signaturePath, reply("signature", signature));
        karvelo::UpdateClient client(settingsFor(server));
        bool answeredNewer = false;
        const karvelo::VerifiedFile file = checkAndDownload(client, &answeredNewer);

        QCOMPARE(answeredNewer, newer);
        QCOMPARE(file.isNull(), !kept);
        QCOMPARE(workingFolderFiles(), kept ? QStringList{QStringLiteral("update.exe")} : QStringList());
        if (kept)
            QCOMPARE(readFile(QStringLiteral("update.exe")), installer);
        QVERIFY(!server.requests.isEmpty());
        for (const karvelo::test::HttpRequest &request : std::as_const(server.requests))
            QCOMPARE(request.headers.value("accept-encoding"), QByteArray("identity"));
    }

    // A version reply longer than 1 KiB names no version, whatever it holds. The transfer
    // ends as soon as that is known: the program answers and drops the connection while
    // the server still holds the rest back.
    void versionReplyLimit_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("newer");

        const QByteArray kib = QByteArray(1021, ' ') + "151"; // leading blanks are allowed
        const QByteArray large = QByteArray(100'000, ' ') + "151";
        QTest::newRow("1024 bytes") << kib << true << false << true;
        QTest::newRow("1024 bytes, no length given") << kib << false << false << true;
        QTest::newRow("1025 bytes") << ' ' + kib << true << false << false;
        QTest::newRow("1025 bytes, no length given") << ' ' + kib << false << false << false;
        QTest::newRow("100 kB, half held back") << large << true << true << false;
        QTest::newRow("100 kB, half held back, no length given") << large << false << true << false;
    }

    void versionReplyLimit()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, withLength);
        QFETCH(bool, hold);
        QFETCH(bool, newer);

        HttpsTestServer server(fixtures);
        server.route(versionPath, HttpReply{200, body, {}, -1, hold, withLength});
        QSignalSpy closed(&server, &HttpsTestServer::connectionClosed);
        karvelo::UpdateClient client(settingsFor(server));
        QSignalSpy answered(&client, &karvelo::UpdateClient::versionAnswered);
        client.NewVersionAvailable();
        QVERIFY(answered.wait(kWaitMs)); // nothing held back is ever released
        QCOMPARE(answered.at(0).at(0).toBool(), newer);
        if (hold)
            QVERIFY(!closed.isEmpty() || closed.wait(kWaitMs));
    }

    // The signature is exactly 64 bytes. A longer one ends the download, with the
    // installer removed, as soon as it is known, also while the server holds the rest back.
    void signatureLimit_data()
    {
        QTest::addColumn<int>("extra"); // bytes after the 64 of the signature
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("kept");

        QTest::newRow("64 bytes, no length given") << 0 << false << false << true;
        QTest::newRow("65 bytes") << 1 << true << false << false;
        QTest::newRow("65 bytes, no length given") << 1 << false << false << false;
        QTest::newRow("300 kB, half held back") << 300'000 << true << true << false;
        QTest::newRow("300 kB, half held back, no length given") << 300'000 << false << true << false;
    }

    void signatureLimit()
    {
        QFETCH(int, extra);
        QFETCH(bool, withLength);
        QFETCH(bool, hold);
        QFETCH(bool, kept);

        HttpsTestServer server(fixtures);
        const QByteArray installer = installerBytes();
        serveSignedUpdate(server, installer);
        server.route(signaturePath,
                     HttpReply{200, m_signer.sign(installer) + QByteArray(extra, 'x'), {}, -1, hold, withLength});
        karvelo::UpdateClient client(settingsFor(server));
        const std::optional<karvelo::VerifiedFile> file = downloadOnly(client);

        QVERIFY(file); // nothing held back is ever released
        QCOMPARE(file->isNull(), !kept);
        QCOMPARE(workingFolderFiles(), kept ? QStringList{QStringLiteral("update.exe")} : QStringList());
        QCOMPARE(server.paths(), (QList<QByteArray>{installerPath, signaturePath}));
    }

    // An installer larger than the largest size allowed (1 MiB here) ends the download as
    // soon as that is known, by its announced length or by what arrived, with nothing left
    // in the working folder and no signature asked for.
    void installerLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("kept");

        QTest::newRow("1 MiB") << 1'048'576 << true << false << true;
        QTest::newRow("1 MiB, no length given") << 1'048'576 << false << false << true;
        QTest::newRow("1 MiB and 1 byte") << 1'048'577 << true << false << false;
        QTest::newRow("1 MiB and 1 byte, no length given") << 1'048'577 << false << false << false;
        QTest::newRow("3 MiB, half held back") << 3'145'728 << true << true << false;
        QTest::newRow("3 MiB, half held back, no length given") << 3'145'728 << false << true << false;
    }

    void installerLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, withLength);
        QFETCH(bool, hold);
        QFETCH(bool, kept);

        HttpsTestServer server(fixtures);
        const QByteArray installer = installerBytes(size);
        serveSignedUpdate(server, installer);
        server.route(installerPath, HttpReply{200, installer, {}, -1, hold, withLength});
        QSignalSpy closed(&server, &HttpsTestServer::connectionClosed);
        karvelo::UpdateSettings settings = settingsFor(server);
        settings.installerMaxMb = 1;
        karvelo::UpdateClient client(settings);
        const std::optional<karvelo::VerifiedFile> file = downloadOnly(client);

        QVERIFY(file); // nothing held back is ever released
        QCOMPARE(file->isNull(), !kept);
        QCOMPARE(workingFolderFiles(), kept ? QStringList{QStringLiteral("update.exe")} : QStringList());
        if (kept)
            QCOMPARE(readFile(QStringLiteral("update.exe")), installer);
        QCOMPARE(server.paths().contains(signaturePath), kept);
        if (hold)
            QVERIFY(!closed.isEmpty() || closed.wait(kWaitMs));
    }

    // A server that trickles one byte at a time keeps the transfer alive but not the
    // download: past the deadline (2 s here), which spans the installer and its
    // signature, it ends as failed and leaves nothing behind.
    void downloadDeadline_data()
    {
        QTest::addColumn<bool>("installerTrickles");
        QTest::newRow("the installer trickles") << true;
        QTest::newRow("the signature trickles") << false;
    }

    void downloadDeadline()
    {
        QFETCH(bool, installerTrickles);

        HttpsTestServer server(fixtures);
        const QByteArray installer = installerBytes();
        serveSignedUpdate(server, installer);
        if (installerTrickles)
            server.route(installerPath, HttpReply{200, installer, {}, -1, false, true, 100});
        else
            server.route(signaturePath, HttpReply{200, m_signer.sign(installer), {}, -1, false, true, 100});
        QSignalSpy closed(&server, &HttpsTestServer::connectionClosed);
        karvelo::UpdateSettings settings = settingsFor(server);
        settings.downloadDeadline = std::chrono::seconds(2);
        karvelo::UpdateClient client(settings);
        const std::optional<karvelo::VerifiedFile> file = downloadOnly(client);

        QVERIFY(file); // the trickle outlasts the wait
        QVERIFY(file->isNull());
        QCOMPARE(workingFolderFiles(), QStringList());
        QCOMPARE(server.paths().contains(signaturePath), !installerTrickles);
        QVERIFY(!closed.isEmpty() || closed.wait(kWaitMs)); // the program dropped the connection
    }

    // The verified installer is started with "/verysilent", runnable by its owner only.
    // Whatever takes its place before the start is not started: what runs is the content
    // that was verified, or nothing. Some changes come at the moment between the check
    // and the start.
    void handOff_data()
    {
        QTest::addColumn<QString>("meddling");
        QTest::addColumn<bool>("started"); // the verified content; anything else never is

        QTest::newRow("as verified") << "" << true;
        QTest::newRow("rewritten after verification") << "rewrite" << false;
        QTest::newRow("another file renamed over it after the check") << "rename at start" << true;
        QTest::newRow("removed after the check") << "remove at start" << true;
        QTest::newRow("a named pipe in its place") << "pipe" << false;
        QTest::newRow("a link to a copy in its place") << "link" << false;
        QTest::newRow("another user's copy in its place") << "foreign copy" << false;
    }

    void handOff()
    {
        QFETCH(QString, meddling);
        QFETCH(bool, started);
#ifdef Q_OS_WIN
        if (meddling == QLatin1String("pipe") || meddling == QLatin1String("link")
            || meddling == QLatin1String("foreign copy"))
            QSKIP("named pipes, links and file owners of this kind are POSIX's; Windows has none in a folder");
#else
        if (meddling == QLatin1String("foreign copy") && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
#endif

        const QByteArray row = QTest::currentDataTag();
        const QString verifiedMark = marker("verified " + row);
        const QString otherMark = marker("other " + row);
        HttpsTestServer server(fixtures);
        const QByteArray script = recordingInstaller(verifiedMark);
        serveSignedUpdate(server, script);
        karvelo::UpdateClient client(settingsFor(server));
        const karvelo::VerifiedFile file = checkAndDownload(client);
        QVERIFY(!file.isNull());

        const QString update = QStringLiteral("update.exe");
        const QString copy = QStringLiteral("copy.exe");
        const QByteArray other = recordingInstaller(otherMark);
        std::function<void()> beforeStart;
        if (meddling == QLatin1String("rewrite")) {
            writeFile(update, other);
        } else if (meddling == QLatin1String("rename at start")) {
            beforeStart = [&] {
                writeFile(copy, other);
                QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#ifdef Q_OS_WIN
                // The checked file is held open, shared for reading only: nothing replaces it.
                QVERIFY(std::rename(qPrintable(copy), qPrintable(update)) != 0);
#else
                QCOMPARE(std::rename(qPrintable(copy), qPrintable(update)), 0);
#endif
            };
        } else if (meddling == QLatin1String("remove at start")) {
#ifdef Q_OS_WIN
            beforeStart = [&] { QVERIFY(!QFile::remove(update)); }; // held open: it stays
#else
            beforeStart = [&] { QVERIFY(QFile::remove(update)); };
#endif
        }
#ifdef Q_OS_UNIX
        else if (meddling == QLatin1String("pipe")) {
            QVERIFY(QFile::remove(update));
            QCOMPARE(::mkfifo(qPrintable(update), 0600), 0);
        } else if (meddling == QLatin1String("link")) {
            QVERIFY(QFile::rename(update, copy));
            QVERIFY(QFile::link(copy, update));
        } else if (meddling == QLatin1String("foreign copy")) {
            // The same bytes, but its owner could rewrite them between the check and the start.
            writeFile(copy, script);
            QCOMPARE(::chown(qPrintable(copy), 65534, 65534), 0);
            QCOMPARE(std::rename(qPrintable(copy), qPrintable(update)), 0);
        }
#endif

        QCOMPARE(karvelo::startVerifiedInstaller(file, beforeStart), started);
        if (started)
            QTRY_COMPARE_WITH_TIMEOUT(readFile(verifiedMark), QByteArray("/verysilent\n"), kWaitMs);
        else
            QVERIFY(!QFile::exists(verifiedMark));
        QVERIFY(!QFile::exists(otherMark));
#ifdef Q_OS_UNIX
        if (meddling.isEmpty()) {
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                | QFile::WriteOther | QFile::ExeOther;
            const QFile::Permissions permissions = QFile::permissions(update);
            QVERIFY(permissions.testFlag(QFile::ExeOwner));
            QCOMPARE(permissions & others, QFile::Permissions());
        }
#endif
    }

    // Five seconds after start the window checks once and downloads; the notice shows
    // exactly while the installer comes in, a close meanwhile is refused with the wait
    // message, and the next close starts the verified installer with "/verysilent".
    void windowDownloadsAndStartsInstallerAtClose()
    {
        HttpsTestServer server(fixtures);
        const QString arguments = marker("window");
        serveSignedUpdate(server, recordingInstaller(arguments), true);
        TAMain window(nullptr, {.updateSettings = settingsFor(server)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *timer = window.findChild<QTimer *>(QStringLiteral("tmrUpdate"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 5000);
        QVERIFY(timer->isActive());
        auto *notice = window.findChild<QLabel *>(QStringLiteral("lUpdating"));
        QCOMPARE(notice->text(), QStringLiteral("Prenašanje nove verzije programa..."));
        QVERIFY(!notice->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(installerPath), kWaitMs);
        QVERIFY(notice->isVisible());
        QVERIFY(!timer->isActive());

        QString shown;
        answerNextModal(this, [&](QWidget *modal) {
            for (const QLabel *label : modal->findChildren<QLabel *>())
                shown += label->text();
            qobject_cast<QDialog *>(modal)->reject();
        });
        window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
        QVERIFY2(shown.contains(downloadWait), qPrintable(shown));
        QVERIFY(window.isVisible());

        server.release();
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), kWaitMs);
        QVERIFY(QFile::exists(QStringLiteral("update.exe")));
        QVERIFY(!QFile::exists(arguments));

        window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
        QVERIFY(!window.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(readFile(arguments), QByteArray("/verysilent\n"), kWaitMs);
        QCOMPARE(server.paths(), (QList<QByteArray>{versionPath, installerPath, signaturePath}));
    }

    // A download that trickles holds the close only until the deadline (4 s here): then
    // the notice goes, nothing is left in the working folder, and the close goes through
    // without starting anything.
    void windowAbandonsTricklingDownloadAtDeadline()
    {
        HttpsTestServer server(fixtures);
        const QString arguments = marker("trickled");
        const QByteArray script = recordingInstaller(arguments);
        serveSignedUpdate(server, script);
        server.route(installerPath, HttpReply{200, script, {}, -1, false, true, 1000});
        karvelo::UpdateSettings settings = settingsFor(server);
        settings.downloadDeadline = std::chrono::seconds(4);
        TAMain window(nullptr, {.updateSettings = settings});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *notice = window.findChild<QLabel *>(QStringLiteral("lUpdating"));
        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(installerPath), kWaitMs);
        QVERIFY(notice->isVisible());

        QString shown;
        answerNextModal(this, [&](QWidget *modal) {
            for (const QLabel *label : modal->findChildren<QLabel *>())
                shown += label->text();
            qobject_cast<QDialog *>(modal)->reject();
        });
        window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
        QVERIFY2(shown.contains(downloadWait), qPrintable(shown));
        QVERIFY(window.isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), kWaitMs);
        QCOMPARE(workingFolderFiles(), QStringList());
        bool messageShown = false;
        answerNextModal(this, [&](QWidget *modal) {
            messageShown = true;
            modal->close();
        });
        window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(!messageShown);
        QCOMPARE(server.paths(), (QList<QByteArray>{versionPath, installerPath}));
        QVERIFY(!QFile::exists(arguments));
    }

    // A close while the version query runs is not held back: the window closes without a
    // message and the query is dropped, so no download follows.
    void windowCloseDuringVersionQuery()
    {
        HttpsTestServer server(fixtures);
        serveSignedUpdate(server, installerBytes());
        server.route(versionPath, HttpReply{200, "151", {}, -1, true});
        TAMain window(nullptr, {.updateSettings = settingsFor(server)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(versionPath), kWaitMs);
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("lUpdating"))->isVisible());

        QSignalSpy closed(&server, &HttpsTestServer::connectionClosed);
        bool messageShown = false;
        answerNextModal(this, [&](QWidget *modal) {
            messageShown = true;
            modal->close();
        });
        window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(!messageShown);

        QVERIFY(closed.wait(kWaitMs)); // the program dropped the connection
        server.release();
        QCOMPARE(server.paths(), QList<QByteArray>{versionPath});
        QCOMPARE(workingFolderFiles(), QStringList());
    }
};

int main(int argc, char **argv)
{
    // The data folder and the working folder are the test's own, set before the
    // application object reads the environment.
    QTemporaryDir home;
    karvelo::test::setDataHome(home.path() + QStringLiteral("/data"));
    QDir(home.path()).mkpath(QStringLiteral("work"));
    QDir::setCurrent(home.path() + QStringLiteral("/work"));
    QApplication app(argc, argv);
    UpdateTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_update.moc"
