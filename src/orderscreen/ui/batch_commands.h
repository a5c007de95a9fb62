#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// The order screen's invoicing commands over many orders and its balance commands: "Batch Invoice by
// Route", "Auto Invoice Wand Orders", "Batch Print Invoice Office Copies", "Invoice Discrepancies -
// Current Orders", the two balance print entries and "Receive Payment On Account" ("mnuBatch",
// "mnuAuto", "mnuOffice", "mnuDiscC", "mnuBalDetail", "mnuBalSum", "mnuPay").
void addBatchCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
