#include "settings/IniFile.h"

#include "common/Cp1250.h"
#include "common/KarveloError.h"
#include "common/SystemReason.h"
#include "common/WholeNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <chrono>
#include <filesystem>
#include <utility>

namespace karvelo {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LEBom("\xFF\xFE");
const QByteArray Utf16BEBom("\xFE\xFF");

struct SplitPath {
    QString section;
    QString key;
};

SplitPath splitPath(const QString &path)
{
    qsizetype start = 0;
    while (start < path.size() && path[start] == QLatin1Char('\\'))
        ++start;
    const QString rest = path.mid(start);
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0)
        return {IniFile::DefaultSection, rest};
    return {rest.left(slash), rest.mid(slash + 1)};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether a stamp is so recent that a later rewrite of the same size could carry the same
// time (see IniFile::Stamp). A time ahead of the clock, as a network drive may give, counts.
bool recentlyWritten(long long time)
{
    using Clock = std::filesystem::file_time_type::clock;
    const auto age = Clock::now() - std::filesystem::file_time_type(Clock::duration(time));
    return std::chrono::abs(age) < std::chrono::seconds(3);
}

std::filesystem::path nativePath(const QString &fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

} // namespace

void IniFile::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_sections.clear();
    m_encoding = Encoding::Ansi;
    m_stamp.reset();
    refreshIfChanged();
}

int IniFile::ReadInteger(const QString &path, int defaultValue)
{
    if (m_batchDepth == 0)
        refreshIfChanged();
    const QString *value = find(path);
    if (!value)
        return defaultValue;
    if (value->isEmpty())
        return 0;
    if (const auto number = parseWholeNumber(*value))
        return *number;
    throw IniError(QStringLiteral("'%1' is not a valid integer value").arg(*value));
}

QString IniFile::ReadString(const QString &path, const QString &defaultValue)
{
    if (m_batchDepth == 0)
        refreshIfChanged();
    const QString *value = find(path);
    return value ? *value : defaultValue;
}

bool IniFile::ValueExists(const QString &path)
{
    if (m_batchDepth == 0)
        refreshIfChanged();
    return find(path) != nullptr;
}

void IniFile::WriteInteger(const QString &path, int value)
{
    put(path, QString::number(value));
}

void IniFile::WriteString(const QString &path, const QString &value)
{
    put(path, value);
}

void IniFile::beginBatch()
{
    if (m_batchDepth == 0)
        refreshIfChanged();
    ++m_batchDepth;
}

void IniFile::endBatch()
{
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth == 0)
        save();
}

bool IniFile::commit(QSaveFile &file)
{
    return file.commit();
}

void IniFile::refreshIfChanged()
{
    const std::optional<Stamp> onDisk = stampOnDisk();
    if (!onDisk) {
        m_sections.clear();
        m_encoding = Encoding::Ansi;
        m_stamp.reset();
        m_bytes.clear();
        return;
    }
    if (onDisk == m_stamp && !recentlyWritten(onDisk->time))
        return;
    // Read after the stamp was taken: a write in between changes the stamp for next time.
    const QByteArray bytes = readFile();
    if (onDisk == m_stamp && bytes == m_bytes)
        return;
    parse(bytes);
    m_stamp = onDisk;
    m_bytes = bytes;
}

QByteArray IniFile::readFile() const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
    return file.readAll();
}

void IniFile::parse(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith(Utf8Bom)) {
        m_encoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes.mid(Utf8Bom.size()));
    } else if (bytes.startsWith(Utf16LEBom)) {
        m_encoding = Encoding::Utf16LE;
        text = QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(Utf16LEBom.size()));
    } else if (bytes.startsWith(Utf16BEBom)) {
        m_encoding = Encoding::Utf16BE;
        text = QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(Utf16BEBom.size()));
    } else {
        m_encoding = Encoding::Ansi;
        text = fromAnsi(bytes);
    }

    m_sections.clear();
    Section *current = nullptr; // lines before the first section head are dropped
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = section(name); // a repeated section continues the earlier one
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals < 0)
            continue;
        current->entries.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
}

void IniFile::save()
{
    if (m_fileName.isEmpty() || isReadOnly())
        return;

    QString text;
    for (const Section &section : std::as_const(m_sections)) {
        text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        for (const Entry &entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Ansi:
        bytes = toAnsi(text);
        break;
    case Encoding::Utf8:
        bytes = Utf8Bom + text.toUtf8();
        break;
    case Encoding::Utf16LE:
        bytes = Utf16LEBom + QStringEncoder(QStringConverter::Utf16LE)(text);
        break;
    case Encoding::Utf16BE:
        bytes = Utf16BEBom + QStringEncoder(QStringConverter::Utf16BE)(text);
        break;
    }

    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // Written without the file's own buffer: a buffered write only fills the buffer, and
    // a full disk then fails the flush inside commit(), which puts the empty temporary
    // file in place of the good one. Unbuffered, each write reaches the system and a
    // failing one is seen here, with its reason, before anything replaces the old file.
    QSaveFile file(m_fileName);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // A write the disk takes only in part is followed by one for the rest, which then
    // fails with the reason.
    for (qsizetype at = 0; written && at < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + at, bytes.size() - at);
        written = count > 0;
        if (written)
            at += count;
    }
    if (!written || !commit(file)) {
        // The old file, if any, stays as it was; the first reason is the one reported.
        if (!m_writeFailure)
            m_writeFailure = QStringLiteral("Nastavitev ni bilo mogoče shraniti v datoteko »%1«: %2.")
                                 .arg(QFileInfo(m_fileName).fileName(), systemReason(file));
        file.cancelWriting();
        return;
    }
    m_stamp = stampOnDisk();
    m_bytes = bytes;
}

std::optional<QString> IniFile::takeWriteFailure()
{
    return std::exchange(m_writeFailure, std::nullopt);
}

bool IniFile::isReadOnly() const
{
    // The counterpart of the read-only file attribute: no write permission for the
    // owner, which holds even for a user whom the permissions would not stop.
    const QFileInfo info(m_fileName);
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

std::optional<IniFile::Stamp> IniFile::stampOnDisk() const
{
    if (m_fileName.isEmpty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path path = nativePath(m_fileName);
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt; // no such file
    Stamp stamp;
    stamp.time = time.time_since_epoch().count();
    const auto size = std::filesystem::file_size(path, error);
    stamp.size = error ? -1 : static_cast<long long>(size);
    return stamp;
}

IniFile::Section *IniFile::section(const QString &name)
{
    for (Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Entry *IniFile::entry(Section &section, const QString &key)
{
    for (Entry &entry : section.entries) {
        if (sameName(entry.key, key))
            return &entry;
    }
    return nullptr;
}

const QString *IniFile::find(const QString &path)
{
    const SplitPath where = splitPath(path);
    Section *inSection = section(where.section);
    const Entry *found = inSection ? entry(*inSection, where.key) : nullptr;
    return found ? &found->value : nullptr;
}

void IniFile::put(const QString &path, const QString &value)
{
    if (isReadOnly())
        return;
    if (m_batchDepth == 0)
        refreshIfChanged();

    const SplitPath where = splitPath(path);
    Section *inSection = section(where.section);
    if (!inSection) {
        m_sections.append({where.section, {}});
        inSection = &m_sections.last();
    }
    if (Entry *found = entry(*inSection, where.key))
        found->value = value;
    else
        inSection->entries.append({where.key, value});

    if (m_batchDepth == 0)
        save();
}

} // namespace karvelo
