#pragma once

#include <QString>

namespace karvelo {

class Database;

struct AddressExportResult {
    QString failure;    // why the file could not be written (the message); empty when it was
    qint64 written = 0; // entries, without the title row
};

// Writes the whole address book to a CSV file that spreadsheets and the import read:
// UTF-8 with its byte-order mark, a title row "Vrstica 1;...;Vrstica N" (N the most lines
// an entry has, 1 for an empty book) that the import knows, then one row per entry in the
// book's order, the entry's lines as its fields (csvRow). The file appears under its name only once it is whole:
// a failure (a full disk, a folder that cannot be written) leaves whatever was there
// before, and no part of the new file. The file is named in messages by its name alone.
AddressExportResult exportAddressBook(Database &database, const QString &path);

} // namespace karvelo
