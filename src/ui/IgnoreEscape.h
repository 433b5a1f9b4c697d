#pragma once

class QWidget;

namespace karvelo {

// Escape does nothing in the window: a dialog would take it as a cancel and close, but
// these windows close only through their own buttons or the title bar. Keys that a field
// of the window handles itself still reach the field first.
void ignoreEscape(QWidget *window);

} // namespace karvelo
