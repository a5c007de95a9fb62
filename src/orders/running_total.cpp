/*
 * Computes an order's running dollar figures from its lines, formats the status texts, and offers
 * the recalculation as a stage of line creation. The stage sums all the lines again each time
 * instead of adding the new one, so changed and removed lines are reflected too. Its results go
 * into the context's totals.
 */
#include "orders/running_total.h"

#include "common/money.h"
#include "orders/order_lines.h"
#include "orders/row_values.h"
#include "platform/format.h"
#include "session/settings.h"

namespace kx::orders
{

namespace rv = rowValue;

RunningDollars getRunningTotal(const std::vector<db::Row>& lines)
{
    // Each part is rounded before it is added, so the sum matches amounts in whole cents: a
    // deposit of 0.333 and a charge of 0.333 for one piece give 0.33 + 0.33 = 0.66, not 0.67.
    const auto cents = [](double v) { return Currency::fromNumber(common::roundCents(v)); };
    RunningDollars out;
    for (const db::Row& line : lines) {
        // Null reads as 0, so a line with no shipped quantity adds nothing, whatever its price,
        // deposit or charge.
        const double shipped = rv::number(line, QStringLiteral("Quantity_Shipped"));
        const Currency net =
            rv::money(line, QStringLiteral("Price")) - rv::money(line, QStringLiteral("OffInvoice_Amount"));
        // With a price of 10.00, 1.50 off and 3 shipped, this is 25.50. A deposit of 0.05 and a
        // charge of 0.10 each then add 0.15 and 0.30, giving 25.95 in all and 25.65 before other
        // charges.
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

// The returned stage keeps references to db and settings, so both must outlive it. The mode is
// read at each call, so a changed setting counts from the next line; at 0 the totals keep their
// earlier values.
LineStage runningTotalStage(db::Database& db, const Settings& settings)
{
    return [&db, &settings](LineBuild&, OrderContext& context) {
        if (settings.runningTotalMode == 0) return;
        // The lines as the screen lists them; an order not shown on a screen counts all its lines.
        const RunningDollars d = getRunningTotal(
            context.display.OrderDetail_SQL.isEmpty()
                ? db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :order"),
                          {{QStringLiteral(":order"), context.order.currentOrder}})
                : refreshDetail(db, context));
        context.totals.runningTotalDollars = d.runningTotalDollars;
        context.totals.runningTotalDollars_BeforeOtherCharges = d.runningTotalDollars_BeforeOtherCharges;
    };
}

} // namespace kx::orders
