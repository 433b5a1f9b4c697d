#include "net/SmtpClient.h"

#include "net/SmtpDialogue.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace karvelo {

SmtpClient::SmtpClient(QObject *parent)
    : QObject(parent)
{
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &SmtpClient::stepTimedOut);
}

SmtpClient::~SmtpClient()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void SmtpClient::send(const MailSettings &settings, const QByteArray &message)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_dialogue = std::make_unique<SmtpDialogue>(settings, message);
    m_sslErrors.clear();
    m_reported = false;
    ++m_sendNumber;

    auto *socket = new QSslSocket(this);
    m_socket = socket;
    QSslConfiguration tls = socket->sslConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    if (!settings.caFile.isEmpty())
        authorities += QSslCertificate::fromPath(settings.caFile, QSsl::Pem);
    tls.setCaCertificates(authorities);
    socket->setSslConfiguration(tls);
    socket->setPeerVerifyName(settings.host);

    connect(socket, &QSslSocket::readyRead, this, &SmtpClient::socketReadyRead);
    connect(socket, &QSslSocket::encrypted, this, &SmtpClient::socketEncrypted);
    connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
    connect(socket, &QAbstractSocket::errorOccurred, this, &SmtpClient::socketError);

    m_stepTimer.setInterval(settings.stepTimeoutMs);
    startStep(); // the connection and the server's greeting
    socket->connectToHost(settings.host, settings.port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void SmtpClient::closeConnection()
{
    m_stepTimer.stop();
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    // QUIT goes over TLS, or over a connection that never asked for it; a connection
    // stuck half-way into TLS is simply dropped.
    const bool mayTalk = m_socket->isEncrypted() || (m_dialogue && !m_dialogue->tlsStarted());
    if (m_socket->state() == QAbstractSocket::ConnectedState && mayTalk) {
        m_socket->write("QUIT\r\n");
        m_socket->disconnectFromHost();
    } else {
        m_socket->abort();
    }
}

void SmtpClient::cancel()
{
    m_reported = true;
    ++m_sendNumber; // also drops a result already queued for the send
    closeConnection();
}

void SmtpClient::socketReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (m_reported)
        return;
    m_dialogue->receive(bytes);
    advance();
}

void SmtpClient::socketEncrypted()
{
    if (m_reported)
        return;
    m_dialogue->tlsEstablished();
    advance();
}

void SmtpClient::socketError()
{
    if (m_reported)
        return;
    QStringList descriptions;
    for (const QSslError &error : std::as_const(m_sslErrors))
        descriptions << error.errorString();
    if (descriptions.isEmpty())
        descriptions << m_socket->errorString();
    m_dialogue->connectionFailed(descriptions.join(QLatin1Char(' ')));
    finish();
}

void SmtpClient::stepTimedOut()
{
    if (m_reported)
        return;
    m_dialogue->connectionFailed(QStringLiteral("Strežnik ni odgovoril pravočasno."));
    finish();
}

void SmtpClient::advance()
{
    const QByteArray output = m_dialogue->takeOutput();
    if (!output.isEmpty()) {
        m_socket->write(output);
        startStep();
    }
    if (m_dialogue->state() != SmtpDialogue::State::Running)
        return finish();
    if (m_dialogue->wantsTls() && m_socket->mode() == QSslSocket::UnencryptedMode) {
        // The handshake must start on an empty buffer: plain bytes read after the reply
        // to STARTTLS would otherwise pass for encrypted ones.
        if (m_socket->bytesAvailable() > 0) {
            m_dialogue->connectionFailed(
                QStringLiteral("Strežnik je pred začetkom šifriranja poslal nepričakovane podatke."));
            return finish();
        }
        m_socket->startClientEncryption();
        startStep(); // the handshake
    }
}

// A step's deadline starts when its command goes out; only the next command moves it.
void SmtpClient::startStep()
{
    m_stepTimer.start();
}

void SmtpClient::finish()
{
    m_reported = true;
    m_stepTimer.stop();
    const bool sent = m_dialogue->state() == SmtpDialogue::State::Sent;
    const QString failure = m_dialogue->failure();
    // Reported from the event loop, not from inside the socket's signal; unless the send
    // was cancelled or replaced by then.
    QTimer::singleShot(0, this, [this, sent, failure, number = m_sendNumber] {
        if (number == m_sendNumber)
            emit finished(sent, failure);
    });
}

} // namespace karvelo
