/*
 * Adds up a price floor from cost, taxes and percentages, keeping no state.
 */
#include "common/unfair_trade.h"

#include "common/money.h"

namespace kx::common
{

double calcUnfairTradePrice(double cost, double discountPercent, double cigaretteTax, double cartagePercent,
                            double costOfBusinessPercent, double otherExciseTax, double distributorMarkup,
                            double exciseTaxMultiplier)
{
    const double net = cost - cost * discountPercent / 100;
    const double base = exciseTaxMultiplier * cigaretteTax + net + otherExciseTax;
    // Cost 50, discount 2, tax 10, multiplier 1, cartage 0.75 and business cost 4 give base 59,
    // total 61.8025, result 61.81.
    const double total =
        base + base * cartagePercent / 100 + base * costOfBusinessPercent / 100 + distributorMarkup;
    return roundCents(ceilCents(total));
}

} // namespace kx::common
