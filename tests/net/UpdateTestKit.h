#pragma once

// What the update tests with and without the window share: the server's paths, the
// settings that reach the test server, a stand-in installer, the working folder's files.

#include "HttpsTestServer.h"
#include "TestSigner.h"

#include "net/UpdateSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace karvelo::test {

inline const QByteArray versionPath = "/apps/karvelo/latest";
inline const QByteArray installerPath = "/apps/karvelo/karvelo-namestitev.exe";
inline const QByteArray signaturePath = "/apps/karvelo/karvelo-namestitev.exe.sig";

constexpr int kWaitMs = 30'000; // an upper bound for things that happen, never a measurement

// The certificates and signing key of net/fixtures.
inline const QString fixtures = QStringLiteral(KARVELO_NET_FIXTURES);

// The settings that reach `server`, trust its CA and take what `signer` signs.
inline UpdateSettings settingsFor(const HttpsTestServer &server, const TestSigner &signer)
{
    return {server.baseUrl(), fixtures + QStringLiteral("/ca.pem"), signer.publicKeyHex()};
}

#ifdef Q_OS_WIN
// An installer that writes the arguments it was started with to `marker`: the installer of
// fixtures/recording-installer.nsi, built with the tests, followed by the marker's path as its
// last line.
inline QByteArray recordingInstaller(const QString &marker)
{
    QFile installer(QStringLiteral(KARVELO_RECORDING_INSTALLER));
    if (!installer.open(QIODevice::ReadOnly))
        return {};
    return installer.readAll() + "\n" + QDir::toNativeSeparators(marker).toUtf8() + "\n";
}
#else
// A shell script that writes the arguments it was started with, one a line, to `marker`.
inline QByteArray recordingInstaller(const QString &marker)
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(marker) + "'\n";
}
#endif

// The working folder's files: where "update.exe" and its temporary file lie.
inline QStringList workingFolderFiles()
{
    return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace karvelo::test
