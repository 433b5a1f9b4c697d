#include "sheet/SheetGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvelo {
namespace {

// Whole tenths of a millimetre: the unit in which rows are fitted.
std::int64_t tenths(double mm)
{
    return std::llround(mm * 10.0);
}

} // namespace

SheetLayout layoutSheet(const SheetFields &fields, QSizeF paper)
{
    SheetLayout layout;
    layout.paper = paper;

    layout.left = fields.left;
    layout.right = fields.right;
    if (paper.width() - fields.left - fields.right < 0)
        layout.left = layout.right = 0;
    layout.top = fields.top;
    layout.bottom = fields.bottom;
    if (paper.height() - fields.top - fields.bottom < 0)
        layout.top = layout.bottom = 0;

    layout.labelHeight = fields.labelHeight;
    layout.columns = fields.columns > 0 ? fields.columns : 2;
    layout.columnWidth = (paper.width() - layout.left - layout.right) / layout.columns;
    layout.columnPitch = layout.columnWidth;
    layout.rowPitch = layout.labelHeight;

    // Rows are capped at the largest int: with at most that many columns the labels per
    // page stay far inside 64 bits, whatever the fields hold (margins of -2147483648 and
    // a 1 mm label give more than four billion rows).
    constexpr std::int64_t MaxRows = std::numeric_limits<std::int32_t>::max();
    if (fields.labelHeight <= 0) {
        // Every further entry "fits" below the previous one: the first column never ends.
        layout.rows = MaxRows;
    } else {
        const std::int64_t room = tenths(paper.height()) - tenths(layout.bottom) - tenths(layout.top);
        const std::int64_t height = tenths(layout.labelHeight);
        layout.rows = room >= height ? std::min(room / height, MaxRows) : 1;
    }
    return layout;
}

SheetLayout layoutExactSheet(const ExactSheet &sheet, QSizeF paper)
{
    SheetLayout layout;
    layout.paper = paper;
    layout.exact = true;
    layout.columns = std::max(sheet.columns, 1);
    layout.rows = std::max(sheet.rows, 1);
    layout.columnWidth = sheet.labelWidth / 100.0;
    layout.labelHeight = sheet.labelHeight / 100.0;
    layout.columnPitch = sheet.columnPitch / 100.0;
    layout.rowPitch = sheet.rowPitch / 100.0;
    layout.top = sheet.top / 100.0;
    layout.left = sheet.left / 100.0;
    layout.right = paper.width() - layout.left - layout.columns * layout.columnPitch;
    layout.bottom = paper.height() - layout.top - double(layout.rows) * layout.rowPitch;
    return layout;
}

int SheetLayout::pageCount(std::int64_t entries) const
{
    if (entries <= 0)
        return 1;
    return int(1 + (entries - 1) / labelsPerPage());
}

LabelPosition SheetLayout::positionOf(std::int64_t entry) const
{
    const std::int64_t perPage = labelsPerPage();
    const std::int64_t onPage = entry % perPage;
    const std::int64_t column = onPage / rows;
    const std::int64_t row = onPage % rows;

    LabelPosition position;
    position.page = int(entry / perPage) + 1;
    position.column = int(column) + 1;
    position.row = int(row) + 1;
    position.box = QRectF(left + double(column) * columnPitch, top + double(row) * rowPitch, columnWidth, labelHeight);
    return position;
}

QSizeF pictureElementSizeMm(QSize picturePixels)
{
    const QSize element = picturePixels.isEmpty() ? QSize(51, 51) : picturePixels;
    return QSizeF(element.width() * PictureMmPerPixel, element.height() * PictureMmPerPixel);
}

QPointF picturePlacementMm(int corner, QSizeF labelBoxMm, QSize picturePixels)
{
    const QSizeF element = pictureElementSizeMm(picturePixels);
    const double right = labelBoxMm.width() - element.width();
    const double bottom = labelBoxMm.height() - element.height();
    switch (corner) {
    case TopLeft:
        return {0, 0};
    case BottomLeft:
        return {0, bottom};
    case TopRight:
        return {right, 0};
    case BottomRight:
        return {right, bottom};
    default:
        return {128 * PictureMmPerPixel, 45 * PictureMmPerPixel};
    }
}

} // namespace karvelo
