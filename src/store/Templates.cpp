#include "store/Templates.h"

#include "common/Cp1250.h"
#include "store/Database.h"

#include <QList>

#include <algorithm>
#include <cmath>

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

// Hundredths of a millimetre to the nearest whole millimetre, halves away from zero.
int nearestMm(qint64 hundredths)
{
    return int(std::lround(double(hundredths) / 100.0));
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
void writeTemplate(Database &database, const QString &name, const SheetTemplate &values)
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

SheetTemplate nearestTemplate(const ExactSheet &sheet)
{
    SheetTemplate values;
    values.robzg = nearestMm(sheet.top);
    values.roblevo = nearestMm(sheet.left);
    values.visina = nearestMm(sheet.rowPitch);
    values.sirina = nearestMm(sheet.labelWidth);
    values.stolpcev = sheet.columns;
    values.robdesno = nearestMm(21000 - qint64(sheet.left) - qint64(sheet.columns) * sheet.columnPitch);
    values.robsp = nearestMm(29700 - qint64(sheet.top) - qint64(sheet.rows) * sheet.rowPitch);
    return values;
}

SheetTemplate clampedTemplate(const SheetTemplate &values)
{
    const auto clamp = [](int value) { return std::clamp(value, -128, 127); };
    return {clamp(values.robzg),  clamp(values.robsp),  clamp(values.roblevo), clamp(values.robdesno),
            clamp(values.sirina), clamp(values.visina), clamp(values.stolpcev)};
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
    for (int value :
         {values.robzg, values.robsp, values.roblevo, values.robdesno, values.sirina, values.visina, values.stolpcev}) {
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

void saveTemplate(Database &database, const QString &name, const SheetTemplate &values,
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
