#pragma once

#include "common/ExactSheet.h"

#include <QLabel>

#include <optional>

namespace karvelo {

// The status bar's second panel: names the exact sheet in force ("Natančna mera: 63,5 ×
// 38,1 mm, 3 × 7"); empty while the seven fields describe the sheet. It only shows what
// the main window's form puts in force.
class ExactSheetPanel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    void showSheet(const std::optional<ExactSheet> &sheet);
};

} // namespace karvelo
