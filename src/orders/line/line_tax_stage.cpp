/*
 * Builds the two tax callbacks that line creation runs for a new line. The first turns the order's
 * tax codes into rates, hands the draft's prices to calcLineTaxes and spreads the result over the
 * draft, the build and the order line. The second works out the unfair-trade minimum from the
 * draft prices and from the cigarette taxes the first one put on the line, so the tax stage has to
 * run before it. Lookup rows reach both calculations as pointers, with null standing for a code
 * that has no row.
 */
#include "orders/line/line_tax_stage.h"

#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_screen_config.h"
#include "platform/interaction.h"

#include <memory>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

// The class constants index both levels and rates, so they must run from 0 to 2 in the order
// state, county, city. A code without a row leaves its slot empty.
OrderCodeRates OrderCodeRates::of(const LookupCache& lookups, const OrderTaxCodes& codes)
{
    using Level = LookupCache::TaxLevel;
    OrderCodeRates r;
    const Level levels[] = {Level::State, Level::County, Level::City};
    for (std::int32_t c = StateClass; c <= CityClass; ++c)
        if (const db::Row* row = lookups.taxRate(levels[c], codes.of(c)))
            r.rates[static_cast<std::size_t>(c)] = TaxCodeRates::fromRow(*row);
    return r;
}

// The result points into this object's rates and at the caller's sets, so both must outlive it;
// calling this on a temporary and keeping the result would leave dangling pointers.
LineTaxSources OrderCodeRates::sources(const CustomerTaxSets& sets) const
{
    LineTaxSources s;
    for (std::size_t j = 0; j < rates.size(); ++j)
        s.codeRates[j] = rates[j] ? &*rates[j] : nullptr;
    s.sets = &sets;
    return s;
}

// The braces fill LineTaxFlags by position, so a reordered member there would silently swap flags.
LineTaxFlags lineTaxFlags(const OrderScreenConfig& config)
{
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

void addTaxStages(LineStages& stages, const Settings& settings, const OrderScreenConfig& config,
                  const LookupCache& lookups, Interaction& ui)
{
    // The order's three tax-code rows are turned into rates once per set of codes, not for every line:
    // the cached rows do not change while the screen is open.
    struct CodeRatesMemo {
        // An empty optional differs from any set of codes, so the first line always loads the
        // rates.
        std::optional<OrderTaxCodes> codes;
        OrderCodeRates rates;
    };
    // The lambda is not mutable, so it changes the memo through a pointer; copies of the callback
    // share the same memo.
    auto memo = std::make_shared<CodeRatesMemo>();
    stages.lineTaxes = [&settings, &config, &lookups, &ui, memo](LineBuild& b, OrderContext& ctx) {
        LineDraft& d = ctx.lineDraft;
        const OrderHeader& h = ctx.order.header;
        LineTaxInput in;
        in.level = b.line.OTP_Level;
        in.item = TaxItem::fromRow(b.item);
        in.codes = {h.TaxCode, h.countyCode, h.cityCode};
        in.dChar = b.inputs.dChar;
        in.sticks = b.sticks;
        in.liveSticks = b.liveSticks;
        in.taxunits = b.taxunits;
        in.wsPrice = d.wsPrice;
        in.wsPrice2 = d.wsPrice2;
        in.wsCost = d.wsCost;
        in.wsNet = d.wsNet;
        in.wsBase = d.wsBase;
        in.wsInvoiceCost = d.wsInvoiceCost;
        in.wsAvgCost = d.wsAvgCost;
        // The codes are stored after the rates: if the lookup throws, the memo still counts as
        // outdated and the next line tries again.
        if (memo->codes != in.codes) {
            memo->rates = OrderCodeRates::of(lookups, in.codes);
            memo->codes = in.codes;
        }
        const OrderCodeRates& rates = memo->rates;
        const LineTaxes t =
            calcLineTaxes(in, lineTaxFlags(config), rates.sources(ctx.customerContext.taxSets), settings);
        for (const TaxNotice& n : t.notices)
            ui.message(n.text, n.title);
        // The returned amounts replace the draft's, so the minimum below starts from them.
        d.wsPrice = t.wsPrice;
        d.wsPrice2 = t.wsPrice2;
        d.wsCost = t.wsCost;
        b.taxunits = t.taxunits;
        b.myOtherOptionCalc = t.OTP_CalcOption;
        OrderLine& l = b.line;
        l.NetCost = t.NetCost;
        l.BaseCost = t.BaseCost;
        l.Invoice_Cost = t.Invoice_Cost;
        l.AvgCost = t.AvgCost;
        l.AvgCostCompare = t.AvgCostCompare;
        l.TaxCalcType = t.TaxCalcType;
        l.TaxAddedToPrice = t.TaxAddedToPrice;
        l.TaxAddedToCost = t.TaxAddedToCost;
        l.Cigarette_Tax = t.Cigarette_Tax;
        l.Other_Tax = t.Other_Tax;
        l.OTP_Amount = t.OTP_Amount;
        l.OTP_CalcOption = t.OTP_CalcOption;
        l.CigStamp = t.CigStamp;
    };
    stages.unfairTradeMinimum = [&settings, &lookups, &ui](LineBuild& b, OrderContext& ctx) {
        LineDraft& d = ctx.lineDraft;
        UnfairTradeLine line;
        line.Sales_Category = TaxItem::fromRow(b.item).Sales_Category;
        line.wsPrice = d.wsPrice;
        line.wsNet = d.wsNet;
        line.wsBase = d.wsBase;
        line.wsInvoiceCost = d.wsInvoiceCost;
        // Slots 1 and 2 are county and city, as filled by the tax stage.
        line.cigTax_County = b.line.Cigarette_Tax[1];
        line.cigTax_City = b.line.Cigarette_Tax[2];
        line.unfairOptions = ctx.customerContext.unfairOptions;
        const std::optional<UnfairTradeState> state = unfairTradeStateOf(lookups, ctx.order.header.TaxCode);
        // The pointer refers to the local optional and is good for this call only.
        const UnfairTradeResult r = unfairTradeMinimum(line, state ? &*state : nullptr, settings);
        if (r.FairTrade_Minimum) b.line.FairTrade_Minimum = *r.FairTrade_Minimum;
        if (r.notice) ui.message(r.notice->text, r.notice->title);
        // A raised price goes to both the draft and the line so that the two stay equal.
        if (r.raisedPrice) {
            d.wsPrice = *r.raisedPrice;
            b.line.Price = *r.raisedPrice;
        }
    };
}

} // namespace kx::orders
