#include "db/typed_columns.h"

#include "db/batch_update_p.h"

#include <algorithm>

namespace kx::db
{

void typeColumns(Database& db, const QString& table, const QStringList& fields,
                 std::vector<QVariantList>& rows)
{
    // The types as the connection learned them once, not a reading of the catalogue a call.
    const auto types = detail::fieldTypesOf(db, table, fields);
    if (std::none_of(types.begin(), types.end(), [](const auto& t) { return t.has_value(); }))
        db.fields(table); // 3078 when the table is missing
    detail::typeByFields(db, types, rows);
}

} // namespace kx::db
