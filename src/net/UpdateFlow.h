#pragma once

#include "net/InstallerHandOff.h"
#include "net/UpdateSettings.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace karvelo {

class UpdateClient;

// The program's one update per run: five seconds after start() the maker's server is asked,
// once, whether a newer version exists; a newer one is downloaded as "update.exe" into the
// working folder and, once its signature verified, started when the program closes. The
// check and the download run on the event loop, so the program keeps working meanwhile.
// Every failure counts as no newer version, silently.
class UpdateFlow : public QObject
{
    Q_OBJECT

public:
    explicit UpdateFlow(UpdateSettings settings, QObject *parent = nullptr);
    ~UpdateFlow() override;

    // Arms the check: it comes five seconds from now (the timer "tmrUpdate").
    void start();
    // Asks for the latest version now, as the timer does when it fires; only a newer one
    // leads on to the download.
    void check();

    // An installer is coming in: closing now would leave a half-written one behind, so the
    // close must wait.
    bool downloading() const { return m_downloading; }

    // At the close: drops a version query still running and starts the installer this run
    // downloaded and verified, only while it still holds the verified content (see
    // startVerifiedInstaller; `beforeStart` is its test hook). Gives whether it was started;
    // a failed start does not hold up the close. The installer is started at most once.
    bool handOffAtClose(const std::function<void()> &beforeStart = {});

    // An earlier update leaves its installer in the working folder and a log in the data
    // folder. Removing the installer at start means only the run that downloaded one starts it.
    static void deleteLeftovers(const QString &dataDir);

signals:
    // The installer's download began (a newer version was named) and ended, kept or not.
    // Nothing is reported beyond that: a verified installer waits for the close.
    void downloadStarted();
    void downloadEnded();

private:
    QTimer *m_timer;
    UpdateClient *m_client;
    VerifiedFile m_verifiedInstaller; // the installer this run downloaded and verified
    bool m_downloading = false;
};

} // namespace karvelo
