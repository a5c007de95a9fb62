#pragma once

#include "common/ui/window_registry.h"

namespace kx::einvoice
{

// The e-invoice side's windows: the partner set-up "EDI_Def" (main-menu entry "EDI Definitions") and
// the file window "eInvoices", which the order screen's "Send/Purge eInvoices" opens on the e-invoice
// folder.
void registerEInvoiceWindows(common::WindowRegistry& registry);

// "Send/Purge eInvoices": the file window on the e-invoice folder, or the reason it cannot open.
void openEInvoiceFiles(QWidget* parent, Session& session);

} // namespace kx::einvoice
