#pragma once

#include <QByteArray>

namespace karvelo {

// Whether JPEG data runs complete from its start-of-image marker to its end-of-image
// marker. Qt's JPEG reader decodes what there is of a cut file and still reports success.
bool jpegIsComplete(const QByteArray &data);

} // namespace karvelo
