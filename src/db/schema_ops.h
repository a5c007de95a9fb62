#pragma once

#include "db/db.h"

#include <optional>

namespace kx::db {

// Definitions changed one at a time, as the schema patches change them. Each refusal carries the
// engine's number for it, found before any statement runs (on a server a failed statement spoils the
// transaction it is in): 3010 a table of that name exists, 3191 a field of that name exists, 3284 an
// index of that name exists on the table, 3022 a unique index over values the table repeats, 3265 the
// table, field or index named is not there. Table, field and index names match without regard to case.

// The table's name as it was created, when there is one of that name.
std::optional<QString> tableNamed(Database& db, const QString& name);
std::optional<FieldDef> fieldNamed(Database& db, const QString& table, const QString& field);
std::optional<IndexDef> indexNamed(Database& db, const QString& table, const QString& index);

void createTableChecked(Database& db, const TableDef& def);
// A default of the text "Date()" or "Now()" is the day, or the day and time, of the insert.
void addFieldChecked(Database& db, const QString& table, FieldDef field);
void createIndexChecked(Database& db, const QString& table, const IndexDef& index);
void dropTableChecked(Database& db, const QString& table);
void dropFieldChecked(Database& db, const QString& table, const QString& field);
void dropIndexChecked(Database& db, const QString& table, const QString& index);
void renameFieldChecked(Database& db, const QString& table, const QString& from, const QString& to);
// The default that rows added later get (a Null value takes the default away; "Date()", "Now()" and
// "Time()" are the day, the day and time, and the time of the insert). Rows already there keep their
// values. On SQLite, which changes no column's default, the table is made again with its rows, in
// the order they were entered, and its indexes.
void setFieldDefault(Database& db, const QString& table, const QString& field, const QVariant& value);
// The field made of another type (and size, for a text), every row's value converted as the engine
// converts it (a whole number to its text); the field keeps its name, place, default and indexes. On
// SQLite the table is made again with its rows. For widenings that keep every value: the caller
// chooses them.
void changeFieldType(Database& db, const QString& table, const QString& field, FieldType type, int size = 0);

// What a field carries beyond its definition: whether a text field takes the empty text (recorded
// for the record: the program's own screens store empty texts in every text field) and its
// validation rule, which every later write must pass (3317 with the validation text otherwise). Kept
// in the table Schema_FieldProperties of the database, made when first needed; rows already there are
// not tested against a new rule.
struct FieldRules {
    bool allowZeroLength = false;
    QString validationRule; // as the patches write it: "(>0 And <20)"
    QString validationText;
};
// Nothing when none was ever set for the field.
std::optional<FieldRules> fieldRules(Database& db, const QString& table, const QString& field);
void setAllowZeroLength(Database& db, const QString& table, const QString& field, bool allow);
// An empty rule takes the field's rule away. 3265 when the field is missing; 3075 for a rule the
// translation does not know.
void setValidationRule(Database& db, const QString& table, const QString& field, const QString& rule,
                       const QString& text);
// What the columns of an older database lack of the checks every column of its type holds
// (Database::columnChecks). On a server each missing check is added without testing the rows already
// there (nothing is read or rewritten), at start-up, until a pass has found every column with its
// checks (the schema's comment then says so, and later passes read nothing). SQLite adds no check to a table without
// making it again: there, only with `rebuild` (a compaction), each table that lacks one is made again
// with its rows (rows that break the checks are kept, as rowsBreakingDefinitions lists them). The
// tables changed.
QStringList holdDefinitions(Database& db, bool rebuild);

// On a server, the table's pages are filled only to `percent` of their room by inserts and by rows
// moved to another page, the rest kept for the later versions of the rows there: an UPDATE whose new
// version fits on the row's own page and changes no indexed field writes no index entry (the server's
// HOT update). Pages already filled keep their rows until these are rewritten. Nothing on SQLite,
// which rewrites a row in its place.
void holdPageFill(Database& db, const QString& table, int percent);

// The rows of a table that break what its definitions hold on either engine, as a data folder from
// before the columns held them may keep: a Null in a field of the primary key or a required field, a
// value of another type in a number, date or Yes/No field, a number outside its field's range, a text
// longer than its field. One line per row and field, "Customer (C_Number = 7): C_Name is longer than
// 40 characters", the row named by its key (or its place in the table when the key does not name
// it), at most `limit` lines. Reads only.
QStringList rowsBreakingDefinitions(Database& db, const QString& table, int limit = 100);

// A rule as an SQL condition on the column: comparisons (a leading one compares the field), And, Or,
// Not, parentheses, Is [Not] Null, Between ... And, In (...), Like with * and ?; numbers, quoted texts,
// #dates# and [field] names. 3075 for anything else.
QString ruleCondition(const QString& rule, const QString& column);

} // namespace kx::db
