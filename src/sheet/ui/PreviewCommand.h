#pragma once

#include "sheet/LabelStyle.h"
#include "sheet/ui/PreviewSettings.h"
#include "sheet/SheetGeometry.h"

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

namespace karvelo {

// What the preview command reads from the main window when it runs.
struct PreviewCommandInput {
    SheetSetup sheet;                // the four margins, label height and column count
    std::optional<ExactSheet> exact; // in force instead of `sheet` when set
    LabelTextStyle style;            // the text box's font, colour and alignment
    QString text;                    // the text box's whole text, lines joined by CR LF
    QImage picture;                  // may be null
    int corner = 0;                  // rgPoz index, -1 for none
    int count = 1;                   // seStevilo, 1..100
    int start = 1;                   // seZacni, 1..100
};

// sbPredogledClick's work: builds the report and its job, hands over the picture and its
// corner, previews the pages and returns once the preview window has closed. `settings`:
// the printers' calibrations and whether text that does not fit is set smaller.
void runPreviewCommand(const PreviewCommandInput &input, const PreviewSettings &settings, QWidget *owner);

} // namespace karvelo
