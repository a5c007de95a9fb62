#pragma once

#include "common/ui/window_registry.h"

namespace kx::orders
{

class frmOrderEntry;

// The order screen's small dialogs about the order, the customer, the user, the invoice date and the
// order's location, each under "frmOrderEntry/" and its menu entry's name ("mnuOrderInfo",
// "mnuOrderMessage", "mnuCustInfo", "mnuWho", "mnuChangeDate", "mnuLocate", "mnuInvoiceMessage") and
// the customer's message "frmOrderEntry/custOrderMessage"; and the main menu's "&Invoice Header/Footer"
// ("mnuInvoiceSetup").
void registerOrderDialogs(common::WindowRegistry& registry);

// Shows the invoice message entered at invoicing (tMessage) in the invoice message box registered as
// "InvMessage", which reads it from the order screen it is opened over. Nothing when no box is there.
void showInvoiceMessage(frmOrderEntry& screen);

} // namespace kx::orders
