#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace karvelo {

// Whether `signature` (64 raw bytes) is a detached Ed25519 signature of `message` made with
// the private half of `publicKeyHex` (the public key as 64 hexadecimal digits). A key that
// is not exactly 64 hexadecimal digits verifies nothing.
bool verifyEd25519(QByteArrayView message, QByteArrayView signature, QStringView publicKeyHex);

} // namespace karvelo
