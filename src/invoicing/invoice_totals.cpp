/*
 * Works out an invoice's amounts from its order lines and puts them into database rows.
 * accumulateInvoiceLines gathers the sums by sales category, finishInvoiceTotals turns them into
 * tax, deposit, charges and total, and writeInvoiceTotals copies both results into the invoice row
 * and, when given, the cost row. They run in that order and need the same options throughout,
 * since each reads them to choose its rules. No database is read or saved here: the input comes as
 * arguments, and saving the rows is left to the caller.
 */
#include "invoicing/invoice_totals.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;

namespace
{

using common::roundCents;
using common::roundMills;

Currency money(double value)
{
    return Currency::fromNumber(value);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The tobacco tax per unit of a line under the configured model.
double unitTobaccoTax(const OrderLine& l, std::int16_t otpTaxModel)
{
    // Model 2 takes the three OTP amounts alone; under any other model the cigarette tax and each
    // level of the other taxes are added up, so the two sets are never mixed.
    if (otpTaxModel == 2)
        return l.OTP_Amount[0].toDouble() + l.OTP_Amount[1].toDouble() + l.OTP_Amount[2].toDouble();
    double tax = l.Cigarette_Tax[0] + l.Cigarette_Tax[1] + l.Cigarette_Tax[2];
    for (const auto& level : l.Other_Tax)
        tax += level[0] + level[1] + level[2];
    return tax;
}

std::optional<PackSize> packSizeOf(std::int32_t cigPack)
{
    // The nullopt for other sizes also guards the callers: they divide by Cig_Pack only after a
    // size was found, so a pack of 0 never becomes a divisor.
    switch (cigPack) {
    case 10:
        return Pack10;
    case 20:
        return Pack20;
    case 25:
        return Pack25;
    default:
        return std::nullopt;
    }
}

bool isUnitLine(const OrderLine& l)
{
    return l.Delivery_Code && *l.Delivery_Code == QLatin1String("U");
}

void addCigaretteLine(InvoiceAccumulation& a, const OrderLine& l, double qs, const InvoiceTotalsOptions& o,
                      bool newYorkPacks)
{
    if (l.Price < l.Price_Reference) a.rebates_to_print = true;
    // Unit lines count neither as shippers nor as cartons, though their sticks are still added
    // below. A credit has a negative quantity and lowers the count.
    if (!isUnitLine(l)) {
        if (l.Promo_Code == 3)
            a.shipperCount += qs;
        else
            a.cigaretteCartons += qs;
    }
    if (l.Delivery_Code &&
        (*l.Delivery_Code == QLatin1String("D") || *l.Delivery_Code == QLatin1String("M")) && qs > 0 &&
        l.Cig_Total != 9)
        a.previousDeliveryCartons += qs;
    // Cig_Total is the index into the ten carton counters, so the range check must come before its
    // use. Credits enter these counters only with unitDeliveryCode on.
    if ((qs > 0 || o.unitDeliveryCode) && !isUnitLine(l) && l.Cig_Total >= 0 && l.Cig_Total <= 9)
        a.cartons[l.Cig_Total] += qs;
    a.sticks += qs * l.Cig_Sticks;
    a.liveSticks += qs * l.Cig_SticksLive;
    // The discount is how far the price lies below its reference: 10 at 48.00 against 50.00 give
    // 20.00. invoiceLinesTotal adds it to the sales again.
    if (o.pricingOption == QLatin1String("OKL"))
        a.cigaretteDiscount += qs * (l.Price_Reference.toDouble() - l.Price.toDouble());
    if (newYorkPacks) {
        if (const auto size = packSizeOf(l.Cig_Pack)) {
            // Sticks per unit over sticks per pack gives packs per unit: 200 over 20 is 10, so 3
            // shipped make 30 packs.
            const double packs = qs * (l.Cig_Sticks / l.Cig_Pack);
            a.packs[*size] += packs;
            a.stampTax[*size] += packs * o.NYSRate[*size].toDouble();
        }
    }
}

void addStampedLine(InvoiceAccumulation& a, const OrderLine& l, double qs)
{
    a.sticks += qs * l.Cig_Sticks;
    a.liveSticks += qs * l.Cig_SticksLive;
    if (const auto size = packSizeOf(l.Cig_Pack)) a.packs[*size] += qs * (l.Cig_Sticks / l.Cig_Pack);
}

void addShippedLine(InvoiceAccumulation& a, const OrderLine& l, double qs, const InvoiceTotalsOptions& o)
{
    // Reached for positive quantities only, so credits do not reduce the shipped counts. A
    // reference class of 0 switches this count off.
    if (o.upsReferenceClass != 0 && l.Price_Class == o.upsReferenceClass) a.upsReferenceQuantity += qs;
    a.shippedPieces += qs;
    a.shippedLineCount += 1;
    if (!o.sectionName.isEmpty()) {
        if (l.Section == o.sectionName) a.tBundles_X += qs;
        if (l.Size && l.Size->trimmed().toUpper() == QLatin1String("DL") && l.Sales_Category == 1)
            a.tDeals_X += qs;
    }
}

void addLineAmounts(InvoiceAccumulation& a, CategoryTotals& c, const OrderLine& l, double qs,
                    const InvoiceTotalsOptions& o)
{
    // Amounts are rounded line by line before they are added; rounding only the final sum could
    // differ by cents. The quantity keeps its sign, so a credit takes its amounts back out of the
    // sums.
    const double lineSales = roundCents(qs * l.Price.toDouble());
    const double lineCost = roundCents(qs * l.Cost.toDouble());
    const double lineRetail = roundCents(qs * l.Retail.value_or(0) * l.Pack);
    const Currency costByBasis = money(roundCents(qs * (o.useAvgCost ? l.AvgCost : l.NetCost).toDouble()));
    const Currency netCost = money(roundMills(qs * l.NetCost.toDouble()));
    const Currency baseCost = money(roundMills(qs * l.BaseCost.toDouble()));
    const Currency avgCost = money(roundMills(qs * l.AvgCost.toDouble()));
    const double tobaccoTax = roundCents(qs * unitTobaccoTax(l, o.otpTaxModel));
    if (o.otherChargeLines)
        a.otherLineCharges += money(roundCents(qs * l.Other_Charge.value_or(Currency()).toDouble()));
    const double offInvoiceAmount = roundCents(qs * l.OffInvoice_Amount.toDouble());
    const Currency offInvoiceCost = money(roundCents(qs * l.OffInvoice_Cost));
    const double linePoints = roundCents(qs * l.Points);
    // Halves go to the even number after every line: 1.5 and 1.5 give 2, then 4.
    a.points = value::toLong(a.points + linePoints);

    // The off-invoice amount comes off before sales are split by taxability: 3 at 1.25 less 3 at
    // 0.10 is 3.75 - 0.30 = 3.45.
    const Currency netSales = money(lineSales) - money(offInvoiceAmount);
    if (l.Taxable) {
        a.taxableSales += netSales;
        // Kept apart so that finishInvoiceTotals can take these sales out of the base of the
        // rates.
        if (l.Sales_Tax.value_or(Currency()) != Currency()) a.taxableSalesWithLineTax += netSales;
    } else {
        a.nonTaxableSales += netSales;
    }

    c.sales += netSales;
    // The off-invoice cost is taken off each version of the cost, so they stay comparable with one
    // another.
    c.cost += money(lineCost) - offInvoiceCost;
    c.costByBasis += costByBasis - offInvoiceCost;
    c.netCost += netCost - offInvoiceCost;
    c.baseCost += baseCost - offInvoiceCost;
    c.avgCost += avgCost - offInvoiceCost;
    c.retail += money(lineRetail);
    c.taxes += money(tobaccoTax);
    // Deposits and line taxes are summed unrounded, unlike the amounts above.
    a.deposits += qs * l.DepositAmount;
    a.lineSalesTax += qs * l.Sales_Tax.value_or(Currency()).toDouble();
}

// Sales tax of one jurisdiction on the base, rounded to cents by itself.
double jurisdictionTax(Currency base, double rate)
{
    return common::extendAmount(base.toDouble(), 1, rate).toDouble();
}

} // namespace

// ---- Service charge

ServiceChargeTiers ServiceChargeTiers::of(const OrderScreenConfig& config)
{
    return {config.serviceChargeLimit, config.serviceChargeAmount, config.serviceChargeActive};
}

Currency getServiceCharge(bool orderOtherCharge, Currency orderOtherAmount, Currency cigaretteSales,
                          Currency otherSales, const ServiceChargeTiers& tiers)
{
    // The order's own switch comes first, then a fixed amount on the order, which bypasses the
    // tiers and the cigarette limit.
    if (!orderOtherCharge) return {};
    if (orderOtherAmount != Currency()) return orderOtherAmount;
    static const Currency cigaretteLimit = Currency::fromNumber(2000);
    Currency charge;
    // Counting down lets the lowest matching tier win, because it is written last. With levels 100
    // and 250 in tiers 0 and 1 and other sales of 80, tier 1 sets its amount and tier 0 replaces
    // it; at 180 only tier 1 of the two matches. Cigarette sales of 2000 or more match none.
    for (int i = 5; i >= 0; --i)
        if (tiers.flags[i] == 1 && otherSales < tiers.levels[i] && cigaretteSales < cigaretteLimit)
            charge = tiers.amounts[i];
    return charge;
}

// ---- Options

InvoiceTotalsOptions InvoiceTotalsOptions::of(const Settings& s, const OrderScreenConfig& config)
{
    InvoiceTotalsOptions o;
    o.useAvgCost = s.useAvgCost;
    o.otpTaxModel = s.otpTaxModel;
    o.otherChargeLines = s.otherChargeLines;
    o.unitDeliveryCode = s.unitDeliveryCode;
    o.nyRatesOnlyForNy = s.nyRatesOnlyForNy;
    o.upsReferenceClass = s.upsReferenceClass;
    o.sectionName = s.sectionName;
    o.invoiceCategoryAmountMode = s.invoiceCategoryAmountMode;
    o.remoteFileTelxon = s.remoteFileTelxon;
    o.retailLabelFactor = s.retailLabelFactor;
    o.serviceChargesInUse = !s.serviceChargeSchedule.isEmpty();
    o.serviceChargeTiers = ServiceChargeTiers::of(config);
    o.pricingOption = config.pricingOption;
    // Indexed by PackSize, so the rates must stay in the order of its values.
    o.NYSRate = {config.NYSRate10, config.NYSRate20, config.NYSRate25};
    return o;
}

InvoiceCustomer InvoiceCustomer::of(const db::Row& customer)
{
    return {rowValue::text(customer, QStringLiteral("C_State")),
            rowValue::text(customer, QStringLiteral("C_Status"))};
}

// ---- The pass over the lines

Currency InvoiceAccumulation::retailField(int category, const InvoiceTotalsOptions& options) const
{
    // The category is 1 to 12, as in the column names. With invoiceCategoryAmountMode off, the
    // Retail columns carry the cost under the chosen basis instead.
    const CategoryTotals& c = categories[category - 1];
    return options.invoiceCategoryAmountMode ? c.retail : c.costByBasis;
}

InvoiceAccumulation accumulateInvoiceLines(const std::vector<OrderLine>& lines, const InvoiceTotalsOptions& o,
                                           const InvoiceCustomer& customer)
{
    // One pass sorts the lines into their categories; each category then runs in the lines' order.
    std::array<std::vector<const OrderLine*>, 12> byCategory;
    // A line with a category outside 1 to 12 enters no sum at all. The pointers refer into lines,
    // which must stay unchanged during the pass.
    for (const OrderLine& l : lines)
        if (l.Sales_Category >= 1 && l.Sales_Category <= 12) byCategory[l.Sales_Category - 1].push_back(&l);

    // nyRatesOnlyForNy alone is enough; otherwise the pricing option, the state and the status
    // must all agree.
    const bool newYorkPacks = o.nyRatesOnlyForNy || (o.pricingOption.left(2) == QLatin1String("NY") &&
                                                     customer.C_State.toUpper() == QLatin1String("NY") &&
                                                     customer.C_Status.toUpper() != QLatin1String("NPT"));
    InvoiceAccumulation a;
    for (int n = 1; n <= 12; ++n) {
        CategoryTotals& c = a.categories[n - 1];
        for (const OrderLine* line : byCategory[n - 1]) {
            const OrderLine& l = *line;
            const double qs = l.Quantity_Shipped;
            if (qs < 0) a.creditQuantity += qs;
            if (n == 1)
                addCigaretteLine(a, l, qs, o, newYorkPacks);
            else if (l.CigStamp && o.nyRatesOnlyForNy)
                addStampedLine(a, l, qs);
            if (qs > 0) addShippedLine(a, l, qs, o);
            addLineAmounts(a, c, l, qs, o);
        }
        if (n == 1) {
            // Net credits on cigarettes leave this figure at its start value, while runningTotal
            // below still takes the negative sales.
            if (c.sales > Currency()) a.cigaretteSales = c.sales;
        } else {
            a.otherSales += c.sales;
        }
        a.runningTotal += c.sales;
    }
    return a;
}

// ---- Sales tax, charges and total

Currency invoiceLinesTotal(const InvoiceAccumulation& a, const InvoiceTotalsOptions& o)
{
    Currency total = a.runningTotal + money(roundCents(a.cigaretteDiscount));
    // Stamp tax may have been gathered under other options too, but only NYS adds it to the total.
    if (o.pricingOption == QLatin1String("NYS"))
        total += money(a.stampTax[Pack10] + a.stampTax[Pack20] + a.stampTax[Pack25]);
    return total;
}

InvoiceCharges finishInvoiceTotals(const InvoiceAccumulation& a, const InvoiceTotalsOptions& o,
                                   const InvoiceCustomer& customer, const InvoiceChargeInputs& in)
{
    InvoiceCharges r;
    // Lines with a sales tax of their own are taxed only through it.
    const Currency base = a.taxableSales - a.taxableSalesWithLineTax;
    // Of 500 taxable with 100 carrying a line tax, the rates apply to 400. The line taxes are
    // booked as state tax only.
    r.stateTax = a.lineSalesTax + jurisdictionTax(base, in.rates.currentTaxRate);
    r.countyTax = jurisdictionTax(base, in.rates.currentTaxRateCounty);
    r.cityTax = jurisdictionTax(base, in.rates.currentTaxRateCity);
    r.salesTax = r.stateTax + r.countyTax + r.cityTax;

    // The entered deposit replaces the one from the lines on the invoice, while depositValue still
    // keeps the lines' sum.
    if (o.pricingOption == QLatin1String("LHJ") && in.depositOverride != Currency()) {
        r.invoiceDeposit = money(roundCents(in.depositOverride));
        r.depositValue = a.deposits;
    } else {
        double deposit = 0;
        if (o.remoteFileTelxon) {
            const QString status = customer.C_Status.toUpper();
            // Only status NOL is free of this deposit; an empty status pays. With a factor of
            // 0.05, 30 shipped lines give 1.50.
            if (status.isEmpty() || status != QLatin1String("NOL"))
                deposit = roundCents(o.retailLabelFactor * a.shippedLineCount);
        } else {
            deposit = roundCents(a.deposits);
        }
        r.invoiceDeposit = money(deposit);
        r.depositValue = deposit;
    }

    r.cigaretteDiscount = roundCents(a.cigaretteDiscount);
    Currency total = invoiceLinesTotal(a, o) + money(r.salesTax) + r.invoiceDeposit;

    // The break points are compared with the total before the other and the delivery charges.
    r.okDeliveryCharge = in.overrideDeliveryCharge;
    if (r.okDeliveryCharge)
        r.deliveryCharge =
            customers::deliveryBreakPointCharge(in.breakPoints, total.toDouble(), in.overrideDeliveryAmount);
    // Clearing the flag keeps the charge off a credit, yet deliveryCharge keeps the amount worked
    // out. The test comes before the charges below, so they cannot turn a credit into an invoice
    // with a delivery charge.
    if (total < Currency()) r.okDeliveryCharge = false;

    // Charges on lines take precedence over the service charge. With neither in use, otherCharge
    // stays empty and its column is not written.
    if (o.otherChargeLines) {
        r.otherCharge = a.otherLineCharges;
        total += a.otherLineCharges;
    } else if (o.serviceChargesInUse) {
        r.service_charge_amount = getServiceCharge(in.orderOtherCharge, in.orderOtherAmount, a.cigaretteSales,
                                                   a.otherSales, o.serviceChargeTiers);
        r.otherCharge = r.service_charge_amount;
        total += r.service_charge_amount;
    }
    if (r.okDeliveryCharge) total += r.deliveryCharge;

    r.points = static_cast<std::int32_t>(a.points);
    r.invoiceTotal = total;
    r.AR_C_Number = in.arCustomerNumber;
    if (o.pricingOption.toUpper() == QLatin1String("POS")) r.HouseChargeApplied = in.POS_fHouseApplied;
    return r;
}

void writeInvoiceTotals(db::Row& invoice, db::Row* costs, const InvoiceAccumulation& a,
                        const InvoiceCharges& r, const InvoiceTotalsOptions& o)
{
    const auto set = [&invoice](const QString& name, const QVariant& v) { invoice.set(name, v); };
    for (int n = 1; n <= 12; ++n) {
        const CategoryTotals& c = a.categories[n - 1];
        const QString nn = twoDigits(n);
        set(QStringLiteral("Sales") + nn, c.sales.toVariant());
        set(QStringLiteral("Cost") + nn, c.cost.toVariant());
        set(QStringLiteral("Taxes") + nn, c.taxes.toVariant());
        set(QStringLiteral("Retail") + nn, a.retailField(n, o).toVariant());
        if (costs) {
            costs->set(QStringLiteral("NetCost") + nn, c.netCost.toVariant());
            costs->set(QStringLiteral("BaseCost") + nn, c.baseCost.toVariant());
            costs->set(QStringLiteral("AvgCost") + nn, c.avgCost.toVariant());
        }
    }
    for (int g = 0; g < 10; ++g)
        set(QStringLiteral("Cartons") + twoDigits(g), a.cartons[g]);
    set(QStringLiteral("Cartons_PreviousDelivery"), a.previousDeliveryCartons);
    set(QStringLiteral("Cig_Sticks"), a.sticks);
    set(QStringLiteral("Cig_SticksLive"), a.liveSticks);
    set(QStringLiteral("Total_Cartons"), a.cigaretteCartons);
    set(QStringLiteral("Total_Shippers"), a.shipperCount);
    set(QStringLiteral("Sales_Taxable"), a.taxableSales.toVariant());
    set(QStringLiteral("Sales_NonTaxable"), a.nonTaxableSales.toVariant());

    set(QStringLiteral("Invoice_SalesTax"), money(r.salesTax).toVariant());
    set(QStringLiteral("stax_state"), money(r.stateTax).toVariant());
    set(QStringLiteral("stax_county"), money(r.countyTax).toVariant());
    set(QStringLiteral("stax_city"), money(r.cityTax).toVariant());
    set(QStringLiteral("Invoice_Deposit"), r.invoiceDeposit.toVariant());
    set(QStringLiteral("Invoice_CigDiscount"), money(r.cigaretteDiscount).toVariant());
    set(QStringLiteral("Cig10"), a.packs[Pack10]);
    set(QStringLiteral("Cig20"), a.packs[Pack20]);
    set(QStringLiteral("Cig25"), a.packs[Pack25]);
    set(QStringLiteral("Cig10tax"), money(a.stampTax[Pack10]).toVariant());
    set(QStringLiteral("Cig20tax"), money(a.stampTax[Pack20]).toVariant());
    set(QStringLiteral("Cig25tax"), money(a.stampTax[Pack25]).toVariant());
    // Values that do not apply are left out rather than set to 0, so the row keeps what it held in
    // that column.
    if (r.otherCharge) set(QStringLiteral("Other_Charge"), r.otherCharge->toVariant());
    if (r.okDeliveryCharge) set(QStringLiteral("Delivery_Charge"), r.deliveryCharge.toVariant());
    set(QStringLiteral("Points"), r.points);
    set(QStringLiteral("Invoice_Total"), r.invoiceTotal.toVariant());
    set(QStringLiteral("AR_C_Number"), r.AR_C_Number);
    if (r.HouseChargeApplied)
        set(QStringLiteral("HouseChargeApplied"), money(*r.HouseChargeApplied).toVariant());
}

} // namespace kx::invoicing
