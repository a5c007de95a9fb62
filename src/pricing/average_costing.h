#pragma once

#include "db/db.h"

#include <QStringList>

// Switching a database over to average costing: option 9 on and a starting average cost for every item.
namespace kx::pricing
{

// The costs an item's starting average cost can be copied from, in the order the set-up lists them:
// "Base Cost", "Net Cost", "MFG Invoice Cost".
const QStringList& avgCostSources();

// Writes option row 9 ("Use Average Costing", "Y", protected; added when missing) and sets every item's
// `AvgCost` to its cost of that list index, in one transaction: a failure changes neither.
void convertToAverageCosting(db::Database& db, int source);

} // namespace kx::pricing
