#pragma once

#include "common/ExactSheet.h"

#include <QString>

namespace karvelo {

// A length in hundredths of a millimetre as the program writes millimetres: a decimal
// comma and no trailing zeros ("63,5", "42,25", "70").
QString millimetresText(int hundredths);

// The label size as the catalogue lists it: "63,5 × 38,1 mm".
QString labelSizeText(const ExactSheet &sheet);

// The exact sheet in a few words: label size and labels across and down
// ("63,5 × 38,1 mm, 3 × 7").
QString exactSheetSummary(const ExactSheet &sheet);

} // namespace karvelo
