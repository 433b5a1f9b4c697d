#pragma once

// A small HTTPS server on 127.0.0.1 for the update tests: answers GET requests from a
// table of paths, records every request with its headers, and can hold a reply back, cut
// it off midway, leave its length out or trickle its body. Its certificate comes from the test CA in fixtures/,
// the one the mail tests' servers use.

#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace karvelo::test {

struct HttpReply {
    int status = 200;
    QByteArray body;
    QList<QByteArray> headers; // extra header lines, "Name: value"
    qsizetype cutAfter = -1;   // close the connection after this many body bytes
    bool hold = false;         // send the head and half the body, the rest on release()
    bool withLength = true;    // without: no Content-Length, the connection's end ends the body
    int trickleMs = 0;         // send the body one byte every this many milliseconds
};

struct HttpRequest {
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
};

class HttpsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit HttpsTestServer(const QString &fixtures)
    {
        m_tls = QSslConfiguration::defaultConfiguration();
        m_tls.setProtocol(QSsl::TlsV1_2OrLater);
        m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_tls.setLocalCertificate(QSslCertificate::fromPath(fixtures + QStringLiteral("/server.pem")).value(0));
        QFile key(fixtures + QStringLiteral("/server.key"));
        if (key.open(QIODevice::ReadOnly))
            m_tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
        listen(QHostAddress::LocalHost, 0);
    }

    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    void route(const QByteArray &path, const HttpReply &reply) { m_routes.insert(path, reply); }

    QList<HttpRequest> requests;

    QList<QByteArray> paths() const
    {
        QList<QByteArray> result;
        for (const HttpRequest &request : requests)
            result << request.path;
        return result;
    }

    // Sends the rest of every held reply, and holds none back from now on: a request that
    // is still on its way when the test releases is answered whole.
    void release()
    {
        m_released = true;
        for (const Held &held : std::as_const(m_held)) {
            if (held.socket)
                send(held.socket, held.rest, held.closeAfter);
        }
        m_held.clear();
    }

signals:
    void requestReceived(const QByteArray &path);
    void connectionClosed();

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(m_tls);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            qsizetype end;
            while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                answer(socket, head);
            }
        });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            emit connectionClosed();
        });
        socket->startServerEncryption();
    }

private:
    void answer(QSslSocket *socket, const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        HttpRequest request;
        request.path = lines.value(0).split(' ').value(1);
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        requests << request;

        const HttpReply reply = m_routes.value(
            request.path, HttpReply{404, "<html><body><h1>404 Not Found</h1></body></html>", {}, -1, false});
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        if (reply.withLength)
            bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        else
            bytes += "Connection: close\r\n";
        for (const QByteArray &header : reply.headers)
            bytes += header + "\r\n";
        bytes += "\r\n";

        if (reply.cutAfter >= 0) {
            socket->write(bytes + reply.body.left(reply.cutAfter));
            socket->disconnectFromHost(); // after the bytes written so far
        } else if (reply.hold && !m_released) {
            const qsizetype half = reply.body.size() / 2;
            socket->write(bytes + reply.body.left(half));
            m_held.append({QPointer<QSslSocket>(socket), reply.body.mid(half), !reply.withLength});
        } else if (reply.trickleMs > 0) {
            socket->write(bytes);
            auto *trickle = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(trickle, &QTimer::timeout, socket, [socket, trickle, sent, reply] {
                send(socket, reply.body.mid((*sent)++, 1), *sent == reply.body.size() && !reply.withLength);
                if (*sent == reply.body.size())
                    trickle->stop();
            });
            trickle->start(reply.trickleMs);
        } else {
            send(socket, bytes + reply.body, !reply.withLength);
        }
        emit requestReceived(request.path);
    }

    // A body without a length ends with the connection.
    static void send(QSslSocket *socket, const QByteArray &bytes, bool thenClose)
    {
        socket->write(bytes);
        if (thenClose)
            socket->disconnectFromHost(); // after the bytes written so far
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

    QSslConfiguration m_tls;
    QHash<QByteArray, HttpReply> m_routes;
    struct Held {
        QPointer<QSslSocket> socket;
        QByteArray rest;
        bool closeAfter;
    };
    QList<Held> m_held;
    bool m_released = false;
};

} // namespace karvelo::test
