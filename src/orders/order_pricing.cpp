/*
 * Carries data between the order on screen and the pricing code. The customer's price sources are
 * loaded into the order context first; an input is then gathered from that context, the lookups
 * and the line draft, and the engine's result is written back into the draft. The draft's costs
 * therefore travel both ways, so pricing a line again starts from what the last result left there.
 */
#include "orders/order_pricing.h"

#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "session/settings.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// The customer's own number, as the screen holds it, and the fields pricing reads from its row.
PricingCustomer customerOf(const OrderContext& ctx)
{
    // With no customer row, pricing gets a default customer that still carries the order's number.
    // The number is set after the row is read, so the order's own value wins over the row's.
    PricingCustomer c = ctx.customer() ? PricingCustomer::fromRow(*ctx.customer()) : PricingCustomer{};
    c.C_Number = ctx.order.currentCustomer;
    return c;
}

} // namespace

void getCustPricing(db::Database& db, const Settings& settings, OrderContext& ctx)
{
    CustomerPricing& p = ctx.customerContext.pricing;
    p.customer = customerOf(ctx);
    getCustPricing(db, settings, p);
}

void getCustAuthorized(db::Database& db, const Settings& settings, OrderContext& ctx)
{
    CustomerPricing& p = ctx.customerContext.pricing;
    // The customer is filled in afresh here too, so this call does not rely on the copy made by
    // getCustPricing.
    p.customer = customerOf(ctx);
    getCustAuthorized(db, settings, p);
}

PriceEngine priceEngineFor(const Settings& settings, const OrderScreenConfig& config)
{
    return PriceEngine(settings, config.pricingOption, config.pricingOption2, config.cascadeFlag);
}

void applyPrice(const PriceResult& r, LineDraft& d)
{
    d.wsPrice = r.wsPrice;
    d.wsPrice2 = r.wsPrice2;
    d.wsRetail = r.wsRetail;
    d.wsCost = r.wsCost;
    d.wsNet = r.wsNet;
    d.wsBase = r.wsBase;
    d.wsInvoiceCost = r.wsInvoiceCost;
    d.wsAvgCost = r.wsAvgCost;
    d.wsSubclassAmount = r.wsSubclassAmount;
    d.wsSubclassCost = r.wsSubclassCost;
    d.cSubclassAmount = r.cSubclassAmount;
    d.cSubclassCost = r.cSubclassCost;
    d.specialPromoNumber = r.specialPromoNumber;
    d.subclassPromoNumber = r.subclassPromoNumber;
    // These values are optional in the result: an absent one leaves the draft's earlier flags or
    // message standing.
    if (r.subclassFlags) {
        d.subclassOffPrice = r.subclassFlags->subclassOffPrice;
        d.subclassOffCost = r.subclassFlags->subclassOffCost;
        d.subclassExtLine = r.subclassFlags->subclassExtLine;
    }
    if (r.spMessage) d.spMessage = *r.spMessage;
    if (r.subMessage) d.subMessage = *r.subMessage;
    // Can only raise the mark. A result without it does not clear a mark the draft already has.
    if (r.Item_Not_Authorized) d.Item_Not_Authorized = true;
}

PriceInput priceInputFor(const OrderContext& ctx, const LookupCache& lookups, const PriceItem& item,
                         LinePromotions promotions, double nQty)
{
    PriceInput in;
    in.nQty = nQty;
    in.item = &item;
    in.customer = &ctx.customerContext.pricing;
    in.OtherPricingLevel = ctx.order.header.OtherPricingLevel;
    in.CashFlag = ctx.order.header.CashFlag;
    in.invoiceDate = ctx.order.invoiceDate;
    in.quantityBreaks = &lookups.quantityBreaks(item.Item_Number);
    // A null subclass tells the engine that the item has none; the lookup is not asked for an
    // empty code.
    in.subclass = item.Price_Subclass.isEmpty() ? nullptr : lookups.subclass(item.Price_Subclass);
    in.promotions = std::move(promotions);
    const LineDraft& d = ctx.lineDraft;
    in.dChar = d.dChar;
    in.markup_override = d.markup_override;
    in.promo3pricing = d.promo3pricing;
    in.subclass_ApplyToPromo = d.subclass_ApplyToPromo;
    in.wsCost = d.wsCost;
    in.wsNet = d.wsNet;
    in.wsBase = d.wsBase;
    in.wsInvoiceCost = d.wsInvoiceCost;
    in.wsAvgCost = d.wsAvgCost;
    return in;
}

} // namespace kx::orders
