#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"
#include "invoicing/invoice_run.h"

namespace kx::orderscreen
{

class frmOrderEntry;

// The counter checkout of the order screen: "Display &Subtotal" (F12), "&Subtotals", "&Open Cash
// Drawer" and "Clear Running Total" ("mnuSubT", "Command4", "mnuOpen", "mnuRunning").
void addCounterCommands(ScreenCommands& commands);
// "Transaction Totals" as "frmchangeDue", shown over the order screen for the sale it has just
// invoiced.
void registerCounterCheckout(common::WindowRegistry& registry);

// The invoice run's counter tender over the screen: the counter total, the pole display and the tender
// screen "oSubtotal_pos", whose drawer is the screen's.
invoicing::TenderStage counterTenderStage(frmOrderEntry& screen);
// The invoice run's change-due window: what is registered as "frmchangeDue", over the screen.
invoicing::InvoiceStage changeDueStage(frmOrderEntry& screen);

} // namespace kx::orderscreen
