#pragma once

#include "orderscreen/ui/screen_commands.h"

namespace kx::orderscreen
{

// The order screen's report entries: the invoice register ("mnuInvoiceRegister"), the order file item
// summary ("mnuSummary"), the order's purchase-order file ("mnuCreateX"), the outstanding, line-detail,
// lost-sales, deleted-order, changed-invoice and discrepancy reports, the order's return copy
// ("mnuRMA"), and the route orders, route manifest, collections and hazardous-materials manifest.
void addReportCommands(ScreenCommands& commands);

} // namespace kx::orderscreen
