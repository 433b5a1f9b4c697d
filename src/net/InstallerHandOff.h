#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
// verified. The file is opened once: its content is checked through that opening and
// the same opening is started, so a file put in its place after the check is not what
// runs. Gives whether it was started; nothing is started for a null file. `beforeStart`
// runs after the content was checked, just before the start (tests meddle with the file
// there); the program gives none.
bool startVerifiedInstaller(const VerifiedFile &file, const std::function<void()> &beforeStart = {});

} // namespace karvelo
