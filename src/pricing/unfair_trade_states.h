#pragma once

#include "pricing/classification.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// The states whose tax code has unfair-trade minimum pricing switched on: their parameters as the
// screen edits them, and the minimum price of every such state for a test cost.
namespace kx::pricing
{

// The twelve columns of the state grid on `TaxRates`: code, description and minimum locked.
const GridTable& unfairTradeGrid();
// Grid column of `Calculated_Minimum`, hidden until minimums are shown.
constexpr int unfairMinimumColumn = 2;

// The `TaxRates` rows whose `Unfair_Trade` is Yes, by `TaxCode`, each as the grid's columns.
std::vector<QVariantList> unfairTradeRows(db::Database& db);

struct UnfairMessage {
    QString text;
    QString title;
};

// "Display Minimums" checks the test cost before it recalculates: the message that refuses it, if any.
std::optional<UnfairMessage> checkTestCost(const QString& testCost);

// Works out the minimum of every listed state for the test cost and stores it in `Calculated_Minimum`,
// all in one transaction. `otherTaxes` (optional) replaces each state's `OtherExciseTax` when it is not
// 0; `useAltCodb` takes `CostOfBusiness_RET` in place of `CostOfBusiness_WS`. Returns the message that
// refuses the entries (non-numeric cost or other taxes, or a state with an empty parameter); nothing is
// written then.
std::optional<UnfairMessage> recalcMin(db::Database& db, const QString& testCost, const QString& otherTaxes,
                                       bool useAltCodb);

// The test cost as the minimums report receives it: "costRef='40.00'", "costRef='.50'".
QString costRefFormula(const QString& testCost);

} // namespace kx::pricing
