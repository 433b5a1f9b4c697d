#include "sheet/PreviewCommand.h"

#include "sheet/LabelJob.h"
#include "sheet/PrintPreview.h"
#include "sheet/TqrKarvelo.h"

namespace karvelo {

void fillLabelJob(LabelJob &job, int start, int count, const QString &text)
{
    job.clear();
    for (int i = 1; i < start; ++i)
        job.appendSkipped();
    for (int i = 0; i < count; ++i)
        job.appendText(text);
}

void runPreviewCommand(const PreviewCommandInput &input, QWidget *owner)
{
    TqrKarvelo report(input.sheet, input.style);
    fillLabelJob(report.mem(), input.start, input.count, input.text);
    report.setPicture(input.picture);
    report.placePicture(input.corner);
    prepareAndPreview(report, owner);
}

} // namespace karvelo
