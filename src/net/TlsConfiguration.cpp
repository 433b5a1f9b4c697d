/*
 * Builds the TLS setup for update requests. It starts from Qt's defaults, requires TLS 1.2 or
 * later and verifies the peer. It trusts the system CAs plus an optional PEM bundle.
 */
#include "net/TlsConfiguration.h"

#include <QSslCertificate>

namespace karvelo {

QSslConfiguration verifyingTlsConfiguration(const QString &caFile)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslCertificate> trusted = QSslConfiguration::systemCaCertificates();
    if (!caFile.isEmpty())
        trusted += QSslCertificate::fromPath(caFile, QSsl::Pem);
    config.setCaCertificates(trusted);
    return config;
}

} // namespace karvelo
