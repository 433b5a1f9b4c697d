#pragma once

#include "common/ExactSheet.h"
#include "sheet/Millimetres.h"
#include "common/SheetFields.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cstdint>

namespace karvelo {

// Paper: A4 portrait, in the hundredths of a millimetre an exact sheet is described in.
// Every position on the sheet is in millimetres from the paper's top-left corner.
inline constexpr QSize A4PortraitHundredths{21000, 29700};
inline constexpr QSizeF A4PortraitMm{A4PortraitHundredths.width() / 100.0, A4PortraitHundredths.height() / 100.0};

// One picture pixel on the label is one screen pixel at 96 pixels per inch.
inline constexpr double PictureMmPerPixel = MmPerInch / 96.0;

// Where one job entry lands.
struct LabelPosition {
    int page = 1;   // from 1
    int column = 1; // from 1
    int row = 1;    // from 1
    QRectF box;     // label box in mm
};

// The layout in force for one page generation: the margin check applied, the column
// width computed. Labels fill a column top to bottom, then the next column to the
// right, then the next page.
struct SheetLayout {
    QSizeF paper = A4PortraitMm;
    double top = 0, bottom = 0, left = 0, right = 0;
    // The label box. From the seven fields it is the whole column: (paper width - left -
    // right) / columns wide, exact, and as high as the row; on an exact sheet it is the
    // label itself, gaps around it left out.
    double labelHeight = 0;
    int columns = 2;
    double columnWidth = 0;
    // One column's left edge to the next one's, one row's top to the next one's.
    double columnPitch = 0;
    double rowPitch = 0;
    // Labels per column. A label taller than the room between the margins still gets
    // one label per column, at the top, running past the bottom margin. A label height
    // of 0 or less never leaves the first column (every entry "fits" below the last).
    // At most 2147483647, so labelsPerPage() cannot overflow.
    std::int64_t rows = 1;
    // Described exactly (hundredths of a millimetre, gaps between labels): the text then
    // keeps off all four label edges.
    bool exact = false;

    std::int64_t labelsPerPage() const { return rows * columns; }
    // Pages a job of this many entries fills; an empty job still gives one page.
    int pageCount(std::int64_t entries) const;
    LabelPosition positionOf(std::int64_t entry) const;
};

// Applies the margin check (a negative room between a pair of margins sets both to 0),
// the design column count for N <= 0, and fits the rows, in whole tenths of a mm.
SheetLayout layoutSheet(const SheetFields &fields, QSizeF paper = A4PortraitMm);

// The exact sheet's labels, columns and rows as they are; a count below 1 gives 1. The
// margins right and bottom are what the labels leave of the paper.
SheetLayout layoutExactSheet(const ExactSheet &sheet, QSizeF paper = A4PortraitMm);

// Corner indexes of the picture, as the main window's corner group numbers them.
enum PictureCorner : int { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The picture element's size in mm for a picture of this many pixels; without a picture
// the element keeps its design size of 51 x 51 pixels.
QSizeF pictureElementSizeMm(QSize picturePixels);

// Top-left corner of the picture element within its label box, in mm. A corner index
// outside 0..3 leaves the element at its design position (128, 45 pixels). A picture
// larger than the box reaches over its top or left edge (negative values).
QPointF picturePlacementMm(int corner, QSizeF labelBoxMm, QSize picturePixels);

} // namespace karvelo
