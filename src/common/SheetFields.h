#pragma once

namespace karvelo {

// The sheet as the main window's seven fields describe it and a template keeps it: page
// margins, label width and height in whole millimetres, and the number of label columns,
// exactly as entered. The label width takes no part in the layout: a label is as wide as
// its column.
struct SheetFields {
    int top = 0;    // paper's top edge to the top of the first row
    int bottom = 0; // nothing starts below paper length - bottom
    int left = 0;   // paper's left edge to the left edge of the first column
    int right = 0;
    int labelWidth = 0;
    int labelHeight = 0; // height of every label box and distance between rows
    int columns = 0;     // 0 or less keeps two columns

    friend bool operator==(const SheetFields &, const SheetFields &) = default;
};

} // namespace karvelo
