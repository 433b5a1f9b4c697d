#pragma once

#include "sheet/LabelJob.h"
#include "sheet/LabelStyle.h"
#include "sheet/PrinterCalibration.h"
#include "sheet/SheetGeometry.h"
#include "sheet/SheetSpec.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace karvelo {

class JobTextLayout;
class LabelTextCache;

// A page as the preview holds it: its number and the outline that was in force when it
// was generated. The preview draws it on demand at the zoom it is shown at, with the
// same drawing code that prints.
struct PreviewPage {
    int number = 1;
    OutlineSides outline;
};

// Called between units of work (pages or labels) with the count done and the total.
using GenerationProgress = std::function<void(int done, int total)>;

// Where a print stands: drawing sheet `sheet` of `sheets` (from 1), or, with `sending`,
// handing the drawn job over to the print system.
struct PrintProgress {
    int sheet = 0;
    int sheets = 0;
    bool sending = false;
};
// Called after every label drawn and once before the job is handed over; false stops
// the print.
using PrintProgressCallback = std::function<bool(const PrintProgress &)>;

// What a print did: the sheets handed over to the printer (0 when it was stopped).
struct PrintResult {
    int sheets = 0;
    bool cancelled = false;
};

// The sheet report: one per preview command. Created from the main window's sheet in
// force and text style (which later changes of those do not reach), it owns its label
// job and picture and turns them into A4 pages.
class TqrKarvelo
{
public:
    TqrKarvelo(const SheetSpec &sheet, const LabelTextStyle &style);
    ~TqrKarvelo();
    TqrKarvelo(TqrKarvelo &&) noexcept;

    QString title() const { return QStringLiteral("Karvelo"); }

    LabelJob &mem() { return m_job; }
    const LabelJob &mem() const { return m_job; }

    // The report keeps its own copy of the picture; a null image draws nothing.
    void setPicture(const QImage &picture);
    // Places the picture element in a corner (0..3) of the label box, flush with its two
    // edges; any other index keeps the element at its design position.
    void placePicture(int corner) { m_pictureCorner = corner; }

    OutlineSides &outline() { return m_outline; }
    const OutlineSides &outline() const { return m_outline; }

    // The layout a page generation uses on A4 portrait (margin check applied), and the
    // pages the job fills with it.
    SheetLayout layout() const { return layoutOn(A4PortraitMm); }
    int pageCount() const;

    // A label whose text would be cut gets its text at a smaller size (off at first).
    void setShrinkToFit(bool shrink) { m_shrink = shrink; }
    bool shrinkToFit() const { return m_shrink; }

    // Generates the pages for the preview, from the first entry, with the current outline:
    // lays out the text of every label, page by page, which tells the cut labels.
    std::vector<PreviewPage> generatePreviewPages(const GenerationProgress &progress = {}) const;

    // The entries (from 0, skipped positions counted) whose text is cut on the preview's
    // pages, in job order; complete once the pages are generated.
    const std::vector<qsizetype> &cutEntries() const;
    // The page (from 1) an entry lands on.
    int pageOf(qsizetype entry) const { return layout().positionOf(entry).page; }

    // Draws one page (from 1) on a painter whose device has the page's paper at (0, 0);
    // millimetres are converted with the device's own resolution. `markCut` marks the
    // labels whose text is cut, for the screen.
    void paintPage(QPainter &painter, int page, const OutlineSides &outline, bool markCut = false) const;

    // Generates the pages anew straight onto the printer, with the current outline and
    // the printer's page range (all pages when none is set). A printer set to landscape
    // gets A4 landscape pages (297 mm wide, 210 mm long). Copies are left to a printer
    // that makes them and drawn here for one that does not. Every page is drawn through the
    // printer's calibration (none by default). Reports progress per label and before the
    // job is handed over; when the progress callback says stop, the job is abandoned and
    // nothing drawn so far reaches the printer. Throws PrintError when the printer cannot
    // be started or refuses the job.
    PrintResult print(QPrinter &printer, const PrintProgressCallback &progress = {},
                      const PrinterCalibration &calibration = {}) const;

private:
    SheetLayout layoutOn(QSizeF paper) const;
    // The text of the job laid out for this sheet's labels, up to (not including) `end`.
    const JobTextLayout &textFor(const SheetLayout &sheet, qsizetype end) const;
    // Draws a page's labels; false when `afterLabel` said stop.
    bool paintLabels(QPainter &painter, const SheetLayout &layout, const JobTextLayout &text, int page,
                     const OutlineSides &outline, bool markCut, const std::function<bool()> &afterLabel) const;

    SheetSpec m_sheet;
    LabelTextStyle m_style;
    LabelJob m_job;
    QImage m_picture;
    int m_pictureCorner = -1;
    OutlineSides m_outline;
    bool m_shrink = false;
    // The label text laid out and shaped, kept from page to page.
    std::unique_ptr<LabelTextCache> m_text;
    // The job's text laid out for the preview's sheet; a landscape print lays it out anew.
    mutable std::unique_ptr<JobTextLayout> m_laidOut;
};

} // namespace karvelo
