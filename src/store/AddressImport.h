#pragma once

#include "store/AddressColumns.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace karvelo {

class Database;

// Importing a CSV file into the address book, in two passes over the file so that memory
// holds a few rows and a hash per entry whatever the file's size: the survey reads it to
// count the entries and keep the first rows; the import reads it again and stores each
// row as it comes, all in one transaction. The file is read in pieces; between pieces a
// step function runs (the progress window: it shows the progress, handles pending events
// and says whether to go on). Each pass gives one result, which says how the pass ended
// and what the program tells the user about it.

// Between pieces: bytes read so far and the file's size; false stops the pass.
using ImportStep = std::function<bool(qint64 doneBytes, qint64 totalBytes)>;

// How the import paces its work: the size of the pieces the file is read in, and how long
// a pass runs before its progress window shows. Tests make both small.
struct ImportPacing {
    qsizetype chunkBytes = 64 * 1024;
    int progressDelayMs = 500;
};

// The most columns a file may have, counted up to the last field with text of any row: a
// spreadsheet's export has no more, and "Uvoz naslovov" lists each of them.
inline constexpr qsizetype MaxImportColumns = 256;

// How many entries the import dialog shows as a sample.
inline constexpr int ImportSampleEntries = 5;

// How a pass over the file ended.
enum class ImportOutcome {
    Passed,    // the survey: the file goes on to "Uvoz naslovov"; the import: stored
    Cancelled, // the step function stopped the pass: nothing stored, nothing to say
    Refused,   // the file cannot be imported: nothing stored, `refusal` says why (an error)
};

// What the survey found. Each row with text becomes one entry, its columns on the label
// lines chosen (AddressColumns); an entry longer than 500 characters in the code page is
// cut, as every stored entry is. The first rows are kept only when the survey passed.
struct AddressFileSurvey {
    ImportOutcome outcome = ImportOutcome::Passed;
    QString refusal; // Refused: the message
    qint64 size = 0; // bytes read, and their hash: the import checks the file is the same
    QByteArray hash;
    QList<QStringList> firstRows; // the sample's rows and the one before them
    qint64 rows = 0;
    qint64 cutRows = 0;        // every column its own line
    qint64 cutUnderTitles = 0; // the rows after the first, in the columns its titles give
    // The rows after the first that hold characters the code page lacks, counted by the
    // columns that hold them (from 0, in order), so that any choice of columns can be told.
    QHash<QList<qsizetype>, qint64> replacingRows;

    // The export's title row ("Vrstica 1" ...), or a first row without a digit over a
    // second one with one.
    bool firstRowLooksLikeHeader() const;
    // Every column its own line, or the lines the first row's titles give.
    AddressColumns defaultColumns(bool firstRowIsHeader) const;
    // Without the first row when it is the header.
    qint64 entries(bool firstRowIsHeader) const;
    // In the default columns; other columns are not surveyed.
    qint64 cutEntries(bool firstRowIsHeader) const;
    // The entries whose stored text will have letters written otherwise than in the file
    // (see toAnsi()), in the columns given. An entry cut at 500 characters counts even when
    // those letters all lie past the cut.
    qint64 replacedEntries(bool firstRowIsHeader, const AddressColumns &columns) const;
};

// The first pass; the file is named in messages by its name alone.
AddressFileSurvey surveyAddressFile(const QString &path, const ImportStep &step, const ImportPacing &pacing = {});

// Whether the file's entries join the address book's, or take the place of all of them.
enum class ImportMode { Add, ReplaceAll };

// What the import stored; every count is 0 unless it passed.
struct AddressImportResult {
    ImportOutcome outcome = ImportOutcome::Passed;
    QString refusal; // Refused (the file changed since the survey or cannot be read): the message
    qint64 stored = 0;
    qint64 duplicates = 0; // not stored: the same text is in the address book or came earlier
    qint64 cut = 0;        // of those stored
    qint64 replaced = 0;   // of those stored: letters the code page lacks written as its nearest ones
    qint64 removed = 0;    // ReplaceAll: the entries the address book held before

    // Passed: the closing information, "Uvoženih naslovov: 3." and what else there is to count.
    QString report() const;
};

// The second pass, after a survey that passed: adds an entry for each row (without the
// first one when it is the header), its columns on the lines given, in file order, in one
// transaction: either all of them are stored or none (cancelled, the file changed since
// the survey, or an insert failed: DbError with the engine's message). Each entry is
// stored in its stored form (storedBytes()); an entry whose stored form the address book
// already holds, or that an earlier row gave, is left out, as is a row with no text in the
// columns used.
// Entries are compared by a 64-bit hash of their stored bytes, so memory stays small
// whatever the size of the address book and the file.
// ReplaceAll first deletes every entry of the address book in the same transaction, so
// that a failure or a cancel leaves the book as it was; a row is then a duplicate only of
// an earlier row of the file. The keys keep counting up from the highest ever handed out.
AddressImportResult importAddressFile(Database &database, const QString &path, const AddressFileSurvey &survey,
                                      bool firstRowIsHeader, const AddressColumns &columns, const ImportStep &step,
                                      const ImportPacing &pacing = {}, ImportMode mode = ImportMode::Add);

} // namespace karvelo
