/*
 * Computes a new invoice's money and books it: tax rates, line totals and charges, removal of an
 * earlier invoice's receivables, and the new receivable together with the completed order header.
 * addInvoiceMoneyStages hangs these steps on the invoice run as callbacks. Rates and totals pass
 * between the callbacks through shared objects, so the tax rate stage has to run before the totals
 * stage, and the totals stage before the receivable entry. The invoice context carries what other
 * stages read or may change in between.
 */
#include "invoicing/invoice_money_stages.h"

#include "invoicing/invoice_numbers.h"
#include "invoicing/invoice_run.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "session/session.h"

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// The comparison ignores case, so "pos" and "POS" are the same.
bool counterSale(const OrderScreenConfig& config)
{
    return config.pricingOption.toUpper() == QLatin1String("POS");
}

} // namespace

// Works in two passes: the lines are added up first, then the charges are worked out from those
// sums. Besides filling the invoice row, and the cost row when costs is not null, it changes the
// order's service charge. Both sets of results are returned because the receivable step needs
// them.
InvoiceTotals runInvoiceTotals(Session& session, const OrderScreenConfig& config, OrderContext& order,
                               db::Database& db, const OrderTaxRates& rates, std::int32_t arCustomerNumber,
                               db::Row& invoice, db::Row* costs)
{
    // The lines come from the table, not from the order in memory, so only stored lines count
    // towards the invoice.
    std::vector<OrderLine> lines;
    for (const db::Row& row : db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o "
                                                     "ORDER BY Line_Number"),
                                      {{QStringLiteral(":o"), order.order.currentOrder}}))
        lines.push_back(orderLineFromRow(row));
    const InvoiceTotalsOptions options = InvoiceTotalsOptions::of(session.settings, config);
    // An order without a customer is totalled with a default InvoiceCustomer.
    const InvoiceCustomer customer =
        order.customer() ? InvoiceCustomer::of(*order.customer()) : InvoiceCustomer{};

    InvoiceChargeInputs in;
    in.rates = rates;
    in.depositOverride = order.totals.depositOverride;
    in.overrideDeliveryCharge = order.order.overrideDeliveryCharge;
    in.overrideDeliveryAmount = order.order.overrideDeliveryAmount;
    // Read for every invoice that bears a delivery charge, so a change of the table counts at once.
    if (in.overrideDeliveryCharge) in.breakPoints = customers::deliveryBreakPoints(db);
    in.POS_fHouseApplied = order.totals.POS_fHouseApplied;
    in.arCustomerNumber = arCustomerNumber;
    in.orderOtherCharge = order.order.header.Other_Charge;
    in.orderOtherAmount = order.order.header.Other_Amount;

    InvoiceTotals t;
    t.lines = accumulateInvoiceLines(lines, options, customer);
    t.charges = finishInvoiceTotals(t.lines, options, customer, in);
    // The e-invoice stage takes the service charge from the order, not from the invoice row, when
    // otherChargeLines is off, so it has to be kept here.
    order.order.service_charge_amount = t.charges.service_charge_amount;
    writeInvoiceTotals(invoice, costs, t.lines, t.charges, options);
    return t;
}

// Enters the receivable first and completes the order header only afterwards. takePNumber is
// handed over as a callback, so a receivable number is taken only if the entry asks for one.
ReceivableOutcome runInvoiceReceivable(Session& session, const OrderScreenConfig& config, OrderContext& order,
                                       db::Database& db, const InvoiceReceivableStep& step,
                                       const InvoiceTotals& totals,
                                       const std::function<std::optional<std::int32_t>()>& takePNumber)
{
    const Settings& s = session.settings;
    const bool pos = counterSale(config);
    InvoiceReceivableInput in;
    in.newInvoiceNumber = step.newInvoiceNumber;
    in.cashBundles = s.cashBundles;
    in.cashInvoice = order.order.cashInvoice;
    in.arCustomerNumber = step.arCustomerNumber;
    in.arReference = step.arReference;
    in.tReference = order.order.tReference;
    in.orderReference = order.order.header.Reference;
    in.invoiceDate = order.order.invoiceDate;
    in.invoiceTotal = totals.charges.invoiceTotal;
    in.pos = pos;
    in.POS_fHouseApplied = order.totals.POS_fHouseApplied;
    const ReceivableOutcome outcome = enterInvoiceReceivable(db, in, takePNumber);
    // Without a number the header is neither completed nor saved; the caller has to turn this
    // outcome into a failure.
    if (outcome == ReceivableOutcome::NoNumber) return outcome;

    // Quantities come from the totals of this same run, while message, bundles, delivery and
    // tender come from the order, where the entries dialog and the screen left them.
    OrderCompletion c;
    c.newInvoiceNumber = step.newInvoiceNumber;
    c.eInvoice = step.eInvoice;
    c.tempUser = step.tempUser;
    c.workstationId = s.workstationId;
    c.shippedPieces = totals.lines.shippedPieces;
    c.tMessage = order.order.tMessage;
    c.tBundles = order.order.tBundles;
    c.sectionName = s.sectionName;
    c.tBundles_X = totals.lines.tBundles_X;
    c.tDeals_X = totals.lines.tDeals_X;
    c.creditsMemo = s.creditsMemo;
    c.creditQuantity = totals.lines.creditQuantity;
    c.overrideDeliveryCharge = order.order.overrideDeliveryCharge;
    c.overrideDeliveryAmount = order.order.overrideDeliveryAmount;
    c.pos = pos;
    const OrderTotals& tender = order.totals;
    c.POS_fCash = tender.POS_fCash;
    c.POS_fCheck = tender.POS_fCheck;
    c.POS_fCredit = tender.POS_fCredit;
    c.POS_fOther = tender.POS_fOther;
    c.POS_fHouse = tender.POS_fHouse;
    c.POS_ChangeDue = tender.POS_ChangeDue;
    c.upsReferenceClass = s.upsReferenceClass;
    c.upsReferenceText = s.upsReferenceText;
    c.upsReferenceQuantity = totals.lines.upsReferenceQuantity;
    // The header in memory is completed first, because save writes that same header.
    completeOrderHeader(order.order.header, c);
    OrderRepository(db).save(order.order.header);
    return outcome;
}

// Each stage is filled only when still empty, so a replacement assigned before this call stays in
// place, whereas one assigned afterwards overwrites the stage set here.
void addInvoiceMoneyStages(InvoiceStages& stages)
{
    // The totals live from their stage to the receivable entry of the same run.
    auto totals = std::make_shared<InvoiceTotals>();
    // Shared by the two callbacks below and kept alive by their captures after this function
    // returns.
    auto rates = std::make_shared<OrderTaxRates>();
    if (!stages.taxRates)
        stages.taxRates = [rates](InvoiceContext& c, db::Database& db) {
            *rates = getTaxRates(c.order.order.header, db, c.session.settings.settingsPricingOption);
            // The three rates are published in the context so that a later stage can adjust them
            // before the totals are made.
            c.currentTaxRate = rates->currentTaxRate;
            c.currentTaxRateCounty = rates->currentTaxRateCounty;
            c.currentTaxRateCity = rates->currentTaxRateCity;
        };
    if (!stages.totals)
        stages.totals = [totals, rates](InvoiceContext& c, db::Database& db) {
            // The copy keeps the other fields from the lookup, but the context's three rates win:
            // if the lookup gave 7 and the context was since set to 0, the totals use 0. This also
            // holds when the tax rate stage was replaced and the shared rates were never filled.
            OrderTaxRates r = *rates;
            r.currentTaxRate = c.currentTaxRate;
            r.currentTaxRateCounty = c.currentTaxRateCounty;
            r.currentTaxRateCity = c.currentTaxRateCity;
            *totals = runInvoiceTotals(c.session, c.config, c.order, db, r, c.arCustomerNumber, c.invoice,
                                       c.invoiceCosts ? &*c.invoiceCosts : nullptr);
            // The flag is only raised here, so one that was already true survives an invoice
            // without rebates.
            if (totals->lines.rebates_to_print) c.rebates_to_print = true;
            // The e-invoice stage reads the delivery charge from the context.
            c.deliveryCharge = totals->charges.deliveryCharge.toDouble();
        };
    if (!stages.earlierReceivable)
        stages.earlierReceivable = [](InvoiceContext& c, db::Database& db) {
            // The key is looked up by the earlier invoice's number, but its type is then replaced
            // by the remembered one, since the lookup may already see the retired invoice.
            InvoiceReceivableKey key = invoiceReceivableKey(db, c.earlierInvoiceNumber, c.arCustomerNumber);
            key.invoiceType = c.earlierInvoiceType; // as it was before the invoice was retired
            removeInvoiceReceivables(db, key, c.session.settings.cashBundles);
        };
    if (!stages.receivableEntry)
        stages.receivableEntry = [totals](InvoiceContext& c, db::Database& db) {
            const InvoiceReceivableStep step{c.newInvoiceNumber, c.arCustomerNumber, c.arReference,
                                             c.eInvoice, c.tempUser};
            // A missing number is passed on as nullopt rather than as 0, so it cannot be mistaken
            // for a real one. The capture by reference holds because the callback is used only
            // during the call below.
            const auto takePNumber = [&c]() -> std::optional<std::int32_t> {
                const auto number = getPNumber(c.session, c.myARCounter);
                if (!number) return std::nullopt;
                return static_cast<std::int32_t>(*number);
            };
            // The callback returns no result, so an exception is what tells the run that the
            // receivable could not be entered.
            if (runInvoiceReceivable(c.session, c.config, c.order, db, step, *totals, takePNumber) ==
                ReceivableOutcome::NoNumber)
                throw Error(
                    err::DatabaseGeneric,
                    QStringLiteral("No receivable number was assigned. The invoice was not created."));
        };
}

} // namespace kx::invoicing
