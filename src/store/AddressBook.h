#pragma once

#include <QString>

#include <vector>

namespace karvelo {

class Database;

// One address-book entry (table `imenik`): its key (column `id`) and its full text
// (column `s`), lines separated by CR LF. Keys count up from 1 and are never handed out
// twice, so a larger key means a later entry.
struct AddressEntry {
    int id = 0;
    QString text;
};

// Adds the text as a new entry, in its stored form (storedBytes()).
void insertAddress(Database &database, const QString &text);

// How many entries the address book holds.
qint64 addressCount(Database &database);

// Every entry, oldest first (ascending key).
std::vector<AddressEntry> addressEntries(Database &database);

// Deletes the entry with this key; no entry has key 0, and no match is no error.
void deleteAddress(Database &database, int id);

// Deletes the entries with these keys in one transaction: all of them or none.
void deleteAddresses(Database &database, const std::vector<int> &ids);

// Gives the entry with this key the text in its stored form, as insertAddress() stores
// it; the entry keeps its key. Gives the stored form (storedForm()).
QString updateAddress(Database &database, int id, const QString &text);

} // namespace karvelo
