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

namespace karvelo {

namespace {

const QString kVersionPath = QStringLiteral("/apps/karvelo/latest");
const QString kInstallerPath = QStringLiteral("/apps/karvelo/karvelo-namestitev.exe");
const QString kSignatureSuffix = QStringLiteral(".sig");

constexpr int kMaxRedirects = 5;
constexpr int kTimeoutMs = 60'000; // of inactivity: connecting, sending or waiting for data
constexpr qsizetype kSignatureBytes = 64;

// Whether the reply came to its end, the server's error statuses included; a broken or
// refused connection, a TLS failure, a time-out or too many redirects did not.
bool cameToItsEnd(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return true;
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
                             || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return statusError && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

int statusCode(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
    bool writeFailed = false;
};

UpdateClient::UpdateClient(UpdateSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_manager(new QNetworkAccessManager(this))
{
    // The manager's cookie jar carries the cookies of one reply to the next request.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_manager->setTransferTimeout(kTimeoutMs);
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
    return request;
}

QNetworkReply *UpdateClient::start(const QString &path)
{
    QNetworkReply *reply = m_manager->get(request(path));
    m_reply = reply;
    return reply;
}

void UpdateClient::abandon()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_download.reset(); // removes the temporary file
}

void UpdateClient::NewVersionAvailable()
{
    abandon();
    QNetworkReply *reply = start(kVersionPath);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { versionReplyFinished(reply); });
}

void UpdateClient::versionReplyFinished(QNetworkReply *reply)
{
    m_reply = nullptr;
    reply->deleteLater();
    bool newer = false;
    if (cameToItsEnd(reply)) {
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
    QNetworkReply *reply = start(kInstallerPath);
    // A file that cannot take the data ends the transfer.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (!writeArrivedData(reply))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { installerReplyFinished(reply); });
}

bool UpdateClient::writeArrivedData(QNetworkReply *reply)
{
    if (!m_download || m_download->writeFailed)
        return false;
    const QByteArray data = reply->readAll();
    m_download->writeFailed = m_download->file->write(data) != data.size();
    return !m_download->writeFailed;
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
    const bool whole = reply->error() == QNetworkReply::NoError && statusCode(reply) == 200
                       && !m_download->writeFailed && m_download->file->flush();
    if (!whole) {
        endDownload({});
        return;
    }
    QNetworkReply *signature = start(kInstallerPath + kSignatureSuffix);
    connect(signature, &QNetworkReply::finished, this, [this, signature] { signatureReplyFinished(signature); });
}

void UpdateClient::signatureReplyFinished(QNetworkReply *reply)
{
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || statusCode(reply) != 200) {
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
    m_download.reset(); // a temporary file that was not kept goes with it
    emit downloadEnded(kept);
}

} // namespace karvelo
