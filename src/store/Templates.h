#pragma once

#include "common/ExactSheet.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace karvelo {

class Database;

// The seven numbers of a sheet template (table `predloge`): page margins, label width
// and height in whole millimetres, and the number of label columns.
struct SheetTemplate {
    int robzg = 0;    // top margin
    int robsp = 0;    // bottom margin
    int roblevo = 0;  // left margin
    int robdesno = 0; // right margin
    int sirina = 0;   // label width
    int visina = 0;   // label height
    int stolpcev = 0; // columns

    bool operator==(const SheetTemplate &) const = default;
};

// The seven values nearest to an exact sheet, in whole millimetres: the top and left
// distances, the row pitch as the label height, the label width, the columns, and the
// right and bottom margins that the columns and rows leave on A4 (210 x 297 mm). Halves
// round away from zero.
SheetTemplate nearestTemplate(const ExactSheet &sheet);

// The values brought into -128..127, the range the table keeps.
SheetTemplate clampedTemplate(const SheetTemplate &values);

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

// The exact sheet kept with the first template of that exact name; none when that
// template has none, when there is no such template, or when the file has no table of
// exact sheets yet (a file from before they were kept).
std::optional<ExactSheet> loadExactSheet(Database &database, const QString &name);

// Writes the values under `name`: updates every template of that exact name, or adds a
// new one (with the next id) when there is none. The caller has checked the name and
// the values with templateSaveProblem(). Each template of that name then keeps `exact`
// in the table `natancnemere` (made by the first save that has an exact sheet), or
// loses the exact sheet it had. All of it is one transaction.
void saveTemplate(Database &database, const QString &name, const SheetTemplate &values,
                  const std::optional<ExactSheet> &exact = std::nullopt);

// Deletes every template of that exact name and the exact sheets kept with them, in one
// transaction; no match is no error.
void deleteTemplate(Database &database, const QString &name);

} // namespace karvelo
