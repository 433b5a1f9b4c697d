#pragma once

#include <QString>

namespace karvelo {

// Where the update check asks and what it trusts.
struct UpdateSettings {
    // Base of the update endpoints, "https://host[:port]"; the request paths are appended.
    QString baseUrl;
    // An extra PEM bundle of CA certificates trusted beside the system's; empty: none.
    QString caFile;
    // The Ed25519 public key (64 hexadecimal digits) that signs installers; without a
    // valid key no downloaded installer is ever kept.
    QString publicKeyHex;

    // The values this build was configured with.
    static UpdateSettings fromBuild();
};

} // namespace karvelo
