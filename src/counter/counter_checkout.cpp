/*
 * Connects the order on screen with the counter's tender screen and the pole display. calcSubtotal
 * computes the total, stores it in the order's totals, clears what an earlier tender left there
 * and hands a snapshot made by tenderInput to the window. The other functions read or reset the
 * same totals for the change-due figures and the running total, or drive the display, which may be
 * absent.
 */
#include "counter/counter_checkout.h"

#include "counter/device_service.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

TenderInput tenderInput(const OrderContext& context, const Settings& s, const OrderScreenConfig& config,
                        const OrderSubtotal& totals)
{
    TenderInput in;
    in.subtotal = totals.grandTotal;
    in.figures = totals;
    in.pricingOption = config.pricingOption;
    // Without a customer all five media stay refused and no credit limit is set. The field order
    // must follow Medium, since the array is read by Medium - 1.
    if (const auto& c = context.customer()) {
        const char* const fields[] = {"POS_CashC", "POS_CheckC", "POS_CreditC", "POS_OtherC", "POS_HouseC"};
        for (int i = 0; i < 5; ++i)
            in.customerMedia[i] = rv::flag(*c, QString::fromLatin1(fields[i]));
        // An empty field means no limit and skips the credit check; a stored 0 is a real limit
        // that a positive balance exceeds.
        if (!c->isNull(QStringLiteral("Credit_Limit")))
            in.creditLimit = rv::money(*c, QStringLiteral("Credit_Limit"));
    }
    in.previousBalance = context.totals.CreditCheck_Previous_Balance;
    in.posMediaFlags = s.posMediaFlags;
    in.creditLimitCheck = s.creditLimitCheck;
    in.creditCheckOnTender = s.creditCheckOnTender;
    in.poleDisplayOn = config.poleDisplayOn;
    return in;
}

std::optional<Tender> calcSubtotal(db::Database& db, OrderContext& context, const OrderScreenConfig& config,
                                   const Settings& settings, PoleDisplay* pole, const TenderWindow& window)
{
    const OrderSubtotal totals = counterSubtotal(subtotalInputs(db, context, config, settings));
    OrderTotals& t = context.totals;
    t.grandTotal = totals.grandTotal;
    // Cleared before the window opens, so a cancelled tender leaves no references or amounts from
    // an earlier attempt. The new grand total stays in place even then.
    t.POS_Ref2 = QString();
    t.POS_Ref3 = QString();
    t.POS_Ref4.clear();
    POS_ClearTotals(t);
    if (config.poleDisplayOn && pole)
        pole->show(QStringLiteral("TOTAL: ") + poleAmount(totals.grandTotal), QString());
    // An empty window function gives the same result as a cancelled screen.
    return window ? window(tenderInput(context, settings, config, totals)) : std::nullopt;
}

ChangeDueInput ChangeDueInput::of(const OrderContext& context)
{
    const OrderTotals& t = context.totals;
    ChangeDueInput in;
    in.transactionTotal = Currency::fromVariant(t.POS_InvoiceTotal);
    in.tendered = Currency::fromNumber(t.POS_fCash + t.POS_fCheck + t.POS_fCredit + t.POS_fOther);
    in.changeDue = Currency::fromNumber(t.POS_ChangeDue);
    in.houseCharge = Currency::fromNumber(t.POS_fHouse);
    return in;
}

QString changeDueText(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$.00"));
}

QString poleSubtotalText(Currency runningTotalDollars)
{
    return QStringLiteral("SUBTOTAL: ") + value::formatNumber(runningTotalDollars, QStringLiteral("###.00"));
}

void showRunningTotal(PoleDisplay* pole, const OrderScreenConfig& config, const Settings& settings,
                      Currency runningTotalDollars)
{
    if (pole && config.poleDisplayOn && settings.runningTotalMode == 1)
        pole->total(poleSubtotalText(runningTotalDollars));
}

void mnuRunning(OrderContext& context)
{
    context.totals.runningTotal = Currency();
}

void poleBetweenSales(PoleDisplay* pole, const OrderScreenConfig& config, const Settings& settings)
{
    if (!pole || !config.poleDisplayOn) return;
    // Blanked first, so that nothing of the last sale remains when the footer starts to scroll.
    pole->clear();
    pole->scroll(settings.footerMessage);
}

} // namespace kx::counter
