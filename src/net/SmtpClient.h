#pragma once

#include "net/MailSettings.h"

#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>

#include <memory>

class QSslSocket;

namespace karvelo {

class SmtpDialogue;

// Sends one message over a QSslSocket on the event loop, never blocking it: the dialogue of
// SmtpDialogue, STARTTLS with the server's certificate checked against the system CAs and
// the settings' CA file (TLS 1.2 or 1.3). Every step has a deadline: the settings' step time
// from the moment its command was sent (or the connection or TLS handshake started); bytes
// that arrive meanwhile do not extend it, so a server that trickles its reply still ends
// in time. finished() reports the result; the connection then stays open, without
// deadlines, until closeConnection().
class SmtpClient : public QObject
{
    Q_OBJECT

public:
    explicit SmtpClient(QObject *parent = nullptr);
    ~SmtpClient() override;

    // Starts a send; `message` is what goes after DATA (see buildFeedbackMessage).
    void send(const MailSettings &settings, const QByteArray &message);
    // Ends the connection: QUIT, then disconnect. Failures are ignored.
    void closeConnection();
    // Stops a running send at once: the connection ends as closeConnection() ends it, and
    // finished() is not emitted for that send.
    void cancel();

signals:
    // Emitted once per send, from the event loop. `failure` describes what went wrong.
    void finished(bool sent, const QString &failure);

private:
    void socketReadyRead();
    void socketEncrypted();
    void socketError();
    void stepTimedOut();
    void advance();
    void finish();
    void startStep();

    std::unique_ptr<SmtpDialogue> m_dialogue;
    QPointer<QSslSocket> m_socket;
    QList<QSslError> m_sslErrors;
    QTimer m_stepTimer;
    bool m_reported = true;
    quint64 m_sendNumber = 0; // a report queued for an earlier or cancelled send is dropped
};

} // namespace karvelo
