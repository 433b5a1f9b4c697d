#include "common/RegularFile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace karvelo {

RegularFileOpen openRegularFile(QFile &file, const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return RegularFileOpen::NotRegular; // not even opened: opening a device may act on it
    // Not waiting in open() should the name have become a named pipe meanwhile.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return RegularFileOpen::Failed;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    // A regular file's reads never wait for long; the flag goes so that they behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0
        || !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFileOpen::Failed;
    }
    return RegularFileOpen::Opened;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return RegularFileOpen::NotRegular;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? RegularFileOpen::Opened : RegularFileOpen::Failed;
#endif
}

QString notRegularFileMessage(const QString &path)
{
    return QStringLiteral("»%1« ni navadna datoteka.").arg(QFileInfo(path).fileName());
}

} // namespace karvelo
