#pragma once

#include "db/db.h"

#include <QStringList>
#include <QVariantList>
#include <vector>

namespace kx::db
{

// Rows for a batch write (Database::updateMany) given the types their fields hold: each row holds the
// values of fields in order, and each value becomes its field's kind (a whole number, a number or a
// text), a Null one a Null of that kind. A list of values written into a statement takes each
// column's type from its first row, so a Null, or a number read back as a whole one, there would
// otherwise name a type the field does not hold. A value of another kind (a text in a number field)
// is left for the write to refuse as it would. 3078 when the table is missing. On SQLite, whose columns
// take each value by their own type, the rows stay as they are.
void typeColumns(Database& db, const QString& table, const QStringList& fields,
                 std::vector<QVariantList>& rows);

} // namespace kx::db
