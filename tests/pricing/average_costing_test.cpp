/*
 * Runs the average costing set-up screen against a new test database and reads the result back
 * with plain SQL. Each test of the screen gives two items known costs and puts option row 9 in a
 * known state, then queues the answer to the screen's question before clicking its button. The
 * costs, the option row and the messages recorded by the world's ui are compared afterwards. A
 * separate test follows the path from a support utility password to the window name that the
 * registry must know.
 */
#include "admin/installation_secrets.h"
#include "admin/support_utilities.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "pricing/average_costing.h"
#include "pricing/ui/avgCostSetup.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QPushButton>

namespace kx::pricing
{
namespace
{

// Items 1 and 2 with distinct costs; item 2 has no invoice cost.
void addItems(test::TestWorld& w)
{
    // The average cost of 9 matches none of the other costs, so a result of {9, 9} can only mean
    // that nothing was converted.
    test::addItem(w.main(), 1, QStringLiteral("ONE"),
                  {{QStringLiteral("BaseCost"), 3.25},
                   {QStringLiteral("NetCost"), 3.1},
                   {QStringLiteral("Invoice_Cost"), 3.5},
                   {QStringLiteral("AvgCost"), 9}});
    // A zero invoice cost is copied like any other: converting from it must give 0, not leave the
    // 9.
    test::addItem(w.main(), 2, QStringLiteral("TWO"),
                  {{QStringLiteral("BaseCost"), 1.2},
                   {QStringLiteral("NetCost"), 1.1},
                   {QStringLiteral("Invoice_Cost"), 0},
                   {QStringLiteral("AvgCost"), 9}});
}

// Sorted by item number, so index 0 is item 1 and whole vectors can be compared.
std::vector<double> avgCosts(test::TestWorld& w)
{
    std::vector<double> costs;
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT AvgCost FROM Inventory ORDER BY Item_Number")))
        costs.push_back(r.value(QStringLiteral("AvgCost")).toDouble());
    return costs;
}

// Empty when row 9 is missing, so callers assert that it is there before they read a field.
std::optional<db::Row> option9(test::TestWorld& w)
{
    return w.main().first(
        QStringLiteral("SELECT Description, Option_Value, Protected FROM Options_Other WHERE ID_Number = 9"));
}

TEST(AverageCosting, TheSupportUtilitiesOpenTheSetUpOnlyWithTheirPassword)
{
    test::TestWorld w;
    // supportDispatch is handed these same settings, so the secrets are loaded before the first
    // password is tried.
    admin::loadInstallationSecrets(w.session->settings, w.main());
    // Chains both steps of the support menu: supportGo turns the entry and password into a
    // request, and supportDispatch turns that into a target. Any outcome other than a window gives
    // an empty string, which is how a refusal is recognised below.
    const auto opened = [&](const char* password) {
        const admin::SupportGo go = admin::supportGo(*w.session, QStringLiteral("Average Costing Setup"),
                                                     QString::fromLatin1(password));
        const admin::SupportDispatch d =
            admin::supportDispatch(w.session->settings, go.supportApp, go.supportPW);
        return d.kind == admin::SupportDispatch::Kind::Window ? d.target : QString();
    };
    EXPECT_EQ(opened("%qert"), QStringLiteral("avgCostSetup"));
    EXPECT_EQ(opened("WRONG"), QString());
    // The dispatch yields just a name, so the window can open only if a handler is registered
    // under exactly that name.
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    EXPECT_TRUE(registry.handlers().contains(QStringLiteral("avgCostSetup")));
}

TEST(AverageCosting, EveryItemTakesTheChosenCostAndOption9IsWrittenOrAdded)
{
    struct Case {
        const char* source;
        bool rowPresent;
        std::vector<double> costs;
    };
    // The cases cover the three cost sources and both states of row 9, present and absent. "Net
    // Cost", for example, must turn the two averages from 9 into 3.1 and 1.1 and add the row.
    const Case cases[] = {
        {"Base Cost", true, {3.25, 1.2}},
        {"Net Cost", false, {3.1, 1.1}},
        {"MFG Invoice Cost", true, {3.5, 0}},
        {"MFG Invoice Cost", false, {3.5, 0}},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        addItems(w);
        // Deleting first makes the starting state certain, whatever a new database holds in row 9.
        w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 9"));
        if (c.rowPresent)
            w.main().execute(
                QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, "
                               "Protected) VALUES (9, 'old', 'N', 0)"));
        avgCostSetup screen(*w.session);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("AVERAGE COSTING - Setup/Convert"));
        EXPECT_EQ(screen.Combo1->currentText(), QStringLiteral("Base Cost"));
        screen.Combo1->setCurrentText(QString::fromLatin1(c.source));
        w.ui.answer(Answer::Yes);
        screen.Command1->click();
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 2u) << c.source;
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("OK to implement Average Costing ... Set initial Item Average Cost =") +
                      QString::fromLatin1(c.source));
        EXPECT_EQ(shown[0].title, QStringLiteral("SET AVERAGE COST"));
        EXPECT_EQ(shown[1].text, QStringLiteral("Process complete."));
        EXPECT_EQ(shown[1].title, QStringLiteral("Average Costing has been set up"));
        EXPECT_EQ(avgCosts(w), c.costs) << c.source;
        const auto row = option9(w);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("Description")).toString(),
                  QStringLiteral("Use Average Costing"));
        EXPECT_EQ(row->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("Y"));
        // Any non-zero value counts as true, so the check does not depend on whether true is
        // stored as 1 or -1.
        EXPECT_NE(row->value(QStringLiteral("Protected")).toInt(), 0);
        // first() would not reveal a second row inserted beside the old one; the count does.
        EXPECT_EQ(
            w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other WHERE ID_Number = 9")).toInt(),
            1);

        // The next start reads average costing on.
        Settings next;
        // The options are loaded into new objects, so whatever the screen set in the running
        // session has no part in the result.
        app::MenuState menu;
        app::loadOptionRows(w.main(), next, menu);
        EXPECT_TRUE(next.useAvgCost) << c.source;
    }
}

TEST(AverageCosting, NoOrAFailureInTheItemUpdateChangesNothing)
{
    test::TestWorld w;
    addItems(w);
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 9"));
    w.main().execute(
        QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected) "
                       "VALUES (9, 'old', 'N', 0)"));
    avgCostSetup screen(*w.session);
    // The first run answers No: the question is asked, but no cost may change.
    w.ui.answer(Answer::No);
    screen.Command1->click();
    EXPECT_EQ(avgCosts(w), (std::vector<double>{9, 9}));

    // Drops the messages of the first run, so the count of two below belongs to the second click
    // alone.
    w.ui.clear();
    // The condition 1 = 1 holds for every row, so no item can be updated.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("1 = 1"));
    w.ui.answer(Answer::Yes);
    screen.Command1->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].title.startsWith(QStringLiteral("Error"))) << shown[1].title.toStdString();
    EXPECT_EQ(avgCosts(w), (std::vector<double>{9, 9}));
    // Row 9 must keep its old content too. With the option at Y after a failed conversion, the
    // program would rely on average costs that were never set.
    ASSERT_TRUE(option9(w));
    EXPECT_EQ(option9(w)->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("N"));
    EXPECT_EQ(option9(w)->value(QStringLiteral("Description")).toString(), QStringLiteral("old"));
}

} // namespace
} // namespace kx::pricing
