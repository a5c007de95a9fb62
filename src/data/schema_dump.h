#pragma once

#include "db/db.h"

namespace kx::data {

// A database's layout as text, one line each, that reads the same on every engine: per table (by name,
// without regard to case) its fields in order with type, size, flags and default, then its indexes by
// name with their flags and fields. The patcher's own tables (Schema_*) are left out; what they record
// of a field (the empty-text flag, the validation rule and its text) is on the field's line.
//
//   table Cust_Pricing
//   field Price_Level Long 0 default=0 rule="(>0 And <20)" text="..."
//   field Note Text 30 zl
//   index PrimaryKey unique primary : C_Number Item_Number
QString schemaDump(db::Database& db);

// Makes the tables of a dump in an empty database, with their fields, indexes, empty-text flags and
// rules, in one transaction. 3010 for a table there already; 3075 for a line it cannot read.
void createFromSchemaDump(db::Database& db, const QString& dump);

// The layout of the main database before the first schema patch, as databases of that age were
// delivered: the tables the patches change but do not make, without what the patches add to them.
// Kept as a reviewed dump with the program.
QString layoutBeforePatches();

} // namespace kx::data
