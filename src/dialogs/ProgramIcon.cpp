#include "dialogs/ProgramIcon.h"

static void initDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace karvelo {

QIcon programIcon()
{
    initDialogResources();
    QIcon icon;
    for (const char *size : {"", "-48", "-64"})
        icon.addFile(QStringLiteral(":/dialogs/karvelo%1.png").arg(QLatin1String(size)));
    return icon;
}

} // namespace karvelo
