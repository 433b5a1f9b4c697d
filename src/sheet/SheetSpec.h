#pragma once

#include "common/ExactSheet.h"
#include "common/SheetFields.h"
#include "sheet/SheetGeometry.h"

#include <variant>

namespace karvelo {

// The sheet in force: the seven fields, or a sheet described exactly in their place.
// The main window says which one is in force; the report lays its labels out by it.
using SheetSpec = std::variant<SheetFields, ExactSheet>;

// The labels' boxes on paper of this size: every label box is the whole column for the
// seven fields, the label itself (gaps left out) for an exact sheet.
SheetLayout layoutOf(const SheetSpec &inForce, QSizeF paper = A4PortraitMm);

// The seven fields nearest to an exact sheet, in whole millimetres: the top and left
// distances, the label width, the row pitch as the label height, the columns, and the
// right and bottom margins that the columns and rows leave on A4 (right = 210 - left -
// columns x column pitch, bottom = 297 - top - rows x row pitch). Halves round away
// from zero.
SheetFields nearestFields(const ExactSheet &sheet);

// Why an exact sheet cannot be printed on, the first fault found; None when it can.
enum class ExactSheetFault {
    None,
    NoLabelSize, // no label width or no label height
    Overlapping, // a column or row pitch shorter than the label
    OffPaper,    // the last column or row runs past the edge of A4 portrait
};
ExactSheetFault exactSheetFault(const ExactSheet &sheet);

} // namespace karvelo
