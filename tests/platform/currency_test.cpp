#include "platform/currency.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Currency, KeepsFourPlacesAndPrintsRounded)
{
    const struct {
        double in;
        long long raw;
        const char* cents;
    } cases[] = {{1.005, 10050, "1.01"}, {-1.005, -10050, "-1.01"}, {2.675, 26750, "2.68"},
                 {0.00005, 1, "0.00"},   {1234.5678, 12345678, "1234.57"}, {0, 0, "0.00"}};
    for (const auto& c : cases) {
        const Currency v = Currency::fromDouble(c.in);
        EXPECT_EQ(v.raw(), c.raw) << c.in;
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.cents)) << c.in;
    }
    EXPECT_EQ((Currency::fromDouble(0.1) + Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QStringLiteral("12.34")).raw(), 123400);
}

} // namespace
} // namespace kx
