#include "sheet/PrintJobSpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace karvelo {

namespace {

// The process's open file descriptors (Linux only; empty elsewhere, where the native print
// engine aborts a job itself).
std::set<int> openDescriptors()
{
    std::set<int> open;
#ifdef Q_OS_UNIX
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        open.insert(name.toInt());
#endif
    return open;
}

} // namespace

PrintJobSpool::PrintJobSpool(QPrinter &printer)
    : m_printer(printer)
{
    if (m_printer.outputFormat() == QPrinter::NativeFormat)
        m_openBefore = openDescriptors();
}

void PrintJobSpool::started()
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        m_file = m_printer.outputFileName();
        return;
    }
#ifdef Q_OS_UNIX
    // The CUPS engine writes the job into a temporary file it opened when the painter
    // began: the one new descriptor on a regular file.
    for (const int fd : openDescriptors()) {
        if (m_openBefore.count(fd))
            continue;
        const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        struct stat status {};
        if (!link.isEmpty() && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            m_file = link;
            break;
        }
    }
#endif
}

void PrintJobSpool::abandon(QPainter &painter)
{
    if (m_printer.abort()) {
        painter.end();
        return;
    }
    const bool spool = m_printer.outputFormat() == QPrinter::NativeFormat;
    if (spool && !m_file.isEmpty())
        QFile::remove(m_file);
    painter.end();
    if (!spool && !m_file.isEmpty())
        QFile::remove(m_file);
}

} // namespace karvelo
