#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "pricing/customer_pricing.h"
#include "pricing/price_engine.h"
#include "taxes/customer_tax_sets.h"
#include "taxes/line_tax_inputs.h"
#include "taxes/line_taxes.h"

#include <array>
#include <cstdint>

namespace kx
{
struct Settings;
}

namespace kx::pricelists
{

// The item as the list engine reads it: its price levels and costs, its tax data, and the few fields
// only the lists use.
struct ListItem {
    pricing::PriceItem price;
    taxes::TaxItem tax;
    Currency Invoice_Cost;
    std::int32_t I_Field02 = 0; // other-tobacco level or type; 0 = none
    std::int32_t Cig_Pack = 0;  // sticks per pack: 10, 20 or 25

    static ListItem fromRow(const db::Row& row);
};

// The state's unfair-trade minimum data (its TaxRates row) and the cost the minimum starts from.
struct UnfairTradeData {
    double cashTradeDisc = 0;
    double cigTaxRate = 0;
    double cartage = 0;
    double costOfBusiness = 0;
    double otherExciseTax = 0;
    double distributorMarkup = 0;
    double exciseTaxMultiplier = 0;
    std::int32_t costLevel = 0; // 8 net cost, 9 base cost, else invoice cost (then net, then base)
};

// Everything one customer's list prices read: its adjustment and contract rows by the shared rules,
// its own tax codes, the per-code rates of those codes, its expanded-model rate rows, the prepaid
// tax, the unfair-trade data and the company's pricing and tax flags. One context per customer.
struct PriceListContext {
    kx::pricing::CustomerPricing pricing;
    taxes::OrderTaxCodes codes;                     // C_SalesTaxCode, C_Field01, C_Field02
    std::array<taxes::TaxCodeRates, 3> codeRates{}; // state, county, city (per-code model)
    taxes::CustomerTaxSets otpSets;                 // the customer's rate rows (expanded model)
    Currency nyTax10;
    Currency nyTax20;
    Currency nyTax25;
    UnfairTradeData unfairTrade;
    bool cascadeFlag = false; // Cascade_Pricing
    bool addTaxCost = false;  // Text01, first position
    bool addTaxPrice = false; // Text01, last position
};

// The choices of a list run; all off until the run sets them.
struct PriceListOptions {
    bool includeTax = false;
    bool includePrepaidTax = false;
    bool printCost = false;
    bool ignoreAdj = false;
};

// What the engine gives for one item.
struct ListPrice {
    Currency wsPrice;
    Currency wsRetail; // suggested retail per unit; with printCost the cost with its taxes
    Currency wsCasePrice;
    Currency wsBase;
    Currency wsNet;
    Currency wsInvoiceCost;
    Currency totalTaxes; // taxes added to the price, the prepaid tax left out
    double itemTaxPrice = 0;
    double itemTaxCost = 0;
    std::array<Currency, 7> pTaxT{};     // percentage tax of Price1 to Price6 at 1 to 6
    std::array<Currency, 3> otpAmount{}; // expanded model: state, county, city
    std::int32_t otpLevel = 0;
    double otpUnits = 0;
    Currency otpTax;
    Currency otpTaxCost;
    double utCost = 0;
    double utExciseTax = 0;
    bool utMinimumApplied = false;
};

// The item with its expanded prices (Inventory left-joined to Inventory_ExpandPrice); none when the
// item table has no such item.
std::optional<ListItem> loadListItem(db::Database& db, std::int32_t item);

// Load the context of customer `customer` (none when it has no Customer row).
std::optional<PriceListContext> loadPriceListContext(db::Database& db, const Settings& settings,
                                                     std::int32_t customer);

// The customer's price of the item for the lists: contract price, else the adjustment row's level
// and adjustment, the default price level, the suggested retail, the case price, the taxes with the
// unfair-trade minimum, the prepaid tax, the cost output, the final rounding. Reads nothing else.
ListPrice getPrice(const PriceListContext& ctx, const PriceListOptions& options, const Settings& settings,
                   const ListItem& item);

} // namespace kx::pricelists
