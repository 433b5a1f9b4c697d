#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace karvelo {

class Database;
struct ImportPacing;

// Where the file dialogs of the import and the export open: the folder last used for
// either, which the program keeps between runs.
struct AddressFileFolder {
    std::function<QString()> start;                      // the folder a file dialog opens in
    std::function<void(const QString &chosen)> remember; // a file was chosen: its path
};

// "Uvozi naslove...": the file dialog, the reading pass with its progress window, "Uvoz
// naslovov" for the columns' lines and whether the file replaces the whole book, the
// storing pass, and a message for how each pass ended. Errors other than a pass's own
// refusal reach the caller.
void runAddressImport(Database &database, const ImportPacing &pacing, const AddressFileFolder &folder, QWidget *owner);

// "Izvozi naslove...": the save dialog, then the whole address book written to the chosen
// CSV file, and a message with the number of entries or why the file could not be written
// (the file under that name is then as it was).
void runAddressExport(Database &database, const AddressFileFolder &folder, QWidget *owner);

} // namespace karvelo
