#pragma once

#include "db/db.h"
#include "pricing/customer_pricing.h"
#include "pricing/price_engine.h"

namespace kx
{
struct Settings;
}

namespace kx::orders
{

class LookupCache;
struct LineDraft;
struct OrderContext;
struct OrderScreenConfig;

// The open order's side of pricing: what the price engine and the customer's price sources are given
// from the order on screen, and where their answers go.

// Load the price sources of the order's customer (order.currentCustomer, its row in
// customerContext.row) into customerContext.pricing; getCustPricing first, then getCustAuthorized,
// whenever a new, recalled or handheld order brings a customer on screen.
void getCustPricing(db::Database& db, const Settings& settings, OrderContext& ctx);
void getCustAuthorized(db::Database& db, const Settings& settings, OrderContext& ctx);

// The engine with the settings' rules and the screen set-up's pricing options.
pricing::PriceEngine priceEngineFor(const Settings& settings, const OrderScreenConfig& config);

// The input for a line of the open order: the header, the invoice date, the customer's sources and
// the line draft's modifiers and costs from the context, the item's breaks and subclass from the
// lookup sets. The pointers refer into item, ctx and lookups, which must outlive the input.
pricing::PriceInput priceInputFor(const OrderContext& ctx, const LookupCache& lookups,
                                  const pricing::PriceItem& item, pricing::LinePromotions promotions,
                                  double nQty);

// Writes a pricing's values into the line being built, leaving alone what the engine did not set.
void applyPrice(const pricing::PriceResult& result, LineDraft& draft);

} // namespace kx::orders
