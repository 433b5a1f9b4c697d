#pragma once

#include <QString>

namespace karvelo {

class Database;

// Whether the start-up has to make the database file: none exists under that name, or
// only an empty one (zero bytes hold no database; an interrupted write can leave one).
bool databaseFileMissing(const QString &fileName);

// Makes a new database file under the database's file name and fills it, each step a
// statement of its own and no transaction: the address book `imenik` (id, s), the
// templates `predloge` (id, robzg, robsp, roblevo, robdesno, sirina, visina, stolpcev,
// ime) with the seed template "S-61 (97x42)" as id 1, and `razno` (v) with one row 1.
// Both keyed tables hand out ids counting up from 1, never the same one twice, not
// even after a delete; the seed's id 1 moves the counter of `predloge`.
//
// The file is built under a temporary name beside it and takes its name only once every
// step succeeded, so the name never holds half a database (a full disk would otherwise
// leave a file without its tables that every later start finds and uses). An empty file
// under the name is replaced; any other file makes it fail. The database then connects to
// the new file at its next statement. A failing step throws DbError with the engine's
// message, removes the temporary file and leaves the name as it was, so the next start
// tries again.
void createDatabase(Database &database);

} // namespace karvelo
