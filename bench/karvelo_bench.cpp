// Page-generation figures for the label sheet: for each job size, the time to build the
// job and generate every preview page and draw it once as the preview shows it at 100 %
// zoom (preview_ms), the time to build the job and print every page into a PDF file
// through QPrinter (pdf_ms), the process's peak memory so far, and the time from an
// empty job to the first page drawn as the preview opens with it (first_page_ms).
// Then the program's start with an existing database, up to the main window shown with
// its templates loaded (startup_ms).

#include "app/TAMain.h"
#include "app/WindowFont.h"
#include "sheet/TqrKarvelo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace karvelo;

namespace {

const SheetSetup Sheet{21, 21, 10, 10, 42, 2}; // 95 x 42 mm labels, 12 a page
const QString Text = QStringLiteral("Janez Novak\r\nSlovenska cesta 1\r\n1000 Ljubljana");

TqrKarvelo makeReport(int labels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(16);
    TqrKarvelo report(Sheet, LabelTextStyle{font, Qt::black, Qt::AlignLeft});
    fillLabelJob(report.mem(), 1, labels, Text);
    return report;
}

// A page image as the preview window draws it, at a whole resolution.
QImage pageImage(int dpi)
{
    QImage image(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

qint64 previewMs(int labels, int &pages)
{
    QElapsedTimer timer;
    timer.start();
    TqrKarvelo report = makeReport(labels);
    const std::vector<PreviewPage> preview = report.generatePreviewPages();
    pages = int(preview.size());
    QImage image = pageImage(96); // reused for every page
    for (const PreviewPage &page : preview) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report.paintPage(painter, page.number, page.outline);
    }
    return timer.elapsed();
}

// The preview opens with the whole page fitted to its area: about 55 % here.
qint64 firstPageMs(int labels)
{
    QElapsedTimer timer;
    timer.start();
    TqrKarvelo report = makeReport(labels);
    const std::vector<PreviewPage> preview = report.generatePreviewPages();
    QImage image = pageImage(53);
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(painter, preview.front().number, preview.front().outline);
    return timer.elapsed();
}

qint64 pdfMs(int labels, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    TqrKarvelo report = makeReport(labels);
    report.outline() = OutlineSides::none();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    report.print(printer);
    return timer.elapsed();
}

long peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() / 1024 : -1;
}

// A start with an existing database: the main window created (the database opened,
// the templates loaded, the first one in the fields) and shown. The median of five
// starts after a first one that created the file.
qint64 startupMs(const QString &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    delete new TAMain;
    std::vector<qint64> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            TAMain window;
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return -1;
            times.push_back(timer.elapsed());
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    karvelo::ensureTahoma();
    QTemporaryDir dir;
    for (int labels : {12, 199, 1000, 10000}) {
        int pages = 0;
        const qint64 preview = previewMs(labels, pages);
        const qint64 pdf = pdfMs(labels, dir.filePath(QStringLiteral("bench.pdf")));
        const qint64 firstPage = firstPageMs(labels);
        std::printf("labels=%d pages=%d preview_ms=%lld pdf_ms=%lld peak_rss_mb=%ld first_page_ms=%lld\n",
                    labels, pages, static_cast<long long>(preview), static_cast<long long>(pdf),
                    peakRssMb(), static_cast<long long>(firstPage));
        std::fflush(stdout);
    }
    std::printf("startup_ms=%lld\n", static_cast<long long>(startupMs(dir.filePath(QStringLiteral("home")))));
    return 0;
}
