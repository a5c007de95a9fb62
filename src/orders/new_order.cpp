/*
 * Turns a customer and the dialog's choices into a new order. startNewOrder runs the checks in
 * sequence, and each can end the run before anything is written; only then does newOrderHeader
 * assemble the header and createWithNextNumber number and store it. The smaller functions each
 * fill one part of the header from the customer row, the settings and the lookup cache. The result
 * is either an existing order to recall or a Created, which applyCreated then places on the
 * screen's context.
 */
#include "orders/new_order.h"

#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "orders/orders_data.h"
#include "platform/convert.h"
#include "session/session.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{
QString textOf(const db::Row& row, const char* field)
{
    return value::toText(row.value(QString::fromLatin1(field)));
}

std::int32_t numberOf(const db::Row& row, const char* field)
{
    return value::toLong(row.value(QString::fromLatin1(field)), 0);
}

// Ignores letter case, so "pos" counts as "POS". The tests for "BAR" and "SEL" below compare
// exactly.
bool isPricingOption(const QString& pricingOption, const char* code)
{
    return pricingOption.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

} // namespace

QString fitted(const QString& text, const char* field)
{
    // The table definition is built on the first call and reused. A field that is not in it, or
    // has no size, leaves the text uncut. With a size of 5, "Smithson" becomes "Smith".
    static const db::TableDef table = orderHeaderTable();
    for (const db::FieldDef& f : table.fields)
        if (f.name == QLatin1String(field) && f.size > 0) return text.left(f.size);
    return text;
}

std::optional<RouteStop> routeByWeekday(const db::Row& customer, const QDate& invoiceDate)
{
    static const char* const routeSlots[][2] = {{"C_Truck", "C_Stop"},
                                                {"C_Truck02", "C_Stop02"},
                                                {"C_Truck03", "C_Stop03"},
                                                {"C_Truck04", "C_Stop04"},
                                                {"C_Truck05", "C_Stop05"}};
    int day = invoiceDate.dayOfWeek(); // Monday 1 to Sunday 7
    // Days are the outer loop, so a nearer day beats an earlier slot. For a Saturday invoice and
    // the routes "3B" and "1A", digits 6 and 7 match nothing, then 1 picks "1A" although "3B"
    // stands in an earlier slot. Seven tries cover each weekday once.
    for (int tries = 0; tries < 7; ++tries) {
        const QChar digit = QChar(u'0' + day);
        for (const auto& slot : routeSlots) {
            const QString truck = textOf(customer, slot[0]);
            // The stop is read from the same slot as the route, so the two always belong together.
            if (truck.startsWith(digit)) return RouteStop{truck, numberOf(customer, slot[1])};
        }
        day = day == 7 ? 1 : day + 1;
    }
    return std::nullopt;
}

QString stampName(const QVariant& description)
{
    const QString text = value::toText(description);
    return text.endsWith(QLatin1String("*NS"), Qt::CaseInsensitive) ? QString() : text;
}

void stampJurisdiction(const db::Row* taxRate, bool& stamped, QString& name)
{
    // Without a row or with a zero rate both outputs keep the values they had, so the caller must
    // pass fields that already hold their defaults.
    if (!taxRate || value::toDouble(taxRate->value(QStringLiteral("CigTaxRate"))) == 0) return;
    // Set even when the name comes out empty: "Cook*NS" gives stamped true with no name, so the
    // flag and not the name tells whether the jurisdiction stamps.
    stamped = true;
    name = fitted(stampName(taxRate->value(QStringLiteral("TaxDescription"))), "STMP_State");
}

void copyUpsReference(OrderHeader& h, const db::Row& customer)
{
    h.OC_Name = fitted(textOf(customer, "C_Name"), "OC_Name");
    h.OC_Memo = textOf(customer, "C_Memo");
    h.OC_Address = fitted(textOf(customer, "C_Address"), "OC_Address");
    h.OC_City = fitted(textOf(customer, "C_City"), "OC_City");
    h.OC_State = fitted(textOf(customer, "C_State"), "OC_State");
    h.OC_Zip = fitted(textOf(customer, "C_Zip"), "OC_Zip");
    h.OC_Phone = fitted(textOf(customer, "C_Phone"), "OC_Phone");
    h.OC_Email = fitted(textOf(customer, "C_Email"), "OC_Email");
}

void setTaxJurisdictions(OrderHeader& header, const db::Row& customer, const LookupCache& cache)
{
    using Level = LookupCache::TaxLevel;
    header.TaxCode = numberOf(customer, "C_SalesTaxCode");
    header.countyCode = numberOf(customer, "C_Field01");
    header.cityCode = numberOf(customer, "C_Field02");
    // Cleared first so that a customer without a valid state code gets rate 0. The three codes
    // above are stored in any case.
    header.TaxRate = 0;
    const db::Row* state = header.TaxCode != 0 ? cache.taxRate(Level::State, header.TaxCode) : nullptr;
    // County and city are looked at only under a known state; without one they set no stamps even
    // if their own codes exist.
    if (!state) return;
    header.TaxRate = value::toDouble(state->value(QStringLiteral("TaxRate")));
    stampJurisdiction(state, header.Stamps_State, header.STMP_State);
    // Code 0 means no jurisdiction and is not looked up, even if the table has a row keyed 0.
    if (header.countyCode != 0)
        stampJurisdiction(cache.taxRate(Level::County, header.countyCode), header.Stamps_County,
                          header.STMP_County);
    if (header.cityCode != 0)
        stampJurisdiction(cache.taxRate(Level::City, header.cityCode), header.Stamps_City, header.STMP_City);
}

void setPricingBasis(OrderHeader& header, const QString& pricingOption, PricingButton button)
{
    // Under BAR cash is a flag of its own, and only the two list buttons touch the level;
    // Delivered leaves the level as the header had it.
    if (pricingOption == QLatin1String("BAR")) {
        header.CashFlag = button == PricingButton::CashPickup;
        if (button == PricingButton::List3) header.OtherPricingLevel = 3;
        if (button == PricingButton::List4) header.OtherPricingLevel = 4;
    } else if (pricingOption == QLatin1String("SEL")) {
        // Under SEL the level alone carries the choice: cash pickup 2, List4 0, every other button
        // 1. CashFlag is not touched.
        header.OtherPricingLevel = button == PricingButton::CashPickup ? 2
                                   : button == PricingButton::List4    ? 0
                                                                       : 1;
    }
}

std::optional<QString> pricingBasisText(const QString& pricingOption, const OrderHeader& header)
{
    // Reads back what setPricingBasis stores, so the two must change together. A List4 choice is
    // level 4 under BAR and shows "LIST PRICE 4", but level 0 under SEL and shows "C Pricing".
    // Under BAR the cash flag is tested before the level.
    if (pricingOption == QLatin1String("BAR")) {
        if (header.CashFlag) return QStringLiteral("Cash Price");
        if (header.OtherPricingLevel == 3) return QStringLiteral("LIST PRICE 3");
        if (header.OtherPricingLevel == 4) return QStringLiteral("LIST PRICE 4");
        return QStringLiteral("Del'd Price");
    }
    if (pricingOption == QLatin1String("SEL")) {
        if (header.OtherPricingLevel == 2) return QStringLiteral("Cash / Pickup");
        if (header.OtherPricingLevel == 0) return QStringLiteral("C Pricing");
        return QStringLiteral("Del'd Price");
    }
    return std::nullopt;
}

void setCharges(OrderHeader& header, const db::Row& customer, const QString& pricingOption, const Settings& s)
{
    header.Other_Charge = value::toLong(customer.value(QStringLiteral("Service_Charge")), 0) != 0;
    // POS orders carry no delivery charge unless the setting allows it. The early return also
    // keeps the default amount below from being filled in.
    if (!s.posDeliveryCharge && isPricingOption(pricingOption, "POS")) {
        header.Delivery_Charge = false;
        header.Delivery_Amount = Currency();
        return;
    }
    header.Delivery_Charge = value::toLong(customer.value(QStringLiteral("Delivery_Charge")), 0) != 0;
    header.Delivery_Amount = value::toCurrency(customer.value(QStringLiteral("Delivery_Amount")));
    // A zero amount on the customer means the default applies, whether or not Delivery_Charge is
    // set. A customer amount of 5.00 is kept.
    if (header.Delivery_Amount == Currency()) header.Delivery_Amount = s.defaultDeliveryAmount;
}

QString salesmanName(const LookupCache& cache, std::int32_t sNumber)
{
    const db::Row* row = cache.salesman(sNumber);
    return row ? value::toText(row->value(QStringLiteral("S_Desc"))).trimmed() : QStringLiteral("Invalid");
}

OrderHeader newOrderHeader(const NewOrderEnvironment& env, const db::Row& customer,
                           const NewOrderChoices& choices, const QString& authorizedBy)
{
    const Settings& s = env.session.settings;
    const QString& pricingOption = env.config.pricingOption;
    OrderHeader h;
    h.C_Number = numberOf(customer, "C_Number");
    if (s.upsReferenceFields) {
        copyUpsReference(h, customer);
    } else {
        // Who let a past-due order through, never what was typed at the prompt.
        h.OC_Name = fitted(authorizedBy, "OC_Name");
    }
    h.Order_Type = choices.orderType;
    // With salesmanFromCustomer on, the number comes from the dialog's choice; with it off, from
    // the customer's C_Salesman.
    h.S_Number = s.salesmanFromCustomer ? choices.salesmanNumber : numberOf(customer, "C_Salesman");
    h.OrderTakenBy_ID = s.signedOnUserNumber;
    h.Workstation_ID = s.workstationId;
    if (!s.routeByWeekday) {
        h.C_Truck = fitted(textOf(customer, "C_Truck"), "C_Truck");
        // In the weekday branch below, a customer without a matching slot leaves route and stop at
        // the header's defaults.
        h.C_Stop = numberOf(customer, "C_Stop");
    } else if (const auto route = routeByWeekday(customer, env.invoiceDate)) {
        h.C_Truck = fitted(route->truck, "C_Truck");
        h.C_Stop = route->stop;
    }
    if (s.confirmRouteOnNewOrder) {
        QString strRouteConfirm = textOf(customer, "C_Truck").trimmed();
        // Without a prompt, or when it returns nullopt, the customer's own C_Truck stands. An
        // empty answer is a real choice and clears the route.
        if (env.confirmRoute)
            if (const auto chosen = env.confirmRoute(strRouteConfirm)) strRouteConfirm = *chosen;
        h.C_Truck = fitted(strRouteConfirm, "C_Truck");
    }
    h.Order_Date = env.today;
    // Needs S_Number from above. An unknown number does not stop the order; the name is then
    // stored as "Invalid".
    h.S_Name = fitted(salesmanName(env.cache, h.S_Number), "S_Name");
    setTaxJurisdictions(h, customer, env.cache);
    const QString status = textOf(customer, "C_Status");
    if (s.retailLabelMode != 0 && !status.trimmed().isEmpty()) h.Reference = fitted(status, "Reference");
    setPricingBasis(h, pricingOption, choices.pricingButton);
    setCharges(h, customer, pricingOption, s);
    // Position 2 is stored as "UNFAIR=2". Position 0 is a real choice as well; only a negative
    // value leaves the field alone.
    if (choices.unfairOptions >= 0) h.UPS_Reference = QStringLiteral("UNFAIR=%1").arg(choices.unfairOptions);
    return h;
}

std::optional<NewOrderResult> startNewOrder(NewOrderEnvironment& env, const db::Row& customer,
                                            NewOrderChoices& choices)
{
    const Settings& s = env.session.settings;
    Interaction& ui = env.session.interaction();
    const QString& pricingOption = env.config.pricingOption;

    // Comes first so that a clerk who picks an open order is not put through the checks meant for
    // a new one.
    if (s.recallOpenOrderOnNew)
        if (auto recall = offerOpenOrders(env.db, ui, customer)) return NewOrderResult{*recall};

    // Must run before newOrderHeader, because it may change choices.pricingButton, from which the
    // header's pricing basis is set.
    if (pricingOption == QLatin1String("SEL"))
        customerPricingNotice(env.db, ui, customer, choices.pricingButton);

    // Declared outside the block because its barred categories go into Created even when the check
    // is not run; they then keep their defaults.
    LicenceOutcome licences;
    if (env.config.licenseExpiryCheck || isPricingOption(pricingOption, "POS")) {
        licences = checkLicences(
            ui, customer, env.invoiceDate,
            {s.salesTaxLicenseCheck, s.cigLicenseCheck, s.otherLicenseCheck, s.licenseExpiryBypass});
        if (licences.refused) return std::nullopt;
    }

    if (!creditLimitAllows(env.db, ui, customer, s.creditLimitCheck)) return std::nullopt;

    // authorizedBy goes on to newOrderHeader, which writes it to OC_Name unless the UPS reference
    // fields occupy that place.
    PastDueOutcome pastDue;
    if (s.pastDueOrderPassword) {
        pastDue = pastDueAuthorization(env.session, env.db, customer, env.today, env.askAuthorization);
        if (!pastDue.allowed) return std::nullopt;
    }

    // The counter is asked for a number only after every check has passed, so a refused order uses
    // none up.
    OrderRepository repository(env.db);
    std::int32_t myOrderCounter = 0;
    auto header =
        createWithNextNumber(env.session, repository,
                             newOrderHeader(env, customer, choices, pastDue.authorizedBy), myOrderCounter);
    if (!header) return std::nullopt;
    // Uses the header that came back, not the one passed in, since applyCreated reads Order_Number
    // from it. The customer row is copied along, so the result does not depend on the caller's
    // row.
    return NewOrderResult{
        Created{*header, choices.unfairOptions, licences.cigLicenseCat, licences.otherLicenseCat, customer}};
}

void applyCreated(OrderContext& context, const Created& created)
{
    OrderState& order = context.order;
    order.header = created.header;
    order.currentOrder = created.header.Order_Number;
    order.currentCustomer = created.header.C_Number;
    order.currentOrderType = created.header.Order_Type;
    // Line count and flags are reset along with the header, so nothing of the order shown before
    // carries over into the new one.
    order.lastLine = 0;
    order.newOrder = true;
    order.wandOrder = false;
    CustomerContext& customer = context.customerContext;
    customer.row = created.customer;
    customer.unfairOptions = created.unfairOptions;
    customer.cigLicenseCat = created.cigLicenseCat;
    customer.otherLicenseCat = created.otherLicenseCat;
}

} // namespace kx::orders
