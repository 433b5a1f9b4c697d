/*
 * Runs the address labels. runAddressLabels gets the label counts from "Izberi naslove", then
 * fillAddressJob turns them into a fresh job on a new report, which is previewed.
 */
#include "sheet/ui/AddressRun.h"

#include "sheet/ui/PrintPreview.h"
#include "sheet/ui/TANaslovi.h"
#include "sheet/TqrKarvelo.h"

namespace karvelo {

void fillAddressJob(LabelJob &job, int start, const QStringList &texts, const std::vector<int> &labels)
{
    job.clear();
    // A start of 3 gives two skipped positions; a start of 1 or less gives none.
    for (int i = 1; i < start; ++i)
        job.appendSkipped();
    // The loop stops at the shorter of texts and labels.
    for (qsizetype i = 0; i < texts.size() && size_t(i) < labels.size(); ++i)
        job.appendText(texts.at(i), labels[size_t(i)]);
}

void runAddressLabels(const SheetCommandInput &input, const QStringList &texts, const std::vector<int> &ids,
                      AddressSelection &selection, const PreviewSettings &settings, QWidget *owner)
{
    std::vector<int> labels;
    {
        TANaslovi dialog(texts, ids, selection, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        labels = dialog.labelCounts();
    }
    // The report gets no picture: its labels never show one, whatever the window holds.
    TqrKarvelo report(input.sheet, input.style);
    fillAddressJob(report.mem(), input.start, texts, labels);
    prepareAndPreview(report, settings, owner);
}

} // namespace karvelo
