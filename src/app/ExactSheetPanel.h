#pragma once

#include "common/ExactSheet.h"

#include <QLabel>

#include <optional>

namespace karvelo {

// The status bar's second panel: holds the exact sheet in force and names it
// ("Natančna mera: 63,5 × 38,1 mm, 3 × 7"); empty while the seven fields describe the sheet.
class ExactSheetPanel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    std::optional<ExactSheet> sheet() const { return m_sheet; }
    void setSheet(const std::optional<ExactSheet> &sheet);

private:
    std::optional<ExactSheet> m_sheet;
};

} // namespace karvelo
