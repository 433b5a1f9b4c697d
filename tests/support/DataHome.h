#pragma once

// Points the per-user data location, under which the program keeps its data folder
// "Seltrix/Karvelo/", at a test's own folder.
//
// On Linux that location is XDG_DATA_HOME. On Windows it is the user's "Local AppData" shell
// folder, which Qt asks of the shell; the shell reads it from the registry (the per-user
// "User Shell Folders" key, where folder redirection sets it too), so the test sets it there
// and puts the usual value back when the test program ends. The Windows tests run one at a
// time in a Wine prefix of their own (scripts/windows-test).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace karvelo::test {

#ifdef Q_OS_WIN
namespace detail {

inline void setLocalAppData(const QString &value)
{
    const std::wstring text = value.toStdWString();
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                    L"Local AppData", REG_EXPAND_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}

inline QString &pointedDataHome()
{
    struct Pointed {
        QString path;
        ~Pointed()
        {
            if (!path.isEmpty())
                setLocalAppData(QStringLiteral("%USERPROFILE%\\AppData\\Local"));
        }
    };
    static Pointed pointed;
    return pointed.path;
}

} // namespace detail
#endif

// Makes `path` the data location of this process from now on.
inline void setDataHome(const QString &path)
{
#ifdef Q_OS_WIN
    detail::pointedDataHome() = path;
    detail::setLocalAppData(QDir::toNativeSeparators(path));
#else
    qputenv("XDG_DATA_HOME", QFile::encodeName(path));
#endif
}

// The data location last set by setDataHome().
inline QString dataHome()
{
#ifdef Q_OS_WIN
    return detail::pointedDataHome();
#else
    return QFile::decodeName(qgetenv("XDG_DATA_HOME"));
#endif
}

} // namespace karvelo::test
