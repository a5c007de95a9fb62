/*
 * Re-prices one item after a cost or price 1 edit by evaluating the grid's formulas in a fixed
 * order and collecting the rounded results as field writes. Each step reads token values that
 * earlier steps left in the shared run, so a new price 1 feeds the prices after it. Nothing is
 * saved here: the caller gets the writes and, when a formula yields no value, its substituted
 * text.
 */
#include "items/quick_grid_cascade.h"

#include "common/money.h"
#include "common/price_formula.h"
#include "platform/format.h"

namespace kx::items
{

namespace
{

enum class Tokens { Cost, Price, All };

struct Run {
    common::FormulaSettings tokens; // only the token values and the substituted text are used
    const sheet::Sheet* sheet;
    CascadeResult result;

    // One formula step: nothing for a box without a formula, else the rounded value; false ends the
    // cascade.
    bool step(const QString& box, const char* field, Tokens set, std::optional<double>* value = nullptr)
    {
        const QString formula = box.trimmed().toUpper();
        // Fewer than two characters after trimming counts as no formula: the step succeeds, writes
        // nothing and leaves value unset, so the caller falls back on the stored figure.
        if (formula.size() < 2) return true;
        if (set == Tokens::Price) {
            common::substitutePriceTokens(tokens, formula);
        } else {
            common::substituteCostTokens(tokens, formula);
            // Works on the text the cost pass left; starting again from the formula would lose the
            // cost values already put in.
            if (set == Tokens::All) common::substitutePriceTokens(tokens, tokens.formulaText);
        }
        const auto v = common::formulaValue(sheet, tokens.formulaText);
        if (!v) {
            result.invalidFormula = tokens.formulaText;
            return false;
        }
        const double rounded = common::roundCents(*v);
        result.writes.push_back({field, rounded});
        if (value) *value = rounded;
        return true;
    }
};

} // namespace

double weightCostPerUnit(const CascadeItem& item)
{
    // A case count below 1 divides as 1, so 0 cannot divide: rate 0.5 and weight 10 give 5.00 at
    // count 0 and 1.25 at count 4.
    const double units = item.caseCount < 1 ? 1 : item.caseCount;
    return common::roundCents(item.weightRate * item.caseWeight / units);
}

QString weightCaption(double weight)
{
    return QStringLiteral("Weight Cost Per Unit: ") + value::formatNumber(weight, QStringLiteral("$.00"));
}

CascadeResult runCascade(CascadeTrigger trigger, double newValue, const CascadeItem& item,
                         const GridFormulas& f, const sheet::Sheet* sheet)
{
    Run run{{}, sheet, {}};
    common::FormulaSettings& t = run.tokens;
    t.formulaWeightValue = weightCostPerUnit(item);
    t.formulaPackValue = item.pack;

    if (trigger == CascadeTrigger::Price1) {
        t.formulaPriceValue = newValue;
        run.step(f.retail1, "Retail1", Tokens::Price);
        return run.result;
    }

    std::optional<double> other;
    if (trigger == CascadeTrigger::BaseCost) {
        t.formulaCostValue = newValue;
        t.formulaNetValue = item.netCost;
        // The net cost formula sees the stored net cost; its result then replaces that figure for
        // the price formulas.
        if (!run.step(f.netCost, "NetCost", Tokens::Cost, &other)) return run.result;
        if (other) t.formulaNetValue = *other;
    } else {
        t.formulaNetValue = newValue;
        t.formulaCostValue = item.baseCost;
        if (!run.step(f.baseCost, "BaseCost", Tokens::Cost, &other)) return run.result;
        if (other) t.formulaCostValue = *other;
    }
    std::optional<double> price1;
    if (!run.step(f.price1, "Price1", Tokens::Cost, &price1)) return run.result;
    t.formulaPriceValue = price1.value_or(item.price1);
    const std::pair<const QString*, const char*> prices[] = {{&f.price2, "Price2"},
                                                             {&f.price3, "Price3"},
                                                             {&f.price4, "Price4"},
                                                             {&f.unitPrice, "Unit_Price"},
                                                             {&f.retail1, "Retail1"}};
    // The first failing formula ends the loop, but the writes gathered before it stay in the
    // result.
    for (const auto& [box, field] : prices)
        if (!run.step(*box, field, Tokens::All)) break;
    return run.result;
}

} // namespace kx::items
