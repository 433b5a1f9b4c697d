#pragma once

// The real print queue in tests: the default CUPS printer when it is a cups-pdf
// printer, the PDFs it writes, and those PDFs turned into pixels at 10 per millimetre.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace karvelo::test {

// Print only on a PDF printer, never on paper.
inline bool cupsPdfIsDefault()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && printer.makeAndModel().contains(QStringLiteral("CUPS-PDF"), Qt::CaseInsensitive);
}

// cups-pdf writes into the job owner's home folder, whatever $HOME says.
inline QDir cupsPdfFolder()
{
    const passwd *user = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF"));
}

// The PDFs cups-pdf finished after `since`, oldest first; cups-pdf names each file after
// its job's title, so `title` picks one's own jobs among those of other programs.
inline QStringList pdfsSince(const QDateTime &since, const QString &title = QString())
{
    QStringList found;
    const QFileInfoList files = cupsPdfFolder().entryInfoList({title + QStringLiteral("*.pdf")}, QDir::Files,
                                                              QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files)
        if (file.lastModified() >= since && file.size() > 0)
            found << file.absoluteFilePath();
    return found;
}

// A tool's standard output; empty when it fails.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The PDF's pages in grey at 254 dpi (10 pixels per mm), written into `folder`.
inline QList<QImage> rasterise(const QString &pdf, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), pdf, prefix});
    QList<QImage> pages;
    for (int page = 1;; ++page) {
        const QImage image(prefix + QStringLiteral("-%1.pgm").arg(page));
        if (image.isNull())
            return pages;
        pages << image;
    }
}

} // namespace karvelo::test
