#pragma once

#include "common/ui/window_registry.h"
#include "invoicing/order_totals_display.h"
#include "purchasing/po_totals.h"

namespace kx::app
{

// The order-totals dialog's input for a PO: its pieces, cartons and merchandise, the merchandise also
// its total (a PO carries no sales tax or deposit).
invoicing::OrderTotalsInput poOrderTotalsInput(const purchasing::POOrderFigures& figures);

// The PO screen's "&Subtotals" opens the order-totals dialog, which lives with invoicing, an area the PO
// screen does not reach: the program's top layer joins them.
void registerPOOrderTotals(common::WindowRegistry& registry);

} // namespace kx::app
