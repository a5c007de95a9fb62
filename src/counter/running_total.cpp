/*
 * Adds up an order's lines into two dollar figures and keeps them current in the order context.
 * refreshRunningTotal takes the lines the screen shows, hands them to getRunningTotal, stores the
 * results and, given a configuration, passes the dollars on for the pole display.
 * runningTotalStage wraps that refresh so that line creation can run it.
 */
#include "counter/running_total.h"

#include "common/money.h"
#include "counter/counter_checkout.h"
#include "invoicing/order_subtotals.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

RunningDollars getRunningTotal(const std::vector<db::Row>& lines)
{
    // Each product is rounded before it is added, so the totals equal the sum of the cent amounts:
    // three lines of 0.333 give 0.99, not 1.00.
    const auto cents = [](double v) { return Currency::fromNumber(common::roundCents(v)); };
    RunningDollars out;
    for (const db::Row& line : lines) {
        const double shipped = rv::number(line, QStringLiteral("Quantity_Shipped"));
        // The off-invoice amount is per unit and comes off before multiplying: 10.00 less 0.50,
        // shipped 3, extends to 28.50.
        const Currency net =
            rv::money(line, QStringLiteral("Price")) - rv::money(line, QStringLiteral("OffInvoice_Amount"));
        const Currency extension = cents(net.toDouble() * shipped);
        const Currency deposit = cents(rv::number(line, QStringLiteral("DepositAmount")) * shipped);
        const Currency other = cents(rv::number(line, QStringLiteral("Other_Charge")) * shipped);
        out.runningTotalDollars += extension + deposit + other;
        out.runningTotalDollars_BeforeOtherCharges += extension + deposit;
    }
    return out;
}

QString countText(Currency runningTotal)
{
    return QStringLiteral("Count: ") +
           value::formatNumber(runningTotal.toDouble(), QStringLiteral("General Number"));
}

QString dollarText(Currency runningTotalDollars)
{
    return QStringLiteral("$ ") + value::formatNumber(runningTotalDollars, QStringLiteral(".00"));
}

void refreshRunningTotal(db::Database& db, OrderContext& context, const Settings& settings,
                         const OrderScreenConfig* config, PoleDisplay* pole)
{
    if (settings.runningTotalMode == 0) return;
    // Cleared but not recomputed here; with mode 0 it keeps its old value.
    context.totals.grandTotal = Currency();
    const RunningDollars d = getRunningTotal(shownOrderLines(db, context));
    context.totals.runningTotalDollars = d.runningTotalDollars;
    context.totals.runningTotalDollars_BeforeOtherCharges = d.runningTotalDollars_BeforeOtherCharges;
    if (config) showRunningTotal(pole, *config, settings, d.runningTotalDollars);
}

LineStage runningTotalStage(db::Database& db, const Settings& settings, const OrderScreenConfig* config,
                            PoleDisplay* pole)
{
    // db and settings are captured by reference, config and pole as plain pointers, so they must
    // outlive the returned stage.
    return [&db, &settings, config, pole](LineBuild&, OrderContext& context) {
        refreshRunningTotal(db, context, settings, config, pole);
    };
}

} // namespace kx::counter
