/*
 * Lays a label job out on A4 sheets and draws it, for the preview or for a printer. textFor keeps
 * one JobTextLayout in m_laidOut. It rebuilds it only when the text area, edge or shrink setting
 * changes, and otherwise only extends it to the entries a page needs, so generating preview pages
 * in order finds the cut entries page by page. paintLabels is the one drawing path, shared by
 * paintPage and print. print builds the page sequence for copies, lays the text out separately for
 * landscape, and draws every sheet through the calibration transform.
 */
#include "sheet/TqrKarvelo.h"

#include "common/KarveloError.h"
#include "sheet/JobTextLayout.h"
#include "sheet/LabelPainter.h"
#include "sheet/Millimetres.h"
#include "sheet/PrintJobSpool.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace karvelo {

namespace {

// A font sized in pixels means screen pixels at 96 per inch (the text box's designed font
// is one); on paper it must keep its size, so it is turned into points.
LabelTextStyle inPoints(LabelTextStyle style)
{
    // For example, 16 px becomes 12 pt (16 × 72 / 96); a font already given in points reports
    // pixelSize -1 and is left as it is.
    if (style.font.pixelSize() > 0)
        style.font.setPointSizeF(style.font.pixelSize() * 72.0 / 96.0);
    return style;
}

} // namespace

// m_text is built from m_style, which is declared first and so is already converted to points when
// the cache is made.
TqrKarvelo::TqrKarvelo(const SheetSpec &sheet, const LabelTextStyle &style)
    : m_sheet(sheet)
    , m_style(inPoints(style))
    , m_text(std::make_unique<LabelTextCache>(m_style))
{
}

TqrKarvelo::~TqrKarvelo() = default;
TqrKarvelo::TqrKarvelo(TqrKarvelo &&) noexcept = default;

void TqrKarvelo::setPicture(const QImage &picture)
{
    m_picture = picture;
}

SheetLayout TqrKarvelo::layoutOn(QSizeF paper) const
{
    return layoutOf(m_sheet, paper);
}

int TqrKarvelo::pageCount() const
{
    // The page count is taken from the A4 portrait layout and the job size, with skipped positions
    // counted.
    return layout().pageCount(m_job.size());
}

const JobTextLayout &TqrKarvelo::textFor(const SheetLayout &sheet, qsizetype end) const
{
    // The first position's box stands for every label's box; edge is the distance from the text
    // area's top-left corner to the box's bottom-right corner.
    const QRectF box = sheet.positionOf(0).box;
    const QRectF area = textAreaMm(box, sheet.exact);
    const QSizeF edge(box.right() - area.left(), box.bottom() - area.top());
    // The layout is rebuilt only on a change of geometry or shrink, so text already laid out, and
    // the cuts it found, survive repeated calls; extendTo then adds only the entries that are not
    // yet done.
    if (!m_laidOut || !m_laidOut->isFor(area.size(), edge, m_shrink))
        m_laidOut = std::make_unique<JobTextLayout>(m_text->layout(), area.size(), edge, m_shrink);
    m_laidOut->extendTo(m_job, end);
    return *m_laidOut;
}

std::vector<PreviewPage> TqrKarvelo::generatePreviewPages(const GenerationProgress &progress) const
{
    const SheetLayout sheet = layout();
    const int pages = pageCount();
    std::vector<PreviewPage> result;
    result.reserve(size_t(pages));
    for (int page = 1; page <= pages; ++page) {
        // Laying out up to the end of each page is what finds that page's cut entries; for
        // example, with 24 labels per page, page 2 lays out to entry 48. The page itself is drawn
        // later.
        textFor(sheet, std::int64_t(page) * sheet.labelsPerPage());
        result.push_back({page, m_outline});
        if (progress)
            progress(page, pages);
    }
    return result;
}

const std::vector<qsizetype> &TqrKarvelo::cutEntries() const
{
    // An end of 0 adds nothing, so this returns the cuts that earlier page generation found.
    return textFor(layout(), 0).cutEntries();
}

void TqrKarvelo::paintPage(QPainter &painter, int page, const OutlineSides &outline, bool markCut) const
{
    const SheetLayout sheet = layout();
    const JobTextLayout &text = textFor(sheet, std::int64_t(page) * sheet.labelsPerPage());
    paintLabels(painter, sheet, text, page, outline, markCut, {});
}

bool TqrKarvelo::paintLabels(QPainter &painter, const SheetLayout &sheet, const JobTextLayout &text, int page,
                             const OutlineSides &outline, bool markCut, const std::function<bool()> &afterLabel) const
{
    // The picture offset depends only on the label size and the picture, so it is computed once
    // per page.
    const QPointF pictureOffset = picturePlacementMm(m_pictureCorner, QSizeF(sheet.columnWidth, sheet.labelHeight),
                                                     m_picture.size());
    LabelPainter labels(painter, *m_text, m_picture, pictureOffset, outline);
    if (m_job.isEmpty()) {
        // An empty job still shows one label box at the first position.
        if (page == 1) {
            const QRectF box = sheet.positionOf(0).box;
            labels.draw(box, textAreaMm(box, sheet.exact), {});
        }
        return true;
    }
    // For example, with 24 labels per page and 30 entries, page 2 draws entries 24 to 29.
    const std::int64_t first = std::int64_t(page - 1) * sheet.labelsPerPage();
    const std::int64_t end = std::min<std::int64_t>(first + sheet.labelsPerPage(), m_job.size());
    for (std::int64_t entry = first; entry < end; ++entry) {
        const QRectF box = sheet.positionOf(entry).box;
        labels.draw(box, textAreaMm(box, sheet.exact), text.label(m_job, entry), markCut && text.isCut(entry));
        // Checked after every label, so a stop takes effect in the middle of a page.
        if (afterLabel && !afterLabel())
            return false;
    }
    return true;
}

PrintResult TqrKarvelo::print(QPrinter &printer, const PrintProgressCallback &progress,
                              const PrinterCalibration &calibration) const
{
    // The orientation is read before the page size is set; with full page on, (0, 0) is the
    // paper's corner, as the millimetre layout expects.
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const SheetLayout sheet = layoutOn(landscape ? A4PortraitMm.transposed() : A4PortraitMm);

    const int pages = sheet.pageCount(m_job.size());
    int from = 1, to = pages;
    // A range counts only when fromPage is set. A toPage of 0 means up to the last page, and the
    // range is clamped into 1..pages.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(printer.fromPage(), 1);
        to = std::min(printer.toPage() > 0 ? printer.toPage() : pages, pages);
    }
    // A range that starts past the last page prints nothing and is not reported as cancelled.
    if (from > to)
        return {};

    // A printer that makes no copies of its own (a PDF file) gets every copy drawn, in
    // sets when the copies are collated, page by page otherwise.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    std::vector<int> sequence;
    // For pages 1 to 2 with 2 copies, collated copies give 1,2,1,2 and uncollated copies give
    // 1,1,2,2; when the printer makes its own copies, both give 1,2.
    for (int set = 0; set < (printer.collateCopies() ? copies : 1); ++set)
        for (int page = from; page <= to; ++page)
            sequence.insert(sequence.end(), printer.collateCopies() ? 1 : copies, page);

    // The text as the preview laid it out, unless the landscape page gives the labels
    // other boxes: then it is laid out for those, without touching the preview's.
    std::unique_ptr<JobTextLayout> own;
    const JobTextLayout *text = nullptr;
    // Landscape boxes differ from the preview's, so the text gets its own layout and m_laidOut
    // keeps the preview's text.
    if (landscape) {
        const QRectF box = sheet.positionOf(0).box;
        const QRectF area = textAreaMm(box, sheet.exact);
        own = std::make_unique<JobTextLayout>(m_text->layout(), area.size(),
                                              QSizeF(box.right() - area.left(), box.bottom() - area.top()), m_shrink);
        own->extendTo(m_job, std::int64_t(to) * sheet.labelsPerPage());
        text = own.get();
    } else {
        text = &textFor(sheet, std::int64_t(to) * sheet.labelsPerPage());
    }

    PrintProgress where{0, int(sequence.size()), false};
    // where is captured by reference, so each call reports the sheet that is being drawn at that
    // moment.
    const auto afterLabel = [&] { return !progress || progress(where); };

    QPainter painter;
    PrintJobSpool spool(printer);
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Tiskalnika ni bilo mogoče pripraviti za tiskanje"));
    // The spool is marked started only once the painter has begun; after that, a stop goes through
    // abandon, so the drawn pages are not sent.
    spool.started();
    const QTransform corrected = calibrationTransform(
        calibration, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, printer.logicalDpiX() / MmPerInch,
        printer.logicalDpiY() / MmPerInch);
    for (size_t i = 0; i < sequence.size(); ++i) {
        // The first sheet is the page that begin opened, so newPage is called only between sheets.
        if (i > 0 && !printer.newPage())
            throw PrintError(QStringLiteral("Tiskalnik ni sprejel nove strani"));
        where.sheet = int(i) + 1;
        painter.setWorldTransform(corrected);
        if (!paintLabels(painter, sheet, *text, sequence[i], m_outline, false, afterLabel)) {
            spool.abandon(painter);
            return {0, true};
        }
    }
    where.sending = true;
    // One last call with sending set lets the user stop even after every sheet is drawn.
    if (progress && !progress(where)) {
        spool.abandon(painter);
        return {0, true};
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("Tiskanje ni uspelo"));
    return {int(sequence.size()), false};
}

} // namespace karvelo
