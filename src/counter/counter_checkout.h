#pragma once

#include "counter/counter_tender.h"
#include "invoicing/order_subtotals.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/pole_display.h"

#include <QString>
#include <functional>
#include <optional>

namespace kx
{
struct Settings;
}

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::counter
{

using devices::PoleDisplay;

// ---- Counter checkout

// What the tender screen reads for the order on screen, with the amount due.
TenderInput tenderInput(const orders::OrderContext& context, const Settings& settings,
                        const orders::OrderScreenConfig& config, const invoicing::OrderSubtotal& totals);

// The tender screen, shown modally over the order: the tender, or nullopt when it was cancelled.
using TenderWindow = std::function<std::optional<invoicing::Tender>(const TenderInput&)>;

// calcSubtotal: the counter total of the order into grandTotal, the references and the six tender
// amounts cleared, "TOTAL: " and the amount on the pole display, then the tender screen.
std::optional<invoicing::Tender> calcSubtotal(db::Database& db, orders::OrderContext& context,
                                              const orders::OrderScreenConfig& config,
                                              const Settings& settings, PoleDisplay* pole,
                                              const TenderWindow& window);

// ---- Change due

// The four values of "Transaction Totals" ("$.00" each): the invoice total, the four media tendered,
// the change and the house charge.
struct ChangeDueInput {
    Currency transactionTotal;
    Currency tendered;
    Currency changeDue;
    Currency houseCharge;
    static ChangeDueInput of(const orders::OrderContext& context);
};
QString changeDueText(Currency amount);

// ---- Running totals

// refreshRunningTotal's pole display: "SUBTOTAL: " and the dollars as "###.00", shown when the
// running-total option is 1 and the workstation has a display.
QString poleSubtotalText(Currency runningTotalDollars);
void showRunningTotal(PoleDisplay* pole, const orders::OrderScreenConfig& config, const Settings& settings,
                      Currency runningTotalDollars);

// "Clear Running Total": the piece count back to 0; the dollars are recomputed from the lines by the
// refresh that follows.
void mnuRunning(orders::OrderContext& context);

// Between sales: the display blanked, then the distributor's footer message scrolling.
void poleBetweenSales(PoleDisplay* pole, const orders::OrderScreenConfig& config, const Settings& settings);

} // namespace kx::counter
