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

void ensureTahoma()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char *file : wineFaces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

} // namespace karvelo
