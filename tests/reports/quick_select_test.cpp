/*
 * Works the record selection window through its controls and checks the typed answer that comes
 * back. The run helper registers a dialog handler and then opens the window, so a test's lambda
 * executes while the window is up and OK is pressed after it. The mode text decides which
 * alternative of QuickSelection is filled, and the tests unpack it with std::get.
 */
#include "db/db.h"
#include "reports/ui/QuickSelect.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::reports
{
namespace
{

class QuickSelectTest : public ::testing::Test
{
protected:
    // The third class has code 5 but sits at index 3 of the list, so a mix-up of place and code
    // shows up in the ranges.
    void SetUp() override
    {
        w.main().execute(QStringLiteral("DELETE FROM Price_Classes")); // classes with a gap
        for (const auto& [n, name] : {std::pair{1, "Candy"}, {2, "Cigars"}, {5, "Snacks"}})
            w.main().insert(QStringLiteral("Price_Classes"), {{"Price_Class", n}, {"Class_Desc", name}});
    }
    // Opens the window in a mode, lets the test work its controls, and presses OK.
    std::optional<QuickSelection> run(const QString& mode, std::function<void(QuickSelect&)> work)
    {
        QuickSelect window(*w.session);
        // The handler has to be in place before window.run, which returns only once the dialog has
        // been answered.
        w.ui.onDialog([&](QObject& d) {
            // A reference cast throws if some other dialog comes up, so a test can't work the
            // wrong window unnoticed.
            auto& q = dynamic_cast<QuickSelect&>(d);
            work(q);
            q.Command1->click();
            return q.result() ? 1 : 0;
        });
        return window.run(mode);
    }
    test::TestWorld w;
};

TEST_F(QuickSelectTest, ModesAreTheOpenersTextsExactlyElseTheQuickGrid)
{
    // The match is case-sensitive: "orders" and "Authorized" fall through to InvMaint, just as the
    // empty text does.
    const struct {
        const char* text;
        QuickSelectMode mode;
    } cases[] = {{"Orders", QuickSelectMode::Orders},       {"OrderSummary", QuickSelectMode::OrderSummary},
                 {"authorized", QuickSelectMode::Authorized}, {"PO", QuickSelectMode::PO},
                 {"QEXPANDED", QuickSelectMode::QExpanded}, {"MSA", QuickSelectMode::MSA},
                 {"QMU", QuickSelectMode::QMU},             {"", QuickSelectMode::InvMaint},
                 {"orders", QuickSelectMode::InvMaint},     {"Authorized", QuickSelectMode::InvMaint}};
    for (const auto& c : cases)
        EXPECT_EQ(quickSelectMode(QString::fromUtf8(c.text)), c.mode) << c.text;
}

TEST_F(QuickSelectTest, AuthorizedAtEveryAllEntryGivesTheWholeRangesAndLeavesTheDescription)
{
    const auto r = run(QStringLiteral("authorized"), [](QuickSelect& q) {
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Record Selection"));
        // isHidden reads the widget's own flag, so these checks don't depend on the window being
        // on screen.
        EXPECT_FALSE(q.Frame3->isHidden());
        EXPECT_FALSE(q.Text2->isHidden());
        EXPECT_TRUE(q.Frame2->isHidden());
        q.Text2->setText(QStringLiteral("  *  "));
    });
    ASSERT_TRUE(r);
    const auto& s = std::get<ItemListSelection>(*r);
    // The upper bounds are not taken from the class table, whose highest code here is 5.
    EXPECT_EQ(s.ranges, (ItemRanges{1, 12, 1, 999, -1}));
    // A star with blanks around it counts as every description, so the optional stays empty.
    EXPECT_FALSE(s.strDescriptionSelect);
}

TEST_F(QuickSelectTest, TheChosenClassIsItsCodeNotItsPlace)
{
    const auto r = run(QStringLiteral("MSA"), [](QuickSelect& q) {
        // Three classes plus the leading entry for all. A failing ASSERT leaves only this lambda,
        // and run still presses OK.
        ASSERT_EQ(q.Combo2->count(), 4);
        q.Combo2->setCurrentIndex(3);
        q.Text2->setText(QStringLiteral("cola  "));
    });
    ASSERT_TRUE(r);
    const auto& s = std::get<ItemListSelection>(*r);
    // Index 3 gives code 5 at both ends of the range, which narrows it to that single class.
    EXPECT_EQ(s.ranges.selClass1, 5);
    EXPECT_EQ(s.ranges.selClass2, 5);
    EXPECT_EQ(s.strDescriptionSelect.value_or(QString()), QStringLiteral("cola"));
}

TEST_F(QuickSelectTest, OrdersHistoryDates)
{
    // An impossible date such as February 30 falls back to ALL, and a valid one is kept as typed,
    // without zero padding. Without history there is no date at all.
    const struct {
        bool history;
        const char* since;
        std::optional<QString> date;
    } cases[] = {
        {true, "All History", QStringLiteral("ALL")},
        {true, "02/30/2024", QStringLiteral("ALL")},
        {true, "3/5/2024", QStringLiteral("3/5/2024")},
        {false, "3/5/2024", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = run(QStringLiteral("Orders"), [&](QuickSelect& q) {
            EXPECT_FALSE(q.Frame2->isHidden());
            q.Check3->setChecked(true);
            q.Check2->setChecked(c.history);
            // Combo4 shows only while Check2 is on. Its text is set even when hidden, so the last
            // case proves that a leftover date is ignored.
            EXPECT_EQ(q.Combo4->isHidden(), !c.history);
            q.Combo4->setEditText(QString::fromUtf8(c.since));
        });
        ASSERT_TRUE(r);
        const auto& s = std::get<OrdersSelection>(*r);
        EXPECT_EQ(s.selectDate, c.date) << c.since;
        EXPECT_EQ(s.formChoose, c.history ? 1 : 0);
        EXPECT_EQ(s.historyFlag, c.history);
        // Here an untouched description comes back as the star itself, unlike the item list
        // selection, which leaves its optional empty.
        EXPECT_EQ(s.selDesc, QStringLiteral("*"));
    }
}

TEST_F(QuickSelectTest, PurchaseOrdersSortOption)
{
    const struct {
        const char* option;
        int sortOption;
    } cases[] = {{"Option3", 1}, {"Option4", 2}, {"Option5", 0}};
    for (const auto& c : cases) {
        const auto r = run(QStringLiteral("PO"), [&](QuickSelect& q) {
            // The button is found by object name, so renaming Option3, Option4 or Option5 in the
            // window breaks this lookup.
            q.findChild<QRadioButton*>(QString::fromUtf8(c.option))->setChecked(true);
            q.Combo6->setCurrentIndex(1);
        });
        ASSERT_TRUE(r);
        const auto& s = std::get<PoSelection>(*r);
        EXPECT_EQ(s.sortOption, c.sortOption) << c.option;
        EXPECT_EQ(s.vendorItemOption, 1);
        EXPECT_EQ(s.ranges.selVendor, -1);
    }
}

TEST_F(QuickSelectTest, TheQuickGridGetsTheChosenClassesFormulas)
{
    // Only class 5 gets formulas. Class 1 keeps the row from SetUp, which has none and serves as
    // the counter-example below.
    w.main().execute(QStringLiteral("UPDATE Price_Classes SET Formula_Price = 'C*1.2', Formula_Price2 = 'C*1.3', "
                                    "Formula_Price3 = 'C*1.4', Formula_Price4 = 'C*1.5', Formula_UnitPrice = 'P/U', "
                                    "Formula_Retail = 'P*2', Formula_Base = 'B', Formula_Net = 'N' "
                                    "WHERE Price_Class = 5"));
    auto r = run(QString(), [](QuickSelect& q) { q.Combo2->setCurrentIndex(3); });
    ASSERT_TRUE(r);
    const auto& s = std::get<InvMaintSelection>(*r);
    EXPECT_EQ(s.formulas, (PriceClassFormulas{"C*1.2", "C*1.3", "C*1.4", "C*1.5", "P/U", "P*2", "B", "N"}));
    EXPECT_EQ(s.items.ranges.selClass1, 5);
    // Entry 1 is class 1, so all the formulas must come back blank and nothing may linger from the
    // first run.
    r = run(QString(), [](QuickSelect& q) { q.Combo2->setCurrentIndex(1); });
    EXPECT_EQ(std::get<InvMaintSelection>(*r).formulas, PriceClassFormulas{});
}

TEST_F(QuickSelectTest, ClosedOtherwiseItAnswersNothing)
{
    QuickSelect window(*w.session);
    // This registers its own handler because run would press OK. Rejecting the dialog has to leave
    // the optional empty.
    w.ui.onDialog([](QObject& d) {
        static_cast<QDialog&>(d).reject();
        return 0;
    });
    EXPECT_FALSE(window.run(QStringLiteral("authorized")));
}

} // namespace
} // namespace kx::reports
