#include "store/Templates.h"

#include "common/Cp1250.h"
#include "store/Database.h"

namespace karvelo {
namespace {

Statement &bindValues(Statement &statement, const SheetTemplate &values)
{
    return statement.bindInteger(":robzg", values.robzg)
        .bindInteger(":robsp", values.robsp)
        .bindInteger(":roblevo", values.roblevo)
        .bindInteger(":robdesno", values.robdesno)
        .bindInteger(":sirina", values.sirina)
        .bindInteger(":visina", values.visina)
        .bindInteger(":stolpcev", values.stolpcev);
}

} // namespace

QStringList templateNames(Database &database)
{
    Statement query(database, "SELECT ime FROM predloge");
    QStringList names;
    for (query.open(); !query.eof(); query.next())
        names << query.text("ime");
    return names;
}

// Look-ups bind the name through the same conversion as the insert, so they compare it
// in its stored form and find what a save wrote.
SheetTemplate loadTemplate(Database &database, const QString &name)
{
    Statement query(database, "SELECT * FROM predloge WHERE ime = :ime");
    query.bindText(":ime", name);
    query.open();
    SheetTemplate values;
    values.robzg = int(query.integer("robzg"));
    values.robsp = int(query.integer("robsp"));
    values.roblevo = int(query.integer("roblevo"));
    values.robdesno = int(query.integer("robdesno"));
    values.sirina = int(query.integer("sirina"));
    values.visina = int(query.integer("visina"));
    values.stolpcev = int(query.integer("stolpcev"));
    return values;
}

QString templateSaveProblem(const QString &name, const SheetTemplate &values)
{
    for (int value : {values.robzg, values.robsp, values.roblevo, values.robdesno, values.sirina, values.visina,
                      values.stolpcev}) {
        if (value < -128 || value > 127)
            return QStringLiteral("Vrednosti predloge morajo biti med -128 in 127.");
    }
    if (toAnsi(name).size() > MaxTemplateNameBytes)
        return QStringLiteral("Ime predloge je lahko dolgo največ 20 znakov.");
    return QString();
}

void saveTemplate(Database &database, const QString &name, const SheetTemplate &values)
{
    Statement lookup(database, "SELECT id FROM predloge WHERE ime = :ime");
    lookup.bindText(":ime", name);
    lookup.open();
    if (lookup.rowCount() == 0) {
        Statement insert(database, "INSERT INTO predloge (robzg, robsp, roblevo, robdesno, sirina, visina, stolpcev, ime)"
                                   " VALUES (:robzg, :robsp, :roblevo, :robdesno, :sirina, :visina, :stolpcev, :ime)");
        bindValues(insert, values).bindText(":ime", name, MaxTemplateNameBytes).execute();
    } else {
        Statement update(database, "UPDATE predloge SET robzg = :robzg, robsp = :robsp, roblevo = :roblevo,"
                                   " robdesno = :robdesno, sirina = :sirina, visina = :visina, stolpcev = :stolpcev"
                                   " WHERE ime = :ime");
        bindValues(update, values).bindText(":ime", name).execute();
    }
}

void deleteTemplate(Database &database, const QString &name)
{
    Statement(database, "DELETE FROM predloge WHERE ime = :ime").bindText(":ime", name).execute();
}

} // namespace karvelo
