/*
 * Computes the order screen's totals for its counter commands and gives the invoice run two steps
 * that come back to the screen. The two subtotal commands turn the order's lines into an
 * OrderSubtotal, keep its grand total in the context and show the figures in a window. The stage
 * functions show nothing themselves: they return lambdas that hold a reference to the screen and
 * do the work when they are called. The change-due step finds its window by name in the screen's
 * registry, so registerCounterCheckout has to have filled that registry first.
 */
#include "orderscreen/ui/counter_windows.h"

#include "counter/counter_checkout.h"
#include "counter/device_service.h"
#include "counter/running_total.h"
#include "counter/ui/frmchangeDue.h"
#include "counter/ui/oSubtotal_pos.h"
#include "invoicing/ui/oSubtotal.h"
#include "invoicing/ui/oSubtotal_CIG.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"

#include <QAction>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// Put together again on each call, so the menu command and the tender window work from the same
// three sources and this function keeps no copy.
DrawerSetup drawerOf(frmOrderEntry& screen)
{
    Session& s = screen.session();
    return DrawerSetup::of(s.settings, screen.config().cashDrawerFont, screen.config().cashDrawerText,
                           s.printers());
}

// "Display &Subtotal": the order's full totals in "Order Totals" (or its carton variant); under "LHJ"
// the window takes the off-invoice discount back.
void displaySubtotalCommand(frmOrderEntry& screen, Session& session)
{
    OrderContext& c = screen.context();
    const OrderScreenConfig& config = screen.config();
    // While an order is being confirmed the view may hold only part of the lines. Any answer but
    // Yes leaves before a figure in the context has changed.
    if (c.order.ORDER_CONFIRMATION_MODE && c.display.view != LineView::All) {
        if (session.interaction().message(
                QStringLiteral("To display order totals, 'View: All Line Items' must be selected.\r\n\r\n"
                               "OK to 'View All' now ?"),
                QStringLiteral("ORDER CONFIRMATION: Display Subtotal"), Buttons::YesNo) != Answer::Yes)
            return;
        screen.chooseView(LineView::All);
    }
    const OrderSubtotal s = displaySubtotal(subtotalInputs(session.mainDb(), c, config, session.settings));
    c.totals.grandTotal = s.grandTotal;
    // Written only when the calculation gave an amount; otherwise the order keeps the service
    // charge it had.
    if (s.service_charge_amount) c.order.service_charge_amount = *s.service_charge_amount;

    OrderTotalsInput in;
    OrderTotalsFigures& f = in.figures;
    f.totalPieces = s.pieces;
    f.totalCartons = s.cartons;
    // Everything that is not a carton: 50 pieces with 12 cartons among them leave 38.
    f.totalOther = s.pieces - s.cartons;
    f.subtotal = s.subtotal;
    f.salesTax = s.salesTax;
    f.deposit = s.deposit;
    f.nysCigSalesTax = Currency::fromNumber(s.nysCigTax);
    f.categorySalesTax = Currency::fromNumber(s.categoryTax);
    f.otherCharge = s.otherCharges;
    f.deliveryCharge = s.delivery;
    f.invoiceTotal = s.grandTotal;
    // Categories count from 1 in the configuration and the subtotal but from 0 in the window's
    // figures, so category 12 lands in slot 11.
    for (int i = 1; i <= 12; ++i) {
        f.categoryNames[i - 1] = config.categoryDescriptions[i];
        f.categoryPieces[i - 1] = s.categoryPieces[i];
    }
    for (int g = 0; g < 10; ++g) {
        // Without the lookup sets the group names stay empty, while the counts are still filled
        // in.
        if (const LookupCache* lookups = screen.lookups())
            f.cartonCategories[g] = lookups->cigTotalDescriptions[g];
        f.cartonCounts[g] = s.cigGroupCartons[g];
    }
    in.command = TotalsCommand::DisplaySubtotal;
    in.pricingOption = config.pricingOption;
    in.currentOrder = c.order.currentOrder;
    if (config.pricingOption == QLatin1String("LHJ")) {
        // Set before the window opens, so it holds however the window is closed.
        c.order.invoiceChanges = true;
        in.showDiscount = true;
        in.depositOverride = c.totals.depositOverride;
    }
    const OrderTotalsResult result = session.settings.subtotalByCategory
                                         ? oSubtotal_CIG::ask(session, in, &screen)
                                         : oSubtotal::ask(session, in, &screen);
    // No override in the answer leaves the earlier one standing.
    if (result.depositOverride) c.totals.depositOverride = *result.depositOverride;
}

// "&Subtotals": the short totals of the same lines.
void shortSubtotalCommand(frmOrderEntry& screen, Session& session)
{
    OrderContext& c = screen.context();
    const OrderSubtotal s =
        shortSubtotal(subtotalInputs(session.mainDb(), c, screen.config(), session.settings));
    // The same field the full totals write, so the context holds the figure of whichever command
    // ran last.
    c.totals.grandTotal = s.grandTotal;
    OrderTotalsInput in;
    in.command = TotalsCommand::SubtotalsButton;
    in.pricingOption = screen.config().pricingOption;
    in.currentOrder = c.order.currentOrder;
    OrderTotalsFigures& f = in.figures;
    f.totalPieces = s.pieces;
    f.totalCartons = s.cartons;
    f.invoiceTotal = s.grandTotal;
    f.salesTax = Currency::fromNumber(s.categoryTax); // "Sales Tax:" shows the category tax here
    f.subtotal = s.subtotal;
    f.nysCigSalesTax = Currency::fromNumber(s.nysCigTax);
    f.deposit = s.deposit;
    oSubtotal::ask(session, in, &screen);
}

void clearRunningTotalCommand(frmOrderEntry& screen, Session& session)
{
    // The context is changed first, because the refresh is given that context and the pole display
    // to work from.
    mnuRunning(screen.context());
    refreshRunningTotal(session.mainDb(), screen.context(), session.settings, &screen.config(),
                        &screen.pole());
}

} // namespace

TenderStage counterTenderStage(frmOrderEntry& screen)
{
    // Only the screen is captured and the rest is fetched when the stage runs, so the screen has
    // to outlive the stage.
    return [&screen](InvoiceContext& invoice) {
        Session& session = screen.session();
        const DrawerSetup drawer = drawerOf(screen);
        DeviceService& devices = screen.devices();
        PoleDisplay* pole = &screen.pole();
        // The inner lambdas refer to the locals above and are good only during this call.
        return calcSubtotal(session.mainDb(), invoice.order, screen.config(), session.settings, pole,
                            [&](const TenderInput& input) {
                                return oSubtotal_pos::ask(
                                    session, input, pole, [&] { devices.openCashDrawer(drawer); }, &screen);
                            });
    };
}

InvoiceStage changeDueStage(frmOrderEntry& screen)
{
    return [&screen](InvoiceContext&, db::Database&) {
        const common::WindowRegistry* registry = screen.registry();
        // With no registry or no such window the stage does nothing and reports nothing.
        if (const auto window = registry ? registry->handler(QStringLiteral("frmchangeDue")) : nullptr)
            window(&screen, screen.session());
    };
}

void addCounterCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuSubT"),
                    [](frmOrderEntry& screen) { displaySubtotalCommand(screen, screen.session()); });
    commands.insert(QStringLiteral("Command4"),
                    [](frmOrderEntry& screen) { shortSubtotalCommand(screen, screen.session()); });
    commands.insert(QStringLiteral("mnuOpen"),
                    [](frmOrderEntry& screen) { screen.devices().mnuOpen(drawerOf(screen)); });
    commands.insert(QStringLiteral("mnuRunning"),
                    [](frmOrderEntry& screen) { clearRunningTotalCommand(screen, screen.session()); });
}

void registerCounterCheckout(common::WindowRegistry& registry)
{
    // The figures are taken from the screen's context when the window opens, so the sale must
    // still be there: clearing the screen first would lose them.
    registry.add(QStringLiteral("frmchangeDue"), onOrderScreen([](frmOrderEntry& screen, Session& session) {
                     frmchangeDue::present(session.interaction(), ChangeDueInput::of(screen.context()),
                                           &screen);
                 }));
}

} // namespace kx::orderscreen
