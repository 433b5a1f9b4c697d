#pragma once

#include <QStringList>

namespace karvelo {

class Database;

// Adds the texts to the address book as new entries, in their order, in one transaction:
// either all of them are stored or, when any insert fails, none (the failure is thrown
// as DbError with the engine's message). Each text is converted to Windows-1250 and cut
// to 500 characters as every address-book entry is. Gives the number stored.
int importAddresses(Database &database, const QStringList &texts);

} // namespace karvelo
