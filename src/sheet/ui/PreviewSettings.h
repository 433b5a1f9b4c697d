#pragma once

#include "sheet/PrinterCalibration.h"

#include <functional>

namespace karvelo {

// What a preview takes from the program's settings: each printer's calibration, and
// whether text that does not fit a label is set smaller ("Pomanjšaj pisavo, kjer besedilo
// ne gre na nalepko"), with where a changed choice is kept.
struct PreviewSettings {
    CalibrationLookup calibration; // none: every printer prints the sheet as it is
    bool shrinkToFit = false;
    std::function<void(bool shrinkToFit)> storeShrinkToFit; // may be empty
};

} // namespace karvelo
