#include "store/AddressImport.h"

#include "common/Cp1250.h"
#include "common/KarveloError.h"
#include "store/Database.h"

namespace karvelo {

int importAddresses(Database &database, const QStringList &texts)
{
    Statement(database, "BEGIN TRANSACTION").execute();
    try {
        // One prepared statement for every row; it is gone before a rollback runs.
        Statement insert(database, "INSERT INTO imenik (s) VALUES (:s)");
        for (const QString &text : texts) {
            insert.bindText(":s", text, MaxLabelTextBytes);
            insert.execute();
        }
        Statement(database, "COMMIT TRANSACTION").execute();
    } catch (...) {
        try {
            Statement(database, "ROLLBACK TRANSACTION").execute();
        } catch (const DbError &) {
            // The engine may have ended the transaction itself; the first failure counts.
        }
        throw;
    }
    return int(texts.size());
}

} // namespace karvelo
