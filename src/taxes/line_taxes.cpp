/*
 * Works out the excise taxes of one line per unit sold. calcLineTaxes copies the working amounts
 * into a LineTaxes result and then runs one of two models over state, county and city. Model 2
 * taxes each jurisdiction on the input amounts and adds the sums at the end. Any other model value
 * runs perCodeJurisdiction in that fixed order, where each run reads and changes the price, cost
 * and taxunits left by the one before. Reordering the jurisdictions would therefore change the
 * per-code amounts.
 */
#include "taxes/line_taxes.h"

#include "common/money.h"
#include "db/row_values.h"
#include "session/settings.h"
#include "taxes/otp_tax.h"
#include "taxes/tax_rule_compare.h"

namespace kx::taxes
{

namespace rv = rowValue;

TaxCodeRates TaxCodeRates::fromRow(const db::Row& r)
{
    // Read for every line: the names are built once.
    struct Names {
        QString rate, pct, option;
    };
    // Index i holds the column names of level i + 1; TaxCodeRates::level and slotOf count the same
    // way.
    static const std::array<Names, 5> names = [] {
        std::array<Names, 5> n;
        for (int level = 1; level <= 4; ++level)
            n[static_cast<std::size_t>(level - 1)] = {QStringLiteral("OtherTaxRate0%1").arg(level),
                                                      QStringLiteral("Other0%1Pct").arg(level),
                                                      QStringLiteral("Other0%1Option").arg(level)};
        n[4] = {QStringLiteral("TobaccoTaxRate"), QStringLiteral("TobaccoTaxPct"),
                QStringLiteral("TobaccoTaxOption")};
        return n;
    }();
    TaxCodeRates t;
    t.CigTaxRate = rv::number(r, QStringLiteral("CigTaxRate"));
    for (std::size_t i = 0; i < names.size(); ++i)
        t.levels[i] = {rv::number(r, names[i].rate), rv::flag(r, names[i].pct),
                       rv::whole(r, names[i].option)};
    return t;
}

const TaxCodeRates::Level& TaxCodeRates::level(std::int32_t lineLevel) const
{
    // Level 3 reads index 2, while 0, 5 or 9 all read index 4, so no level can index outside the
    // array.
    return levels[lineLevel >= 1 && lineLevel <= 4 ? static_cast<std::size_t>(lineLevel - 1) : 4];
}

namespace
{

// Returns an empty set when the source has none, so callers need no null test. It is static
// because the reference must outlive the call.
const CustomerTaxSets& setsOf(const LineTaxSources& sources)
{
    static const CustomerTaxSets none;
    return sources.sets ? *sources.sets : none;
}

// Must map levels as TaxCodeRates::level does, so that a tax is stored in the slot its rate came
// from.
std::size_t slotOf(std::int32_t level)
{
    return level >= 1 && level <= 4 ? static_cast<std::size_t>(level - 1) : 4;
}

// The expanded model: calcOTP per jurisdiction of the order, every one on the unchanged price and
// costs, the sums added to price and cost afterwards.
void expandedModel(const LineTaxInput& in, const LineTaxSources& sources, const Settings& settings,
                   LineTaxes& out)
{
    // Leaving here keeps the amounts as copied and the two TaxAdded fields as the flags set them.
    if (in.level == 0) return;
    // From here the line's flags no longer count: this model adds its taxes to both price and
    // cost.
    out.TaxAddedToPrice = 1;
    out.TaxAddedToCost = 1;
    const CustomerTaxSets& sets = setsOf(sources);
    OtpLine line;
    line.myOTP = in.level;
    line.item = in.item;
    line.bases = {in.wsPrice, in.wsNet, in.wsBase, in.wsInvoiceCost};
    line.dChar = in.dChar;
    line.orderTaxCode = in.codes.TaxCode;
    // One carry serves the whole loop; what it holds after the last jurisdiction becomes the
    // line's taxunits and OTP_CalcOption.
    OtpCarry carry{in.taxunits, 0};
    Currency amounts;
    Currency costs;
    for (std::int32_t c = StateClass; c <= CityClass; ++c) {
        if (in.codes.of(c) == 0) continue;
        const OtpJurisdictionTax tax = calcOTP(sets.otpRates(c), line, settings, carry);
        const auto j = static_cast<std::size_t>(c);
        out.OTP_Amount[j] = tax.amount;
        out.OTP_Cost[j] = tax.cost;
        out.TaxCalcType[j] = tax.taxCalc;
        amounts += tax.amount;
        costs += tax.cost;
    }
    out.wsCost += costs;
    out.wsPrice += amounts;
    out.wsPrice2 += amounts;
    out.taxunits = carry.taxunits;
    out.OTP_CalcOption = carry.myOtherOptionCalc;
}

// One jurisdiction of the per-code model. Its taxes go into price and cost before the next
// jurisdiction runs, so a later percentage on the price includes them.
void perCodeJurisdiction(std::int32_t taxClass, const LineTaxInput& in, const LineTaxFlags& flags,
                         const LineTaxSources& sources, const Settings& settings, LineTaxes& out)
{
    const auto j = static_cast<std::size_t>(taxClass);
    const TaxCodeRates* rates = sources.codeRates[j];
    // A code without a rate row gets no tax at all, and its special rules are not run either.
    if (!rates) return;
    const std::int32_t code = in.codes.of(taxClass);
    const TaxItem& item = in.item;
    const auto R = [&](double v) { return roundTax(v, settings); };

    SpecialRuleResult special;
    const std::vector<TaxRuleRow>& rules = setsOf(sources).specialRules(taxClass);
    if (code != 0 && !rules.empty()) {
        // The price is the running one, with earlier jurisdictions' taxes if they were added; the
        // other three bases stay as the line came in.
        const TaxBases bases{out.wsPrice, in.wsNet, in.wsBase, in.wsInvoiceCost};
        special = specialRuleCalc(rules, in.level, taxClass, item, bases, settings, out.taxunits);
        if (special.notice) out.notices.push_back(*special.notice);
    }
    // Only ever set, so a stamp from one jurisdiction stays on the line whatever the later ones
    // find.
    if (special.myOtherCigStamp) out.CigStamp = true;

    if (rates->CigTaxRate != 0 && (item.isCigarette() || special.myOtherCigStamp)) {
        const double sticks = flags.taxFree[j] ? in.sticks : in.liveSticks;
        // The rate is per 200 sticks: 20 sticks at a rate of 3.00 give 20 * 3.00 / 200 = 0.30.
        // This rounding does not use the company's addend.
        const double cigTax = common::roundCents(sticks * rates->CigTaxRate / 200);
        const Currency amount = Currency::fromNumber(cigTax);
        if (flags.addTaxCost) out.wsCost += amount;
        if (flags.addTaxPrice) {
            out.wsPrice += amount;
            out.wsPrice2 += amount;
        }
        // Recorded even when the flags add the tax to neither cost nor price.
        out.Cigarette_Tax[j] = cigTax;
    }

    // A rule that stamps the line as cigarettes replaces the other-tobacco tax, and levels from 6
    // up have none.
    if (in.level == 0 || in.level >= 6 || special.myOtherCigStamp) return;
    const TaxCodeRates::Level& level = rates->level(in.level);
    const double rate = level.rate;
    const std::int32_t option = level.option;
    out.TaxCalcType[j] = static_cast<std::uint8_t>(option);
    // The option-5026 state scales its percentage taxes on the price by the item's hundredths.
    const double share = taxClass == StateClass && settings.customerRetailRoundingOn &&
                                 in.codes.TaxCode == settings.customerRetailRoundingCode
                             ? item.Vendor_ItemNumber / 100
                             : 0;
    // A share of 0 means no scaling, not a tax of zero. An item value of 50 gives a share of 0.5,
    // so a tax of 1.20 becomes 0.60.
    const auto scaled = [&](double v) { return share != 0 ? R(share * v) : v; };

    double priceSide = 0;
    double costSide = 0;
    // The first match wins: with otherTaxOnNet set, a row with option 3 is still taxed on the net
    // cost.
    if (level.pct) {
        if (settings.otherTaxOnNet || option == 2) {
            priceSide = R(rate * in.wsNet.toDouble());
        } else if (settings.otherTaxOnBase || option == 3) {
            priceSide = R(rate * in.wsBase.toDouble());
        } else {
            // Uses the running price. With taxes added to price, 10.00 at a state rate of 0.10
            // becomes 11.00, and a county rate of 0.05 then gives 0.55 rather than 0.50.
            priceSide = scaled(R(rate * out.wsPrice.toDouble()));
            if (settings.otherTaxOnPriceCost || option == 5) {
                const Currency base =
                    settings.useNetCost && item.NetCost != Currency() ? in.wsNet : in.wsBase;
                costSide = scaled(R(rate * base.toDouble()));
            }
        }
    } else {
        const bool unitSale = !item.isCigarette() && in.dChar == QLatin1String("U");
        // A pack of 10 at 1.5 ounces gives 15 tax units, or 1.5 when sold by the unit. Options
        // other than 1 and 6 keep the units already there, either the preset ones or those an
        // earlier jurisdiction left.
        if (option == 1)
            out.taxunits = unitSale ? item.UnitOunces : item.Pack * item.UnitOunces;
        else if (option == 6)
            out.taxunits = unitSale ? 1 : item.Pack;
        priceSide = costSide = R(out.taxunits * rate);
    }
    // A special price tax of 0 means no rule applied; otherwise the rule's two amounts replace
    // whatever the rate gave.
    if (special.myOtherTax_Special != 0) {
        priceSide = special.myOtherTax_Special;
        costSide = special.myOtherTaxCost_Special;
    }
    const Currency price = Currency::fromNumber(priceSide);
    const Currency cost = Currency::fromNumber(costSide);
    // Cost takes its own amount only under option 5 or otherTaxOnPriceCost; in the other cases it
    // takes the same tax as the price.
    if (flags.addTaxCost) out.wsCost += settings.otherTaxOnPriceCost || option == 5 ? cost : price;
    if (flags.addTaxPrice) {
        out.wsPrice += price;
        out.wsPrice2 += price;
    }
    out.Other_Tax[slotOf(in.level)][j] = price.toDouble();
}

} // namespace

LineTaxes calcLineTaxes(const LineTaxInput& in, const LineTaxFlags& flags, const LineTaxSources& sources,
                        const Settings& settings)
{
    LineTaxes out;
    out.wsPrice = in.wsPrice;
    out.wsPrice2 = in.wsPrice2;
    out.wsCost = in.wsCost;
    out.taxunits = in.taxunits;
    out.TaxAddedToPrice = flags.addTaxPrice ? 1 : 0;
    out.TaxAddedToCost = flags.addTaxCost ? 1 : 0;
    if (settings.otpTaxModel == 2) {
        expandedModel(in, sources, settings, out);
    } else {
        for (std::int32_t c = StateClass; c <= CityClass; ++c)
            perCodeJurisdiction(c, in, flags, sources, settings, out);
    }
    // These fields keep the amounts from before tax; of the costs, only wsCost carries the added
    // taxes.
    out.NetCost = in.wsNet;
    out.BaseCost = in.wsBase;
    out.Invoice_Cost = in.wsInvoiceCost;
    out.AvgCost = in.wsAvgCost;
    out.AvgCostCompare = in.item.AvgCost;
    return out;
}

} // namespace kx::taxes
