#pragma once

#include <QFile>
#include <QString>

namespace karvelo {

// A file the user chose, opened for reading without ever waiting on it. Opening a named pipe
// waits for a writer that may never come, and reading a device or a socket may wait as
// long, so only a regular file is opened: whatever else the name leads to is refused
// before it is opened, and what it leads to by the time it is open is checked again.
enum class RegularFileOpen {
    Opened,     // the file is open, unbuffered, for reading
    NotRegular, // a folder, a named pipe, a device, a socket: not opened
    Failed,     // missing, not allowed to be read, ...
};

RegularFileOpen openRegularFile(QFile &file, const QString &path);

// What the program says about a name that is no regular file: "»x« ni navadna datoteka.",
// the file named by its name alone.
QString notRegularFileMessage(const QString &path);

} // namespace karvelo
