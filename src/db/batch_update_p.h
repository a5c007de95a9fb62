#pragma once

// The one builder of the batch writes that set fields of many rows found by their keys: the
// "UPDATE ... FROM (VALUES ...)" of Database::updateMany, updateRowsOfKeys, sideUpdateRowsOfKeys and
// DeferredWrites' sums. Each column is typed by its field, never by what its first row holds, and the
// rows are told apart by their keys as the table compares them. On a server a few hundred rows go to
// a statement (a round trip each); on SQLite, in the program's own process, one prepared statement
// runs a row, which it takes faster. That is the engine's choice here, never the caller's.

#include "db/db.h"

#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace kx::db::detail
{

struct BatchUpdate {
    // The table as the statement names it: a table of db, or on a server a side schema's table.
    QString target;
    QStringList keyFields;
    QStringList fields;
    // Of keyFields, then fields: the type each has in the table; nothing for a field it lacks (the
    // value goes as it came, and the engine names the field as unknown).
    std::vector<std::optional<FieldType>> types;
    // Each field set to COALESCE(field, 0) plus the row's value, a Null value leaving it as it is (the
    // sums of a job), rather than to the value.
    bool addsToFields = false;
    // A row that holds every value already is left unwritten: on a server each row written is a new
    // version of the whole row. Texts compare as written, so that a change of case is still written.
    bool leavesUnchanged = false;
    // SQL over the table's own fields further limiting the rows changed; its "?" marks take fixed's
    // values in order, the same for every row.
    QString condition;
    QVariantList fixed;
};

// Whether a field of this type holds numbers (whole or not), which a server compares by value.
bool holdsNumbers(FieldType type);

// The types of names as the table of db holds them, read once per table and connection.
std::vector<std::optional<FieldType>> fieldTypesOf(Database& db, const QString& table,
                                                   const QStringList& names);
// The same for a table of a side database on a server, read from its schema at each call.
std::vector<std::optional<FieldType>> sideFieldTypesOf(Database& db, const QString& schemaTable,
                                                       const QStringList& names);

// On a server, each value of rows (the values of the fields types describes, in order) made its
// field's kind: a whole number, a number or a text, a Null one a Null of that kind, as the marks of a
// list of values say. A value of another kind (a text in a number field) is left for the write to
// refuse as it would; a fraction for a whole-number field stays one, for the write to round as it
// rounds a single row's. SQLite's plain marks take each value by their column's own type, held to its
// field as a single row's are: the rows are left as they are.
void typeByFields(Database& db, const std::vector<std::optional<FieldType>>& types,
                  std::vector<QVariantList>& rows);

// The last row of each key of rows (each holding the keys' values, then the fields'), in the order the
// keys were first given: the one that counts, as a statement a row would leave it. Keys are told apart
// as the table compares them on this engine: texts without regard to case, numbers by value. A key
// holding Null changes nothing and is left out.
std::vector<const QVariantList*> lastOfEachKey(Database& db, const BatchUpdate& u,
                                               const std::vector<QVariantList>& rows);

// The rows set, each once (lastOfEachKey's); gives the table's rows changed.
int runBatchUpdate(Database& db, const BatchUpdate& u, const std::vector<const QVariantList*>& rows);

} // namespace kx::db::detail
