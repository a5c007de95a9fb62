#pragma once

#include "taxes/customer_tax_sets.h"
#include "taxes/line_tax_inputs.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kx::taxes
{

// The per-code model's rates of one state, county or city tax-code row: a cigarette rate per 200
// sticks and five other-tobacco levels (level 5 is the TobaccoTax columns).
struct TaxCodeRates {
    struct Level {
        double rate = 0;
        bool pct = false;
        std::int32_t option = 0;
    };
    double CigTaxRate = 0;
    std::array<Level, 5> levels{};

    static TaxCodeRates fromRow(const db::Row& row);
    // The columns of a line's level: levels 1 to 4 their own, any other the level-5 columns.
    const Level& level(std::int32_t lineLevel) const;
};

// The line as the tax step finds it: its level (OTP_Level), item, order codes, sticks and working
// amounts per unit sold.
struct LineTaxInput {
    std::int32_t level = 0;
    TaxItem item;
    OrderTaxCodes codes;
    QString dChar;
    double sticks = 0;     // all sticks, free kit components included
    double liveSticks = 0; // the priced sticks
    double taxunits = 0;   // as line creation preset them
    Currency wsPrice;
    Currency wsPrice2;
    Currency wsCost;
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
    Currency wsAvgCost;
};

// The screen's settings for the line: add the taxes to cost and to price (the settings row's
// Text01), and per jurisdiction whether cigarette tax counts every stick (tax-free goods).
struct LineTaxFlags {
    bool addTaxCost = false;
    bool addTaxPrice = false;
    std::array<bool, 3> taxFree{};
};

// Where the rates come from: the tax-code rows of the order's codes (per-code model; null where the
// code has no row) and the customer's tax sets (rate rows of the expanded model, special rules).
struct LineTaxSources {
    std::array<const TaxCodeRates*, 3> codeRates{};
    const CustomerTaxSets* sets = nullptr;
};

// What the tax step writes: the new working amounts and every cost and tax field of the row.
struct LineTaxes {
    Currency wsPrice;
    Currency wsPrice2;
    Currency wsCost;
    double taxunits = 0;

    Currency NetCost;
    Currency BaseCost;
    Currency Invoice_Cost;
    Currency AvgCost;
    Currency AvgCostCompare;
    std::array<std::uint8_t, 3> TaxCalcType{};
    std::int16_t TaxAddedToPrice = 0;
    std::int16_t TaxAddedToCost = 0;
    std::array<double, 3> Cigarette_Tax{};            // state, county, city
    std::array<std::array<double, 3>, 5> Other_Tax{}; // [level - 1][state, county, city]
    std::array<Currency, 3> OTP_Amount{};
    std::array<Currency, 3> OTP_Cost{};
    std::int32_t OTP_CalcOption = 0;
    bool CigStamp = false;
    std::vector<TaxNotice> notices; // malformed special rules met, in order
};

// The excise taxes of one new line by state, county and city, under the model of otpTaxModel, added
// to price and cost as the flags say. Amounts are per unit sold; nothing is multiplied by the
// quantity. The flags are the line's own: a line starts from them whatever earlier lines did.
LineTaxes calcLineTaxes(const LineTaxInput& in, const LineTaxFlags& flags, const LineTaxSources& sources,
                        const Settings& settings);

} // namespace kx::taxes
