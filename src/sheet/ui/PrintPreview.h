#pragma once

#include "sheet/ui/PreviewSettings.h"

class QWidget;

namespace karvelo {

class TqrKarvelo;

// Prepare and preview: opens the (non-modal) preview window for the report, generates
// its pages with the outline on, switches the outline off (QuickRepPreviewShowing) and
// waits in a nested event loop until the window has closed or the program is ending.
// The report sets its text smaller where it would be cut when the settings say so;
// "TISKAJ!" corrects the printed page by the printer's calibration.
void prepareAndPreview(TqrKarvelo &report, const PreviewSettings &settings, QWidget *owner);

// Ends the wait of every open preview: called when the main window closes.
void closeAllPreviews();

} // namespace karvelo
