#include "app/WindowFont.h"

#include <QFontDatabase>
#include <QString>

namespace karvelo {

namespace {
const char *const wineFaces[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};
} // namespace

bool ensureTahoma()
{
    const QString family = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(family))
        return true;
    for (const char *file : wineFaces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return QFontDatabase::hasFamily(family);
}

} // namespace karvelo
