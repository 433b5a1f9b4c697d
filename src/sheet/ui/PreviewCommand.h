#pragma once

#include "sheet/ui/PreviewSettings.h"
#include "sheet/ui/SheetCommandInput.h"

class QWidget;

namespace karvelo {

// sbPredogledClick's work: builds the report on the sheet in force and its job, hands over
// the picture and its corner, previews the pages and returns once the preview window has
// closed. `settings`: the printers' calibrations and whether text that does not fit is set
// smaller.
void runPreviewCommand(const SheetCommandInput &input, const PreviewSettings &settings, QWidget *owner);

} // namespace karvelo
