#pragma once

#include "common/ui/window_registry.h"
#include "orders/invoice_print.h"

namespace kx::orders
{

class frmOrderEntry;

// The invoicing windows of the order screen: "Invoice Entries" and "Invoice Payment Screen" under
// "frmOrderEntry/Bundles" and "frmOrderEntry/Bundles2" (opened by the invoice run), the invoice
// message box "InvMessage", "Reprint Updated Invoice" ("frmOrderEntry/mnuReprint", which opens
// "ivceReprintChoose" once that is registered) and the preview switch ("frmOrderEntry/mnuPrev").
void registerInvoiceWindows(common::WindowRegistry& registry);

// What invoice printing needs of the screen: its preview mark, and the counter's "Transaction Totals"
// window ("frmOrderEntry/frmchangeDue") when one is registered.
InvoicePrintHooks invoicePrintHooks(frmOrderEntry& screen);

} // namespace kx::orders
