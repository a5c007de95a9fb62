#pragma once

#include "common/ui/window_registry.h"
#include "orderscreen/ui/screen_commands.h"

#include <functional>

namespace kx::orderscreen
{

class frmOrderEntry;

// The order screen's small dialogs about the order, the customer, the user, the invoice date and the
// order's location, each under its menu entry's name ("mnuOrderInfo", "mnuOrderMessage", "mnuCustInfo",
// "mnuWho", "mnuChangeDate", "mnuLocate", "mnuInvoiceMessage"), and the customer's message
// ("custOrderMessage").
void addOrderDialogCommands(ScreenCommands& commands);
// The main menu's "&Invoice Header/Footer" ("mnuInvoiceSetup").
void registerOrderDialogs(common::WindowRegistry& registry);

// A handler that acts on the order screen it is opened over; over any other window it does nothing.
common::WindowRegistry::Handler onOrderScreen(std::function<void(frmOrderEntry&, Session&)> body);

// Shows the invoice message entered at invoicing (tMessage) in the invoice message box registered as
// "InvMessage", which reads it from the order screen it is opened over. Nothing when no box is there.
void showInvoiceMessage(frmOrderEntry& screen);

} // namespace kx::orderscreen
