#pragma once

#include "db/db.h"
#include "reportengine/report_definition.h"

namespace kx::report {

// The query of one report run.
struct Query {
    QString sql;      // SELECT ... FROM ... WHERE ... ORDER BY ...
    QString countSql; // SELECT COUNT(*) with the same FROM and WHERE
    db::Params params;
    std::vector<ResolvedField> columns; // the select list, in order

    // Position of a field in the select list, -1 when it is not selected.
    int indexOf(const FieldRef& f) const;
};

// Builds the query of a report. Every table and field is looked up in the database, so only the
// database's own names are quoted into the SQL, and every value is bound. Failures name the report:
// 3078 for a table and 3265 for a field of the definition that the database lacks; 20515 for a
// selection formula or sort field that cannot be used (also for a table the report does not read).
// `sorts`, when not empty, take the place of the definition's own; groups always sort first.
Query buildQuery(db::Database& db, const Definition& def, const Formula& selection,
                 const std::vector<SortField>& sorts, const FormulaValues& formulas);

} // namespace kx::report
