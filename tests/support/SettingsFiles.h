#pragma once

// Reading and writing settings files byte for byte, and the lines a close writes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace karvelo::test {

// A settings file "karvelo.ini" of the test's own, in a temporary folder that lives as long
// as the object. Each test function starts without the file: its init() calls clear().
class TemporarySettingsFile
{
public:
    const QString &path() const { return m_path; }
    // The temporary folder, and a file in it.
    QString folder() const { return m_dir.path(); }
    QString inFolder(const QString &name) const { return m_dir.filePath(name); }
    void clear()
    {
        QVERIFY(m_dir.isValid());
        // A test may have left the file read-only, which keeps Windows from removing it.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(m_path);
        QVERIFY(!QFile::exists(m_path));
    }

private:
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("karvelo.ini"));
};

inline QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// "(WxH)" of the whole desktop, as the placement keys carry it.
inline QByteArray desktopSuffix()
{
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    return QStringLiteral("(%1x%2)").arg(desktop.width()).arg(desktop.height()).toLatin1();
}

inline QByteArray pixelsPerInch()
{
    return QByteArray::number(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

// A window's frame as "NormPos" stores it: left, top, right, bottom (right and bottom
// just outside the frame).
inline QByteArray normPos(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.left() + frame.width())
        .arg(frame.top() + frame.height())
        .toLatin1();
}

// The section "AMain" as a close writes it for a window with this frame.
inline QByteArray placementSection(const QRect &frame)
{
    return "[AMain]\r\n"
           "FormVersion=0\r\n"
           "Flags=0\r\n"
           "PixelsPerInch="
        + pixelsPerInch()
        + "\r\n"
          "MinMaxPos"
        + desktopSuffix()
        + "=-1,-1,-1,-1\r\n"
          "MinMaxPos=-1,-1,-1,-1\r\n"
          "NormPos"
        + desktopSuffix() + "=" + normPos(frame)
        + "\r\n"
          "NormPos="
        + normPos(frame)
        + "\r\n"
          "\r\n";
}

// The option sections after the first close of a first run.
inline const QByteArray DefaultOptions = "[razno]\r\n"
                                         "poravnava=0\r\n"
                                         "stevilo=1\r\n"
                                         "zacni=1\r\n"
                                         "poz=0\r\n"
                                         "\r\n"
                                         "[pisava]\r\n"
                                         "velikost=16\r\n"
                                         "barva=0\r\n"
                                         "ime=Tahoma\r\n"
                                         "stil=0\r\n"
                                         "\r\n";

} // namespace karvelo::test
