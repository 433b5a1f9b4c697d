#pragma once

// The real print queue in tests: the default CUPS printer when it is a cups-pdf
// printer, the PDFs it writes, and those PDFs turned into pixels at 10 per millimetre.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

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
#ifdef Q_OS_UNIX
    const passwd *user = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF"));
#else
    return QDir(QDir::homePath() + QStringLiteral("/PDF"));
#endif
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

// The PDFs in cups-pdf's folder now.
inline QStringList cupsPdfs()
{
    QStringList found;
    for (const QFileInfo &file : cupsPdfFolder().entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        found << file.absoluteFilePath();
    return found;
}

// The PDFs cups-pdf wrote (with some content) since the folder held `before`.
inline QStringList newCupsPdfs(const QStringList &before)
{
    QStringList found;
    for (const QString &file : cupsPdfs())
        if (!before.contains(file) && QFileInfo(file).size() > 0)
            found << file;
    return found;
}

// The tests read PDFs with poppler's tools (pdfinfo, pdftoppm, pdftotext), Linux programs
// that a Windows program under Wine cannot start: there, what needs them is skipped.
#ifdef Q_OS_WIN
#define KARVELO_SKIP_WITHOUT_POPPLER()                                                                                 \
    QSKIP("the PDF is read with poppler's tools (pdfinfo, pdftoppm, pdftotext), Linux programs that a Windows "        \
          "program under Wine cannot start")
#else
#define KARVELO_SKIP_WITHOUT_POPPLER() static_cast<void>(0)
#endif

// The pages of a PDF that Qt wrote, counted in its page objects: the count that needs no
// tool of poppler's.
inline qsizetype pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
}

// The standard output of a tool that ran to a good end, else an empty text.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The PDF's pages in grey at 254 dpi (10 pixels per mm), written into `folder`.
inline QList<QImage> rasterise(const QString &pdf, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), pdf, prefix});
    // pdftoppm pads the page numbers to the width of the last one, so the names sort.
    QList<QImage> pages;
    const QStringList files = QDir(folder).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages << QImage(QDir(folder).filePath(file));
    return pages;
}

// The first page of the PDF that cups-pdf writes for the job titled `title` begun after
// `started`, at 10 pixels per mm, once the file reads as a whole PDF; the PDF is removed.
// A null image when none arrives.
inline QImage awaitPrintedFirstPage(const QDateTime &started, const QString &title)
{
    const auto arrived = [&] { return pdfsSince(started, title); };
    if (!QTest::qWaitFor([&] { return !arrived().isEmpty(); }, 120000))
        return {};
    const QString pdf = arrived().constFirst();
    if (!QTest::qWaitFor([&] { return runTool(QStringLiteral("pdfinfo"), {pdf}).contains(u"Pages:"); }, 30000))
        return {};
    QTemporaryDir folder;
    const QList<QImage> pages = rasterise(pdf, folder.path());
    QFile::remove(pdf);
    return pages.value(0);
}

} // namespace karvelo::test
