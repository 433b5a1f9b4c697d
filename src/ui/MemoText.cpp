#include "ui/MemoText.h"

#include "common/LabelText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace karvelo {

// The raw text is taken and only the line and paragraph breaks converted.
QString labelTextOf(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // beginning and end of a frame
        case 0xFDD1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return labelTextFromMemo(text);
}

} // namespace karvelo
