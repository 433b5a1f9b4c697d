#pragma once

#include "net/InstallerHandOff.h"
#include "net/UpdateSettings.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace karvelo {

// Asks the maker's web server for the latest version and downloads its installer, over
// HTTPS with the server's certificate verified. Both run on the event loop: the caller
// starts a request and hears its end through a signal, and the window keeps working in
// between. One request runs at a time; starting one abandons the one before.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    explicit UpdateClient(UpdateSettings settings, QObject *parent = nullptr);
    ~UpdateClient() override;

    // Asks for "/apps/karvelo/latest". Only the reply's body decides, whatever its status
    // code; versionAnswered follows, false for every failure. A body longer than 1 KiB is
    // no version number: its transfer ends as soon as that is known. Every request asks
    // for its body without content coding, and a coded body counts as a failure.
    void NewVersionAvailable();

    // Downloads "/apps/karvelo/karvelo-namestitev.exe" into a temporary file beside `target`
    // and fetches its signature from the same path + ".sig". Only a complete, uncoded reply
    // with status 200 whose signature verifies with the public key becomes `target`; anything
    // else removes the temporary file. The installer goes to the file as it arrives, up to
    // the settings' largest size; the signature is exactly 64 bytes. A reply known to pass
    // its size ends at once, and the whole download ends when the settings' deadline
    // passes. downloadEnded follows in every case.
    void DownloadUpdate(const QString &target);

    // Drops the running request, if any; no signal follows for it.
    void abandon();

signals:
    void versionAnswered(bool newer);
    // The kept installer, or a null file when nothing was kept.
    void downloadEnded(const karvelo::VerifiedFile &installer);

private:
    struct Download;

    QNetworkRequest request(const QString &path);
    QNetworkReply *start(const QString &path);
    void endBeyond(QNetworkReply *reply, qint64 limit);
    void dropReply();
    void versionReplyFinished(QNetworkReply *reply);
    bool writeArrivedData(QNetworkReply *reply);
    void installerReplyFinished(QNetworkReply *reply);
    void signatureReplyFinished(QNetworkReply *reply);
    void endDownload(const VerifiedFile &kept);

    UpdateSettings m_settings;
    std::optional<QSslConfiguration> m_tls;
    QNetworkAccessManager *m_manager;
    QTimer *m_deadline;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<Download> m_download;
};

} // namespace karvelo
