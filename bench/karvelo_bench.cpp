// Page-generation figures for the label sheet: for each job size, the time to build the
// job and generate every preview page and draw it once as the preview shows it at 100 %
// zoom (preview_ms), the time to build the job and print every page into a PDF file
// through QPrinter (pdf_ms), the process's peak memory so far, and the time from an
// empty job to the first page drawn as the preview opens with it (first_page_ms).
// Then the program's start with an existing database, up to the main window shown with
// its templates loaded (startup_ms).
// For address books of 1,000, 10,000 and 100,000 entries: "Imenik" and "Izberi naslove"
// each created, filled from the database and shown (imenik_open_ms, naslovi_open_ms),
// and the address run with every entry ticked: job built, every preview page generated
// and drawn once at 100 % zoom (run_preview_ms).
// Address import: a CSV file of 100,000 three-field rows (semicolons, Windows-1250)
// surveyed and then stored in one transaction, as "Uvozi naslove..." does (import_ms);
// then a file of 1,000,000 such rows (about 51 MB): the survey (import_read_ms), the
// storing pass (import_save_ms) and the import's own peak memory (import_peak_rss_mb).
// Then "Uvoz naslovov" opened for a file of 256 columns without titles, each column its own
// line (import_columns, dialog_ms: created and shown), and a file of one 50 MB line, surveyed
// and stored, with the import's own peak memory (import_line_mb, import_line_peak_rss_mb).
// `karvelo-bench import` runs only the imports, `karvelo-bench import-limits` only the last
// two.
// `karvelo-bench run-ratio` prints in one line the sheet's 10,000 distinct texts and the
// address run's 10,000 entries (each the median of three, measured in turn), the run's
// 100,000 entries and
// the two ratios; the whole benchmark adds sheet_ratio and growth_ratio to its address lines.
// `karvelo-bench run-preview N` times only the address run's preview for N entries made
// in memory (no database, no dialogs): a short run to profile, e.g. under callgrind.
// The catalogue search of "Katalog etiket": every keystroke of a few typed searches over the
// whole embedded catalogue, the slowest one (catalogue search_ms); `karvelo-bench catalogue`
// runs only that.
// Then 10,000 labels each with a text of its own (distinct=1), which every label lays out
// anew: once with the cut labels counted over the whole job as the preview generates its
// pages and once without (the pages drawn straight, each laying its labels out as it is
// drawn), and once more with texts too long for the label, with and without shrinking them
// to fit; each the median of three, with the ratio. `karvelo-bench labels` runs only those.
// `karvelo-bench update-download [MB]` measures the update client's memory for large
// replies (UpdateDownloadBench.h).

#include "UpdateDownloadBench.h"

#include "app/TAMain.h"
#include "app/WindowFont.h"
#include "common/Cp1250.h"
#include "sheet/LabelCatalogue.h"
#include "sheet/ui/AddressRun.h"
#include "sheet/ui/TANaslovi.h"
#include "sheet/TqrKarvelo.h"
#include "store/AddressBook.h"
#include "store/AddressImport.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/ui/TAImenik.h"
#include "store/ui/TAUvozNaslovov.h"
#include "store/Templates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace karvelo;

namespace {

const SheetFields Sheet{21, 21, 10, 10, 95, 42, 2}; // 95 x 42 mm labels, 12 a page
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

// Generates every preview page and draws each one once at 96 dpi; gives the page count.
int drawAllPages(const TqrKarvelo &report)
{
    const std::vector<PreviewPage> preview = report.generatePreviewPages();
    QImage image = pageImage(96); // reused for every page
    for (const PreviewPage &page : preview) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report.paintPage(painter, page.number, page.outline);
    }
    return int(preview.size());
}

qint64 previewMs(int labels, int &pages)
{
    QElapsedTimer timer;
    timer.start();
    TqrKarvelo report = makeReport(labels);
    pages = drawAllPages(report);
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

// 10,000 labels, each its own text: three lines that fit, or (`tooLong`) a company name, a
// street and a town that are all too wide for the 95 mm label at 16 pt.
TqrKarvelo makeDistinctReport(bool tooLong, bool shrink)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(16);
    TqrKarvelo report(Sheet, LabelTextStyle{font, Qt::black, Qt::AlignLeft});
    report.setShrinkToFit(shrink);
    const QString pattern = tooLong ? QStringLiteral("Podjetje za trgovino in storitve Novak %1 d.o.o.\r\n"
                                                     "Ulica bratov Učakar %1 pri Lenartu\r\n"
                                                     "2230 Lenart v Slovenskih goricah")
                                    : QStringLiteral("Janez Novak %1\r\nSlovenska cesta %1\r\n1000 Ljubljana");
    for (int i = 1; i <= 10000; ++i)
        report.mem().appendText(pattern.arg(i));
    return report;
}

// The preview of 10,000 distinct texts: built, every page generated (counting the cut
// labels) or not, and drawn once at 96 dpi. Without generation each page lays its labels
// out as it is drawn.
qint64 distinctPreviewMs(bool tooLong, bool shrink, bool generate)
{
    QElapsedTimer timer;
    timer.start();
    TqrKarvelo report = makeDistinctReport(tooLong, shrink);
    std::vector<PreviewPage> pages;
    if (generate) {
        pages = report.generatePreviewPages();
    } else {
        for (int page = 1; page <= report.pageCount(); ++page)
            pages.push_back({page, report.outline()});
    }
    QImage image = pageImage(96);
    for (const PreviewPage &page : pages) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report.paintPage(painter, page.number, page.outline);
    }
    return timer.elapsed();
}

qint64 median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

qint64 medianOfThree(const std::function<qint64()> &measure)
{
    return median({measure(), measure(), measure()});
}

// `entries` three-line addresses, each a text of its own.
QStringList distinctAddresses(int entries)
{
    QStringList texts;
    for (int i = 1; i <= entries; ++i)
        texts << QStringLiteral("Janez Novak %1\r\nSlovenska cesta %1\r\n1000 Ljubljana").arg(i);
    return texts;
}

// The sheet's preview of 10,000 distinct texts as this run measured it, and the address
// run's figure at 10,000 entries: the address lines say how the run compares with them.
qint64 sheetDistinctMs = 0;
qint64 run10000Ms = 0;

void benchDistinctLabels()
{
    const qint64 off = medianOfThree([] { return distinctPreviewMs(false, false, false); });
    const qint64 on = medianOfThree([] { return distinctPreviewMs(false, false, true); });
    sheetDistinctMs = on;
    std::printf("labels=10000 distinct=1 preview_ms=%lld counting_off_ms=%lld counting_ratio=%.2f\n",
                static_cast<long long>(on), static_cast<long long>(off), double(on) / double(std::max<qint64>(off, 1)));
    std::fflush(stdout);
    const qint64 plain = medianOfThree([] { return distinctPreviewMs(true, false, true); });
    const qint64 shrunk = medianOfThree([] { return distinctPreviewMs(true, true, true); });
    std::printf("labels=10000 distinct=1 shrink=1 preview_ms=%lld shrink_off_ms=%lld shrink_ratio=%.2f\n",
                static_cast<long long>(shrunk), static_cast<long long>(plain),
                double(shrunk) / double(std::max<qint64>(plain, 1)));
    std::fflush(stdout);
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
    const auto match = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB"))
                           .match(QString::fromLatin1(status.readAll()));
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
    return median(times);
}

// A database file holding `entries` three-line addresses, written in one transaction to
// keep the set-up short.
void fillAddressBook(Database &database, const QString &file, int entries)
{
    database.setFileName(file);
    createDatabase(database);
    Transaction filling(database);
    for (int i = 1; i <= entries; ++i)
        insertAddress(database, QStringLiteral("Janez Novak %1\r\nSlovenska cesta %1\r\n1000 Ljubljana").arg(i));
    filling.commit();
}

// The address run with every entry ticked: job built, every preview page generated and
// drawn once at 100 % zoom.
qint64 runPreviewMs(const QStringList &texts)
{
    QElapsedTimer timer;
    timer.start();
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(16);
        TqrKarvelo report(Sheet, LabelTextStyle{font, Qt::black, Qt::AlignLeft});
        fillAddressJob(report.mem(), 1, texts, std::vector<int>(size_t(texts.size()), 1));
        drawAllPages(report);
    }
    return timer.elapsed();
}

template <typename Dialog>
qint64 openMs(const std::function<Dialog *()> &create)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Dialog> dialog(create());
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return -1;
    QCoreApplication::processEvents(); // the first paint
    return timer.elapsed();
}

// The slowest keystroke of a search typed into the window's box "Išči:" and erased again
// key by key: each one's filtering, count and the list's repaint.
qint64 slowestKeystrokeMs(QWidget *window)
{
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("eIsci"));
    if (!box)
        qFatal("no search box");
    const QString typed = QStringLiteral("cesta 99");
    qint64 slowest = 0;
    QElapsedTimer timer;
    const auto key = [&](Qt::Key code, QChar c) {
        timer.start();
        QTest::sendKeyEvent(QTest::Click, box, code, c.isNull() ? QString() : QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.elapsed());
    };
    for (const QChar c : typed)
        key(Qt::Key_unknown, c);
    for (qsizetype i = 0; i < typed.size(); ++i)
        key(Qt::Key_Backspace, QChar());
    return slowest;
}

// "Označi vse" clicked with every entry shown, and the list's repaint.
qint64 tickAllMs(QWidget *window)
{
    auto *button = window->findChild<QToolButton *>(QStringLiteral("sbOznaciVse"));
    if (!button)
        qFatal("no Označi vse");
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return timer.elapsed();
}

template <typename Dialog>
std::unique_ptr<Dialog> shownDialog(Dialog *dialog)
{
    std::unique_ptr<Dialog> shown(dialog);
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown.get()))
        qFatal("window not shown");
    QCoreApplication::processEvents();
    return shown;
}

void benchAddresses(int entries, const QString &folder)
{
    const QString file = folder + QStringLiteral("/imenik%1.dat").arg(entries);
    {
        Database filling(QStringLiteral("filling"));
        fillAddressBook(filling, file, entries);
    }
    // A connection of its own, connected as start-up leaves it (the template list read),
    // so that the address book's pages are read from the file as at a first open.
    Database database(QStringLiteral("bench"));
    database.setFileName(file);
    templateNames(database);

    const qint64 imenik = openMs<TAImenik>([&] { return new TAImenik(database); });
    QStringList texts;
    const qint64 naslovi = openMs<TANaslovi>([&] {
        for (const AddressEntry &entry : addressEntries(database))
            texts << entry.text;
        return new TANaslovi(texts);
    });

    qint64 filter = 0, tickAll = 0;
    {
        const auto imenikWindow = shownDialog(new TAImenik(database));
        filter = slowestKeystrokeMs(imenikWindow.get());
    }
    {
        const auto nasloviWindow = shownDialog(new TANaslovi(texts));
        filter = std::max(filter, slowestKeystrokeMs(nasloviWindow.get()));
        tickAll = tickAllMs(nasloviWindow.get());
    }

    const qint64 run = runPreviewMs(texts);
    // At 10,000 entries the run against the sheet's 10,000 distinct texts (target ≤ 1.2),
    // at 100,000 against the run's own 10,000 (target ≤ 11).
    QByteArray ratio;
    if (entries == 10000) {
        run10000Ms = run;
        if (sheetDistinctMs > 0)
            ratio = " sheet_ratio=" + QByteArray::number(double(run) / double(sheetDistinctMs), 'f', 2);
    } else if (entries == 100000 && run10000Ms > 0) {
        ratio = " growth_ratio=" + QByteArray::number(double(run) / double(run10000Ms), 'f', 2);
    }
    std::printf("addresses=%d imenik_open_ms=%lld naslovi_open_ms=%lld run_preview_ms=%lld peak_rss_mb=%ld "
                "filter_ms=%lld tick_all_ms=%lld%s\n",
                entries, static_cast<long long>(imenik), static_cast<long long>(naslovi), static_cast<long long>(run),
                peakRssMb(), static_cast<long long>(filter), static_cast<long long>(tickAll), ratio.constData());
    std::fflush(stdout);
}

// The benchmark's import file: a header and `rows` three-field rows as Excel writes them
// on a Slovenian Windows (semicolons, Windows-1250, CR LF), written piece by piece.
QString writeImportFile(int rows, const QString &folder)
{
    const QString path = folder + QStringLiteral("/naslovi%1.csv").arg(rows);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray piece = toAnsi(QStringLiteral("Ime;Naslov;Pošta\r\n"));
    for (int i = 1; i <= rows; ++i) {
        piece += toAnsi(QStringLiteral("\"Špela Žagar %1\";Čopova %1;1000 Ljubljana\r\n").arg(i));
        if (piece.size() >= 1 << 20 || i == rows) {
            file.write(piece);
            piece.clear();
        }
    }
    return path;
}

// The road "Uvozi naslove..." takes without its windows: the survey, then the import
// with the first row as the header. Gives the milliseconds of each pass.
std::pair<qint64, qint64> importPasses(int rows, const QString &path, const QString &folder, qint64 &stored)
{
    Database database(QStringLiteral("import%1").arg(rows));
    database.setFileName(folder + QStringLiteral("/uvoz%1.dat").arg(rows));
    createDatabase(database);
    const ImportStep step = [](qint64, qint64) {
        QCoreApplication::processEvents();
        return true;
    };

    QElapsedTimer timer;
    timer.start();
    const AddressFileSurvey survey = surveyAddressFile(path, step);
    const qint64 read = timer.restart();
    if (survey.outcome != ImportOutcome::Passed || !survey.firstRowLooksLikeHeader())
        qFatal("import file refused");
    stored = importAddressFile(database, path, survey, true, survey.defaultColumns(true), step).stored;
    return {read, timer.elapsed()};
}

void benchImport(int rows, const QString &folder)
{
    const QString path = writeImportFile(rows, folder);
    qint64 stored = 0;
    const auto [read, save] = importPasses(rows, path, folder, stored);
    std::printf("import_rows=%lld import_ms=%lld\n", static_cast<long long>(stored),
                static_cast<long long>(read + save));
    std::fflush(stdout);
}

// The large import's own peak memory: the memory the benchmark's earlier steps freed is
// handed back to the system and the peak mark is reset to what the process holds now,
// so the peak after the import is the import's (Linux: /proc/self/clear_refs).
void benchLargeImport(int rows, const QString &folder)
{
    const QString path = writeImportFile(rows, folder);
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        qFatal("cannot reset the peak memory mark");
    clearRefs.close();
    qint64 stored = 0;
    const auto [read, save] = importPasses(rows, path, folder, stored);
    std::printf("import_rows=%lld import_read_ms=%lld import_save_ms=%lld import_peak_rss_mb=%ld\n",
                static_cast<long long>(stored), static_cast<long long>(read), static_cast<long long>(save),
                peakRssMb());
    std::fflush(stdout);
}

// "Uvoz naslovov" for a file of `columns` columns (a row of them, then a short row): the
// titles hold digits, so every column is its own line and every box offers every line.
void benchImportColumns(int columns, const QString &folder)
{
    const QString path = folder + QStringLiteral("/stolpci%1.csv").arg(columns);
    QByteArray bytes;
    for (int i = 0; i < columns; ++i)
        bytes += (i > 0 ? ";p" : "p") + QByteArray::number(i);
    bytes += "\r\nAna;Pot 1\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    const AddressFileSurvey survey = surveyAddressFile(path, [](qint64, qint64) { return true; });
    if (survey.outcome != ImportOutcome::Passed)
        qFatal("column file refused");

    QElapsedTimer timer;
    timer.start();
    {
        TAUvozNaslovov dialog(survey, 0); // over an empty book
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("import dialog not shown");
        QCoreApplication::processEvents();
    }
    std::printf("import_columns=%d dialog_ms=%lld\n", columns, static_cast<long long>(timer.elapsed()));
    std::fflush(stdout);
}

// A file of one line of `megabytes` MB (a name, one long field, a town) surveyed and stored:
// the import's own peak memory, measured as for the large import.
void benchLongLine(int megabytes, const QString &folder)
{
    const QString path = folder + QStringLiteral("/vrstica%1.csv").arg(megabytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write("Špela Žagar;"); // UTF-8
        const QByteArray piece(1 << 20, 'x');
        for (int i = 0; i < megabytes; ++i)
            file.write(piece);
        file.write(";1000 Ljubljana\r\n");
    }
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        qFatal("cannot reset the peak memory mark");
    clearRefs.close();

    Database database(QStringLiteral("vrstica%1").arg(megabytes));
    database.setFileName(folder + QStringLiteral("/vrstica%1.dat").arg(megabytes));
    createDatabase(database);
    const ImportStep step = [](qint64, qint64) { return true; };
    QElapsedTimer timer;
    timer.start();
    const AddressFileSurvey survey = surveyAddressFile(path, step);
    if (survey.outcome != ImportOutcome::Passed || survey.entries(false) != 1)
        qFatal("long line refused");
    const AddressImportResult result = importAddressFile(database, path, survey, false, survey.defaultColumns(false),
                                                         step);
    if (result.stored != 1 || result.cut != 1)
        qFatal("long line not stored as one cut entry");
    std::printf("import_line_mb=%d import_line_ms=%lld import_line_peak_rss_mb=%ld\n", megabytes,
                static_cast<long long>(timer.elapsed()), peakRssMb());
    std::fflush(stdout);
}

// The slowest keystroke: each typed text is searched after every character, as the window
// searches while the user types; each search is repeated and the mean taken, since one
// takes well under a millisecond.
void benchCatalogue()
{
    const LabelCatalogue &catalogue = LabelCatalogue::builtIn();
    const QStringList typed{QStringLiteral("Avery L7160"), QStringLiteral("63,5 x 38,1"), QStringLiteral("herma 21"),
                            QStringLiteral("105x148,5"), QStringLiteral("zweckform 3474")};
    constexpr int repeats = 200;
    double slowest = 0;
    qsizetype found = 0;
    for (const QString &text : typed) {
        for (qsizetype length = 1; length <= text.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < repeats; ++i)
                found += catalogue.search(text.left(length)).size();
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / repeats / 1e6);
        }
    }
    std::printf("catalogue=%lld search_ms=%.3f\n", static_cast<long long>(catalogue.products().size()), slowest);
    std::fflush(stdout);
    if (found < 0)
        std::printf("\n"); // keeps the searches from being left out
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    karvelo::ensureTahoma();
    if (argc == 3 && qstrcmp(argv[1], "run-preview") == 0) {
        const int entries = std::max(QByteArray(argv[2]).toInt(), 1);
        std::printf("addresses=%d run_preview_ms=%lld\n", entries,
                    static_cast<long long>(runPreviewMs(distinctAddresses(entries))));
        return 0;
    }
    if (argc >= 2 && qstrcmp(argv[1], "update-download") == 0)
        return bench::benchUpdateDownload(QCoreApplication::applicationFilePath(),
                                          argc >= 3 ? std::max(QByteArray(argv[2]).toInt(), 1) : 600);
    if (argc == 4 && qstrcmp(argv[1], "update-reply") == 0)
        return bench::benchUpdateReply(QString::fromLatin1(argv[2]), std::max(QByteArray(argv[3]).toInt(), 1));
    if (argc == 2 && qstrcmp(argv[1], "run-ratio") == 0) {
        const QStringList ten = distinctAddresses(10000);
        // The two in turn, so that a change of the machine's load falls on both alike.
        std::vector<qint64> sheetTimes, runTimes;
        for (int round = 0; round < 3; ++round) {
            sheetTimes.push_back(distinctPreviewMs(false, false, true));
            runTimes.push_back(runPreviewMs(ten));
        }
        const qint64 sheet = median(sheetTimes), run = median(runTimes);
        const qint64 large = runPreviewMs(distinctAddresses(100000));
        std::printf("sheet_preview_ms=%lld run_preview_ms=%lld sheet_ratio=%.2f run_100000_ms=%lld growth_ratio=%.2f\n",
                    static_cast<long long>(sheet), static_cast<long long>(run),
                    double(run) / double(std::max<qint64>(sheet, 1)), static_cast<long long>(large),
                    double(large) / double(std::max<qint64>(run, 1)));
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], "labels") == 0) {
        benchDistinctLabels();
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], "catalogue") == 0) {
        benchCatalogue();
        return 0;
    }
    QTemporaryDir dir;
    if (argc == 2 && qstrcmp(argv[1], "import-limits") == 0) {
        benchImportColumns(256, dir.path());
        benchLongLine(50, dir.path());
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], "import") == 0) {
        benchImport(100000, dir.path());
        benchLargeImport(1000000, dir.path());
        benchImportColumns(256, dir.path());
        benchLongLine(50, dir.path());
        return 0;
    }
    for (int labels : {12, 199, 1000, 10000}) {
        int pages = 0;
        const qint64 preview = previewMs(labels, pages);
        const qint64 pdf = pdfMs(labels, dir.filePath(QStringLiteral("bench.pdf")));
        const qint64 firstPage = firstPageMs(labels);
        std::printf("labels=%d pages=%d preview_ms=%lld pdf_ms=%lld peak_rss_mb=%ld first_page_ms=%lld\n", labels,
                    pages, static_cast<long long>(preview), static_cast<long long>(pdf), peakRssMb(),
                    static_cast<long long>(firstPage));
        std::fflush(stdout);
    }
    benchDistinctLabels();
    std::printf("startup_ms=%lld\n", static_cast<long long>(startupMs(dir.filePath(QStringLiteral("home")))));
    std::fflush(stdout);
    benchCatalogue();
    for (int entries : {1000, 10000, 100000})
        benchAddresses(entries, dir.path());
    benchImport(100000, dir.path());
    benchLargeImport(1000000, dir.path());
    benchImportColumns(256, dir.path());
    benchLongLine(50, dir.path());
    return 0;
}
