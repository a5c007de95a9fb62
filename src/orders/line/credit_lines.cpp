/*
 * Makes two stages for building an order line: one settles whether a credit returns to stock, the
 * other records the item's stamped stock. Both keep references to the objects passed in, which
 * must outlive the stage. The credit stage reads build.discountLine, so whatever sets that flag
 * has to run before it.
 */
#include "orders/line/credit_lines.h"

#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

LineStage creditReturnStage(Interaction& ui, std::function<bool(Interaction&)> ask)
{
    return [&ui, ask = std::move(ask)](LineBuild& build, OrderContext& context) {
        if (!build.discountLine && asksReturnToStock(build.quantity, build.inputs)) {
            build.line.Credit_ReturnToStock = build.inputs.returnToStock ? *build.inputs.returnToStock
                                              : ask                      ? ask(ui)
                                                                         : askReturnToStock(ui);
        } else if (build.inputs.remoteCreate &&
                   context.order.tMessage == QLatin1String(kCreditsReturnToStock)) {
            // The text must match exactly, capitals included; the sign of the quantity plays no
            // part here.
            build.line.Credit_ReturnToStock = true;
        }
    };
}

bool askReturnToStock(Interaction& ui)
{
    // Any answer other than Yes counts as No.
    return ui.message(QStringLiteral("Return to stock ?"), QStringLiteral("Credit Item"), Buttons::YesNo,
                      Icon::Question) == Answer::Yes;
}

bool asksReturnToStock(double pieces, const LineInputs& inputs)
{
    // Zero pieces is no credit: -1 asks, 0 does not.
    return pieces < 0 && !inputs.remoteCreate;
}

LineStage stampedStockStage(db::Database& db, const Settings& settings)
{
    return [&db, &settings](LineBuild& build, OrderContext& context) {
        if (!settings.stampedInventoryEnabled) return;
        const auto row =
            db.first(QStringLiteral("SELECT Onhand FROM Inventory_Stamped WHERE Taxclass = 0 AND "
                                    "Item_Number = :i AND Taxcode = :t"),
                     {{QStringLiteral(":i"), build.line.Item_Number},
                      {QStringLiteral(":t"), context.order.header.TaxCode}});
        // Without a row the line's field keeps the value it had.
        if (row) build.line.Inventory_Stamped = row->value(QStringLiteral("Onhand")).toDouble();
    };
}

} // namespace kx::orders
