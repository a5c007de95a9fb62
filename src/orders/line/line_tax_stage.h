#pragma once

#include "taxes/line_taxes.h"
#include "taxes/unfair_trade_minimum.h"

#include <array>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::orders
{

class LookupCache;
struct LineStages;
struct OrderScreenConfig;

// The tax-code rows of the order's three codes as the per-code model reads them, found by code
// (a county or city row by its own code alone); a code without a row charges nothing.
struct OrderCodeRates {
    std::array<std::optional<taxes::TaxCodeRates>, 3> rates;

    static OrderCodeRates of(const LookupCache& lookups, const taxes::OrderTaxCodes& codes);
    taxes::LineTaxSources sources(const taxes::CustomerTaxSets& sets) const;
};

// The screen's flags as each new line starts from them: the expanded model's taxed line adds its
// taxes to price and cost for itself only.
taxes::LineTaxFlags lineTaxFlags(const OrderScreenConfig& config);

// The state row the unfair-trade minimum reads: always the row of the order's own state code, under
// either model, whatever row was read last.
std::optional<taxes::UnfairTradeState> unfairTradeStateOf(const LookupCache& lookups,
                                                          std::int32_t orderTaxCode);

// Puts the line taxes and the unfair-trade minimum into line creation's stages. What they read (the
// settings, the screen's configuration, the lookups) must outlive the stages; messages go through ui.
void addTaxStages(LineStages& stages, const Settings& settings, const OrderScreenConfig& config,
                  const LookupCache& lookups, Interaction& ui);

} // namespace kx::orders
