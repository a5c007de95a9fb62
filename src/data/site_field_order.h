#pragma once

#include "db/db.h"

namespace kx::data {

// The runs that carry "a master's fields in table order up to" a stop field (the route update file, the
// price update file) name them from these lists, not from the order of the database in hand: a site's
// table holds its fields in the order of the delivered layout and the schema patches after it, and a
// new folder made from this version's tables holds them in another. Each list runs in a site's order
// up to the latest stop field any run uses (Customer to C_StoreID, Inventory to NACS, Vendor to QB_Name).
const QStringList& siteFieldOrder(const QString& table);

// The names of the table's list before `stop` (all of them when the list lacks it), in the list's order.
QStringList siteFieldsBefore(const QString& table, const QString& stop);

// As above, of the fields the database's table has, spelled as the table spells them.
QStringList siteFieldsBefore(db::Database& db, const QString& table, const QString& stop);

} // namespace kx::data
