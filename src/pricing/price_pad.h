#pragma once

#include "pricing/price_calc.h"

#include <QString>
#include <array>
#include <vector>

// The older pricing pad's figures: from the net cost, a freight rate per unit of case weight and a
// markup (PAD %) it works out the adjusted ("ADJ") cost, and from that four prices by percentages,
// as markups or as gross-profit margins by option 201.
namespace kx::pricing
{

struct PadFigures {
    // The seven boxes as Refresh leaves them: a text that is no number becomes "0".
    std::array<QString, 7> boxes;
    double netCost = 0;
    double totalFreight = 0;
    double adjCost = 0;
    std::array<double, 4> prices{};
    std::vector<FormulaRefusal> refusals; // a gross profit of 100 %, by price
};

// One Refresh of the pad. boxes: net cost, freight rate, PAD %, price 1 to 4 %; the case weight as
// the item screen holds it (no number counts 0). A price that a gross profit of 100 % leaves without
// a divisor keeps its value from `previous` and is refused with a message titled by the price.
PadFigures padRefresh(const std::array<QString, 7>& boxes, const QString& caseWeight, bool markup,
                      const std::array<double, 4>& previous);

// A figure as the pad shows it: "$.00".
QString padMoneyText(double value);

} // namespace kx::pricing
