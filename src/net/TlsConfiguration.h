#pragma once

#include <QSslConfiguration>
#include <QString>

namespace karvelo {

// TLS 1.2 or 1.3, the server's certificate always verified against the system's CA
// certificates plus those in `caFile` (a PEM bundle; empty or unreadable: none added).
QSslConfiguration verifyingTlsConfiguration(const QString &caFile);

} // namespace karvelo
