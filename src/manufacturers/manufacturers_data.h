#pragma once

#include "data/catalogue.h"

namespace kx::manufacturers
{

// The manufacturer files' work tables of the main database, which every extraction run empties and
// refills with one week: the week's sales lines (PMItemTracking), the deals' component totals
// (PMPromoTotal), the reportable lines with their SKU (PMExtractTable), the outlets (PMRoiTable) and the
// item records (PMUirTable).
void registerManufacturerData(data::Catalogue& c);

// The table names, in the order a run clears them.
QStringList workTables();

} // namespace kx::manufacturers
