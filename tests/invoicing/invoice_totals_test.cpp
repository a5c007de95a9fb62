/*
 * Builds order lines in memory, runs them through the invoice calculation and checks amounts
 * worked out by hand. accumulateInvoiceLines first sums the lines into per-category and
 * whole-invoice figures. finishInvoiceTotals then adds taxes, deposit, delivery and other charges
 * to reach the invoice total, and writeInvoiceTotals puts the result into database rows. Most
 * tests go through a helper that chains the first two steps, while a few call a single step to
 * look at its own output. Table-driven tests name the failing case through SCOPED_TRACE.
 */
#include "invoicing/invoice_totals.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
namespace
{

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// Price_Reference starts equal to Price, so a line yields no reference-price discount until a test
// separates the two. Pack is 1, which keeps the retail extension at quantity times unit retail. A
// negative shipped quantity makes a credit line.
OrderLine line(int category, double shipped, double price)
{
    OrderLine l;
    l.Sales_Category = static_cast<std::int16_t>(category);
    l.Quantity_Shipped = shipped;
    l.Price = money(price);
    l.Price_Reference = money(price);
    l.Pack = 1;
    return l;
}

// The totals of lines with the given options, rates and charge inputs.
struct Totals {
    InvoiceAccumulation lines;
    InvoiceCharges charges;
};
// Runs both steps with the same options and customer, since each step reads them. The defaults
// stand for an invoice without rates, charges or special options, so its total is just the sum of
// the lines.
Totals totalsOf(const std::vector<OrderLine>& lines, const InvoiceTotalsOptions& options = {},
                const InvoiceChargeInputs& inputs = {}, const InvoiceCustomer& customer = {})
{
    Totals t;
    t.lines = accumulateInvoiceLines(lines, options, customer);
    // Must follow the accumulation, because it takes the line sums as its input.
    t.charges = finishInvoiceTotals(t.lines, options, customer, inputs);
    return t;
}

TEST(InvoiceTotals, LinesWithTheirOwnTaxAreTaxedOnlyThroughIt)
{
    OrderLine plain = line(2, 1, 60.00);
    plain.Taxable = true;
    OrderLine ownTax = line(3, 2, 20.00);
    ownTax.Taxable = true;
    // The amount is per unit, so two shipped units give the 2.80.
    ownTax.Sales_Tax = money(1.40); // 2.80 on the line
    const OrderLine untaxed = line(4, 1, 5.00);
    InvoiceChargeInputs in;
    in.rates.currentTaxRate = 0.06;
    in.rates.currentTaxRateCounty = 0.01;
    in.rates.currentTaxRateCity = 0.005;

    const Totals t = totalsOf({plain, ownTax, untaxed}, {}, in);
    EXPECT_EQ(t.lines.taxableSales, money(100.00));
    // This is a part of taxableSales, not an addition to it: 100.00 less 40.00 leaves 60.00 as the
    // base for the invoice rates.
    EXPECT_EQ(t.lines.taxableSalesWithLineTax, money(40.00));
    EXPECT_EQ(t.lines.nonTaxableSales, money(5.00));
    // 60.00 x 0.06 = 3.60 from the rate, plus the 2.80 the line carries itself. County and city
    // apply their rates to the same 60.00 and get none of the line's own tax.
    EXPECT_DOUBLE_EQ(t.charges.stateTax, 6.40);
    EXPECT_DOUBLE_EQ(t.charges.countyTax, 0.60);
    EXPECT_DOUBLE_EQ(t.charges.cityTax, 0.30);
    EXPECT_DOUBLE_EQ(t.charges.salesTax, 7.30);
    // Lines of 60.00 + 40.00 + 5.00 plus 7.30 tax.
    EXPECT_EQ(t.charges.invoiceTotal, money(112.30));
}

TEST(InvoiceTotals, DeliveryChargeFollowsTheBreakPointsWithTheEnteredAmountAsFloor)
{
    struct Case {
        const char* proves;
        double total; // of the lines, before the delivery charge
        double entered;
        bool flag;
        bool charged;
        double charge;
    };
    const Case cases[] = {
        {"below the first break point", 80.00, 0, true, true, 10.00},
        {"on a break point takes its charge", 100.00, 0, true, true, 10.00},
        {"a cent above goes to the next", 100.01, 0, true, true, 5.00},
        {"the last break point charges nothing", 300.00, 0, true, true, 0.00},
        {"an entered amount above the break point's charge wins", 200.00, 7.50, true, true, 7.50},
        {"an entered amount below it does not lower it", 80.00, 7.50, true, true, 10.00},
        {"no delivery flag, no charge", 80.00, 7.50, false, false, 0.00},
        {"a credit invoice gets none", -20.00, 7.50, true, false, 10.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        InvoiceChargeInputs in;
        // The limits are listed from high to low, yet the lookup finds the smallest one not below
        // the total: 80.00 falls to limit 100 and costs 10.00, 100.01 falls to 250 and costs 5.00.
        // The limit itself is inclusive.
        in.breakPoints = {{99999, money(0)}, {250, money(5.00)}, {100, money(10.00)}};
        in.overrideDeliveryCharge = c.flag;
        in.overrideDeliveryAmount = money(c.entered);
        const Totals t = totalsOf({line(2, 1, c.total)}, {}, in);
        EXPECT_EQ(t.charges.okDeliveryCharge, c.charged);
        if (c.flag) {
            EXPECT_EQ(t.charges.deliveryCharge, money(c.charge)); // worked out even for a credit
        }
        // Only a charge marked as applying reaches the total, so the credit of -20.00 stays -20.00
        // although 10.00 was computed for it.
        EXPECT_EQ(t.charges.invoiceTotal, money(c.total + (c.charged ? c.charge : 0)));
        db::Row invoice;
        // The second argument is the row for cost fields; null is accepted when only the invoice
        // row is wanted.
        writeInvoiceTotals(invoice, nullptr, t.lines, t.charges, {});
        // A charge of 0.00 that applies is still written; the field is left out only when no
        // charge applies.
        EXPECT_EQ(invoice.contains(QStringLiteral("Delivery_Charge")), c.charged);
    }
}

// With no break points to search, the entered amount is the whole charge: 700.00 + 4.25.
TEST(InvoiceTotals, EmptyBreakPointTableChargesTheEnteredAmount)
{
    InvoiceChargeInputs in;
    in.overrideDeliveryCharge = true;
    in.overrideDeliveryAmount = money(4.25);
    EXPECT_EQ(totalsOf({line(2, 1, 700.00)}, {}, in).charges.invoiceTotal, money(704.25));
}

// Follows the deposit through its alternatives. The deposit charged and the value kept for later
// steps can differ: with the "LHJ" discount the invoice takes -12.50, while depositValue keeps the
// unrounded line sum of 3.7037.
TEST(InvoiceTotals, DepositIsTheLinesOrTheLhjDiscountOrTheTelxonLabelCharge)
{
    struct Case {
        const char* proves;
        const char* pricingOption;
        double discount;
        bool telxon;
        const char* status;
        double deposit; // Invoice_Deposit and what the total takes
        double left;    // what the later steps read as the deposit
    };
    const Case cases[] = {
        {"line deposits rounded", "GEN", 0, false, "", 3.70, 3.70},
        {"\"LHJ\" discount replaces them", "LHJ", -12.50, false, "", -12.50, 3.7037},
        {"\"LHJ\" without a discount keeps them", "LHJ", 0, false, "", 3.70, 3.70},
        {"the test is case-sensitive", "lhj", -12.50, false, "", 3.70, 3.70},
        {"Telxon label charge per shipped line", "GEN", 0, true, "", 1.85, 1.85},
        {"none for status NOL", "GEN", 0, true, "nol", 0.00, 0.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        std::vector<OrderLine> lines;
        for (int k = 0; k < 37; ++k) {
            OrderLine l = line(5, 1, 1.00);
            l.DepositAmount = 0.1001; // 37 x gives 3.7037 unrounded, 3.70 rounded
            lines.push_back(l);
        }
        lines.push_back(line(5, -1, 1.00)); // a credit line is no shipped line
        InvoiceTotalsOptions o;
        o.pricingOption = QString::fromLatin1(c.pricingOption);
        o.remoteFileTelxon = c.telxon;
        // Charged once per shipped line: 37 x 0.05 = 1.85. The status comparison ignores case,
        // since "nol" removes the charge.
        o.retailLabelFactor = 0.05;
        InvoiceChargeInputs in;
        in.depositOverride = money(c.discount);
        const Totals t = totalsOf(lines, o, in, {QString(), QString::fromLatin1(c.status)});
        EXPECT_EQ(t.lines.shippedLineCount, 37);
        EXPECT_EQ(t.charges.invoiceDeposit, money(c.deposit));
        EXPECT_NEAR(t.charges.depositValue, c.left, 1e-6);
        // The 37 shipped lines less the one credit line, at 1.00 each, make 36.00.
        EXPECT_EQ(t.charges.invoiceTotal, money(36.00 + c.deposit));
    }
}

TEST(InvoiceTotals, ServiceChargeComesFromTheScheduleOrTheOrdersFixedAmount)
{
    ServiceChargeTiers tiers;
    tiers.levels[0] = money(100);
    tiers.amounts[0] = money(5.00);
    tiers.flags[0] = 1;
    tiers.levels[1] = money(250);
    tiers.amounts[1] = money(3.00);
    tiers.flags[1] = 1;
    tiers.levels[2] = money(1000);
    // Its flag is not set, so the schedule ends at 250. Sales of 500.00 are below this level of
    // 1000 and still cost nothing.
    tiers.amounts[2] = money(1.00); // not in use
    struct Case {
        const char* proves;
        bool flag;
        double fixed;
        double cigarettes;
        double others;
        double charge;
    };
    // A level is an exclusive upper bound, unlike the delivery break points: 250.00 is no longer
    // under 250. Cigarette sales of 2000.00 waive the schedule but not a fixed amount, which is
    // charged even at 2500.00.
    const Case cases[] = {
        {"first level", true, 0, 0, 80.00, 5.00},
        {"second level", true, 0, 0, 180.00, 3.00},
        {"at the last level in use: none", true, 0, 0, 250.00, 0.00},
        {"an entry not in use never applies", true, 0, 0, 500.00, 0.00},
        {"cigarette sales at the fixed limit", true, 0, 2000.00, 80.00, 0.00},
        {"just below the limit", true, 0, 1999.99, 80.00, 5.00},
        {"a credit gets the first entry", true, 0, 0, -50.00, 5.00},
        {"fixed amount", true, 7.00, 2500.00, 80.00, 7.00},
        {"order without the charge", false, 7.00, 0, 80.00, 0.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        EXPECT_EQ(getServiceCharge(c.flag, money(c.fixed), money(c.cigarettes), money(c.others), tiers),
                  money(c.charge));
    }

    // On the invoice: other sales of 180.00 and no other line charges, and a credit invoice still gets it.
    InvoiceTotalsOptions o;
    o.serviceChargesInUse = true;
    o.serviceChargeTiers = tiers;
    InvoiceChargeInputs in;
    in.orderOtherCharge = true;
    in.overrideDeliveryCharge = true;
    in.overrideDeliveryAmount = money(2.00);
    Totals t = totalsOf({line(3, 1, 180.00)}, o, in);
    EXPECT_EQ(t.charges.otherCharge, money(3.00));
    EXPECT_EQ(t.charges.invoiceTotal, money(185.00));
    // The total is -30.00 + 5.00. The delivery amount of 2.00, still set in the inputs, is dropped
    // for the credit, whereas the service charge is kept.
    t = totalsOf({line(3, -1, 30.00)}, o, in);
    EXPECT_EQ(t.charges.otherCharge, money(5.00));
    EXPECT_EQ(t.charges.invoiceTotal, money(-25.00));
}

TEST(InvoiceTotals, OtherLineChargesTakeThePlaceOfTheServiceCharge)
{
    OrderLine l = line(3, 3, 10.00);
    // Rounding happens after multiplying by the quantity: 3 x 0.335 = 1.005 becomes 1.01. Rounding
    // the unit amount first would give 1.02.
    l.Other_Charge = money(0.335);
    InvoiceTotalsOptions o;
    o.otherChargeLines = true;
    o.serviceChargesInUse = true;
    o.serviceChargeTiers.levels[0] = money(100);
    o.serviceChargeTiers.amounts[0] = money(5.00);
    // The schedule would charge 5.00 for sales of 30.00, so a total of 31.01 shows that the line
    // charges replace it and are not added to it.
    o.serviceChargeTiers.flags[0] = 1;
    InvoiceChargeInputs in;
    in.orderOtherCharge = true;
    const Totals t = totalsOf({l}, o, in);
    EXPECT_EQ(t.charges.otherCharge, money(1.01));
    EXPECT_EQ(t.charges.invoiceTotal, money(31.01));
    // Without either, Other_Charge is not written.
    const Totals none = totalsOf({l});
    db::Row invoice;
    writeInvoiceTotals(invoice, nullptr, none.lines, none.charges, {});
    EXPECT_FALSE(invoice.contains(QStringLiteral("Other_Charge")));
}

TEST(InvoiceTotals, PointsRoundHalvesToEvenAfterEveryLine)
{
    OrderLine a = line(2, 1.5, 1.00);
    a.Points = 1;
    OrderLine b = a;
    InvoiceAccumulation one = accumulateInvoiceLines({a}, {}, {});
    EXPECT_EQ(one.points, 2);
    const Totals t = totalsOf({a, b});
    // The running sum goes 1.5 to 2, then 2 + 1.5 = 3.5 to 4. Rounding once at the end would give
    // 3.
    EXPECT_EQ(t.charges.points, 4);
}

TEST(InvoiceTotals, OklDiscountIsTheReferencePriceLessThePrice)
{
    OrderLine above = line(1, 3, 52.00);
    above.Price_Reference = money(50.00);
    OrderLine below = line(1, 1, 48.75);
    below.Price_Reference = money(50.00);
    InvoiceTotalsOptions o;
    o.pricingOption = QStringLiteral("OKL");
    Totals t = totalsOf({above}, o);
    // (50.00 - 52.00) x 3 = -6.00. The negative discount is added to the lines' 156.00, which
    // brings the total to 150.00.
    EXPECT_DOUBLE_EQ(t.charges.cigaretteDiscount, -6.00);
    EXPECT_EQ(t.charges.invoiceTotal, money(150.00));
    EXPECT_FALSE(t.lines.rebates_to_print);
    t = totalsOf({above, below}, o);
    EXPECT_DOUBLE_EQ(t.charges.cigaretteDiscount, -4.75);
    // Set once a line is priced below its reference. That line adds 1.25, so the sum is -4.75: the
    // flag depends on single lines, not on the sign of the total discount.
    EXPECT_TRUE(t.lines.rebates_to_print);
    o.pricingOption = QStringLiteral("okl");
    EXPECT_DOUBLE_EQ(totalsOf({above}, o).charges.cigaretteDiscount, 0);
}

TEST(InvoiceTotals, CigaretteCartonsShippersGroupsAndCredits)
{
    OrderLine cartons = line(1, 10, 50.00);
    cartons.Cig_Total = 2;
    cartons.Cig_Sticks = 200;
    cartons.Cig_SticksLive = 190;
    OrderLine shipper = line(1, 2, 40.00);
    // This code takes the line out of the carton count and into shipperCount, though its quantity
    // still goes into the group chosen by Cig_Total.
    shipper.Promo_Code = 3;
    shipper.Cig_Total = 3;
    OrderLine units = line(1, 4, 5.00);
    units.Delivery_Code = QStringLiteral("U");
    units.Cig_Total = 2;
    units.Cig_Sticks = 20;
    OrderLine earlier = line(1, 1, 50.00);
    earlier.Delivery_Code = QStringLiteral("D");
    earlier.Cig_Total = 4;
    OrderLine returned = line(1, -2, 50.00);
    returned.Cig_Total = 2;
    returned.Cig_Sticks = 200;
    const OrderLine outside = line(13, 5, 99.00);

    for (const bool unitCode : {false, true}) {
        SCOPED_TRACE(unitCode ? "with unit delivery code" : "without");
        InvoiceTotalsOptions o;
        o.unitDeliveryCode = unitCode;
        const InvoiceAccumulation a =
            accumulateInvoiceLines({cartons, shipper, units, earlier, returned, outside}, o, {});
        // Ten cartons plus one from the "D" line less two returned; the shipper and the "U" line
        // are left out.
        EXPECT_EQ(a.cigaretteCartons, 10 + 1 - 2);
        EXPECT_EQ(a.shipperCount, 2);
        EXPECT_EQ(a.cartons[2], unitCode ? 8 : 10); // the U line never, the return only with the option
        EXPECT_EQ(a.cartons[3], 2);
        EXPECT_EQ(a.cartons[4], 1);
        EXPECT_EQ(a.previousDeliveryCartons, 1);
        // Quantity times sticks per unit, with the return subtracted: 10 x 200 + 4 x 20 - 2 x 200.
        // The unit line counts here although it is no carton.
        EXPECT_EQ(a.sticks, 2000 + 80 - 400);
        EXPECT_EQ(a.liveSticks, 1900);
        EXPECT_EQ(a.creditQuantity, -2);
        // Positive quantities only, 10 + 2 + 4 + 1; the return goes to creditQuantity instead.
        EXPECT_EQ(a.shippedPieces, 17);
        EXPECT_EQ(a.shippedLineCount, 4);
        // Categories are numbered from 1 while the array starts at 0.
        EXPECT_EQ(a.categories[0].sales, money(500 + 80 + 20 + 50 - 100));
        EXPECT_EQ(a.cigaretteSales, money(550));
        EXPECT_EQ(a.runningTotal, money(550)); // category 13 counts nowhere
    }
}

TEST(InvoiceTotals, NewYorkPacksAndStampTax)
{
    OrderLine cig = line(1, 2, 60.00);
    cig.Cig_Sticks = 200;
    cig.Cig_Pack = 20; // 10 packs a carton
    OrderLine smalls = line(1, 1, 30.00);
    smalls.Cig_Sticks = 100;
    smalls.Cig_Pack = 10;
    OrderLine stamped = line(6, 1, 8.00);
    stamped.CigStamp = true;
    stamped.Cig_Sticks = 25;
    stamped.Cig_Pack = 25;
    InvoiceTotalsOptions o;
    // Rates are per pack by pack size. The 20 packs of twenty at 4.35 give 87.00, and the 10 packs
    // from the second line at 2.175 give 21.75.
    o.NYSRate = {money(2.175), money(4.35), money(5.4375)};
    const InvoiceCustomer ny{QStringLiteral("ny"), QStringLiteral("BAL")};

    struct Case {
        const char* proves;
        const char* pricingOption;
        bool onlyForNy;
        InvoiceCustomer customer;
        double packs20;
        double packs25;
        double added; // stamp tax in the total
    };
    const Case cases[] = {
        {"\"NYS\" adds the stamp tax", "NYS", false, ny, 20, 0, 87.00 + 21.75},
        {"another \"NY\" option only stores it", "NYB", false, ny, 20, 0, 0},
        {"not for a customer of status NPT", "NYS", false, {QStringLiteral("NY"), QStringLiteral("npt")}, 0, 0,
         0},
        {"not outside New York", "NYS", false, {QStringLiteral("NJ"), QString()}, 0, 0, 0},
        {"the setting counts every customer, stamped items too", "GEN", true, {}, 20, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        o.pricingOption = QString::fromLatin1(c.pricingOption);
        // When true, packs are counted even for a customer without a state, but the stamp tax
        // still stays out of the total under "GEN".
        o.nyRatesOnlyForNy = c.onlyForNy;
        const Totals t = totalsOf({cig, smalls, stamped}, o, {}, c.customer);
        EXPECT_EQ(t.lines.packs[Pack20], c.packs20);
        EXPECT_EQ(t.lines.packs[Pack25], c.packs25);
        EXPECT_EQ(t.lines.stampTax[Pack25], 0); // stamped items of other categories count packs only
        EXPECT_EQ(t.charges.invoiceTotal, money(158.00 + c.added));
    }
}

TEST(InvoiceTotals, CategoryFieldsAndCostsOfTheInvoiceRows)
{
    OrderLine l = line(3, 3, 10.00);
    l.Cost = money(6.00);
    l.NetCost = money(5.5555);
    l.BaseCost = money(5.00);
    l.AvgCost = money(5.80);
    l.Retail = 2.49;
    l.Pack = 6;
    l.OffInvoice_Amount = money(1.00);
    l.OffInvoice_Cost = 0.50;
    l.Cigarette_Tax = {0.10, 0.02, 0.0};
    l.Other_Tax[1] = {0.005, 0.0, 0.0};
    l.OTP_Amount = {money(1.00), money(0), money(0)};
    l.Taxable = true;
    InvoiceTotalsOptions o;
    InvoiceAccumulation a = accumulateInvoiceLines({l}, o, {});
    const CategoryTotals& c = a.categories[2];
    // The off-invoice amount comes off the price: (10.00 - 1.00) x 3. Cost is reduced likewise by
    // OffInvoice_Cost, (6.00 - 0.50) x 3.
    EXPECT_EQ(c.sales, money(27.00));
    EXPECT_EQ(c.cost, money(16.50));
    // Unit retail times pack times quantity: 2.49 x 6 x 3.
    EXPECT_EQ(c.retail, money(44.82));
    // The default basis is NetCost: 3 x 5.5555 = 16.6665, taken to cents here but to three places
    // in netCost, before the 1.50 allowance is subtracted.
    EXPECT_EQ(c.costByBasis, money(16.67 - 1.50));
    EXPECT_EQ(c.netCost, money(16.667 - 1.50));
    // The per-unit taxes 0.10 + 0.02 + 0.005 times 3 give 0.375, rounded to 0.38. Under tax model
    // 2 below, OTP_Amount replaces them with 3 x 1.00.
    EXPECT_EQ(c.taxes, money(0.38));
    EXPECT_EQ(a.taxableSales, money(27.00));
    EXPECT_EQ(a.retailField(3, o), money(15.17)); // the cost at the basis, not the retail
    o.useAvgCost = true;
    o.otpTaxModel = 2;
    a = accumulateInvoiceLines({l}, o, {});
    EXPECT_EQ(a.categories[2].costByBasis, money(17.40 - 1.50));
    EXPECT_EQ(a.categories[2].taxes, money(3.00));
    // retailField reads this option when called, so the sums need no new accumulation. Its
    // argument is the category number, 3, for array element 2.
    o.invoiceCategoryAmountMode = true;
    EXPECT_EQ(a.retailField(3, o), money(44.82));

    const InvoiceCharges charges = finishInvoiceTotals(a, o, {}, {});
    db::Row invoice;
    db::Row costs;
    writeInvoiceTotals(invoice, &costs, a, charges, o);
    EXPECT_EQ(invoice.value(QStringLiteral("Sales03")).toDouble(), 27.00);
    EXPECT_EQ(invoice.value(QStringLiteral("Retail03")).toDouble(), 44.82);
    EXPECT_EQ(invoice.value(QStringLiteral("Sales12")).toDouble(), 0); // every category is written
    EXPECT_EQ(costs.value(QStringLiteral("BaseCost03")).toDouble(), 13.50);
    EXPECT_EQ(costs.value(QStringLiteral("AvgCost03")).toDouble(), 15.90);
    // The category taxes of 3.00 are not part of the total, and the taxable line adds nothing
    // without rates.
    EXPECT_EQ(invoice.value(QStringLiteral("Invoice_Total")).toDouble(), 27.00);
    EXPECT_FALSE(invoice.contains(QStringLiteral("HouseChargeApplied")));
}

TEST(InvoiceTotals, CounterSalesStoreTheHouseChargeApplied)
{
    InvoiceTotalsOptions o;
    InvoiceChargeInputs in;
    in.POS_fHouseApplied = 12.5;
    in.arCustomerNumber = 90;
    for (const char* option : {"POS", "pos", "GEN"}) {
        SCOPED_TRACE(option);
        o.pricingOption = QString::fromLatin1(option);
        const Totals t = totalsOf({line(2, 1, 20.00)}, o, in);
        // The option matches in either case, unlike "LHJ" and "OKL". The customer number is
        // carried over for every option tried here.
        EXPECT_EQ(t.charges.HouseChargeApplied.has_value(), option[0] != 'G');
        EXPECT_EQ(t.charges.AR_C_Number, 90);
    }
}

TEST(InvoiceTotals, SectionDealAndUpsQuantities)
{
    OrderLine bundle = line(4, 3, 1.00);
    bundle.Section = QStringLiteral("BND");
    OrderLine deal = line(1, 2, 1.00);
    // Matched after trimming and without regard to case, so this line counts as a deal.
    deal.Size = QStringLiteral(" dl ");
    deal.Price_Class = 77;
    OrderLine returned = line(4, -1, 1.00);
    returned.Section = QStringLiteral("BND");
    InvoiceTotalsOptions o;
    o.upsReferenceClass = 77;
    o.sectionName = QStringLiteral("BND");
    const InvoiceAccumulation a = accumulateInvoiceLines({bundle, deal, returned}, o, {});
    // The returned unit is not subtracted; only shipped quantities count.
    EXPECT_EQ(a.tBundles_X, 3);
    EXPECT_EQ(a.tDeals_X, 2);
    EXPECT_EQ(a.upsReferenceQuantity, 2);
}

} // namespace
} // namespace kx::invoicing
