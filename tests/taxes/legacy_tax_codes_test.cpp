/*
 * Checks the rules behind the legacy tax code screens and the four steps that convert legacy tax
 * data to OTP rates, by calling the functions directly on a test database without a window. Each
 * test seeds its own world, calls the function under test and reads the tables back with SQL, so
 * both the returned value and the stored rows are covered. Several conversion steps are run a
 * second time, or made to fail halfway, to show that existing rows survive.
 */
#include "platform/error.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "taxes/legacy_tax_codes.h"
#include "taxes/otp_conversion.h"
#include "taxes/tax_rules.h"

namespace kx::taxes
{
namespace
{

// The extra columns are copied by index from two parallel lists, names and values, before the
// single insert.
void county(db::Database& db, int state, int code, const QString& name, const db::Row& more = {})
{
    db::Row row{{QStringLiteral("StateTaxCode"), state},
                {QStringLiteral("TaxCode"), code},
                {QStringLiteral("TaxDescription"), name}};
    for (int i = 0; i < more.size(); ++i)
        row.set(more.names().at(i), more.values().at(i));
    db.insert(QStringLiteral("TaxRates_County"), row);
}

QVariant field(db::Database& db, const QString& sql)
{
    return db.scalar(sql);
}

// The first half tests the check on typed text alone; the second saves cells and looks at what
// reaches the table.
TEST(LegacyTaxCodes, AnOptionSetsThePercentFlagToItsLeftOrIsRefused)
{
    struct Case {
        const char* typed;
        bool accepted;
        int option;
        bool pct;
    };
    // Options 2 and 5 set the percent flag, while 0, 1 and 6 clear it. Blanks around the number
    // are ignored; 7, a fraction, a negative number and a letter are refused.
    const Case cases[] = {{"2", true, 2, true},     {"5", true, 5, true},    {"6", true, 6, false},
                          {"0", true, 0, false},    {" 1 ", true, 1, false}, {"7", false, 0, false},
                          {"2.5", false, 0, false}, {"-1", false, 0, false}, {"x", false, 0, false}};
    for (const Case& c : cases) {
        const auto r = checkLegacyOption(QString::fromLatin1(c.typed));
        // This has to be an ASSERT, because std::get below throws when the variant holds the other
        // alternative.
        ASSERT_EQ(std::holds_alternative<AcceptedOption>(r), c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(std::get<Notice>(r).text, QStringLiteral("Invalid Option"));
            EXPECT_EQ(std::get<Notice>(r).title, QStringLiteral("Invalid Entry"));
            continue;
        }
        EXPECT_EQ(std::get<AcceptedOption>(r).option, c.option) << c.typed;
        EXPECT_EQ(std::get<AcceptedOption>(r).pct, c.pct) << c.typed;
    }

    test::TestWorld w;
    auto& m = w.main();
    county(m, 5, 3, QStringLiteral("EAST"));
    county(m, 6, 3, QStringLiteral("OTHER STATE'S 3"));
    const LegacyRateRow east = legacyRateRows(m, Level::County).at(0);
    // The columns come in threes of rate, percent flag and option. Type 3 is the third group, so 2
    // * 3 skips two groups and + 2 reaches its option, 8 columns after the first.
    const int option3 = LegacyOtherFirst + 2 * 3 + 2;
    ASSERT_TRUE(isOptionColumn(option3));
    EXPECT_EQ(legacyField(option3), QStringLiteral("Other03Option"));
    saveLegacyCell(m, Level::County, east, option3, QStringLiteral("2"));
    // A percent flag that is set is stored as -1.
    EXPECT_EQ(field(m, "SELECT Other03Pct FROM TaxRates_County WHERE StateTaxCode = 5").toInt(), -1);
    EXPECT_EQ(field(m, "SELECT Other03Option FROM TaxRates_County WHERE StateTaxCode = 5").toInt(), 2);
    // The county of state 6 has the same code 3, so a save keyed by code alone would have changed
    // it too.
    EXPECT_EQ(field(m, "SELECT Other03Pct FROM TaxRates_County WHERE StateTaxCode = 6").toInt(), 0);
    // Going from option 2 to 6 must clear the flag again, not just leave it alone.
    saveLegacyCell(m, Level::County, east, option3, QStringLiteral("6"));
    EXPECT_EQ(field(m, "SELECT Other03Pct FROM TaxRates_County WHERE StateTaxCode = 5").toInt(), 0);
    // The fifth level is the tobacco tax's own columns.
    EXPECT_EQ(legacyField(LegacyOtherFirst + 12), QStringLiteral("TobaccoTaxRate"));
    EXPECT_EQ(legacyField(LegacyOtherFirst + 14), QStringLiteral("TobaccoTaxOption"));
}

TEST(LegacyTaxCodes, TheCostAndPriceFlagsOfTheSettingsRow)
{
    test::TestWorld w;
    auto& m = w.main();
    struct Case {
        QVariant stored;
        bool cost, price;
        const char* afterOpening;
    };
    // The first character is the cost flag and the second the price flag. NULL and the
    // one-character "1" are not usable as a pair, so both flags read false and "00" is stored.
    const Case cases[] = {{QVariant(), false, false, "00"},
                          {QStringLiteral("12"), true, false, "12"},
                          {QStringLiteral("01"), false, true, "01"},
                          {QStringLiteral("1"), false, false, "00"}};
    for (const Case& c : cases) {
        m.execute(QStringLiteral("UPDATE Settings SET Text01 = :t"), {{QStringLiteral(":t"), c.stored}});
        const LegacyTaxFlags f = openLegacyTaxFlags(m);
        EXPECT_EQ(f.cost, c.cost);
        EXPECT_EQ(f.price, c.price);
        // Read after opening, so it shows that the replacement text is written back and not just
        // assumed in memory.
        EXPECT_EQ(field(m, "SELECT Text01 FROM Settings").toString(), QString::fromLatin1(c.afterOpening));
    }
    LegacyTaxFlags f;
    f.cost = true;
    f.freeGoodsCounty = true;
    saveLegacyTaxFlags(m, f);
    // Cost set and price clear give "10". The free goods flags are not part of this text, yet they
    // survive the save, as the next two checks show.
    EXPECT_EQ(field(m, "SELECT Text01 FROM Settings").toString(), QStringLiteral("10"));
    EXPECT_FALSE(openLegacyTaxFlags(m).freeGoodsState);
    EXPECT_TRUE(openLegacyTaxFlags(m).freeGoodsCounty);
    EXPECT_EQ(otpOptionDefinitions().split(QStringLiteral("\r\n")).size(), 7);
    EXPECT_TRUE(otpOptionDefinitions().endsWith(QStringLiteral("6 = Calculate as $$ Rate on 'Pack'")));
}

TEST(TaxRules, RulesAreAddedAsTypedUnderTheLevelAndListedByText)
{
    test::TestWorld w;
    auto& m = w.main();
    // Type 10 is there to show numeric order: sorted as text it would come right after 1 instead
    // of last. The prompt takes entry 0, which makes five entries.
    for (int n : {1, 2, 3, 10})
        m.insert(QStringLiteral("OtherTaxes"),
                 {{QStringLiteral("OT_Number"), n},
                  {QStringLiteral("OT_Description"), QStringLiteral("TYPE %1").arg(n)}});
    const auto levels = ruleLevelEntries(m);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].text, QStringLiteral("Select Other Tax Level"));
    EXPECT_EQ(levels[4].text, QStringLiteral("10 : TYPE 10"));
    EXPECT_EQ(ruleHeading(Level::County, 5, QStringLiteral("EAST")), QStringLiteral("COUNTY: 5 - EAST"));

    const RuleOwner owner{1, 5};
    addTaxRule(m, owner, 10, QStringLiteral("RETAIL >=2.00"));
    // An empty rule is added like the others and sorts first.
    addTaxRule(m, owner, 10, QString());
    addTaxRule(m, owner, 10, QStringLiteral("RETAIL >=2.00"));
    addTaxRule(m, owner, 2, QStringLiteral("OUNCE  >1"));
    addTaxRule(m, RuleOwner{2, 5}, 10, QStringLiteral("CITY RULE"));
    // Of the five rules added, the one for type 2 and the one of class 2 are left out. The two
    // equal texts both stay, since duplicates are allowed.
    std::vector<TaxRule> rules = taxRules(m, owner, 10);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].rule, QString());
    EXPECT_EQ(rules[1].rule, QStringLiteral("RETAIL >=2.00"));
    EXPECT_EQ(rules[2].rule, QStringLiteral("RETAIL >=2.00"));
    EXPECT_EQ(rules[1].rate, 0);
    EXPECT_FALSE(rules[1].pct);
    EXPECT_EQ(rules[1].option, 0);
    EXPECT_EQ(field(m, "SELECT COUNT(*) FROM Taxrules WHERE OtherLevel = 10 AND TaxClass = 1").toInt(), 3);

    // One of two equal rules is changed, then deleted, alone.
    rules[2].rate = 0.25;
    rules[2].pct = true;
    rules[2].option = 3;
    saveTaxRule(m, rules[2]);
    rules = taxRules(m, owner, 10);
    // Equal texts may come back in either order, so the sum is tested: 0.25 + 0 is 0.25 whichever
    // is first, while a save that hit both would give 0.5.
    EXPECT_EQ(rules[1].rate + rules[2].rate, 0.25);
    // Picks the changed rule by its rate, again because its position is not fixed. The unchanged
    // one, with rate 0, must remain.
    deleteTaxRule(m, rules[1].rate == 0.25 ? rules[1].id : rules[2].id);
    rules = taxRules(m, owner, 10);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].rate, 0);
}

// A world for the conversion tests; w is declared before m because m refers to it.
struct ConversionWorld {
    test::TestWorld w;
    db::Database& m = w.main();
    int count(const char* table)
    {
        // The table name goes into the SQL text because a placeholder cannot stand for a name, so
        // pass fixed names only.
        return m.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // The number serves as both invoice and item number. Level 0 stands for a line whose OTP level
    // is not set yet, and the tax information is a QVariant so that it can be null.
    void tracking(int number, const QVariant& taxInfo, int level = 0)
    {
        m.insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("Invoice_Number"), number},
                                                   {QStringLiteral("Item_Number"), number},
                                                   {QStringLiteral("Tax_Info"), taxInfo},
                                                   {QStringLiteral("OTP_Level"), level}});
    }
};

TEST(OtpConversion, StepOneReadsTheNineDigitTaxInformation)
{
    ConversionWorld x;
    // The digits split as 3, 01, 02, 03 and 10: level 3, state 1, county 2, city 3. The last two
    // digits are not among the fields checked here.
    x.tracking(1, 301020310);
    x.tracking(2, 301020310, 4); // already set
    x.tracking(3, 30102031);     // eight digits: a line of level 0
    x.tracking(4, 999999999);
    EXPECT_EQ(setOTPLegacyValues(x.m), 2);
    const auto fields = [&](int n) {
        const auto r =
            x.m.first(QStringLiteral("SELECT OTP_Level, OTP_State_Code, OTP_County_Code, OTP_City_Code "
                                     "FROM Item_Tracking WHERE Invoice_Number = :n"),
                      {{QStringLiteral(":n"), n}});
        QList<int> out;
        for (const QVariant& v : r->values())
            out << v.toInt();
        return out;
    };
    EXPECT_EQ(fields(1), (QList<int>{3, 1, 2, 3}));
    EXPECT_EQ(fields(2), (QList<int>{4, 0, 0, 0}));
    EXPECT_EQ(fields(3), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(fields(4), (QList<int>{9, 99, 99, 99}));
    EXPECT_EQ(setOTPLegacyValues(x.m), 0) << "a second run changes nothing";
}

TEST(OtpConversion, StepTwoOffersOnlyTypesNothingUses)
{
    ConversionWorld x;
    for (int n = 1; n <= 7; ++n)
        x.m.insert(QStringLiteral("OtherTaxes"),
                   {{QStringLiteral("OT_Number"), n},
                    {QStringLiteral("OT_Description"), QStringLiteral("T%1").arg(n)}});
    // From here to the order line, each insert puts one type to use in a different place: an item,
    // a tracked line, a rate, a rule and an order line take types 1 to 5 in turn.
    test::addItem(x.m, 100, QStringLiteral("CIGAR"), {{QStringLiteral("I_Field02"), 1}});
    x.tracking(1, QVariant(), 2);
    x.m.insert(QStringLiteral("TaxRates_OTP"),
               {{QStringLiteral("Tax_Code_State"), 5}, {QStringLiteral("OTP_Number"), 3}});
    addTaxRule(x.m, RuleOwner{0, 5}, 4, QStringLiteral("RULE"));
    x.m.insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 1},
                                                {QStringLiteral("Line_Number"), 1},
                                                {QStringLiteral("OTP_Level"), 5}});
    const auto unused = unusedOtpTypes(x.m);
    ASSERT_EQ(unused.size(), 1u) << "types 1 to 5 are in use, 6 is never offered";
    EXPECT_EQ(unused[0].number, 7);
    EXPECT_EQ(deleteOtpTypeQuestion(unused[0]), QStringLiteral("OK to delete OTP Type 7 T7"));
    // The request names type 1 as well, but it is still in use, so only 7 is deleted and returned.
    EXPECT_EQ(deleteOtpTypes(x.m, {7, 1}), std::vector<int>{7});
    EXPECT_EQ(x.count("OtherTaxes"), 6);
}

TEST(OtpConversion, StepThreeKeepsCodesWithARateOrAnyoneCarryingThem)
{
    ConversionWorld x;
    // Each county here has one reason to stay, a rate, a customer or an invoice, except code 4,
    // which has none.
    county(x.m, 5, 1, QStringLiteral("RATED"), {{QStringLiteral("TaxRate"), 0.01}});
    county(x.m, 5, 2, QStringLiteral("A CUSTOMER'S"));
    county(x.m, 5, 3, QStringLiteral("AN INVOICE'S"));
    county(x.m, 5, 4, QStringLiteral("UNUSED"));
    county(x.m, 6, 2, QStringLiteral("ANOTHER STATE'S 2")); // matched by number alone
    test::addCustomer(x.m, 10, QStringLiteral("SHOP"));
    x.m.execute(QStringLiteral("UPDATE Customer SET C_Field01 = 2"));
    x.m.insert(QStringLiteral("Invoices_Updated"),
               {{QStringLiteral("Invoice_Number"), 7}, {QStringLiteral("CountyTax_Code"), 3}});
    x.m.insert(QStringLiteral("TaxRates_City"),
               {{QStringLiteral("StateTaxCode"), 5}, {QStringLiteral("TaxCode"), 9}});
    QStringList status;
    // The callback gets one line for each deleted code, the county before the city.
    const DeletedTaxCodes d = otpDeleteTaxCodes(x.m, [&](const QString& s) { status << s; });
    EXPECT_EQ(d.counties, std::vector<int>{4});
    EXPECT_EQ(d.cities, std::vector<int>{9});
    EXPECT_EQ(status, (QStringList{QStringLiteral("COUNTY 4"), QStringLiteral("CITY 9")}));
    // Five counties were added and only code 4 is gone.
    EXPECT_EQ(x.count("TaxRates_County"), 4);
    EXPECT_EQ(x.count("TaxRates_City"), 0);
}

TEST(OtpConversion, StepFourAddsARateRowPerNonZeroRateOnce)
{
    // Gives state 5 rates for types 1 and 2 and a cigarette rate, and city 7 a tobacco rate. Type
    // 1 already has an OTP rate of 0.9, so it is the one that must be left alone. The UPDATE
    // relies on the test world having a tax code 5.
    const auto legacyRates = [](ConversionWorld& x) {
        x.m.execute(
            QStringLiteral("UPDATE TaxRates SET OtherTaxRate02 = 0.5, Other02Option = 3, CigTaxRate = 1.7, "
                           "OtherTaxRate01 = 0.2 WHERE TaxCode = 5"));
        x.m.insert(QStringLiteral("TaxRates_OTP"), {{QStringLiteral("Tax_Code_State"), 5},
                                                    {QStringLiteral("OTP_Number"), 1},
                                                    {QStringLiteral("OTP_Rate"), 0.9}});
        x.m.insert(QStringLiteral("TaxRates_City"), {{QStringLiteral("StateTaxCode"), 5},
                                                     {QStringLiteral("TaxCode"), 7},
                                                     {QStringLiteral("TobaccoTaxRate"), 0.4},
                                                     {QStringLiteral("TobaccoTaxOption"), 2}});
    };
    {
        // A failure halfway leaves the rate rows as they were.
        ConversionWorld broken;
        legacyRates(broken);
        // Makes the insert for type 5, the city's tobacco rate, fail. The one row counted
        // afterwards is the seeded one, so nothing else added during that run may remain.
        test::failWrites(broken.m, QStringLiteral("TaxRates_OTP"), QStringLiteral("INSERT"),
                         QStringLiteral("NEW.OTP_Number = 5"));
        EXPECT_THROW(addNewOtpTaxRecords(broken.m), Error);
        EXPECT_EQ(broken.count("TaxRates_OTP"), 1);
    }
    ConversionWorld x;
    legacyRates(x);
    EXPECT_TRUE(codesWithoutState(x.m).empty());
    // An existing row is reported by state, county, city and type rather than overwritten.
    EXPECT_EQ(addNewOtpTaxRecords(x.m), std::vector<QString>{QStringLiteral("Existing 5 0 0 1")});
    const auto row = [&](int state, int county, int city, int otp) {
        return x.m.first(
            QStringLiteral("SELECT OTP_Rate, OTP_Option, OTP_SpecialRule FROM TaxRates_OTP WHERE "
                           "Tax_Code_State = :s AND Tax_Code_County = :c AND Tax_Code_City = :y AND "
                           "OTP_Number = :o"),
            {{QStringLiteral(":s"), state},
             {QStringLiteral(":c"), county},
             {QStringLiteral(":y"), city},
             {QStringLiteral(":o"), otp}});
    };
    // Checked first because the lines below dereference the result.
    ASSERT_TRUE(row(5, 0, 0, 2));
    EXPECT_DOUBLE_EQ(row(5, 0, 0, 2)->value(QStringLiteral("OTP_Rate")).toDouble(), 0.5);
    EXPECT_EQ(row(5, 0, 0, 2)->value(QStringLiteral("OTP_Option")).toInt(), 3);
    // The cigarette rate becomes type 6, with option 0.
    EXPECT_EQ(row(5, 0, 0, 6)->value(QStringLiteral("OTP_Option")).toInt(), 0);
    EXPECT_DOUBLE_EQ(row(5, 0, 0, 1)->value(QStringLiteral("OTP_Rate")).toDouble(), 0.9) << "kept as it was";
    ASSERT_TRUE(row(5, 0, 7, 5));
    EXPECT_EQ(row(5, 0, 7, 5)->value(QStringLiteral("OTP_Option")).toInt(), 2);
    // The seeded row plus three new ones: types 2 and 6 for the state, and type 5 for city 7.
    EXPECT_EQ(x.count("TaxRates_OTP"), 4);

    const std::vector<QString> again = addNewOtpTaxRecords(x.m);
    // All four rows now exist, so each is reported as existing.
    EXPECT_EQ(again.size(), 4u) << "a second run adds nothing";
    EXPECT_EQ(x.count("TaxRates_OTP"), 4);

    // State 0 is what marks a code as having no state.
    county(x.m, 0, 12, QStringLiteral("NO STATE"));
    ASSERT_EQ(codesWithoutState(x.m).size(), 1u);
    EXPECT_EQ(codesWithoutState(x.m)[0].title, QStringLiteral("COUNTY Tax Code 12"));
}

} // namespace
} // namespace kx::taxes
