#pragma once

#include <QString>

namespace karvelo {

// The per-user data folder that holds the database and the settings file:
// the user's generic data location followed by "Seltrix/Karvelo/". The path always ends
// in "/", so callers append a bare file name. The folder is created with its parents;
// a folder that cannot be created is not reported here (the first file opened in it
// reports instead).
QString makeDataDir();

} // namespace karvelo
