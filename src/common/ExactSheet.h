#pragma once

namespace karvelo {

// A sheet described exactly, as label makers publish it: every length in hundredths of a
// millimetre on A4 portrait paper. Labels fill a column top to bottom, then the next
// column, then the next page, as with the whole-millimetre fields.
struct ExactSheet {
    int labelWidth = 0; // one label, not its column
    int labelHeight = 0;
    int columns = 0;
    int rows = 0;
    int top = 0;          // paper's top edge to the top of the first row
    int left = 0;         // paper's left edge to the left edge of the first column
    int columnPitch = 0;  // one column's left edge to the next column's left edge
    int rowPitch = 0;     // one row's top to the next row's top
    bool rounded = false; // rounded label corners: changes the outline only

    friend bool operator==(const ExactSheet &, const ExactSheet &) = default;
};

} // namespace karvelo
