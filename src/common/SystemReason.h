#pragma once

#include <QFileDevice>
#include <QString>

namespace karvelo {

// The system's reason why a file failed, to be quoted inside a sentence of the program's
// that ends with its own full stop. Windows words its reasons as sentences ("Path not found."),
// Linux does not ("No such file or directory"); the stop is dropped so that no message ends
// in "..".
inline QString systemReason(const QFileDevice &file)
{
    QString reason = file.errorString();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

} // namespace karvelo
