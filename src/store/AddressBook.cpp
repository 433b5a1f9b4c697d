#include "store/AddressBook.h"

#include <algorithm>

namespace karvelo {

void AddressBook::add(const QString &text)
{
    m_entries.push_back({++m_lastId, text});
}

std::vector<AddressEntry> AddressBook::entries() const
{
    return m_entries;
}

void AddressBook::remove(int id)
{
    std::erase_if(m_entries, [id](const AddressEntry &entry) { return entry.id == id; });
}

} // namespace karvelo
