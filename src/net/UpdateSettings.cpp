/*
 * Turns the build's configuration macros into settings. fromBuild fills the URL, the CA file and
 * the key, and the two helpers supply the defaults for the deadline and the size limit.
 */
#include "net/UpdateSettings.h"

#include "net/UpdateBuildSettings.h"

namespace karvelo {

UpdateSettings UpdateSettings::fromBuild()
{
    return UpdateSettings{
        QString::fromUtf8(KARVELO_BUILD_UPDATE_URL),
        QString::fromUtf8(KARVELO_BUILD_CA_FILE),
        QString::fromUtf8(KARVELO_BUILD_UPDATE_PUBKEY),
    };
}

std::chrono::milliseconds UpdateSettings::buildDownloadDeadline()
{
    return std::chrono::seconds(KARVELO_BUILD_UPDATE_DEADLINE_S);
}

int UpdateSettings::buildInstallerMaxMb()
{
    return KARVELO_BUILD_UPDATE_MAX_MB;
}

} // namespace karvelo
