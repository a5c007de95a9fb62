/*
 * Works out the lowest price a cigarette line may carry under a state's tax-code row and reports
 * whether the line has to go up to it. The row is first turned into plain cost factors, then one
 * cost is picked from the line and both go into the shared price formula. Nothing passed in is
 * changed: the caller applies the raised price and shows the notice.
 */
#include "taxes/unfair_trade_minimum.h"

#include "common/unfair_trade.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::taxes
{

namespace rv = rowValue;

UnfairTradeState UnfairTradeState::fromRow(const db::Row& r)
{
    UnfairTradeState s;
    s.Unfair_Trade = rv::flag(r, QStringLiteral("Unfair_Trade"));
    s.Cartage_RET = rv::number(r, QStringLiteral("Cartage_RET"));
    s.Cash_Trade_Disc = rv::number(r, QStringLiteral("Cash_Trade_Disc"));
    s.CigTaxRate = rv::number(r, QStringLiteral("CigTaxRate"));
    s.ExciseTax_Multiplier = rv::number(r, QStringLiteral("ExciseTax_Multiplier"));
    s.OtherExciseTax = rv::number(r, QStringLiteral("OtherExciseTax"));
    s.Cartage_WS = rv::number(r, QStringLiteral("Cartage_WS"));
    s.CostOfBusiness_RET = rv::number(r, QStringLiteral("CostOfBusiness_RET"));
    s.CostOfBusiness_WS = rv::number(r, QStringLiteral("CostOfBusiness_WS"));
    s.Distributor_Markup = rv::number(r, QStringLiteral("Distributor_Markup"));
    return s;
}

UnfairTradeResult unfairTradeMinimum(const UnfairTradeLine& line, const UnfairTradeState* state,
                                     const Settings& settings)
{
    UnfairTradeResult result;
    // A null state is tested before it is read. The result then stays wholly empty, which differs
    // from a minimum that was worked out and already met.
    if (!settings.categoryOnePricing || line.Sales_Category != 1 || !state || !state->Unfair_Trade)
        return result;

    // With no 8 or 9 in Cartage_RET, zero counts as not set: invoice cost 0, net 41.50 and base
    // 43.00 give 41.50.
    Currency cost;
    if (state->Cartage_RET == 9)
        cost = line.wsBase;
    else if (state->Cartage_RET == 8)
        cost = line.wsNet;
    else
        cost = line.wsInvoiceCost != Currency() ? line.wsInvoiceCost
               : line.wsNet != Currency()       ? line.wsNet
                                                : line.wsBase;
    const double costOfBusiness =
        line.unfairOptions == 1 ? state->CostOfBusiness_RET : state->CostOfBusiness_WS;
    // Local cigarette taxes join the state's other excise: 0.10 + 0.05 county + 0.02 city gives
    // 0.17.
    const double otherExcise = state->OtherExciseTax + line.cigTax_County + line.cigTax_City;
    const double minimum = common::calcUnfairTradePrice(
        cost.toDouble(), state->Cash_Trade_Disc, state->CigTaxRate, state->Cartage_WS, costOfBusiness,
        otherExcise, state->Distributor_Markup, state->ExciseTax_Multiplier);
    result.FairTrade_Minimum = minimum;

    // The comparison is made in Currency, so a price equal to the converted minimum stays. At a
    // minimum of 52.10, a price of 50.00 is raised and 52.10 is not.
    const Currency raised = Currency::fromNumber(minimum);
    if (line.wsPrice < raised) {
        // showLinePrice is the bump-message switch of option 5041.
        if (settings.showLinePrice)
            result.notice = TaxNotice{
                QStringLiteral("Item bumped to Unfair Trade Minimum Price\r\n\r\nCustomer Price: ") +
                    value::formatNumber(line.wsPrice, QStringLiteral(".00")) +
                    QStringLiteral("\r\nMinimum Price: ") +
                    value::formatNumber(minimum, QStringLiteral(".00")),
                QStringLiteral("Unfair Trade")};
        result.raisedPrice = raised;
    }
    return result;
}

} // namespace kx::taxes
