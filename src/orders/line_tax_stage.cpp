/*
 * Collects the tax rates and settings that taxing a line needs, so that the tables are searched
 * once per order and not per line. of copies the rates out of the cache, and sources then lends
 * them out as pointers.
 */
#include "orders/line_tax_stage.h"

#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"

namespace kx::orders
{

OrderCodeRates OrderCodeRates::of(const LookupCache& lookups, const OrderTaxCodes& codes)
{
    using Level = LookupCache::TaxLevel;
    // c indexes levels and rates alike, so the class numbers must count State, County, City from
    // 0. A code without a row leaves its entry empty.
    OrderCodeRates r;
    const Level levels[] = {Level::State, Level::County, Level::City};
    for (std::int32_t c = StateClass; c <= CityClass; ++c)
        if (const db::Row* row = lookups.taxRate(levels[c], codes.of(c)))
            r.rates[static_cast<std::size_t>(c)] = TaxCodeRates::fromRow(*row);
    return r;
}

LineTaxSources OrderCodeRates::sources(const CustomerTaxSets& sets) const
{
    LineTaxSources s;
    // The result points into this object and into sets, so both must outlive it; an empty rate
    // becomes a null pointer.
    for (std::size_t j = 0; j < rates.size(); ++j)
        s.codeRates[j] = rates[j] ? &*rates[j] : nullptr;
    s.sets = &sets;
    return s;
}

LineTaxFlags lineTaxFlags(const OrderScreenConfig& config)
{
    // Filled by position: the inner list must stay in state, county, city order.
    return {config.addTaxCost,
            config.addTaxPrice,
            {config.taxFreeState, config.taxFreeCounty, config.taxFreeCity}};
}

std::optional<UnfairTradeState> unfairTradeStateOf(const LookupCache& lookups, std::int32_t orderTaxCode)
{
    const db::Row* row = lookups.taxRate(LookupCache::TaxLevel::State, orderTaxCode);
    if (!row) return std::nullopt;
    return UnfairTradeState::fromRow(*row);
}

} // namespace kx::orders
