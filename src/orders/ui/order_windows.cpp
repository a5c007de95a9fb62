#include "orders/ui/order_windows.h"

#include "orders/ui/OrderLookup.h"
#include "orders/ui/batch_commands.h"
#include "orders/ui/order_dialogs.h"
#include "orders/ui/Cutoff.h"
#include "orders/ui/UpdateChoose.h"
#include "orders/ui/OrderRecall.h"
#include "orders/ui/counter_windows.h"
#include "orders/ui/frmOrderEntry.h"
#include "orders/ui/invoice_windows.h"
#include "orders/ui/line_commands.h"

namespace kx::orders
{

using common::AfterWindow;

void registerOrderWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("frmOrderEntry"), [&registry](QWidget* parent, Session& session) {
        frmOrderEntry window(session, &registry, parent);
        // What the main menu sets on the loaded screen before it shows it.
        applyMainMenuOpener(window.layout(), session.settings);
        window.applyLayout();
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registerOrderLookup(registry);
    registerOrderDialogs(registry);
    registerUpdateChoose(registry);
    registerCutoff(registry);
    registerLineCommands(registry);
    registerOrderRecall(registry);
    registerCounterCheckout(registry);
    registerInvoiceWindows(registry);
    registerInvoiceBatchCommands(registry);
}

} // namespace kx::orders
