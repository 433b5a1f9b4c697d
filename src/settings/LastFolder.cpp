#include "settings/LastFolder.h"

#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace karvelo {

namespace {

const QString &key()
{
    static const QString path = QStringLiteral("razno\\mapa");
    return path;
}

} // namespace

QString LastFolder::folder() const
{
    const QString kept = m_ini.ReadString(key(), QString());
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

void LastFolder::remember(const QString &chosenFile)
{
    m_ini.WriteString(key(), QFileInfo(chosenFile).absolutePath());
}

} // namespace karvelo
