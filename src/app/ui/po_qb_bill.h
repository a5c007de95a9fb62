#pragma once

#include "accounting/qb_bill_entry.h"
#include "common/ui/window_registry.h"
#include "purchasing/po_screen.h"

namespace kx::app
{

// What "Current PO" bills: the order on screen, its vendor's QuickBooks name and the lines the screen
// lists (in confirmation receiving only those of its view).
accounting::CurrentOrderBill currentOrderBill(db::Database& main, const purchasing::POScreenState& state);

// The PO screen's "Current PO" makes a bill with accounting, an area the PO screen does not reach: the
// program's top layer joins them.
void registerPOBill(common::WindowRegistry& registry);

} // namespace kx::app
