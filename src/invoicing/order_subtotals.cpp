/*
 * Works out an order's subtotal for the screen, for the counter checkout and in a short form.
 * subtotalInputs gathers the lines, tax rates, customer and charge settings into one value, and
 * the calculations read only that value, without touching the database. The display and counter
 * versions share roundedSubtotal, which rounds line by line, while shortSubtotal adds unrounded
 * amounts. silentSubtotal runs the display version and stores its results in the order context.
 */
#include "invoicing/order_subtotals.h"

#include "common/money.h"
#include "orders/order_context.h"
#include "orders/order_lines.h"
#include "orders/order_screen_config.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

namespace
{

// Rounds to the cent before the conversion, so sums of these values stay exact.
Currency cents(double v)
{
    return Currency::fromNumber(common::roundCents(v));
}

// The New York rate per pack by the line's pack size in cigarettes: 10, 25, else 20.
double packRate(const SubtotalInputs& in, double cigPack)
{
    if (cigPack == 10) return in.NYSRate[0].toDouble();
    if (cigPack == 25) return in.NYSRate[2].toDouble();
    return in.NYSRate[1].toDouble();
}
// Falls back to 20 exactly as packRate does, so sticks are divided by the size of the pack whose
// rate is applied.
double packSize(double cigPack)
{
    return cigPack == 10 ? 10 : cigPack == 25 ? 25 : 20;
}

// Only the first two letters count, so "NYS" passes as well.
bool nyOption(const SubtotalInputs& in)
{
    return in.pricingOption.startsWith(QLatin1String("NY"));
}

enum class Kind { Display, Counter };

// The pass the display subtotal and the counter checkout share; they differ in the New York tax, the
// service charge and the delivery rule.
OrderSubtotal roundedSubtotal(const SubtotalInputs& in, Kind kind)
{
    OrderSubtotal s;
    // Only the display pass uses this test on the customer's state and status; the counter pass
    // looks at the pricing option alone.
    const bool nyCustomer = nyOption(in) && in.customerStatus.toUpper() != QLatin1String("NPT") &&
                            in.customerState.toUpper() == QLatin1String("NY");
    Currency taxableBase;
    Currency categoryTaxedBase;
    double deposit = 0;
    for (const db::Row& line : in.lines) {
        const double shipped = rv::number(line, QStringLiteral("Quantity_Shipped"));
        const std::int32_t category = rv::whole(line, QStringLiteral("Sales_Category"));
        const bool cigarette = category == 1;
        const double cigPack = rv::number(line, QStringLiteral("Cig_Pack"));
        if (kind == Kind::Display) {
            // The range test guards the array index. Credits, with a negative quantity, are left
            // out of the piece and carton counts but still reduce the amounts further down.
            if (shipped > 0 && category >= 0 && category <= 12) s.categoryPieces[category] += shipped;
            if (cigarette) {
                const std::int32_t group = rv::whole(line, QStringLiteral("Cig_Total"));
                if (shipped > 0) {
                    s.cartons += shipped;
                    if (group >= 0 && group <= 10) s.cigGroupCartons[group] += shipped;
                }
                // Packs are derived from sticks: 200 sticks in packs of 20 are 10 packs, so 3
                // shipped at a rate of 2.00 add 60.00. This stands outside the test for a positive
                // quantity, so a credit takes its tax back.
                if (nyCustomer)
                    s.nysCigTax += packRate(in, cigPack) *
                                   (rv::number(line, QStringLiteral("Cig_Sticks")) / packSize(cigPack)) *
                                   shipped;
            }
            if (shipped > 0) s.pieces += shipped;
        } else if (cigarette && nyOption(in)) {
            s.nysCigTax += packRate(in, cigPack) * rv::number(line, QStringLiteral("Pack")) * shipped;
        }
        const double salesTax = rv::number(line, QStringLiteral("Sales_Tax"));
        s.categoryTax += salesTax * shipped;
        deposit += rv::number(line, QStringLiteral("DepositAmount")) * shipped;
        const double net =
            rv::number(line, QStringLiteral("Price")) - rv::number(line, QStringLiteral("OffInvoice_Amount"));
        // Rounded per line: a net price of 0.333 times 2 gives 0.67, and three such lines come to
        // 2.01, where one rounding at the end would give 2.00.
        const Currency extension = cents(net * shipped);
        if (rv::flag(line, QStringLiteral("Taxable"))) {
            taxableBase += extension;
            if (salesTax != 0) categoryTaxedBase += extension;
        }
        s.subtotal += extension;
        (cigarette ? s.cigaretteSales : s.otherSales) += extension;
        s.otherCharges += cents(rv::number(line, QStringLiteral("Other_Charge")) * shipped);
    }
    // Lines with their own Sales_Tax are already taxed through categoryTax. Of 100.00 taxable with
    // 40.00 taxed that way, the state, county and city rates apply to 60.00, so nothing is taxed
    // twice.
    taxableBase -= categoryTaxedBase;
    const double base = taxableBase.toDouble();
    s.stateTax = common::extendAmount(base, 1, in.currentTaxRate);
    s.countyTax = common::extendAmount(base, 1, in.currentTaxRateCounty);
    s.cityTax = common::extendAmount(base, 1, in.currentTaxRateCity);
    s.salesTax = s.stateTax + s.countyTax + s.cityTax;
    s.deposit = cents(deposit);
    if (kind == Kind::Display && in.serviceChargesInUse) {
        s.service_charge_amount = getServiceCharge(in.orderOtherCharge, in.orderOtherAmount, s.cigaretteSales,
                                                   s.otherSales, in.serviceChargeTiers);
        // Replaces the line charges summed in the loop, even when the service charge is 0. It must
        // happen before the grand total, which reads otherCharges.
        s.otherCharges = *s.service_charge_amount;
    }
    const Currency delivery = in.deliveryCharge ? in.deliveryAmount : Currency();
    // The stamp tax and category tax are still unrounded here and become Currency only as part of
    // this sum.
    s.grandTotal = Currency::fromNumber(s.subtotal.toDouble() + s.salesTax.toDouble() + s.deposit.toDouble() +
                                        s.nysCigTax + s.otherCharges.toDouble() + s.categoryTax);
    // A positive delivery charge is never added to a credit or zero order on the display; the counter
    // adds whatever the order bears.
    if (kind == Kind::Counter || s.grandTotal > Currency() || delivery < Currency()) {
        // For an order of -20.00 with a delivery charge of 5.00, the display stays at -20.00 and
        // the counter gives -15.00. A delivery amount of -5.00 gives -25.00 in both.
        s.delivery = delivery;
        s.grandTotal += delivery;
    }
    return s;
}

} // namespace

OrderSubtotal displaySubtotal(const SubtotalInputs& in)
{
    return roundedSubtotal(in, Kind::Display);
}

OrderSubtotal counterSubtotal(const SubtotalInputs& in)
{
    return roundedSubtotal(in, Kind::Counter);
}

// Leaves out the state, county and city taxes, other charges and delivery. Credits reduce cartons
// and pieces here, unlike in the display pass.
OrderSubtotal shortSubtotal(const SubtotalInputs& in)
{
    OrderSubtotal s;
    double extension = 0;
    double deposit = 0;
    for (const db::Row& line : in.lines) {
        const double shipped = rv::number(line, QStringLiteral("Quantity_Shipped"));
        if (rv::whole(line, QStringLiteral("Sales_Category")) == 1) {
            s.cartons += shipped;
            s.nysCigTax += packRate(in, rv::number(line, QStringLiteral("Cig_Pack"))) *
                           rv::number(line, QStringLiteral("Pack")) * shipped;
        }
        s.pieces += shipped;
        s.categoryTax += rv::number(line, QStringLiteral("Sales_Tax")) * shipped;
        deposit += rv::number(line, QStringLiteral("DepositAmount")) * shipped;
        extension += (rv::number(line, QStringLiteral("Price")) -
                      rv::number(line, QStringLiteral("OffInvoice_Amount"))) *
                     shipped;
    }
    s.subtotal = Currency::fromNumber(extension);
    s.deposit = Currency::fromNumber(deposit);
    // Added from the unrounded sums, not from the subtotal and deposit set above, so rounding
    // happens once.
    s.grandTotal = Currency::fromNumber(extension + s.categoryTax + deposit + s.nysCigTax);
    return s;
}

// Uses the screen's own detail query when there is one, so the subtotal covers the lines the user
// sees; otherwise it reads the order's lines from the table.
std::vector<db::Row> shownOrderLines(db::Database& db, const OrderContext& context)
{
    if (!context.display.OrderDetail_SQL.isEmpty()) return refreshDetail(db, context);
    return db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :order"),
                   {{QStringLiteral(":order"), context.order.currentOrder}});
}

SubtotalInputs subtotalInputs(db::Database& db, const OrderContext& context, const OrderScreenConfig& config,
                              const Settings& settings)
{
    SubtotalInputs in;
    in.lines = shownOrderLines(db, context);
    const OrderHeader& header = context.order.header;
    in.deliveryCharge = header.Delivery_Charge;
    in.deliveryAmount = header.Delivery_Amount;
    in.pricingOption = config.pricingOption;
    // The order 10, 20, 25 must match the indexes packRate uses.
    in.NYSRate = {config.NYSRate10, config.NYSRate20, config.NYSRate25};
    const OrderTaxRates rates = getTaxRates(header, db, settings.settingsPricingOption);
    in.currentTaxRate = rates.currentTaxRate;
    in.currentTaxRateCounty = rates.currentTaxRateCounty;
    in.currentTaxRateCity = rates.currentTaxRateCity;
    // Without a customer, state and status are left unset and the order does not count as a New
    // York customer.
    if (const auto& customer = context.customer()) {
        in.customerState = rv::text(*customer, QStringLiteral("C_State"));
        in.customerStatus = rv::text(*customer, QStringLiteral("C_Status"));
    }
    in.serviceChargesInUse = !settings.serviceChargeSchedule.isEmpty();
    in.serviceChargeTiers = ServiceChargeTiers::of(config);
    in.orderOtherCharge = header.Other_Charge;
    in.orderOtherAmount = header.Other_Amount;
    return in;
}

Currency silentSubtotal(db::Database& db, OrderContext& context, const OrderScreenConfig& config,
                        const Settings& settings)
{
    const OrderSubtotal s = displaySubtotal(subtotalInputs(db, context, config, settings));
    // The service charge is absent when no schedule is in use, and the order then keeps the amount
    // it already had.
    if (s.service_charge_amount) context.order.service_charge_amount = *s.service_charge_amount;
    context.totals.grandTotal = s.grandTotal;
    return s.grandTotal;
}

} // namespace kx::invoicing
