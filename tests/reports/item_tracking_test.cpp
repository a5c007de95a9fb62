/*
 * Checks the parts behind the item tracking reports that need no window: the choice lists read
 * from the database, the kind of a special version, the report file to run, and the sets of
 * flagged codes. loadTrackingLists turns tables and data folder into lists of code and text, and
 * the tests look entries up by code and compare the text. The other functions are given plain
 * values, apart from the file choice, which also looks into the folder. Rows and files have to be
 * in place before a call, as a loaded list doesn't follow later changes.
 */
#include "common/stock.h"
#include "db/db.h"
#include "reports/item_tracking.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// Returns a pointer into the given list, so it is good only as long as that list lives and isn't
// changed. A code that isn't there gives nullptr, which callers must test before use.
const common::CodeEntry* entryOf(const common::CodeList& list, long code)
{
    const int at = common::entryOfCode(list, code);
    return at < 0 ? nullptr : &list[static_cast<std::size_t>(at)];
}

TEST(TrackingLists, EntriesCarryTheirCodesInTheScreensFormats)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::nameSalesperson(db, 7, QStringLiteral("Joe"));
    test::nameSalesperson(db, 12, QStringLiteral("Ann"));
    // The blanks around Candy are deliberate; the expected text "03 : Candy" shows that the
    // description is trimmed.
    db.execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = ' Candy ' WHERE Sales_Category = 3"));
    db.execute(QStringLiteral("UPDATE Price_Classes SET Class_Desc = 'Cigars' WHERE Price_Class = 5"));
    // Removes the seeded promotions, so that the list is exactly "All Items" and the one deal
    // added next, two entries.
    db.execute(QStringLiteral("DELETE FROM Promotion_Definitions"));
    db.insert(QStringLiteral("Promotion_Definitions"), {{"Promo_Number", 42}, {"Promo_Description", "Fall Deal"}});
    db.insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 7}, {"OT_Description", "Snuff"}});
    const TrackingLists l = loadTrackingLists(db, w.dataFolder());

    struct Case {
        const common::CodeList* list;
        long code;
        QString text;
    };
    // Each list has its own layout, and other code reads these texts back. Salespeople have two
    // digits and no blank before the colon, price classes three digits, tax levels no padding, and
    // promotions put the name first and a six-digit number last. The entry for multiple selections
    // has a code of its own and is found the same way.
    const Case cases[] = {
        {&l.salespeople, 7, QStringLiteral("07: Joe")},
        {&l.salespeople, 12, QStringLiteral("12: Ann")},
        {&l.categories, 3, QStringLiteral("03 : Candy")},
        {&l.priceClasses, 5, QStringLiteral("005 : Cigars")},
        {&l.promotions, 42, QStringLiteral("Fall Deal : 000042")},
        {&l.taxLevels, 7, QStringLiteral("7 : Snuff")},
        {&l.categories, multipleCode, QStringLiteral("Multiple Selections")},
        {&l.taxLevels, multipleCode, QStringLiteral("Multiple Selections")},
    };
    for (const Case& c : cases) {
        const common::CodeEntry* e = entryOf(*c.list, c.code);
        ASSERT_NE(e, nullptr) << c.text.toStdString();
        EXPECT_EQ(e->text, c.text);
    }
    EXPECT_EQ(l.promotions.front().text, QStringLiteral("All Items"));
    EXPECT_EQ(l.promotions.size(), 2u);
    EXPECT_EQ(l.taxLevels.front().text, QStringLiteral("All Other Tax Levels"));
    EXPECT_EQ(l.salespeople.front().text, QStringLiteral("All Salespersons"));
    EXPECT_TRUE(l.specialVersions.empty());
    EXPECT_FALSE(l.cigaretteSticks);
    // The presence of the file is enough, as it is empty. The lists are loaded again because the
    // flag in l was settled by the first load.
    w.touch(QStringLiteral("TracSumCSticks.rpt"));
    EXPECT_TRUE(loadTrackingLists(db, w.dataFolder()).cigaretteSticks);
}

TEST(TrackingLists, AGapInTheCategoriesKeepsEveryEntryOnItsOwnCode)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories WHERE Sales_Category = 2"));
    const TrackingLists l = loadTrackingLists(w.main(), w.dataFolder());
    // With category 2 gone, index 2 holds code 3. A selected position must therefore be turned
    // into a code through its entry and never be used as the code itself.
    EXPECT_EQ(l.categories[2].code, 3);
    EXPECT_TRUE(l.categories[2].text.startsWith(QStringLiteral("03 : ")));
}

// The comparison ignores case and needs the full word at the start of the title: "CUSTOMER: Extra"
// counts, while "Cust Weekly" falls back to Item.
TEST(TrackingKinds, ACustomerVersionIsOneWhoseTitleBeginsWithTheWord)
{
    const std::pair<const char*, TrackingKind> cases[] = {
        {"customer sales by week", TrackingKind::Customer},
        {"CUSTOMER: Extra", TrackingKind::Customer},
        {"Cust Weekly", TrackingKind::Item},
        {"Item list", TrackingKind::Item},
    };
    for (const auto& [title, kind] : cases)
        EXPECT_EQ(kindOfVersion(QString::fromLatin1(title)), kind) << title;
}

TEST(TrackingRun, PromotionPrefixAndReportFile)
{
    // Reads the number back out of the text the promotion list shows, so 000042 gives 42. An entry
    // without a number gives 0, which stands for all items.
    EXPECT_EQ(promotionOfEntry(QStringLiteral("Fall Deal : 000042")), 42);
    EXPECT_EQ(promotionOfEntry(QStringLiteral("All Items")), 0);
    EXPECT_EQ(customerLabelPrefix(CustomerKey::ChainAccount), QStringLiteral(" CCA: "));
    EXPECT_EQ(customerLabelPrefix(CustomerKey::PricingAccount), QStringLiteral(" CPA: "));
    EXPECT_EQ(customerLabelPrefix(CustomerKey::Number), QStringLiteral(" Cust: "));

    test::TestWorld w;
    const QString folder = w.dataFolder();
    struct Case {
        bool variants;
        bool variantThere;
        const char* special;
        const char* runs;
    };
    // A variant is used only if it is both asked for and present; otherwise the normal file runs.
    // The first case asks for TracSumC.rpt and gets the name in lower case, because the result
    // takes the spelling found in the folder.
    const Case cases[] = {
        {true, true, "", "tracsumc_npb.rpt"}, // as the folder names it
        {true, false, "", "TracSumC.rpt"},
        {false, true, "", "TracSumC.rpt"},
        {true, true, "Special.rpt", "Special.rpt"}, // a special version's file wins over a variant
    };
    for (const Case& c : cases) {
        // Clears away the file of the case before, so that a case without the variant really runs
        // without it.
        QFile::remove(folder + QStringLiteral("tracsumc_npb.rpt"));
        if (c.variantThere) w.touch(QStringLiteral("tracsumc_npb.rpt"));
        EXPECT_EQ(trackingReportFile(folder, QStringLiteral("TracSumC.rpt"), c.variants, QString::fromLatin1(c.special)),
                  folder + QString::fromLatin1(c.runs))
            << c.runs;
    }
}

TEST(SelectionFlags, CodeSetsGoInAndOutOfTheirKindAlone)
{
    common::SelectionFlags flags;
    // 40 lies outside the range for categories and is dropped without an error; only 1 and 3 come
    // back.
    common::setFlaggedCodes(flags, common::MultipleKind::Categories, {1, 3, 40});
    common::setFlaggedCodes(flags, common::MultipleKind::TaxLevels, {2, 7});
    EXPECT_EQ(common::flaggedCodes(flags, common::MultipleKind::Categories), (common::CodeSet{1, 3}));
    EXPECT_EQ(common::flaggedCodes(flags, common::MultipleKind::TaxLevels), (common::CodeSet{2, 7}));
    EXPECT_TRUE(common::flaggedCodes(flags, common::MultipleKind::Classes).empty());
    // Setting a kind replaces its former codes and doesn't add to them: 1 and 3 are gone, and 5 is
    // all that is left.
    common::setFlaggedCodes(flags, common::MultipleKind::Categories, {5});
    EXPECT_EQ(common::flaggedCodes(flags, common::MultipleKind::Categories), (common::CodeSet{5}));
}

} // namespace
} // namespace kx::reports
