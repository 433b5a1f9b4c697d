#include "net/UpdateClient.h"

#include "net/InstallerSignature.h"
#include "net/TlsConfiguration.h"
#include "net/VersionNumber.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>

namespace karvelo {

namespace {

const QString kVersionPath = QStringLiteral("/apps/karvelo/latest");
const QString kInstallerPath = QStringLiteral("/apps/karvelo/karvelo-namestitev.exe");
const QString kSignatureSuffix = QStringLiteral(".sig");

constexpr int kMaxRedirects = 5;
constexpr int kTimeoutMs = 60'000; // of inactivity: connecting, sending or waiting for data
constexpr qsizetype kSignatureBytes = 64;
constexpr qint64 kVersionReplyLimit = 1024;
// What the installer's reply holds at most before it goes to the file: the network code
// reads no further ahead, so memory stays the same whatever the installer's size.
constexpr qint64 kInstallerBufferBytes = 256 * 1024;

// Whether the reply came to its end, the server's error statuses included; a broken or
// refused connection, a TLS failure, a time-out or too many redirects did not.
bool cameToItsEnd(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return true;
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied
                              && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return statusError && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

int statusCode(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether the body is known to be longer than `limit` bytes, by the length the reply
// announces or by the `arrived` bytes. A redirect's own body, never read, does not count.
bool passes(const QNetworkReply *reply, qint64 limit, qint64 arrived)
{
    const int status = statusCode(reply);
    if (status >= 300 && status < 400)
        return false;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return arrived > limit || (announced.isValid() && announced.toLongLong() > limit);
}

// Whether the body comes in a content coding such as gzip. Every request asks for the body
// as it is: a few coded megabytes may unpack to gigabytes, and the signature is of the
// bytes as they are. A redirect's own body, never read, does not count.
bool isCoded(const QNetworkReply *reply)
{
    const int status = statusCode(reply);
    if (status >= 300 && status < 400)
        return false;
    const QList<QByteArray> codings = reply->rawHeader("Content-Encoding").split(',');
    return std::any_of(codings.begin(), codings.end(), [](const QByteArray &coding) {
        const QByteArray name = coding.trimmed();
        return !name.isEmpty() && name.compare("identity", Qt::CaseInsensitive) != 0;
    });
}

// The body as text, decoded by the charset the reply names, UTF-8 when it names none.
std::optional<QString> bodyText(QNetworkReply *reply)
{
    QByteArray charset = "UTF-8";
    const QByteArray type = reply->rawHeader("Content-Type");
    for (QByteArray parameter : type.split(';').mid(1)) {
        parameter = parameter.trimmed();
        if (parameter.toLower().startsWith("charset=")) {
            charset = parameter.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(reply->readAll());
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

struct UpdateClient::Download {
    QString target;
    std::unique_ptr<QTemporaryFile> file;
    qint64 written = 0;
    bool failed = false; // the file did not take the data, or the installer is too large
};

UpdateClient::UpdateClient(UpdateSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_manager(new QNetworkAccessManager(this))
    , m_deadline(new QTimer(this))
{
    // The manager's cookie jar carries the cookies of one reply to the next request.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_manager->setTransferTimeout(kTimeoutMs);
    // The transfer time-out only notices silence; a server that sends a byte now and then
    // would keep a download, and with it the close, waiting without end.
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(m_settings.downloadDeadline);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        dropReply();
        endDownload({});
    });
}

UpdateClient::~UpdateClient()
{
    abandon();
}

QNetworkRequest UpdateClient::request(const QString &path)
{
    if (!m_tls) // read the CA certificates when they are first needed, not with every window
        m_tls = verifyingTlsConfiguration(m_settings.caFile);
    QString base = m_settings.baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(QUrl(base + path));
    request.setSslConfiguration(*m_tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(kTimeoutMs);
    // No content coding: with the header set here, the network code also leaves a coded
    // body as it came instead of unpacking it.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

QNetworkReply *UpdateClient::start(const QString &path)
{
    QNetworkReply *reply = m_manager->get(request(path));
    m_reply = reply;
    return reply;
}

// Ends `reply` as an error as soon as its body is known to be longer than `limit` bytes,
// or to come coded; the reply reads at most one byte beyond the limit ahead. For replies
// read whole at their end.
void UpdateClient::endBeyond(QNetworkReply *reply, qint64 limit)
{
    reply->setReadBufferSize(limit + 1);
    const auto check = [reply, limit] {
        if (isCoded(reply) || passes(reply, limit, reply->bytesAvailable()))
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, check);
    connect(reply, &QNetworkReply::readyRead, this, check);
}

// Drops the running reply, if any, without a signal for it.
void UpdateClient::dropReply()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void UpdateClient::abandon()
{
    dropReply();
    m_deadline->stop();
    m_download.reset(); // removes the temporary file
}

void UpdateClient::NewVersionAvailable()
{
    abandon();
    QNetworkReply *reply = start(kVersionPath);
    endBeyond(reply, kVersionReplyLimit);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { versionReplyFinished(reply); });
}

void UpdateClient::versionReplyFinished(QNetworkReply *reply)
{
    m_reply = nullptr;
    reply->deleteLater();
    bool newer = false;
    if (cameToItsEnd(reply) && !isCoded(reply) && reply->bytesAvailable() <= kVersionReplyLimit) {
        const std::optional<QString> text = bodyText(reply);
        newer = text && namesNewerVersion(*text);
    }
    emit versionAnswered(newer);
}

void UpdateClient::DownloadUpdate(const QString &target)
{
    abandon();
    auto download = std::make_unique<Download>();
    download->target = QFileInfo(target).absoluteFilePath();
    download->file = std::make_unique<QTemporaryFile>(download->target + QStringLiteral(".XXXXXX"));
    if (!download->file->open()) {
        endDownload({});
        return;
    }
    m_download = std::move(download);
    m_deadline->start();
    QNetworkReply *reply = start(kInstallerPath);
    reply->setReadBufferSize(kInstallerBufferBytes);
    // An installer announced larger than allowed, or coded, is not fetched at all.
    const qint64 limit = qint64(m_settings.installerMaxMb) << 20;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, limit] {
        if (m_download && (isCoded(reply) || passes(reply, limit, 0))) {
            m_download->failed = true;
            reply->abort();
        }
    });
    // A file that cannot take the data, or an installer that grows too large, ends the transfer.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (!writeArrivedData(reply))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { installerReplyFinished(reply); });
}

bool UpdateClient::writeArrivedData(QNetworkReply *reply)
{
    if (!m_download || m_download->failed)
        return false;
    const qint64 limit = qint64(m_settings.installerMaxMb) << 20;
    while (reply->isOpen() && reply->bytesAvailable() > 0) {
        if (passes(reply, limit, m_download->written + reply->bytesAvailable())) {
            m_download->failed = true;
            break;
        }
        const QByteArray data = reply->read(kInstallerBufferBytes);
        if (m_download->file->write(data) != data.size()) {
            m_download->failed = true;
            break;
        }
        m_download->written += data.size();
    }
    return !m_download->failed;
}

void UpdateClient::installerReplyFinished(QNetworkReply *reply)
{
    writeArrivedData(reply);
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_download)
        return; // ended already, when the file could not take the data

    // A transfer that broke off ends in an error; a body that arrived whole yet altered
    // fails the signature.
    const bool whole = reply->error() == QNetworkReply::NoError && statusCode(reply) == 200 && !isCoded(reply)
        && !m_download->failed && m_download->file->flush();
    if (!whole) {
        endDownload({});
        return;
    }
    QNetworkReply *signature = start(kInstallerPath + kSignatureSuffix);
    endBeyond(signature, kSignatureBytes);
    connect(signature, &QNetworkReply::finished, this, [this, signature] { signatureReplyFinished(signature); });
}

void UpdateClient::signatureReplyFinished(QNetworkReply *reply)
{
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || statusCode(reply) != 200 || isCoded(reply)) {
        endDownload({});
        return;
    }
    const QByteArray signature = reply->readAll();
    if (signature.size() != kSignatureBytes) {
        endDownload({});
        return;
    }

    // The signature and the fingerprint are taken from the same bytes, as they lie on disk.
    QTemporaryFile &file = *m_download->file;
    const qint64 size = file.size();
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped) {
        endDownload({});
        return;
    }
    const QByteArrayView content(reinterpret_cast<const char *>(mapped), size);
    const bool verified = verifyEd25519(content, signature, m_settings.publicKeyHex);
    const QByteArray sha256 = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    file.unmap(mapped);
    if (!verified) {
        endDownload({});
        return;
    }

    const QString target = m_download->target;
    QFile::remove(target);
    if (!file.rename(target)) {
        endDownload({});
        return;
    }
    file.setAutoRemove(false);
    file.close();
    endDownload(VerifiedFile{target, sha256});
}

void UpdateClient::endDownload(const VerifiedFile &kept)
{
    m_deadline->stop();
    m_download.reset(); // a temporary file that was not kept goes with it
    emit downloadEnded(kept);
}

} // namespace karvelo
