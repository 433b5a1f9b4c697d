#pragma once

#include "sheet/LabelJob.h"
#include "sheet/LabelStyle.h"
#include "sheet/SheetGeometry.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace karvelo {

// A page as the preview holds it: its number and the outline that was in force when it
// was generated. The preview draws it on demand at the zoom it is shown at, with the
// same drawing code that prints.
struct PreviewPage {
    int number = 1;
    OutlineSides outline;
};

// Called between units of work (pages or labels) with the count done and the total.
using GenerationProgress = std::function<void(int done, int total)>;

// The sheet report: one per preview command. Created from the main window's sheet
// fields and text style (which later changes of those fields do not reach), it owns its
// label job and picture and turns them into A4 pages.
class TqrKarvelo {
public:
    TqrKarvelo(const SheetSetup &sheet, const LabelTextStyle &style);

    QString title() const { return QStringLiteral("Karvelo"); }

    LabelJob &mem() { return m_job; }
    const LabelJob &mem() const { return m_job; }

    // The report keeps its own copy of the picture; a null image draws nothing.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Places the picture element in a corner (0..3) of the label box; any other index
    // keeps its design position.
    void placePicture(int corner);
    QPointF pictureOffsetMm() const { return m_pictureOffsetMm; }

    OutlineSides &outline() { return m_outline; }
    const OutlineSides &outline() const { return m_outline; }

    // Paper of the pages: A4 portrait, or A4 landscape when a print asks for it.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    // The layout a page generation uses now (margin check applied).
    SheetLayout layout() const;
    int pageCount() const;

    // Generates the pages for the preview, from the first entry, with the current outline.
    std::vector<PreviewPage> generatePreviewPages(const GenerationProgress &progress = {}) const;

    // Draws one page (from 1) on a painter whose device has the page's paper at (0, 0);
    // millimetres are converted with the device's own resolution.
    void paintPage(QPainter &painter, int page, const OutlineSides &outline) const;

    // Generates the pages anew straight onto the printer, with the current outline and
    // the printer's page range (all pages when none is set). Reports progress per label.
    // Throws PrintError when the printer cannot be started.
    void print(QPrinter &printer, const GenerationProgress &progress = {}) const;

private:
    SheetSetup m_sheet;
    LabelTextStyle m_style;
    LabelJob m_job;
    QImage m_picture;
    QPointF m_pictureOffsetMm;
    OutlineSides m_outline;
    bool m_landscape = false;
};

} // namespace karvelo
