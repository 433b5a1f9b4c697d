/*
 * Drives the single update check of a run. A single-shot timer starts the version query, and a
 * newer answer starts the download under the working folder's installer name. The verified result
 * is kept until handOffAtClose passes it to startVerifiedInstaller. m_downloading is true from
 * downloadStarted to downloadEnded, so callers can hold the close during that span.
 */
#include "net/UpdateFlow.h"

#include "net/UpdateClient.h"

#include <QFile>
#include <QTimer>

#include <utility>

namespace karvelo {

namespace {

// The working folder's name of the downloaded installer, and of the one older versions left.
const QString installerName = QStringLiteral("update.exe");
const QString olderInstallerName = QStringLiteral("updater.exe");

} // namespace

UpdateFlow::UpdateFlow(UpdateSettings settings, QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_client(new UpdateClient(std::move(settings), this))
{
    m_timer->setObjectName(QStringLiteral("tmrUpdate"));
    m_timer->setInterval(5000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &UpdateFlow::check);

    connect(m_client, &UpdateClient::versionAnswered, this, [this](bool newer) {
        if (!newer)
            return;
        m_downloading = true;
        emit downloadStarted();
        // A relative name: DownloadUpdate makes it absolute against the current working directory,
        // so the installer lands in the working folder.
        m_client->DownloadUpdate(installerName);
    });
    connect(m_client, &UpdateClient::downloadEnded, this, [this](const VerifiedFile &installer) {
        m_verifiedInstaller = installer;
        m_downloading = false;
        emit downloadEnded();
    });
}

UpdateFlow::~UpdateFlow() = default;

void UpdateFlow::start()
{
    m_timer->start();
}

void UpdateFlow::check()
{
    m_timer->stop(); // one check per run, also when it fails
    m_client->NewVersionAvailable();
}

bool UpdateFlow::handOffAtClose(const std::function<void()> &beforeStart)
{
    m_timer->stop();
    m_client->abandon();
    m_downloading = false;
    // std::exchange empties the stored file before the start, so a second close finds nothing to
    // start.
    return startVerifiedInstaller(std::exchange(m_verifiedInstaller, {}), beforeStart);
}

void UpdateFlow::deleteLeftovers(const QString &dataDir)
{
    QFile::remove(olderInstallerName);
    QFile::remove(installerName);
    QFile::remove(dataDir + QStringLiteral("log"));
}

} // namespace karvelo
