#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace karvelo {

// Reads the picture file the user chose, with the reader its extension names (".jpg"
// and ".jpeg" JPEG, ".png" PNG; other names are left to the reader's own detection).
// A picture counts only when it was read completely: a damaged, missing or cut file
// throws ImageError with the reader's message.
QImage readPicture(const QString &fileName);

// Whether JPEG data runs complete from its start-of-image marker to its end-of-image
// marker. Qt's JPEG reader decodes what there is of a cut file and still reports success.
bool jpegIsComplete(const QByteArray &data);

} // namespace karvelo
