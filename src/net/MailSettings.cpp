#include "net/MailSettings.h"

#include "net/MailBuildSettings.h"

namespace karvelo {

MailSettings MailSettings::fromBuild()
{
    MailSettings s;
    s.host = QStringLiteral(KARVELO_SMTP_HOST_VALUE);
    s.port = static_cast<quint16>(QStringLiteral(KARVELO_SMTP_PORT_VALUE).toUInt());
    s.helo = QStringLiteral(KARVELO_SMTP_HELO_VALUE);
    s.user = QStringLiteral(KARVELO_SMTP_USER_VALUE);
    s.password = QStringLiteral(KARVELO_SMTP_PASSWORD_VALUE);
    s.from = QStringLiteral(KARVELO_MAIL_FROM_VALUE);
    s.to = QStringLiteral(KARVELO_MAIL_TO_VALUE);
    s.contact = QStringLiteral(KARVELO_CONTACT_MAIL_VALUE);
    s.caFile = QStringLiteral(KARVELO_CA_FILE_VALUE);
    return s;
}

} // namespace karvelo
