#pragma once

#include "store/AddressListModel.h"

#include <QString>

#include <vector>

namespace karvelo {

// The address book: its entries with their keys. Keys count up from 1 and are never
// handed out twice, so a larger key means a later entry.
class AddressBook {
public:
    // Adds the text as a new entry (its lines separated by CR LF).
    void add(const QString &text);
    // Every entry, oldest first.
    std::vector<AddressEntry> entries() const;
    // Removes the entry with this key; no entry has key 0.
    void remove(int id);

private:
    std::vector<AddressEntry> m_entries;
    int m_lastId = 0;
};

} // namespace karvelo
