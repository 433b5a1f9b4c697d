/*
 * Builds a report on the sheet and style, fills its label job, places the picture in its corner
 * and then previews it. The call returns only after the preview window has closed.
 */
#include "sheet/ui/PreviewCommand.h"

#include "sheet/LabelJob.h"
#include "sheet/ui/PrintPreview.h"
#include "sheet/TqrKarvelo.h"

namespace karvelo {

void runPreviewCommand(const SheetCommandInput &input, const PreviewSettings &settings, QWidget *owner)
{
    TqrKarvelo report(input.sheet, input.style);
    fillLabelJob(report.mem(), input.start, input.count, input.text);
    report.setPicture(input.picture);
    report.placePicture(input.corner);
    prepareAndPreview(report, settings, owner);
}

} // namespace karvelo
