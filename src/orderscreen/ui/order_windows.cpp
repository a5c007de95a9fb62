#include "orderscreen/ui/order_windows.h"

#include "invoicing/ui/ivceReprintChoose.h"
#include "orderimport/ui/frmPrebookProcess.h"
#include "orders/ui/OrderLookup.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/batch_commands.h"
#include "orderscreen/ui/counter_windows.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/invoice_windows.h"
#include "orderscreen/ui/line_commands.h"
#include "orderscreen/ui/order_dialogs.h"
#include "picking/ui/frmPickers.h"
#include "platform/ui/trap_errors.h"
#include "posting/ui/Cutoff.h"
#include "posting/ui/UpdateChoose.h"
#include "posting/ui/createRemoteOrder.h"
#include "posting/ui/routeSalesImport.h"

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orderimport;
using namespace kx::orders;
using namespace kx::posting;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

using common::AfterWindow;

void registerOrderWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("frmOrderEntry"), [&registry](QWidget* parent, Session& session) {
        frmOrderEntry window(session, &registry, parent);
        // What the main menu sets on the loaded screen before it shows it.
        applyMainMenuOpener(window.layout(), window.context().display, session.settings);
        window.applyLayout();
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registerOrderLookup(registry);
    registerPrebookWindows(registry);
    registerOrderDialogs(registry);
    registerUpdateChoose(registry);
    registerCutoff(registry);
    // The support tool that remakes an order file from a posted invoice.
    registerCreateRemoteOrder(registry);
    // "Import Route Sales" of the main menu.
    posting::registerRouteSalesImport(registry);
    registerCounterCheckout(registry);
    registerInvoiceWindows(registry);
    // "Reprint Updated Invoice" of the order screen.
    registry.add(QStringLiteral("ivceReprintChoose"), common::showModal<invoicing::ivceReprintChoose>);
    // "Picker Information" of the main menu, enabled when the picker log database is there.
    registry.add(QStringLiteral("mnuPicker"), [](QWidget* parent, Session& session) {
        trapErrors(session.interaction(), [&] {
            picking::frmPickers window(session, parent);
            session.interaction().exec(window);
        });
        return AfterWindow::Nothing;
    });
}

} // namespace kx::orderscreen
