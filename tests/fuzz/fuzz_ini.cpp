// The settings file as the program finds it on disk, in any state. The input's first line
// is a path to read (e.g. "pisava\velikost"), the rest the file's bytes. Reading never
// fails but for a number that is not one, and a write followed by a fresh read keeps
// every value that was there.

#include "FuzzCheck.h"

#include "settings/IniFile.h"
#include "common/KarveloError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString readValue(karvelo::IniFile &ini, const QString &path)
{
    return ini.ReadString(path, QStringLiteral("<none>"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each write of the store syncs the file to disk: in memory (/dev/shm) that costs nothing.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/karvelo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/karvelo-fuzz-XXXXXX"));
    static const QString fileName = dir.filePath(QStringLiteral("karvelo.ini"));

    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString path = lineEnd < 0 ? QStringLiteral("pisava\\velikost") : QString::fromUtf8(input.left(lineEnd));
    const QByteArray bytes = lineEnd < 0 ? input : input.mid(lineEnd + 1);

    QFile::remove(fileName);
    {
        QFile file(fileName);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    karvelo::IniFile ini;
    ini.setFileName(fileName);
    const QString before = readValue(ini, path);
    try {
        ini.ReadInteger(path, 0);
    } catch (const karvelo::IniError &) {
        // a value that is no whole number
    }

    // A write keeps the other values and is read back as written, whatever the file's
    // encoding ("Ž" is in all of them).
    const QString written = QStringLiteral("Žaga 1");
    ini.WriteString(QStringLiteral("fuzz\\vrednost"), written);
    karvelo::IniFile reread;
    reread.setFileName(fileName);
    FUZZ_CHECK(readValue(reread, QStringLiteral("fuzz\\vrednost")) == written);
    const QString after = readValue(ini, path);
    FUZZ_CHECK(after == before || after == written); // changed only where it was written
    FUZZ_CHECK(readValue(reread, path) == after);
    return 0;
}
