#pragma once

#include "store/AddressImport.h"

#include <QString>

namespace karvelo {

class Database;

// How a pass over the chosen file ended, and what the program says about it.
struct ImportPassEnd {
    enum class Outcome {
        Passed,    // the survey: the file goes on to "Uvoz naslovov"; the import: stored
        Cancelled, // the user stopped the pass: nothing changed, nothing to say
        Refused,   // the file cannot be imported: nothing changed, `message` says why (an error)
    };
    Outcome outcome = Outcome::Passed;
    // Refused: the error; after storing: how many were stored (an information); else empty.
    QString message;
};

// One import of a CSV file the user chose: the checking survey, then the storing pass with
// the choice made in "Uvoz naslovov". The pacing is read at each pass.
class AddressFileImport
{
public:
    // `pacing` is kept by reference and must outlive the import.
    AddressFileImport(Database &database, QString path, const ImportPacing &pacing);
    AddressFileImport(Database &database, QString path, const ImportPacing &&pacing) = delete;

    // The first pass: reads and checks the file, counts its entries and keeps the first rows.
    ImportPassEnd survey(const ImportStep &step);
    // What the survey found (for the import dialog).
    const AddressFileSurvey &found() const { return m_survey; }

    // The second pass, after a survey that passed: stores every entry, its columns on the
    // lines given and without the entries the address book already holds, in one transaction,
    // or none when the file changed since the survey, cannot be read or the user cancels.
    // An insert that fails throws DbError with the engine's message, nothing stored.
    // ReplaceAll removes every entry the book held in the same transaction (see
    // importAddressFile), and the message says how many.
    ImportPassEnd store(bool firstRowIsHeader, const AddressColumns &columns, const ImportStep &step,
                        ImportMode mode = ImportMode::Add);

private:
    Database &m_database;
    QString m_path;
    const ImportPacing &m_pacing;
    AddressFileSurvey m_survey;
};

} // namespace karvelo
