#include "store/AddressImport.h"

#include "common/AddressSearch.h"
#include "common/Cp1250.h"
#include "common/CsvFile.h"
#include "common/CsvReader.h"
#include "common/RegularFile.h"
#include "store/AddressBook.h"
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace karvelo {

// Rows reach the import with all the columns it takes.
static_assert(MaxImportColumns <= CsvReader::MaxColumns);

namespace {

QString quotedName(const QString &path)
{
    return QStringLiteral("»") + QFileInfo(path).fileName() + QStringLiteral("«");
}

QString unreadable(const QString &path)
{
    return QStringLiteral("Datoteke %1 ni mogoče prebrati.").arg(quotedName(path));
}

// Opens the file for a pass; gives why it cannot be read, empty when it is open.
QString openChosenFile(QFile &file, const QString &path)
{
    switch (openRegularFile(file, path)) {
    case RegularFileOpen::Opened:
        return QString();
    case RegularFileOpen::NotRegular:
        return notRegularFileMessage(path);
    case RegularFileOpen::Failed:
        break;
    }
    return unreadable(path);
}

QString refusalFor(const CsvReader &reader, const QString &path)
{
    const QString name = quotedName(path);
    switch (reader.problem()) {
    case CsvReader::Problem::None:
        break;
    case CsvReader::Problem::NulBytes:
        // What a spreadsheet's "Unicode text" without its byte-order mark looks like.
        return QStringLiteral("Datoteka %1 ni besedilna datoteka CSV. V preglednici jo shranite kot »CSV UTF-8« "
                              "in jo uvozite znova.")
            .arg(name);
    case CsvReader::Problem::NotText:
        return QStringLiteral("Datoteka %1 ni besedilna datoteka CSV.").arg(name);
    case CsvReader::Problem::UnclosedQuote:
        return QStringLiteral("V datoteki %1 se narekovaj v vrstici %2 ne zapre.")
            .arg(name)
            .arg(countText(reader.unclosedQuoteLine()));
    }
    return QString();
}

// Whether the entry is longer than an address-book entry may be. A character takes at
// most a few bytes in the code page and at least one UTF-16 unit, so only a text of more
// units needs converting.
bool entryIsCut(const QString &entry)
{
    if (entry.size() * MaxAnsiBytesPerCharacter <= MaxLabelTextBytes)
        return false;
    AnsiConversion conversion;
    storedBytes(entry, &conversion);
    return conversion.cut;
}

// The columns of the row whose text holds characters the code page lacks.
QList<qsizetype> replacingColumns(const QStringList &row)
{
    QList<qsizetype> columns;
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (!fitsAnsi(QStringView(row.at(column)).trimmed()))
            columns << column;
    }
    return columns;
}

size_t storedHash(const QByteArray &bytes)
{
    return qHash(bytes, size_t(0x6b617276656c6f));
}

// The hashes of the entries the address book holds, with room for those to come.
QSet<size_t> storedHashes(Database &database, qint64 coming)
{
    QSet<size_t> hashes;
    hashes.reserve(addressCount(database) + coming);
    Statement query(database, "SELECT s FROM imenik");
    for (query.open(); !query.eof(); query.next())
        hashes.insert(storedHash(query.bytes("s")));
    return hashes;
}

enum class PassEnd { Read, Unreadable, Refused, Cancelled };

// One pass over the file: every piece into the reader and into the hash that tells
// whether the file is the same the next time (whatever pieces the reads return).
struct FilePass {
    qint64 size = 0;
    QCryptographicHash hash{QCryptographicHash::Sha1};

    PassEnd run(QFile &file, CsvReader &reader, const ImportStep &step, qsizetype chunkBytes)
    {
        const qint64 total = file.size();
        QByteArray piece(std::max<qsizetype>(chunkBytes, 1), Qt::Uninitialized);
        for (;;) {
            const qint64 got = file.read(piece.data(), piece.size());
            if (got < 0)
                return PassEnd::Unreadable;
            if (got == 0)
                break;
            const QByteArrayView bytes(piece.constData(), qsizetype(got));
            size += got;
            hash.addData(bytes);
            if (!reader.feed(bytes))
                return PassEnd::Refused;
            if (!step(size, std::max(total, size)))
                return PassEnd::Cancelled;
        }
        reader.finish();
        return reader.problem() == CsvReader::Problem::None ? PassEnd::Read : PassEnd::Refused;
    }

    QByteArray fingerprint() const { return QByteArray::number(size) + ':' + hash.result().toHex(); }
};

// Adds entries by fifty to a statement: the engine's work per statement is then shared by
// fifty rows, which a million-row file notices. Each entry is cut to 500 characters.
class BatchInsert
{
public:
    static constexpr int Rows = 50;

    explicit BatchInsert(Database &database)
        : m_database(database)
        , m_full(database, sql(Rows).constData())
    {
        m_pending.reserve(Rows);
    }

    // The entry in the code page, at most 500 bytes.
    void add(QByteArray entry)
    {
        m_pending << std::move(entry);
        if (m_pending.size() == Rows)
            insert(m_full);
    }

    void finish()
    {
        if (m_pending.isEmpty())
            return;
        Statement rest(m_database, sql(int(m_pending.size())).constData());
        insert(rest);
    }

private:
    static const QByteArray &parameter(int row)
    {
        static const auto names = [] {
            std::array<QByteArray, Rows> made;
            for (int i = 0; i < Rows; ++i)
                made[size_t(i)] = ":s" + QByteArray::number(i);
            return made;
        }();
        return names[size_t(row)];
    }

    static QByteArray sql(int rows)
    {
        QByteArray text("INSERT INTO imenik (s) VALUES ");
        for (int i = 0; i < rows; ++i)
            text += (i > 0 ? ",(" : "(") + parameter(i) + ')';
        return text;
    }

    void insert(Statement &statement)
    {
        for (int i = 0; i < int(m_pending.size()); ++i)
            statement.bindBytes(i + 1, m_pending.at(i)); // ":s<i>" is the statement's parameter i + 1
        statement.execute();
        m_pending.clear();
    }

    Database &m_database;
    Statement m_full;
    QList<QByteArray> m_pending;
};

} // namespace

bool AddressFileSurvey::firstRowLooksLikeHeader() const
{
    // The export's own title row is a header whatever the rows below look like.
    return (!firstRows.isEmpty() && isLineTitleRow(firstRows.constFirst())) || csvFirstRowLooksLikeHeader(firstRows);
}

AddressColumns AddressFileSurvey::defaultColumns(bool firstRowIsHeader) const
{
    if (firstRowIsHeader && !firstRows.isEmpty())
        return AddressColumns::fromTitles(firstRows.constFirst());
    return AddressColumns::ownLines();
}

qint64 AddressFileSurvey::entries(bool firstRowIsHeader) const
{
    return std::max<qint64>(rows - (firstRowIsHeader ? 1 : 0), 0);
}

qint64 AddressFileSurvey::cutEntries(bool firstRowIsHeader) const
{
    return firstRowIsHeader ? cutUnderTitles : cutRows;
}

qint64 AddressFileSurvey::replacedEntries(bool firstRowIsHeader, const AddressColumns &columns) const
{
    const auto used = [&columns](const QList<qsizetype> &held) {
        return std::any_of(held.cbegin(), held.cend(),
                           [&columns](qsizetype column) { return columns.line(column) > 0; });
    };
    qint64 count = 0;
    for (auto it = replacingRows.cbegin(); it != replacingRows.cend(); ++it) {
        if (used(it.key()))
            count += it.value();
    }
    if (!firstRowIsHeader && !firstRows.isEmpty() && used(replacingColumns(firstRows.constFirst())))
        ++count;
    return count;
}

AddressFileSurvey surveyAddressFile(const QString &path, const ImportStep &step, const ImportPacing &pacing)
{
    AddressFileSurvey survey;
    QFile file;
    if (const QString refusal = openChosenFile(file, path); !refusal.isEmpty()) {
        survey.outcome = ImportOutcome::Refused;
        survey.refusal = refusal;
        return survey;
    }
    AddressColumns underTitles;
    bool titlesGiveOwnLines = true;
    CsvReader reader([&](const QStringList &row) {
        const bool cut = entryIsCut(csvRowEntry(row));
        if (survey.firstRows.size() <= ImportSampleEntries)
            survey.firstRows << row;
        if (survey.rows == 0) {
            underTitles = AddressColumns::fromTitles(row);
            titlesGiveOwnLines = underTitles == AddressColumns::ownLines();
        } else {
            // The titles' lines leave columns out and join with a space where every column
            // has a line of its own: a row not cut then is not cut in them either.
            survey.cutUnderTitles += cut && (titlesGiveOwnLines || entryIsCut(underTitles.entry(row)));
            if (QList<qsizetype> columns = replacingColumns(row); !columns.isEmpty())
                ++survey.replacingRows[columns];
        }
        ++survey.rows;
        survey.cutRows += cut;
    });
    FilePass pass;
    const PassEnd end = pass.run(file, reader, step, pacing.chunkBytes);
    survey.size = pass.size;
    survey.hash = pass.fingerprint();
    if (end == PassEnd::Cancelled) {
        survey.outcome = ImportOutcome::Cancelled;
    } else if (end == PassEnd::Unreadable) {
        survey.refusal = unreadable(path);
    } else if (pass.size == 0) {
        survey.refusal = QStringLiteral("Datoteka %1 je prazna.").arg(quotedName(path));
    } else if (end == PassEnd::Refused) {
        survey.refusal = refusalFor(reader, path);
    } else if (reader.columns() > MaxImportColumns) {
        survey.refusal = QStringLiteral("Datoteka %1 ima preveč stolpcev (%2); uvoziti je mogoče največ %3 stolpcev.")
                             .arg(quotedName(path), countText(reader.columns()))
                             .arg(MaxImportColumns);
    } else if (survey.rows == 0) {
        survey.refusal = QStringLiteral("V datoteki %1 ni nobene vrstice z besedilom.").arg(quotedName(path));
    }
    if (!survey.refusal.isEmpty())
        survey.outcome = ImportOutcome::Refused;
    if (survey.outcome != ImportOutcome::Passed)
        survey.firstRows.clear();
    return survey;
}

AddressImportResult importAddressFile(Database &database, const QString &path, const AddressFileSurvey &survey,
                                      bool firstRowIsHeader, const AddressColumns &columns, const ImportStep &step,
                                      const ImportPacing &pacing, ImportMode mode)
{
    const auto ended = [](ImportOutcome outcome, const QString &refusal = QString()) {
        AddressImportResult result;
        result.outcome = outcome;
        result.refusal = refusal;
        return result;
    };
    QFile file;
    if (const QString refusal = openChosenFile(file, path); !refusal.isEmpty())
        return ended(ImportOutcome::Refused, refusal);
    const QString changed = QStringLiteral("Datoteka %1 se je med uvozom spremenila, zato ni uvožen noben naslov.")
                                .arg(quotedName(path));
    if (file.size() != survey.size)
        return ended(ImportOutcome::Refused, changed);

    // Anything but a commit rolls the transaction back: a cancel, a refusal, a failure.
    Transaction transaction(database);
    AddressImportResult result;
    {
        // The statements are gone before the transaction ends.
        QSet<size_t> seen;
        if (mode == ImportMode::ReplaceAll) {
            result.removed = addressCount(database);
            Statement(database, "DELETE FROM imenik").execute();
            seen.reserve(survey.entries(firstRowIsHeader));
        } else {
            seen = storedHashes(database, survey.entries(firstRowIsHeader));
        }
        BatchInsert insert(database);
        bool skip = firstRowIsHeader;
        CsvReader reader([&](const QStringList &row) {
            if (std::exchange(skip, false))
                return;
            const QString entry = columns.entry(row);
            if (entry.isEmpty())
                return;
            AnsiConversion conversion;
            QByteArray bytes = storedBytes(entry, &conversion);
            const size_t hash = storedHash(bytes);
            if (seen.contains(hash)) {
                ++result.duplicates;
                return;
            }
            seen.insert(hash);
            insert.add(std::move(bytes));
            ++result.stored;
            result.cut += conversion.cut;
            result.replaced += conversion.replaced;
        });
        FilePass pass;
        const PassEnd end = pass.run(file, reader, step, pacing.chunkBytes);
        if (end == PassEnd::Cancelled)
            return ended(ImportOutcome::Cancelled);
        if (end == PassEnd::Unreadable)
            return ended(ImportOutcome::Refused, unreadable(path));
        if (end == PassEnd::Refused || pass.fingerprint() != survey.hash)
            return ended(ImportOutcome::Refused, changed);
        insert.finish();
    }
    transaction.commit();
    return result;
}

QString AddressImportResult::report() const
{
    QString message = QStringLiteral("Uvoženih naslovov: %1.").arg(countText(stored));
    if (duplicates > 0)
        message += QStringLiteral(" Preskočenih dvojnikov: %1.").arg(countText(duplicates));
    if (cut > 0)
        message += QStringLiteral(" Skrajšanih na 500 znakov: %1.").arg(countText(cut));
    if (replaced > 0)
        message += QStringLiteral(" Naslovov z zamenjanimi znaki: %1.").arg(countText(replaced));
    if (removed > 0)
        message += QStringLiteral(" Odstranjenih starih naslovov: %1.").arg(countText(removed));
    return message;
}

} // namespace karvelo
