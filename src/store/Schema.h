#pragma once

namespace karvelo {

class Database;

// Creates a new database file under the database's file name and fills it, each step
// a statement of its own and no transaction: the address book `imenik` (id, s), the
// templates `predloge` (id, robzg, robsp, roblevo, robdesno, sirina, visina, stolpcev,
// ime) with the seed template "S-61 (97x42)" as id 1, and `razno` (v) with one row 1.
// Both keyed tables hand out ids counting up from 1, never the same one twice, not
// even after a delete; the seed's id 1 moves the counter of `predloge`.
// A failing step throws DbError and leaves the later steps undone.
void createDatabase(Database &database);

} // namespace karvelo
