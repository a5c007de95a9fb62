/*
 * Tests the tax tables and the calculations on them without a window: what a new database
 * contains, how rates and descriptions are stored, which rate each level yields for a type and how
 * a break point splits a quantity. The tests write rows through the functions in taxes and read
 * them back through the same layer, the items lookup or SQL. A rate belongs to a Selection of
 * state, county and city plus a type, and 0 stands for a level that is not set.
 */
#include "items/tax_lookup.h"
#include "support/test_world.h"
#include "taxes/otp_rates.h"
#include "taxes/tax_codes.h"
#include "taxes/taxes_data.h"

namespace kx
{
namespace
{

using taxes::Selection;

// addRate takes the rate as typed text, hence the conversion. The last argument is option 0, as
// the lookup tests compare only rates.
void rateRow(db::Database& db, int state, int county, int city, int type, double rate)
{
    taxes::addRate(db, Selection{state, county, city}, type, QString::number(rate), 0);
}

TEST(TaxTables, ANewDatabaseHasTheStatesTheNewYorkRowAndEmptyRateTables)
{
    test::TestWorld w;
    const auto states = taxes::stateEntries(w.main());
    // The extra entry is the prompt at index 0. It moves the states down by one, so index 12 holds
    // code 12.
    ASSERT_EQ(states.size(), taxes::seededStates().size() + 1);
    EXPECT_EQ(states[0].text, QStringLiteral("Select State Code"));
    EXPECT_EQ(states[12].text, QStringLiteral("012: HAWAII"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM NYS_SalesTax")).toInt(), 1);
    for (const char* table :
         {"TaxRates_County", "TaxRates_City", "TaxRates_OTP", "OtherTaxes", "OtherTaxes_Reports"})
        EXPECT_EQ(
            w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
}

TEST(TaxTables, RatesKeepFourDecimalsAndStateDescriptionsAreStoredAsTyped)
{
    test::TestWorld w;
    taxes::addRate(w.main(), Selection{1, 0, 0}, 6, QStringLiteral("0.123456"), 0);
    // The raw value counts ten-thousandths: 0.123456 is rounded to 0.1235, which is 1235.
    EXPECT_EQ(taxes::rateLines(w.main(), Selection{1, 0, 0}).at(0).rate.rate, Currency::fromRaw(1235));
    EXPECT_DOUBLE_EQ(w.main().scalar(QStringLiteral("SELECT OTP_Rate FROM TaxRates_OTP")).toDouble(), 0.1235);

    // The last two characters are flags another filing reads, blanks included.
    taxes::CodeListLine nevada = taxes::codeList(w.main(), taxes::Level::State).at(28);
    // Guards the position used above: if row 28 were another state, the save would overwrite the
    // wrong description.
    ASSERT_EQ(nevada.code, 29);
    nevada.description = QStringLiteral("  NEVADA Y ");
    taxes::saveCodeListLine(w.main(), taxes::Level::State, nevada);
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT TaxDescription FROM TaxRates WHERE TaxCode = 29")).toString(),
        QStringLiteral("  NEVADA Y "));
}

TEST(OtpLookup, EachLevelTakesItsOwnRowThenItsAllOtpRowButCigarettesNeverFallBack)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // State 1 with county 5 and city 7; state 2 has a county 5 of its own.
    rateRow(db, 1, 0, 0, 12, 0.10);
    // Type 999 is the row a level falls back to when it has none for the type asked.
    rateRow(db, 1, 0, 0, 999, 0.20);
    rateRow(db, 1, 5, 0, 999, 0.30);
    rateRow(db, 1, 5, 0, 6, 0.40);
    rateRow(db, 1, 0, 7, 12, 0.50);
    rateRow(db, 2, 5, 0, 12, 0.60);
    rateRow(db, 1, 0, 7, 999, 0.70);

    const struct {
        const char* proves;
        int state, county, city, type;
        // An empty value means that the level has no rate at all, which is different from a rate
        // of 0.
        std::optional<double> stateRate, countyRate, cityRate;
    } cases[] = {
        {"own rows where they exist", 1, 5, 7, 12, 0.10, 0.30, 0.50},
        {"a type without rows takes each level's 999 row", 1, 5, 7, 13, 0.20, 0.30, 0.70},
        {"cigarettes without a row charge nothing at that level", 1, 5, 7, 6, {}, 0.40, {}},
        {"a county row never stands in for the state row", 1, 5, 0, 6, {}, 0.40, {}},
        {"the same county number under another state is another county", 2, 5, 0, 12, {}, 0.60, {}},
        {"codes of 0 are no jurisdiction", 1, 0, 0, 12, 0.10, {}, {}},
        {"a customer without a state is taxed by no level", 0, 5, 7, 12, {}, {}, {}},
    };
    auto rateOf = [](const std::optional<taxes::OtpRate>& r) -> std::optional<double> {
        if (!r) return std::nullopt;
        return r->rate.toDouble();
    };
    // Each level is resolved by itself. For state 1, county 5, city 7 and type 12, the state and
    // the city use their own rows, 0.10 and 0.50, while the county has only a 999 row and gives
    // 0.30. For type 6 the state's 999 row is ignored, so only the county's own 0.40 is found.
    for (const auto& c : cases) {
        const items::OtpLevelRates found = items::otpRatesFor(db, c.state, c.county, c.city, c.type);
        EXPECT_EQ(rateOf(found.state), c.stateRate) << c.proves;
        EXPECT_EQ(rateOf(found.county), c.countyRate) << c.proves;
        EXPECT_EQ(rateOf(found.city), c.cityRate) << c.proves;
    }
}

// Units up to and including the break point are taxed at the first rate and only those above it at
// the second; a break point of 0 turns the split off.
TEST(OtpRates, BreakPointTaxesTheUnitsAboveItAtTheSecondRate)
{
    const Currency rate = Currency::fromNumber(0.50), rate2 = Currency::fromNumber(0.125);
    const struct {
        double units;
        double breakPoint;
        double tax;
    } cases[] = {
        {3, 0, 1.50},          // no break point: every unit at the first rate
        {3, 4, 1.50},          // below it
        {4, 4, 2.00},          // at it
        {10, 4, 2.00 + 0.75},  // 4 x 0.50 and 6 x 0.125
        {5.5, 4, 2.00 + 0.19}, // 1.5 x 0.125 = 0.1875, rounded to the cent on its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(taxes::breakPointTax(c.units, rate, Currency::fromNumber(c.breakPoint), rate2),
                  Currency::fromNumber(c.tax))
            << c.units << " units, break point " << c.breakPoint;
}

TEST(OtpRates, TheTenOptionsAndWhichArePercentages)
{
    const QStringList texts = taxes::otpOptionTexts();
    // Fatal, because front and back need a list that is not empty.
    ASSERT_EQ(texts.size(), taxes::otpOptionCount);
    EXPECT_EQ(texts.front(), QStringLiteral("0: $ Rate / 'Sticks'"));
    EXPECT_EQ(texts.back(), QStringLiteral("9: $ Rate / 'Special Tax Units'"));
    QString pct;
    // Builds one letter per option, so a single comparison covers all ten. The percentages are
    // options 2 to 5 and 7.
    for (int option = 0; option < 10; ++option)
        pct += taxes::isPercentOption(option) ? QLatin1Char('Y') : QLatin1Char('N');
    EXPECT_EQ(pct, QStringLiteral("NNYYYYNYNN"));
    // Having a break point is independent of being a percentage: options 1 and 8 use one although
    // both are dollar rates.
    EXPECT_TRUE(taxes::usesBreakPoint(1));
    EXPECT_TRUE(taxes::usesBreakPoint(8));
    EXPECT_FALSE(taxes::usesBreakPoint(0));
}

} // namespace
} // namespace kx
