#pragma once

#include <QIcon>

namespace karvelo {

// The program's icon (a sheet of labels) in 32, 48 and 64 pixels, for window icons.
QIcon programIcon();

} // namespace karvelo
