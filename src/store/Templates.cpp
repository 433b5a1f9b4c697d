#include "store/Templates.h"

#include "common/Cp1250.h"
#include "store/Database.h"

#include <QList>

#include <algorithm>

namespace karvelo {
namespace {

Statement &bindValues(Statement &statement, const SheetFields &values)
{
    return statement.bindInteger(":robzg", values.top)
        .bindInteger(":robsp", values.bottom)
        .bindInteger(":roblevo", values.left)
        .bindInteger(":robdesno", values.right)
        .bindInteger(":sirina", values.labelWidth)
        .bindInteger(":visina", values.labelHeight)
        .bindInteger(":stolpcev", values.columns);
}

bool exactSheetsKept(Database &database)
{
    Statement query(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name");
    query.bindText(":name", QStringLiteral("natancnemere")).open();
    return !query.eof();
}

QList<qint64> templateIds(Database &database, const QString &name)
{
    Statement query(database, "SELECT id FROM predloge WHERE ime = :ime");
    query.bindText(":ime", name);
    QList<qint64> ids;
    for (query.open(); !query.eof(); query.next())
        ids << query.integer("id");
    return ids;
}

void forgetExactSheets(Database &database, const QList<qint64> &ids)
{
    if (!exactSheetsKept(database))
        return;
    for (const qint64 id : ids)
        Statement(database, "DELETE FROM natancnemere WHERE id = :id").bindInteger(":id", id).execute();
}

void keepExactSheet(Database &database, const QList<qint64> &ids, const ExactSheet &sheet)
{
    // Lengths in hundredths of a millimetre; the id is the template's own.
    Statement(database,
              "CREATE TABLE IF NOT EXISTS natancnemere (id INTEGER PRIMARY KEY, sirina INTEGER,"
              " visina INTEGER, stolpcev INTEGER, vrstic INTEGER, zgoraj INTEGER, levo INTEGER,"
              " korakstolpcev INTEGER, korakvrstic INTEGER, zaobljene INTEGER)")
        .execute();
    for (const qint64 id : ids) {
        Statement(database,
                  "INSERT OR REPLACE INTO natancnemere (id, sirina, visina, stolpcev, vrstic, zgoraj, levo,"
                  " korakstolpcev, korakvrstic, zaobljene) VALUES (:id, :sirina, :visina, :stolpcev,"
                  " :vrstic, :zgoraj, :levo, :korakstolpcev, :korakvrstic, :zaobljene)")
            .bindInteger(":id", id)
            .bindInteger(":sirina", sheet.labelWidth)
            .bindInteger(":visina", sheet.labelHeight)
            .bindInteger(":stolpcev", sheet.columns)
            .bindInteger(":vrstic", sheet.rows)
            .bindInteger(":zgoraj", sheet.top)
            .bindInteger(":levo", sheet.left)
            .bindInteger(":korakstolpcev", sheet.columnPitch)
            .bindInteger(":korakvrstic", sheet.rowPitch)
            .bindInteger(":zaobljene", sheet.rounded ? 1 : 0)
            .execute();
    }
}

// The seven values under `name`, as an update of every template of that name or as a
// new one.
void writeTemplate(Database &database, const QString &name, const SheetFields &values)
{
    Statement lookup(database, "SELECT id FROM predloge WHERE ime = :ime");
    lookup.bindText(":ime", name);
    lookup.open();
    if (lookup.rowCount() == 0) {
        Statement insert(database,
                         "INSERT INTO predloge (robzg, robsp, roblevo, robdesno, sirina, visina, stolpcev, ime)"
                         " VALUES (:robzg, :robsp, :roblevo, :robdesno, :sirina, :visina, :stolpcev, :ime)");
        bindValues(insert, values).bindText(":ime", name, MaxTemplateNameBytes).execute();
    } else {
        Statement update(database,
                         "UPDATE predloge SET robzg = :robzg, robsp = :robsp, roblevo = :roblevo,"
                         " robdesno = :robdesno, sirina = :sirina, visina = :visina, stolpcev = :stolpcev"
                         " WHERE ime = :ime");
        bindValues(update, values).bindText(":ime", name).execute();
    }
}

} // namespace

SheetFields clampedTemplate(const SheetFields &values)
{
    const auto clamp = [](int value) { return std::clamp(value, -128, 127); };
    return {clamp(values.top),        clamp(values.bottom),      clamp(values.left),   clamp(values.right),
            clamp(values.labelWidth), clamp(values.labelHeight), clamp(values.columns)};
}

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
SheetFields loadTemplate(Database &database, const QString &name)
{
    Statement query(database, "SELECT * FROM predloge WHERE ime = :ime");
    query.bindText(":ime", name);
    query.open();
    SheetFields values;
    values.top = int(query.integer("robzg"));
    values.bottom = int(query.integer("robsp"));
    values.left = int(query.integer("roblevo"));
    values.right = int(query.integer("robdesno"));
    values.labelWidth = int(query.integer("sirina"));
    values.labelHeight = int(query.integer("visina"));
    values.columns = int(query.integer("stolpcev"));
    return values;
}

QString templateSaveProblem(const QString &name, const SheetFields &values)
{
    for (int value : {values.top, values.bottom, values.left, values.right, values.labelWidth, values.labelHeight,
                      values.columns}) {
        if (value < -128 || value > 127)
            return QStringLiteral("Vrednosti predloge morajo biti med -128 in 127.");
    }
    if (toAnsi(name).size() > MaxTemplateNameBytes)
        return QStringLiteral("Ime predloge je lahko dolgo največ 20 znakov.");
    return QString();
}

std::optional<ExactSheet> loadExactSheet(Database &database, const QString &name)
{
    if (!exactSheetsKept(database))
        return std::nullopt;
    const QList<qint64> ids = templateIds(database, name);
    if (ids.isEmpty())
        return std::nullopt;
    Statement query(database, "SELECT * FROM natancnemere WHERE id = :id");
    query.bindInteger(":id", ids.constFirst()).open();
    if (query.eof())
        return std::nullopt;
    ExactSheet sheet;
    sheet.labelWidth = int(query.integer("sirina"));
    sheet.labelHeight = int(query.integer("visina"));
    sheet.columns = int(query.integer("stolpcev"));
    sheet.rows = int(query.integer("vrstic"));
    sheet.top = int(query.integer("zgoraj"));
    sheet.left = int(query.integer("levo"));
    sheet.columnPitch = int(query.integer("korakstolpcev"));
    sheet.rowPitch = int(query.integer("korakvrstic"));
    sheet.rounded = query.integer("zaobljene") != 0;
    return sheet;
}

void saveTemplate(Database &database, const QString &name, const SheetFields &values,
                  const std::optional<ExactSheet> &exact)
{
    Transaction transaction(database);
    writeTemplate(database, name, values);
    const QList<qint64> ids = templateIds(database, name);
    if (exact)
        keepExactSheet(database, ids, *exact);
    else
        forgetExactSheets(database, ids);
    transaction.commit();
}

void deleteTemplate(Database &database, const QString &name)
{
    Transaction transaction(database);
    forgetExactSheets(database, templateIds(database, name));
    Statement(database, "DELETE FROM predloge WHERE ime = :ime").bindText(":ime", name).execute();
    transaction.commit();
}

} // namespace karvelo
