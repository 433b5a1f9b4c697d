#pragma once

#include <QString>

namespace karvelo {

// A label text keeps its lines separated by CR LF, with no line break after the last
// line: that is how it is stored and how the sheet splits it into lines. The text box
// works with LF alone; these convert between the two.

// The text box's text as a label text: every LF becomes CR LF.
QString labelTextFromMemo(const QString &memoText);

// A label text as the text box takes it: every CR LF becomes LF.
QString memoTextFromLabel(const QString &labelText);

// A label text on one line, as the address lists show it: every CR LF becomes two
// spaces; a lone CR or LF stays.
QString displayForm(const QString &labelText);

} // namespace karvelo
