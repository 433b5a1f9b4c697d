/*
 * Reads and changes the imenik table through Database statements: each function builds a Statement
 * with named parameters, binds them, then executes it or opens and reads its rows by column name.
 * Text is written as the bytes storedBytes() gives, the same form for insert and update, so equal
 * texts are stored alike. deleteAddresses() runs its deletes inside one Transaction.
 */
#include "store/AddressBook.h"

#include "common/Cp1250.h"
#include "store/Database.h"

namespace karvelo {

void insertAddress(Database &database, const QString &text)
{
    Statement insert(database, "INSERT INTO imenik (s) VALUES (:s)");
    insert.bindBytes(":s", storedBytes(text));
    insert.execute();
}

qint64 addressCount(Database &database)
{
    Statement count(database, "SELECT count(*) AS n FROM imenik");
    count.open();
    return count.integer("n");
}

std::vector<AddressEntry> addressEntries(Database &database)
{
    Statement query(database, "SELECT s, id FROM imenik ORDER BY id");
    std::vector<AddressEntry> entries;
    for (query.open(); !query.eof(); query.next())
        entries.push_back({int(query.integer("id")), query.text("s")});
    return entries;
}

void deleteAddress(Database &database, int id)
{
    Statement remove(database, "DELETE FROM imenik WHERE id = :id");
    remove.bindInteger(":id", id);
    remove.execute();
}

void deleteAddresses(Database &database, const std::vector<int> &ids)
{
    // The statement sits in its own block so it is gone before the commit; an exception from
    // execute() skips commit(), and the transaction is rolled back.
    Transaction transaction(database);
    {
        Statement remove(database, "DELETE FROM imenik WHERE id = :id");
        for (const int id : ids) {
            remove.bindInteger(":id", id);
            remove.execute();
        }
    }
    transaction.commit();
}

QString updateAddress(Database &database, int id, const QString &text)
{
    const QByteArray stored = storedBytes(text);
    Statement update(database, "UPDATE imenik SET s = :s WHERE id = :id");
    update.bindBytes(":s", stored);
    update.bindInteger(":id", id);
    update.execute();
    // The stored bytes are read back, so the caller gets the text as the book now holds it, with
    // whatever storedBytes() changed.
    return fromAnsi(stored);
}

} // namespace karvelo
