#pragma once

#include <QByteArray>
#include <QString>

namespace karvelo {

// An installer whose signature this run verified: where it lies and the SHA-256 of the
// content that was verified.
struct VerifiedFile {
    QString path; // absolute
    QByteArray sha256;

    bool isNull() const { return path.isEmpty(); }
};

// Starts the installer with the argument "/verysilent", in the current working folder,
// detached from this program, but only while the file still holds the content that was
// verified. Gives whether it was started; nothing is started for a null file.
bool startVerifiedInstaller(const VerifiedFile &file);

} // namespace karvelo
