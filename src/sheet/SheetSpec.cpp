/*
 * Turns the sheet in force into a label layout, approximates an exact sheet by the seven
 * whole-millimetre fields, and finds the first reason an exact sheet cannot be printed on A4
 * portrait. Exact sheets hold hundredths of a millimetre. The conversion to fields and the fault
 * check both widen to 64 bits before multiplying counts by pitches.
 */
#include "sheet/SheetSpec.h"

#include <cmath>
#include <cstdint>

namespace karvelo {

namespace {

// Hundredths of a millimetre to the nearest whole millimetre, halves away from zero.
int nearestMm(std::int64_t hundredths)
{
    // Halves go away from zero: 725 gives 7.25 and then 7, 750 gives 7.5 and then 8, and -250
    // gives -3.
    return int(std::lround(double(hundredths) / 100.0));
}

} // namespace

SheetLayout layoutOf(const SheetSpec &inForce, QSizeF paper)
{
    // An exact sheet takes the exact branch; otherwise the variant holds SheetFields.
    if (const ExactSheet *exact = std::get_if<ExactSheet>(&inForce))
        return layoutExactSheet(*exact, paper);
    return layoutSheet(std::get<SheetFields>(inForce), paper);
}

SheetFields nearestFields(const ExactSheet &sheet)
{
    SheetFields fields;
    fields.top = nearestMm(sheet.top);
    fields.left = nearestMm(sheet.left);
    fields.labelHeight = nearestMm(sheet.rowPitch);
    fields.labelWidth = nearestMm(sheet.labelWidth);
    fields.columns = sheet.columns;
    // The margins come from the pitches, not the label sizes, so any gap after the last column or
    // row counts as margin. For example, left 700 and 3 columns at pitch 6600 leave 21000 - 700 -
    // 19800 = 500, which is 5 mm.
    fields.right = nearestMm(A4PortraitHundredths.width() - std::int64_t(sheet.left)
                             - std::int64_t(sheet.columns) * sheet.columnPitch);
    fields.bottom = nearestMm(A4PortraitHundredths.height() - std::int64_t(sheet.top)
                              - std::int64_t(sheet.rows) * sheet.rowPitch);
    return fields;
}

ExactSheetFault exactSheetFault(const ExactSheet &s)
{
    if (s.labelWidth <= 0 || s.labelHeight <= 0)
        return ExactSheetFault::NoLabelSize;
    // A pitch only matters when there is a second column or row.
    if ((s.columns > 1 && s.columnPitch < s.labelWidth) || (s.rows > 1 && s.rowPitch < s.labelHeight))
        return ExactSheetFault::Overlapping;
    // The far edge is left + (n - 1) × pitch + label width, so the last gap need not fit. For
    // example, left 700, 3 columns at pitch 6600 and width 6400 end at 20300, within 21000.
    if (std::int64_t(s.left) + std::int64_t(s.columns - 1) * s.columnPitch + s.labelWidth > A4PortraitHundredths.width()
        || std::int64_t(s.top) + std::int64_t(s.rows - 1) * s.rowPitch + s.labelHeight > A4PortraitHundredths.height())
        return ExactSheetFault::OffPaper;
    return ExactSheetFault::None;
}

} // namespace karvelo
