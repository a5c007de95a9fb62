#pragma once

#include "orders/line_entry.h"
#include "platform/currency.h"
#include "platform/db.h"

#include <QString>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::orders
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

// Line creation's refresh after every line that changed the order: with a running-total option the
// dollar figures are recomputed from the order's lines as the screen lists them, before the pole
// display reads them.
LineStage runningTotalStage(db::Database& db, const Settings& settings);

} // namespace kx::orders
