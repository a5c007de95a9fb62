#pragma once

#include "common/ui/window_registry.h"
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_run.h"

namespace kx::orderscreen
{

class frmOrderEntry;

// The invoicing windows of the order screen: "Invoice Entries" under "frmOrderEntry/Bundles" (opened by
// the invoice run), the invoice message box "InvMessage", "Reprint Updated Invoice"
// ("frmOrderEntry/mnuReprint", which opens "ivceReprintChoose" when that is registered) and the preview
// switch ("frmOrderEntry/mnuPrev").
void registerInvoiceWindows(common::WindowRegistry& registry);

// The invoice run's payment screen "Invoice Payment Screen" (Bundles2) over the screen, with the
// manager override "frmPassword2" over it.
invoicing::PaymentStage paymentScreenStage(frmOrderEntry& screen);

// What invoice printing needs of the screen: its preview mark, and the counter's "Transaction Totals"
// window ("frmOrderEntry/frmchangeDue") when one is registered.
invoicing::InvoicePrintHooks invoicePrintHooks(frmOrderEntry& screen);

} // namespace kx::orderscreen
