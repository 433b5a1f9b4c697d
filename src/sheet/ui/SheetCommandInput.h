#pragma once

#include "sheet/LabelStyle.h"
#include "sheet/SheetSpec.h"

#include <QImage>
#include <QString>

namespace karvelo {

// What the main window's sheet commands, the preview ("Predogled tiska") and the address
// run ("Izberi naslove za tisk posameznih karvelo"), read from it when they run. The
// address run takes the sheet, the style and the start position: its labels hold the
// chosen addresses, never the text box's text or the picture.
struct SheetCommandInput {
    SheetSpec sheet;      // the sheet in force
    LabelTextStyle style; // the text box's font, colour and alignment
    QString text;         // the text box's whole text, lines joined by CR LF
    QImage picture;       // may be null
    int corner = 0;       // rgPoz index, -1 for none
    int count = 1;        // seStevilo, 1..100
    int start = 1;        // seZacni, 1..100
};

} // namespace karvelo
