#pragma once

#include "invoicing/invoice_totals.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::invoicing
{

// The three totals of the order on screen: the display subtotal (F12, and silently for the X12
// writer), the short subtotal of "&Subtotals" and the counter checkout's. They are display totals,
// each with its own rules; the stored invoice totals are worked out by the invoice run itself.
struct SubtotalInputs {
    std::vector<db::Row> lines;  // the order lines as the screen lists them
    bool deliveryCharge = false; // the header's Delivery_Charge
    Currency deliveryAmount;
    QString pricingOption;
    std::array<Currency, 3> NYSRate{}; // per pack of 10, 20 and 25
    double currentTaxRate = 0;
    double currentTaxRateCounty = 0;
    double currentTaxRateCity = 0;
    QString customerState;  // C_State
    QString customerStatus; // C_Status
    // Service charges in use: the display subtotal shows the order's service charge in place of the
    // lines' other charges.
    bool serviceChargesInUse = false;
    ServiceChargeTiers serviceChargeTiers;
    bool orderOtherCharge = false; // the header's Other_Charge and Other_Amount
    Currency orderOtherAmount;
};

struct OrderSubtotal {
    double pieces = 0;
    double cartons = 0;                       // cigarette pieces of the short subtotal
    std::array<double, 13> categoryPieces{};  // by Sales_Category 0 to 12
    std::array<double, 11> cigGroupCartons{}; // by Cig_Total 0 to 10
    Currency subtotal;
    Currency stateTax;
    Currency countyTax;
    Currency cityTax;
    Currency salesTax;
    double categoryTax = 0;
    Currency deposit;
    double nysCigTax = 0;
    Currency otherCharges;
    std::optional<Currency> service_charge_amount; // set when service charges are in use
    Currency delivery;                             // as shown and added: 0 where the rule drops it
    Currency cigaretteSales;
    Currency otherSales;
    Currency grandTotal;
};

// "Display &Subtotal": extensions rounded per line, the three sales taxes, New York tax by sticks for
// a New York customer not "NPT", other charges or the service charge, and a positive delivery charge
// only on an order whose total is above 0 (a negative one always).
OrderSubtotal displaySubtotal(const SubtotalInputs& in);
// "&Subtotals": unrounded extensions, category tax, deposit and New York tax by packs; no sales tax,
// other charge or delivery; credits count in the pieces.
OrderSubtotal shortSubtotal(const SubtotalInputs& in);
// calcSubtotal: as the display subtotal, but New York tax by packs under any "NY" option, no service
// charge and the delivery charge always when the order bears one.
OrderSubtotal counterSubtotal(const SubtotalInputs& in);

// The lines as the screen lists them; an order not shown on a screen counts all its lines.
std::vector<db::Row> shownOrderLines(db::Database& db, const orders::OrderContext& context);

// What the totals read of the order on screen, with the order's tax rates worked out from the tables.
SubtotalInputs subtotalInputs(db::Database& db, const orders::OrderContext& context,
                              const orders::OrderScreenConfig& config, const Settings& settings);

// The silent subtotal: the display subtotal's invoice total of the order on screen, worked out without
// any window or question (for the X12 810 writer). Leaves it in context.totals.grandTotal, and the
// service charge, when in use, in context.order.service_charge_amount; returns the total.
Currency silentSubtotal(db::Database& db, orders::OrderContext& context,
                        const orders::OrderScreenConfig& config, const Settings& settings);

} // namespace kx::invoicing
