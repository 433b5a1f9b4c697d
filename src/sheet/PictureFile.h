#pragma once

#include <QImage>
#include <QString>

namespace karvelo {

// Reads the picture file the user chose, with the reader its extension names (".jpg"
// and ".jpeg" JPEG, ".png" PNG; other names are left to the reader's own detection).
// A picture counts only when it was read completely: a damaged, missing or cut file
// throws ImageError with the reader's message.
QImage readPicture(const QString &fileName);

} // namespace karvelo
