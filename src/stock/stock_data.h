#pragma once

#include "data/catalogue.h"

namespace kx::stock
{

// The stock movement log: the posted movements (Receiving_Updated) and the movements that wait for
// the daily update (Receiving_Log), which carries a part of the same fields.
void registerStockData(data::Catalogue& c);

db::TableDef receivingUpdatedTable();
db::TableDef receivingLogTable();

} // namespace kx::stock
