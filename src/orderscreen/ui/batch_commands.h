#pragma once

#include "common/ui/window_registry.h"

namespace kx::orderscreen
{

// The order screen's invoicing commands over many orders and its balance commands: "Batch Invoice by
// Route", "Auto Invoice Wand Orders", "Batch Print Invoice Office Copies", "Invoice Discrepancies -
// Current Orders", the two balance print entries and "Receive Payment On Account"; and the route
// dialog "routeChoose".
void registerInvoiceBatchCommands(common::WindowRegistry& registry);

} // namespace kx::orderscreen
