#include "common/unfair_trade.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(UnfairTrade, MinimumPriceIsRaisedToTheCent)
{
    const struct {
        double cost, discount, tax, cartage, business, otherTax, markup, multiplier;
        double minimum;
    } cases[] = {
        {30.04, 2, 1.00, 0.5, 2, 0, 0.25, 10, 40.68}, // total 40.67518
        {50.00, 0, 2.00, 1, 3, 0.10, 0, 10, 72.91},   // total 72.904
        {10.00, 0, 0, 0, 0, 0, 0, 10, 10.00},         // already whole cents
        {10.00004, 0, 0, 0, 0, 0, 0, 1, 10.00},       // formats as 10.0000
        {10.0001, 0, 0, 0, 0, 0, 0, 1, 10.01},        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1.70, 0, 0, 0, 0, 10, 17.00},  // the taxes alone
        {20, 0, 0, 0, 0, 0.333, 0, 1, 20.34}, // other tax with a part of a cent
        {20, 0, 0, 2.5, 0, 0, 0, 1, 20.50},   // cartage on the base
    };
    for (const auto& c : cases)
        EXPECT_EQ(calcUnfairTradePrice(c.cost, c.discount, c.tax, c.cartage, c.business, c.otherTax, c.markup,
                                       c.multiplier),
                  c.minimum)
            << c.cost << " " << c.tax << " " << c.multiplier;
}

} // namespace
} // namespace kx::common
