#pragma once

#include <QString>
#include <QStringList>

namespace karvelo {

class Database;

// The seven numbers of a sheet template (table `predloge`): page margins, label width
// and height in whole millimetres, and the number of label columns.
struct SheetTemplate
{
    int robzg = 0;    // top margin
    int robsp = 0;    // bottom margin
    int roblevo = 0;  // left margin
    int robdesno = 0; // right margin
    int sirina = 0;   // label width
    int visina = 0;   // label height
    int stolpcev = 0; // columns

    bool operator==(const SheetTemplate &) const = default;
};

// The longest template name, in single-byte characters of the code page.
inline constexpr qsizetype MaxTemplateNameBytes = 20;

// The names of all templates, in the table's order (ascending id).
QStringList templateNames(Database &database);

// The first template whose name equals `name` exactly (letter case and blanks count);
// all zeros when there is none.
SheetTemplate loadTemplate(Database &database, const QString &name);

// Why a template cannot be kept, as the message the save shows ("" when it can):
// a value outside -128..127, or a name longer than 20 characters.
QString templateSaveProblem(const QString &name, const SheetTemplate &values);

// Writes the values under `name`: updates every template of that exact name, or adds a
// new one (with the next id) when there is none. The caller has checked the name and
// the values with templateSaveProblem().
void saveTemplate(Database &database, const QString &name, const SheetTemplate &values);

// Deletes every template of that exact name; no match is no error.
void deleteTemplate(Database &database, const QString &name);

} // namespace karvelo
