#pragma once

#include "orders/line/line_entry.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/pole_display.h"

#include <QString>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::orders
{
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::counter
{

// The order's running dollar figures: each line's net extension, deposit and other charge, each
// rounded to cents; no tax, delivery or service charge.
struct RunningDollars {
    Currency runningTotalDollars;
    Currency runningTotalDollars_BeforeOtherCharges;
};
// Over the lines the screen shows (Price, OffInvoice_Amount, Quantity_Shipped, DepositAmount,
// Other_Charge of each row).
RunningDollars getRunningTotal(const std::vector<db::Row>& lines);

// The status texts: "Count: " and the piece count as a plain number, "$ " and the dollars as ".00".
QString countText(Currency runningTotal);
QString dollarText(Currency runningTotalDollars);

using devices::PoleDisplay;

// refreshRunningTotal, less the status labels the screen redraws from the context: with a
// running-total option the dollar figures are recomputed from the order's lines as the screen lists
// them, and with option 1 the pole display shows them as the subtotal.
void refreshRunningTotal(db::Database& db, orders::OrderContext& context, const Settings& settings,
                         const orders::OrderScreenConfig* config = nullptr, PoleDisplay* pole = nullptr);

// Line creation's refresh after every line that changed the order, before the pole display shows the
// line.
orders::LineStage runningTotalStage(db::Database& db, const Settings& settings,
                                    const orders::OrderScreenConfig* config = nullptr,
                                    PoleDisplay* pole = nullptr);

} // namespace kx::counter
