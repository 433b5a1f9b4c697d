#include "app/ExactSheetPanel.h"

#include "sheet/ExactSheetText.h"

namespace karvelo {

void ExactSheetPanel::showSheet(const std::optional<ExactSheet> &sheet)
{
    setText(sheet ? QStringLiteral("Natančna mera: ") + exactSheetSummary(*sheet) : QString());
}

} // namespace karvelo
