/*
 * Checks the upkeep of the GL_Summary account rows in a database that TestWorld supplies: filling
 * in missing code ranges, naming rows, asking QuickBooks whether named accounts exist, and
 * rebuilding descriptions from Sales_Categories. The tests first bend the table through the
 * fixture's helpers or plain SQL, then call the accounting code and look at rows, messages and
 * counts. Account checks go through a QbChannel whose processor replays scripted answers, so
 * answers have to be pushed in the order in which the accounts are asked for.
 */
#include "accounting/gl_accounts.h"
#include "accounting/gl_codes.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

namespace kx::accounting
{
namespace
{

class GlAccountsTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    db::Database& db() { return w.main(); }

    void dropRange(int first, int last)
    {
        db().execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code >= :a AND GL_Code <= :b"),
                     {{QStringLiteral(":a"), first}, {QStringLiteral(":b"), last}});
    }
    QString description(int code)
    {
        return db().scalar(QStringLiteral("SELECT GL_Description FROM GL_Summary WHERE GL_Code = :c"),
                           {{QStringLiteral(":c"), code}})
            .toString();
    }
    void name(int code, const QString& account)
    {
        db().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :a WHERE GL_Code = :c"),
                     {{QStringLiteral(":a"), account}, {QStringLiteral(":c"), code}});
    }
};

TEST_F(GlAccountsTest, CheckAddsEachWholeMissingRange)
{
    db().execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Tobacco' WHERE Sales_Category = 3"));
    db().execute(QStringLiteral("DELETE FROM Sales_Categories WHERE Sales_Category = 5"));
    // The codes form two ranges, 12 inventory adjustment rows (9000101-9000112) and the 36 tax
    // rows after them, and a range counts as present once it holds a single row. Keeping
    // taxesCogs(7) therefore leaves the first range to add, 12 rows, while keeping
    // inventoryAdjustment(2) leaves the other 36 and does not fill the 11 gaps around it.
    struct Case {
        int keep; // a code of 9000101-9000148 left in place, 0 for none
        int added;
    } cases[] = {{0, 48}, {gl::taxesCogs(7), 12}, {gl::inventoryAdjustment(2), 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        dropRange(9000101, 9000148);
        if (c.keep) {
            db().insert(gl::summaryTable(), {{QStringLiteral("GL_Code"), c.keep}});
        }
        EXPECT_EQ(checkAccounts(db()), c.added);
        // Zero even where gaps remain: with taxesCogs(7) kept, 35 tax rows are still missing.
        EXPECT_EQ(checkAccounts(db()), 0);
    }
    dropRange(9000101, 9000148);
    checkAccounts(db());
    EXPECT_EQ(description(gl::inventoryAdjustment(3)), QStringLiteral("Tobacco : INVENTORY ADJ"));
    // Category 5 was deleted above; its row is added all the same, with nothing before the colon.
    EXPECT_EQ(description(gl::inventoryAdjustment(5)), QStringLiteral(" : INVENTORY ADJ"));
    EXPECT_EQ(description(gl::taxesInventory(3)), QStringLiteral("Tobacco : TAXES (INVENTORY)"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GL_Group2 FROM GL_Summary WHERE GL_Code = 9000125")).toInt(), 9);
}

TEST_F(GlAccountsTest, CheckRefusesACategoryOutOfRangeAndAddsNothing)
{
    // With the ranges empty there are 48 rows to add, so a count of 0 after the throw shows that
    // category 13, one above the twelve that have codes, leaves no partial insert behind.
    dropRange(9000101, 9000148);
    db().insert(QStringLiteral("Sales_Categories"), {{QStringLiteral("Sales_Category"), 13},
                                                     {QStringLiteral("Category_Desc"), QStringLiteral("Odd")}});
    EXPECT_THROW(checkAccounts(db()), Error);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE GL_Code > 9000100 AND "
                                         "GL_Code < 9000149"))
                  .toInt(),
              0);
}

TEST_F(GlAccountsTest, AssignNamesExactlyTheChosenRows)
{
    assignAccountName(db(), {gl::salesTax, gl::deposits}, QStringLiteral("Liabilities:Sales Tax"));
    const auto rows = db().rows(QStringLiteral("SELECT GL_Code FROM GL_Summary WHERE GL_AccountName <> '' "
                                               "ORDER BY GL_Code"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("GL_Code")).toInt(), gl::salesTax);
}

TEST_F(GlAccountsTest, VerifyAsksForEachNamedAccountAndCountsTheUnknown)
{
    db().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = NULL"));
    name(gl::salesTax, QStringLiteral(" Liabilities:Tax "));
    // The receivable row is asked for by the part before the colon alone, while the sales tax row
    // keeps its full path and loses its outer blanks.
    name(gl::accountsReceivable, QStringLiteral("Receivables:Smith Co"));
    // A name of blanks counts as no name: three rows are set here but two requests go out.
    name(gl::deposits, QStringLiteral("   "));
    auto script = std::make_shared<test::ProcessorScript>();
    const QString found = test::qbResponseWith(QStringLiteral("AccountQueryRs"),
                                               QStringLiteral("<AccountRet><ListID>80</ListID></AccountRet>"));
    script->answers.push_back(found);
    // Second in the queue, so it answers for the receivable row; status 500 makes that account the
    // one counted as not found.
    script->answers.push_back(test::qbResponse(QStringLiteral("AccountQueryRs"), "500", "Warning", "None"));
    QbChannel channel(w.ui, test::scriptedProcessors(script), maintenanceVariant());

    EXPECT_EQ(verifyAccounts(db(), w.ui, channel, false), 1);
    ASSERT_EQ(script->requests.size(), 2);
    EXPECT_TRUE(script->requests[0].contains(QStringLiteral("<FullName>Liabilities:Tax</FullName>")));
    EXPECT_TRUE(script->requests[1].contains(QStringLiteral("<FullName>Receivables</FullName>")));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, QStringLiteral("Account Not Found\r\n\r\nReceivables\r\n\r\nACCOUNTS RECEIVABLE"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Verify Accounts"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Verify GL Accounts Complete. Accounts Not Found = 1"));
}

TEST_F(GlAccountsTest, DescriptionReloadFollowsTheCategoryNames)
{
    db().execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Candy' WHERE Sales_Category = 2"));
    db().execute(QStringLiteral("UPDATE GL_Summary SET GL_Description = 'typed' WHERE GL_Group1 <= 12"));
    reloadDescriptions(db());
    // Category 2 starts six rows after category 1, and the loop walks its rows in group order.
    const int block = gl::categoryBlockStart + 6;
    const QString expected[] = {"Candy : SALES", "Candy : COGS", "Candy : N/A",
                                "Candy : N/A",   "Candy : PURCHASES", "Candy : INVENTORY"};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(description(block + g), expected[g]);
    EXPECT_EQ(description(gl::taxesSales(2)), QStringLiteral("Candy : TAXES (SALES)"));
    EXPECT_EQ(description(gl::salesTax), QStringLiteral("SALES TAX"));
    EXPECT_EQ(maintenanceAccounts(db(), true).size() - maintenanceAccounts(db(), false).size(), 24u);
}

} // namespace
} // namespace kx::accounting
