#pragma once

#include "data/catalogue.h"

namespace kx::orders
{

// The order area's tables: the order header, and the small tables the order screen reads when it
// opens (settings tables, lookup sets) that no other area defines.
void registerOrderData(data::Catalogue& c);

// The definition of Order_Header, every field at the current version.
db::TableDef orderHeaderTable();

// The definition of Order_Detail, the order lines, every field at the current version.
db::TableDef orderDetailTable();

} // namespace kx::orders
