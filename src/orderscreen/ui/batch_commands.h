#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"

class QWidget;

namespace kx
{
class Session;
namespace orders
{
struct OrderContext;
}
namespace report
{
class ReportControl;
}
} // namespace kx

namespace kx::orderscreen
{

// The order screen's invoicing commands over many orders and its balance commands: "Batch Invoice by
// Route", "Auto Invoice Wand Orders", "Batch Print Invoice Office Copies", "Invoice Discrepancies -
// Current Orders", the two balance print entries and "Receive Payment On Account" ("mnuBatch",
// "mnuAuto", "mnuOffice", "mnuDiscC", "mnuBalDetail", "mnuBalSum", "mnuPay").
void addBatchCommands(ScreenCommands& commands);

// "Receive Payment On Account": the payment window for the order's customer or its chain account,
// with the entry number from the order screen's counter; the receipt prints through the control given.
void receivePaymentOnAccount(Session& session, orders::OrderContext& context, report::ReportControl& receipt,
                             QWidget* parent);

} // namespace kx::orderscreen
