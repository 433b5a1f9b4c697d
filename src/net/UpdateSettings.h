#pragma once

#include <QString>

#include <chrono>

namespace karvelo {

// Where the update check asks, what it trusts, and how long and how large a download may be.
struct UpdateSettings {
    // Base of the update endpoints, "https://host[:port]"; the request paths are appended.
    QString baseUrl;
    // An extra PEM bundle of CA certificates trusted beside the system's; empty: none.
    QString caFile;
    // The Ed25519 public key (64 hexadecimal digits) that signs installers; without a
    // valid key no downloaded installer is ever kept.
    QString publicKeyHex;
    // How long the whole download, the installer and its signature together, may take;
    // past it the download is abandoned. The build's value unless set.
    std::chrono::milliseconds downloadDeadline = buildDownloadDeadline();
    // The largest installer kept, in MiB; a larger one is abandoned as soon as it is
    // known to be larger. The build's value unless set.
    int installerMaxMb = buildInstallerMaxMb();

    // The values this build was configured with.
    static UpdateSettings fromBuild();
    static std::chrono::milliseconds buildDownloadDeadline();
    static int buildInstallerMaxMb();
};

} // namespace karvelo
