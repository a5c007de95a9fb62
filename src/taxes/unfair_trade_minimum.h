#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "taxes/line_tax_inputs.h"

#include <optional>

namespace kx::taxes
{

// The cost factors of a state's tax-code row that make its cigarette minimum price.
struct UnfairTradeState {
    bool Unfair_Trade = false;
    double Cartage_RET = 0; // the cost basis: 9 base cost, 8 net cost, else the first cost that is set
    double Cash_Trade_Disc = 0;
    double CigTaxRate = 0;
    double ExciseTax_Multiplier = 0;
    double OtherExciseTax = 0;
    double Cartage_WS = 0;
    double CostOfBusiness_RET = 0; // pick-up orders
    double CostOfBusiness_WS = 0;  // every other order
    double Distributor_Markup = 0;

    static UnfairTradeState fromRow(const db::Row& row);
};

// A new line after its taxes, as the minimum reads it.
struct UnfairTradeLine {
    std::int32_t Sales_Category = 0;
    Currency wsPrice; // taxes included where they are added to the price
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
    double cigTax_County = 0;
    double cigTax_City = 0;
    std::int32_t unfairOptions = -1; // the order's minimum-price basis: 1 pick-up, else delivered
};

struct UnfairTradeResult {
    std::optional<double> FairTrade_Minimum; // set for every cigarette line of a marked state
    std::optional<Currency> raisedPrice;     // the new wsPrice and Price when the line was below it
    std::optional<TaxNotice> notice;         // the bump message, when the settings ask for it
};

// The statutory minimum of a cigarette line in a state that applies one (categoryOnePricing on and
// the state row marked Unfair_Trade); a price below it is raised to it. state is the row of the
// order's own state code, null when the code has none.
UnfairTradeResult unfairTradeMinimum(const UnfairTradeLine& line, const UnfairTradeState* state,
                                     const Settings& settings);

} // namespace kx::taxes
