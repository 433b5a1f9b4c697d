#pragma once

#include <QString>

class QPlainTextEdit;

namespace karvelo {

// A multi-line text box's whole text as a label text: its lines separated by CR LF, every
// other character as typed. QPlainTextEdit::toPlainText() would turn each non-breaking
// space into a plain one, and Windows-1250 holds it (0xA0): the label keeps the two words
// it joins on one line. Both windows that edit a label text read their box through this.
QString labelTextOf(const QPlainTextEdit *box);

} // namespace karvelo
