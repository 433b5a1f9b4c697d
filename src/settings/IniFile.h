#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QSaveFile;

namespace karvelo {

// The settings file "karvelo.ini": an INI store that reads and writes single values by
// path and keeps the file in step with the disk.
//
// A path is a bare key, which lies in the section "razno", or a section, "\" and a key
// ("pisava\velikost"); leading "\" characters are ignored. Section names and keys match
// ignoring letter case, and keep the spelling under which they first appeared.
//
// Before every access outside a batch, and when a batch begins, the store re-reads the
// file if it changed on disk (or empties itself if the file is gone), so a second copy
// of the program that wrote in the meantime is not overwritten. Every change outside a
// batch, and the end of the outermost batch, writes the whole file: CR LF lines, one
// empty line after each section, Windows-1250 without a byte-order mark unless the file
// was read with a UTF-8 or UTF-16 mark, which is then kept. A file without write
// permission for its owner is read as usual and never written. A write that fails (a
// full disk, no rights) leaves the file on disk as it was, byte for byte, and does not
// stop the caller: the failure is kept until the user's action that wrote asks for it
// (takeWriteFailure), so that one action reports it once however often it wrote.
class IniFile
{
public:
    IniFile() = default;
    virtual ~IniFile() = default;
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    static inline const QString DefaultSection = QStringLiteral("razno");

    // Names the file and reads it at once (an absent file gives an empty store). Writes
    // nothing. Throws IniError when the file exists but cannot be read.
    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }

    // Read and write values; reads and writes outside a batch may throw IniError when a
    // re-read is due and the file cannot be read. ReadInteger also throws when the stored
    // value is not a whole number (an empty value reads as 0).
    int ReadInteger(const QString &path, int defaultValue);
    QString ReadString(const QString &path, const QString &defaultValue);
    // Whether the file holds a value under this path, empty or not.
    bool ValueExists(const QString &path);
    void WriteInteger(const QString &path, int value);
    void WriteString(const QString &path, const QString &value);

    // The failure of a write of the file since the last call, as the user reads it
    // ("Nastavitev ni bilo mogoče shraniti v datoteko »karvelo.ini«: File too large."),
    // or none; the first failure's reason is kept. Forgets it.
    std::optional<QString> takeWriteFailure();

    // Nestable; the file is written once when the outermost batch ends, changed or not.
    void beginBatch();
    void endBatch();

    // Keeps the store in one batch for the guard's lifetime, also when the work inside
    // fails half-way.
    class Batch
    {
    public:
        explicit Batch(IniFile &ini)
            : m_ini(ini)
        {
            m_ini.beginBatch();
        }
        ~Batch() { m_ini.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        IniFile &m_ini;
    };

protected:
    // The last step of a write: puts the finished temporary file in place of the old one.
    virtual bool commit(QSaveFile &file);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };
    // What identifies one version of the file on disk: the time to the file system's full
    // precision, together with the size. Time stamps are only as fine as the clock that
    // sets them (Windows moves its clock in steps of up to 15.6 ms, FAT keeps two seconds),
    // so a rewrite of the same size soon after the last one may leave the stamp as it was:
    // a file stamped in the last few seconds is also compared by its bytes.
    struct Stamp {
        long long time = 0;
        long long size = -1;
        bool operator==(const Stamp &) const = default;
    };

    void refreshIfChanged();
    QByteArray readFile() const;
    void parse(const QByteArray &bytes);
    void save();
    bool isReadOnly() const;
    std::optional<Stamp> stampOnDisk() const;
    Section *section(const QString &name);
    static Entry *entry(Section &section, const QString &key);
    const QString *find(const QString &path);
    void put(const QString &path, const QString &value);

    QString m_fileName;
    QList<Section> m_sections;
    Encoding m_encoding = Encoding::Ansi;
    std::optional<Stamp> m_stamp;
    QByteArray m_bytes; // the file's content as last read or written
    int m_batchDepth = 0;
    std::optional<QString> m_writeFailure;
};

} // namespace karvelo
