#pragma once

#include "data/catalogue.h"

namespace kx::maintenance
{

// The period fields of the item, salesperson and customer histories that the clearing runs roll, and
// the stock snapshot store invHistory.mdb.
void registerMaintenanceData(data::Catalogue& c);

inline QString snapshotStoreName()
{
    return QStringLiteral("invHistory.mdb");
}
inline QString snapshotTableName()
{
    return QStringLiteral("Item_InventoryHistory");
}

} // namespace kx::maintenance
