#pragma once

#include "customers/routes.h"
#include "orders/order_header.h"
#include "orders/order_line.h"
#include "orders/order_tax_rates.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
}

// The totals of a new invoice at the order's tax rates: the pass over its lines by sales category,
// the sales tax, deposit, discounts and charges, and the invoice total. These are the invoice's own
// totals; the total verification recomputes an invoiced order's lines with them. The subtotal screen
// and the running total keep a different sum on purpose.
//
// Amounts are worked out as the line arithmetic always was: products in double precision rounded per
// line by roundCents and roundMills. Sums of amounts that are already rounded are kept in Currency,
// where they are exact, so that a total compared with a break point or a level never carries
// binary noise; sums the invoice keeps unrounded (line deposits, line sales tax, stamp tax, counts)
// stay doubles.
namespace kx::orders
{
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::invoicing
{

// ---- Service charge

// The company's service-charge schedule (option 5123): six entries of level, amount and in-use flag.
struct ServiceChargeTiers {
    std::array<Currency, 6> levels{};
    std::array<Currency, 6> amounts{};
    std::array<std::int32_t, 6> flags{};
    static ServiceChargeTiers of(const orders::OrderScreenConfig& config);
};

// The service charge of an order: nothing unless the order carries the charge (Other_Charge); its
// own fixed amount when it has one; else the amount of the lowest entry in use whose level the other
// sales are below, while the cigarette sales are below the fixed limit of 2000.00.
Currency getServiceCharge(bool orderOtherCharge, Currency orderOtherAmount, Currency cigaretteSales,
                          Currency otherSales, const ServiceChargeTiers& tiers);

// ---- What the totals read besides the order

struct InvoiceTotalsOptions {
    // Company settings
    bool useAvgCost = false;
    std::int16_t otpTaxModel = 0;
    bool otherChargeLines = false;
    bool unitDeliveryCode = false;
    bool nyRatesOnlyForNy = false;
    std::int32_t upsReferenceClass = 0;
    QString sectionName;
    bool invoiceCategoryAmountMode = false;
    bool remoteFileTelxon = false;
    double retailLabelFactor = 0;
    bool serviceChargesInUse = false; // the schedule text is not empty
    ServiceChargeTiers serviceChargeTiers;
    // The order screen's
    QString pricingOption;
    std::array<Currency, 3> NYSRate{}; // stamp tax per pack of 10, 20 and 25

    static InvoiceTotalsOptions of(const Settings& settings, const orders::OrderScreenConfig& config);
};

// The fields of the order's customer the totals read.
struct InvoiceCustomer {
    QString C_State;
    QString C_Status;
    static InvoiceCustomer of(const db::Row& customer);
};

// ---- The pass over the lines

struct CategoryTotals {
    Currency sales;  // Sales nn
    Currency cost;   // Cost nn
    Currency retail; // the category's retail value
    Currency taxes;  // Taxes nn
    Currency costByBasis;
    Currency netCost; // NetCost nn of Invoices_Costs
    Currency baseCost;
    Currency avgCost;
};

enum PackSize { Pack10 = 0, Pack20 = 1, Pack25 = 2 };

struct InvoiceAccumulation {
    std::array<CategoryTotals, 12> categories{}; // sales categories 1 to 12
    double creditQuantity = 0;
    double shippedPieces = 0;
    std::int32_t shippedLineCount = 0;
    double upsReferenceQuantity = 0;
    double tBundles_X = 0;
    double tDeals_X = 0;
    std::array<double, 10> cartons{}; // by Cig_Total group 0 to 9
    double previousDeliveryCartons = 0;
    double cigaretteCartons = 0;
    double shipperCount = 0;
    double sticks = 0;
    double liveSticks = 0;
    double cigaretteDiscount = 0;
    std::array<double, 3> packs{};    // by PackSize
    std::array<double, 3> stampTax{}; // by PackSize
    Currency taxableSales;
    Currency taxableSalesWithLineTax;
    Currency nonTaxableSales;
    double lineSalesTax = 0;
    Currency otherLineCharges;
    double deposits = 0;
    double points = 0; // a whole number after every line
    Currency cigaretteSales;
    Currency otherSales;
    Currency runningTotal;
    bool rebates_to_print = false;

    // What the invoice stores as Retail nn: the retail value under option 5037, else the cost at the
    // configured basis.
    Currency retailField(int category, const InvoiceTotalsOptions& options) const;
};

// Walks the order's lines category by category, 1 to 12 in turn, each category's lines in the given
// order; a line of any other category counts nowhere. A cigarette line whose Cig_Total is outside
// the ten carton groups counts in no group.
InvoiceAccumulation accumulateInvoiceLines(const std::vector<orders::OrderLine>& lines,
                                           const InvoiceTotalsOptions& options,
                                           const InvoiceCustomer& customer);

// ---- Sales tax, charges and total

struct InvoiceChargeInputs {
    orders::OrderTaxRates rates;
    Currency depositOverride; // the "LHJ" discount of the subtotal screen, 0 for none
    bool overrideDeliveryCharge = false;
    Currency overrideDeliveryAmount;
    std::vector<customers::DeliveryBreakPoint> breakPoints;
    double POS_fHouseApplied = 0;
    std::int32_t arCustomerNumber = 0;
    bool orderOtherCharge = false; // Other_Charge and Other_Amount of the order header
    Currency orderOtherAmount;
};

struct InvoiceCharges {
    double stateTax = 0;
    double countyTax = 0;
    double cityTax = 0;
    double salesTax = 0;
    Currency invoiceDeposit; // Invoice_Deposit, as added to the total
    double depositValue = 0; // what the later steps read as the deposit
    double cigaretteDiscount = 0;
    // The delivery charge as the break points and the order's amount give it, also when it is not
    // put on the invoice; okDeliveryCharge says whether it is.
    Currency deliveryCharge;
    bool okDeliveryCharge = false;
    Currency service_charge_amount;
    std::optional<Currency> otherCharge; // Other_Charge, when written
    Currency invoiceTotal;
    std::int32_t points = 0;
    std::int32_t AR_C_Number = 0;
    std::optional<double> HouseChargeApplied; // counter sales only
};

// What the lines add to the invoice total: the category sales, the cigarette discount and, under
// pricing option "NYS", the stamp tax. Taxes, deposit and charges come on top.
Currency invoiceLinesTotal(const InvoiceAccumulation& lines, const InvoiceTotalsOptions& options);

InvoiceCharges finishInvoiceTotals(const InvoiceAccumulation& lines, const InvoiceTotalsOptions& options,
                                   const InvoiceCustomer& customer, const InvoiceChargeInputs& inputs);

// Puts the totals into the new invoice's rows: the category, carton and count fields and the charge
// fields into the Invoices row, and, when costs is given, the category costs into the Invoices_Costs
// row. Fields the totals leave alone (Other_Charge, Delivery_Charge, HouseChargeApplied in the cases
// they are not written) are not set.
void writeInvoiceTotals(db::Row& invoice, db::Row* costs, const InvoiceAccumulation& lines,
                        const InvoiceCharges& charges, const InvoiceTotalsOptions& options);

} // namespace kx::invoicing
