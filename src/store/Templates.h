#pragma once

#include "common/ExactSheet.h"
#include "common/SheetFields.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace karvelo {

class Database;

// A template (table `predloge`) keeps the seven fields of a sheet (SheetFields) under a
// name, and with them, in the table `natancnemere`, the exact sheet that was in force.

// The values brought into -128..127, the range the table keeps.
SheetFields clampedTemplate(const SheetFields &values);

// The longest template name, in single-byte characters of the code page.
inline constexpr qsizetype MaxTemplateNameBytes = 20;

// The names of all templates, in the table's order (ascending id).
QStringList templateNames(Database &database);

// The first template whose name equals `name` exactly (letter case and blanks count);
// all zeros when there is none.
SheetFields loadTemplate(Database &database, const QString &name);

// Why a template cannot be kept, as the message the save shows ("" when it can):
// a value outside -128..127, or a name longer than 20 characters.
QString templateSaveProblem(const QString &name, const SheetFields &values);

// The exact sheet kept with the first template of that exact name; none when that
// template has none, when there is no such template, or when the file has no table of
// exact sheets yet (a file from before they were kept).
std::optional<ExactSheet> loadExactSheet(Database &database, const QString &name);

// Writes the values under `name`: updates every template of that exact name, or adds a
// new one (with the next id) when there is none. The caller has checked the name and
// the values with templateSaveProblem(). Each template of that name then keeps `exact`
// in the table `natancnemere` (made by the first save that has an exact sheet), or
// loses the exact sheet it had. All of it is one transaction.
void saveTemplate(Database &database, const QString &name, const SheetFields &values,
                  const std::optional<ExactSheet> &exact = std::nullopt);

// Deletes every template of that exact name and the exact sheets kept with them, in one
// transaction; no match is no error.
void deleteTemplate(Database &database, const QString &name);

} // namespace karvelo
