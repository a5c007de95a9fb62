/*
 * Runs each tax case through both overloads of getTaxRates, one given a LookupCache loaded
 * beforehand and one given the database, and expects the same OrderTaxRates from both. The rows go
 * in before the cache is loaded, since the cases share that one cache.
 */
#include "orders/lookup_cache.h"
#include "orders/order_tax_rates.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orders
{
namespace
{

TEST(OrderTaxRates, StateRateFromTheOrderCountyAndCityFromTheirRows)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // Clearing the table leaves only codes 1 and 5 after the inserts, so state code 9 has no row
    // and must fall back to code 1's 0.07.
    db.execute(QStringLiteral("DELETE FROM TaxRates"));
    db.insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 1}, {QStringLiteral("TaxRate"), 0.07},
                                           {QStringLiteral("TaxDescription"), QStringLiteral("DEFAULT")}});
    db.insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 5}, {QStringLiteral("TaxRate"), 0.0725},
                                           {QStringLiteral("TaxDescription"), QStringLiteral("STATE")}});
    db.insert(QStringLiteral("TaxRates_County"), {{QStringLiteral("TaxCode"), 8}, {QStringLiteral("TaxRate"), 0.1},
                                                  {QStringLiteral("TaxDescription"), QStringLiteral("CNTY")}});
    const LookupCache lookups = LookupCache::load(db);

    struct Case {
        const char* proves;
        int state;
        double orderRate;
        int county;
        const char* option;
        OrderTaxRates rates;
    };
    // Six characters is the width of the percentage texts: 0.0725 gives " 7.25%" with a leading
    // blank, 0.1 gives "10.00%". In the "MU1" case the state text comes from the table's 0.0725
    // while the rate stays the order's 0.06.
    const QString six = QStringLiteral("      ");
    const Case cases[] = {
        {"a state code with a row keeps the order's rate", 5, 0.06, 8, "GEN",
         {0.06, 0.1, 0, QStringLiteral("STATE"), QStringLiteral("CNTY"), QString()}},
        {"a state code without a row takes code 1's rate", 9, 0, 0, "GEN", {0.07, 0, 0, {}, {}, {}}},
        {"\"MU\" shows the table's rates as percentages", 5, 0.06, 8, "MU1",
         {0.06, 0.1, 0, QStringLiteral(" 7.25%"), QStringLiteral("10.00%"), six}},
        {"\"MU\" without rows keeps six blanks", 9, 0, 3, "MU", {0.07, 0, 0, six, six, six}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        OrderHeader h;
        h.TaxCode = c.state;
        h.TaxRate = c.orderRate;
        h.countyCode = c.county;
        h.cityCode = 4;
        EXPECT_EQ(getTaxRates(h, lookups, QString::fromLatin1(c.option)), c.rates);
        EXPECT_EQ(getTaxRates(h, db, QString::fromLatin1(c.option)), c.rates);
    }
    EXPECT_EQ(percentTaxDescription(0), QStringLiteral("  .00%"));
}

} // namespace
} // namespace kx::orders
