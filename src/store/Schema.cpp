#include "store/Schema.h"

#include "store/Database.h"

namespace karvelo {

// AUTOINCREMENT keeps the highest id handed out in the file, so a deleted row's id
// never comes back.
void createDatabase(Database &database)
{
    database.createFile();
    Statement(database, "CREATE TABLE imenik (id INTEGER, s VARCHAR(500),"
                        " CONSTRAINT p PRIMARY KEY (id AUTOINCREMENT))")
        .execute();
    Statement(database, "CREATE TABLE predloge (id INTEGER, robzg SHORTINT, robsp SHORTINT,"
                        " roblevo SHORTINT, robdesno SHORTINT, sirina SHORTINT, visina SHORTINT,"
                        " stolpcev SHORTINT, ime VARCHAR(20), CONSTRAINT p PRIMARY KEY (id AUTOINCREMENT))")
        .execute();
    Statement(database, "INSERT INTO predloge (id, robzg, robsp, roblevo, robdesno, sirina, visina, stolpcev, ime)"
                        " VALUES (:id, :robzg, :robsp, :roblevo, :robdesno, :sirina, :visina, :stolpcev, :ime)")
        .bindInteger(":id", 1)
        .bindInteger(":robzg", 21)
        .bindInteger(":robsp", 21)
        .bindInteger(":roblevo", 10)
        .bindInteger(":robdesno", 10)
        .bindInteger(":sirina", 97)
        .bindInteger(":visina", 42)
        .bindInteger(":stolpcev", 2)
        .bindText(":ime", QStringLiteral("S-61 (97x42)"))
        .execute();
    Statement(database, "CREATE TABLE razno (v SHORTINT)").execute();
    Statement(database, "INSERT INTO razno (v) VALUES (:v)").bindInteger(":v", 1).execute();
}

} // namespace karvelo
