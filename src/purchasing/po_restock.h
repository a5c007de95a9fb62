#pragma once

#include "db/db.h"

#include <QString>

namespace kx
{
class Session;
}
namespace kx::report
{
class ReportControl;
}

namespace kx::purchasing
{

struct POScreenState;

// The pending sales of an item: the quantity ordered over its sales-order lines, except those coded
// "M", "D" or "U" (codes as stored).
double pendingSales(db::Database& main, long item);

// "Create Restock / Transfer PO": one received line per item of no vendor item number whose stock on
// hand less its pending sales is below its reorder level while it has backstock; the quantity brings it
// to its stock-to level as far as the backstock allows. An item whose need is 0 or less, or which already
// has a line on this PO, is left alone, so a second run adds nothing. One transaction; returns the number
// of lines added.
int restockTransferPO(db::Database& main, POScreenState& state);

// The PO's received pieces: the sum of Recd over its lines.
double restockPieces(db::Database& main, long po);

// "Print Restock / Transfer List": reorder_2locPO.rpt over the PO with "poTotal=" and its pieces; a
// failure shows the screen's shared print error.
bool printRestockList(Session& session, report::ReportControl& control, long po);

} // namespace kx::purchasing
