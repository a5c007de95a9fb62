#pragma once

#include "data/catalogue.h"

namespace kx::customers
{

// The customer area's tables, seed rows and default reports.
void registerCustomerData(data::Catalogue& c);

// The definition of the customer table, which the screen checks its entries against before saving.
const db::TableDef& customerTableDef();

} // namespace kx::customers
