/*
 * Seeds a test database with customers, tax rules and OTP rates, then checks which of them loading
 * a customer's tax sets picks up. The fixture's insert helpers write the rows, and load() reads
 * the customer's row and fills the sets from the codes in it, so the rows must be in place before
 * load() runs. One test covers the rule sets and the other the rate sets, which depend on the tax
 * model in the settings.
 */
#include "taxes/customer_tax_sets.h"
#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "session/settings.h"
#include "support/test_world.h"

namespace kx::taxes
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
namespace
{

using db::Row;

// Keeps order and duplicates, so comparing the pairs catches a stray, missing or repeated rule.
std::vector<std::pair<int, int>> classesAndCodes(const std::vector<TaxRuleRow>& rules)
{
    std::vector<std::pair<int, int>> out;
    for (const TaxRuleRow& r : rules)
        out.emplace_back(r.Taxclass, r.Taxcode);
    return out;
}

std::vector<int> otpNumbers(const std::vector<taxes::OtpRate>& rates)
{
    std::vector<int> out;
    for (const taxes::OtpRate& r : rates)
        out.push_back(r.otpNumber);
    return out;
}

class CustomerTaxSetsTest : public ::testing::Test
{
protected:
    // Must stay above m, which is bound to it; members are initialised in the order they are
    // declared.
    test::TestWorld w;
    db::Database& m = w.main();

    // A code of 0 means the customer has none at that level.
    void customer(int number, int state, int county, int city)
    {
        m.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), number},
                                              {QStringLiteral("C_SalesTaxCode"), state},
                                              {QStringLiteral("C_Field01"), county},
                                              {QStringLiteral("C_Field02"), city}});
    }
    // Everything but class, code and text is fixed; the rules test reads these same values back at
    // its end.
    void rule(int taxClass, int code, const char* text)
    {
        m.insert(QStringLiteral("Taxrules"), {{QStringLiteral("TaxClass"), taxClass},
                                              {QStringLiteral("Taxcode"), code},
                                              {QStringLiteral("OtherLevel"), 3},
                                              {QStringLiteral("Taxrule"), QString::fromLatin1(text)},
                                              {QStringLiteral("Taxrate"), 0.25},
                                              {QStringLiteral("Pct"), -1},
                                              {QStringLiteral("Option"), 4}});
    }
    // A state rate has county and city 0, a county rate has city 0, and a city rate has county 0.
    void rate(int state, int county, int city, int otpNumber)
    {
        m.insert(QStringLiteral("TaxRates_OTP"), {{QStringLiteral("Tax_Code_State"), state},
                                                  {QStringLiteral("Tax_Code_County"), county},
                                                  {QStringLiteral("Tax_Code_City"), city},
                                                  {QStringLiteral("OTP_Number"), otpNumber},
                                                  {QStringLiteral("OTP_Rate"), 0.5},
                                                  {QStringLiteral("OTP_Option"), 1}});
    }
    CustomerContext load(int number, int otpTaxModel)
    {
        Settings s;
        s.otpTaxModel = static_cast<std::int16_t>(otpTaxModel);
        CustomerContext c;
        // The row has to be read first, as the loader takes the customer's codes from it.
        c.row = customerRow(m, number);
        loadCustomerTaxSets(m, s, c.row, c.taxSets);
        return c;
    }
};

TEST_F(CustomerTaxSetsTest, RulesComeByClassAndTheCustomersCodes)
{
    customer(1, 12, 0, 305);
    customer(2, 0, 40, 0);
    // Rows of code 0 and of other classes must never reach a customer without that code.
    for (int taxClass : {0, 1, 2})
        for (int code : {0, 12, 40, 305})
            rule(taxClass, code, "RETAIL >=1");

    // Twelve rules are seeded, each of three classes with each of four codes. Customer 1 gets only
    // (0, 12) and (2, 305): code 12 also exists under classes 1 and 2, so matching by code alone
    // would return too much. Its county 0 must not match the rule (1, 0).
    const struct {
        const char* what;
        int customer;
        std::vector<std::pair<int, int>> state, county, city;
    } cases[] = {
        {"state 12, no county, city 305", 1, {{0, 12}}, {}, {{2, 305}}},
        {"a customer without a state code gets no state rules", 2, {}, {{1, 40}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CustomerTaxSets sets = load(c.customer, 0).taxSets;
        EXPECT_EQ(classesAndCodes(sets.rstSpecialTaxRules_State), c.state);
        EXPECT_EQ(classesAndCodes(sets.rstSpecialTaxRules_County), c.county);
        EXPECT_EQ(classesAndCodes(sets.rstSpecialTaxRules_City), c.city);
    }
    // Customer 1 has exactly one city rule, (2, 305), so front() is that row.
    const TaxRuleRow r = load(1, 0).taxSets.specialRules(CityClass).front();
    EXPECT_EQ(r.OtherLevel, 3);
    EXPECT_EQ(r.Taxrule, QStringLiteral("RETAIL >=1"));
    EXPECT_DOUBLE_EQ(r.Taxrate, 0.25);
    // The flag is stored as -1 and reads back as true.
    EXPECT_TRUE(r.Pct);
    EXPECT_EQ(r.Option, 4);
}

TEST_F(CustomerTaxSetsTest, RateRowsAreReadOnlyUnderTheExpandedModel)
{
    customer(1, 12, 7, 305);
    rate(12, 0, 0, 1);
    rate(12, 0, 0, 999);
    rate(12, 7, 0, 2);
    rate(12, 0, 305, 3);
    rate(13, 7, 0, 4); // another state's county 7
    // Another state again, here with a state-level rate that must stay out of the state set.
    rate(11, 0, 0, 5);

    const CustomerTaxSets expanded = load(1, 2).taxSets;
    EXPECT_EQ(otpNumbers(expanded.rstTaxratesOTP), (std::vector<int>{1, 999}));
    EXPECT_EQ(otpNumbers(expanded.otpRates(CountyClass)), std::vector<int>{2});
    EXPECT_EQ(otpNumbers(expanded.otpRates(CityClass)), std::vector<int>{3});
    EXPECT_EQ(expanded.rstTaxratesOTP.front().rate, Currency::fromNumber(0.5));

    // Under the per-code model the rate sets stay as they were.
    Settings perCode;
    CustomerContext c;
    c.row = customerRow(m, 1);
    // The blank rate tells an untouched set from a reloaded one: clearing would leave 0 entries,
    // and appending the two rates of state 12 would make 3.
    c.taxSets.rstTaxratesOTP.push_back(taxes::OtpRate{});
    loadCustomerTaxSets(m, perCode, c.row, c.taxSets);
    EXPECT_EQ(c.taxSets.rstTaxratesOTP.size(), 1u);
    EXPECT_TRUE(c.taxSets.rstTaxratesCountyOTP.empty());
}

} // namespace
} // namespace kx::taxes
