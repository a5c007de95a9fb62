#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_run.h"

namespace kx::orderscreen
{

class frmOrderEntry;

// The invoicing commands of the order screen: "Invoice Entries" ("Bundles", opened by the invoice run),
// "Reprint Updated Invoice" ("mnuReprint", which opens "ivceReprintChoose") and
// the preview switch ("mnuPrev").
void addInvoiceCommands(ScreenCommands& commands);
// The invoice message box "InvMessage".
void registerInvoiceWindows(common::WindowRegistry& registry);

// The invoice run's payment screen "Invoice Payment Screen" (Bundles2) over the screen, with the
// manager override "frmPassword2" over it.
invoicing::PaymentStage paymentScreenStage(frmOrderEntry& screen);

// What invoice printing needs of the screen: its preview mark, and the counter's "Transaction Totals"
// window ("frmchangeDue") when one is registered.
invoicing::InvoicePrintHooks invoicePrintHooks(frmOrderEntry& screen);

} // namespace kx::orderscreen
