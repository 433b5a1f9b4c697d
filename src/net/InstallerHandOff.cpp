#include "net/InstallerHandOff.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace karvelo {

namespace {

QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

bool startVerifiedInstaller(const VerifiedFile &file)
{
    if (file.isNull() || file.sha256.isEmpty() || sha256Of(file.path) != file.sha256)
        return false;
    const QString argument = QStringLiteral("/verysilent");
#ifdef Q_OS_WIN
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, reinterpret_cast<const wchar_t *>(file.path.utf16()),
                      reinterpret_cast<const wchar_t *>(argument.utf16()), nullptr, SW_SHOWNORMAL));
    return result > 32;
#else
    // Only its owner may run it; nobody else gains anything from the download.
    if (!QFile::setPermissions(file.path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    return QProcess::startDetached(file.path, {argument});
#endif
}

} // namespace karvelo
