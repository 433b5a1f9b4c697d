#pragma once

namespace karvelo {

// Makes the "Tahoma" family available to the program. The windows are laid out in
// pixels for Tahoma's metrics; where the system has no Tahoma, the face that Debian's
// fonts-wine ships outside fontconfig's path is registered for this process. When
// neither is there, Qt substitutes another face.
void ensureTahoma();

} // namespace karvelo
