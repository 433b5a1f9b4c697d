#pragma once

#include "sheet/LabelJob.h"
#include "sheet/ui/PreviewSettings.h"
#include "sheet/ui/SheetCommandInput.h"

#include <QStringList>

#include <vector>

class QWidget;

namespace karvelo {

class AddressSelection;

// Empties the job and fills it with start - 1 skipped positions, then the full text of
// every entry in list order (not in the order the ticks were made), each as many times
// one after another as `labels` gives for it (0 for an entry not ticked).
void fillAddressJob(LabelJob &job, int start, const QStringList &texts, const std::vector<int> &labels);

// sbNasloviClick's work once the entries are read: shows "Izberi naslove" with the
// entries' texts, opened with the selection kept from before and leaving its own there;
// when it is confirmed, previews each ticked entry's labels (its "Kosov") on `input`'s
// sheet and style from its start position on (no text box text, no picture, no count)
// and returns once the preview window has closed. A cancel shows nothing more.
// `ids`: the entries' keys, in the order of `texts`.
// `settings`: the printers' calibrations and whether text that does not fit is set smaller.
void runAddressLabels(const SheetCommandInput &input, const QStringList &texts, const std::vector<int> &ids,
                      AddressSelection &selection, const PreviewSettings &settings, QWidget *owner);

} // namespace karvelo
