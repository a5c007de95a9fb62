#include "common/ui/window_registry.h"
#include "pricing/promo_pricing_grid.h"
#include "pricing/ui/Q_PromoPricing.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::pricing
{
namespace
{

// Two vendors; item 20 (vendor 1) with two specials, item 10 (vendor 2) with an expired one, and a
// special of an item that does not exist.
class PromoPricingGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::Database& main = w.main();
        test::addItem(main, 10, QStringLiteral("ZEBRA GUM"), {{QStringLiteral("Primary_Vendor"), 2}});
        test::addItem(main, 20, QStringLiteral("APPLE PIE"), {{QStringLiteral("Primary_Vendor"), 1}});
        test::addItem(main, 30, QStringLiteral("NO SPECIALS"));
        special(20, QDate(2026, 3, 1), 2.5);
        special(10, QDate(2020, 1, 1), 1.0);
        special(20, QDate(2026, 1, 1), 2.0);
        special(99, QDate(2026, 1, 1), 9.0);
    }
    void special(int item, const QDate& start, double price)
    {
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Start_Date"), start},
                         {QStringLiteral("End_Date"), start.addDays(30)},
                         {QStringLiteral("Price"), price},
                         {QStringLiteral("Promo_Money"), 3}});
    }
    static bool editable(Q_PromoPricing& window, int column)
    {
        return window.DBGrid1->item(0, column)->flags() & Qt::ItemIsEditable;
    }
    test::TestWorld w;
};

TEST_F(PromoPricingGrid, ListsEverySpecialOfAnExistingItemByVendorSortAndDescription)
{
    Q_PromoPricing window(*w.session);
    test::saveShot(window, QStringLiteral("Q_PromoPricing"));
    ASSERT_EQ(window.DBGrid1->columnCount(), 11);
    QStringList captions;
    for (int c = 0; c < 11; ++c)
        captions << window.DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions,
              (QStringList{"Description", "Item Number", "Start Date", "End Date", "Price", "Units Limit",
                           "Vendor", "Unlimited", "Subtract From List", "Message", "Promo Number"}));
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << window.DBGrid1->item(r, 1)->text() + QLatin1Char(' ') + window.DBGrid1->item(r, 2)->text();
    EXPECT_EQ(rows, (QStringList{"20 01/01/2026", "20 03/01/2026", "10 01/01/2020"}));
}

TEST_F(PromoPricingGrid, ItemColumnsStayLockedAndThePromoNumberFollowsTheMenu)
{
    Q_PromoPricing window(*w.session);
    for (int c : {0, 1, 6, 10})
        EXPECT_FALSE(editable(window, c)) << c;
    for (int c : {2, 3, 4, 5, 7, 8, 9})
        EXPECT_TRUE(editable(window, c)) << c;
    EXPECT_FALSE(window.mnuPE->isChecked());
    window.mnuPE->trigger();
    EXPECT_TRUE(window.mnuPE->isChecked());
    EXPECT_TRUE(editable(window, 10));
    for (int c : {0, 1, 6})
        EXPECT_FALSE(editable(window, c)) << c;
    window.mnuPE->trigger();
    EXPECT_FALSE(editable(window, 10));
    EXPECT_THROW(storePromoPricingCell(w.main(), 1, 0, QStringLiteral("NEW NAME")), Error);
}

TEST_F(PromoPricingGrid, AnEditWritesTheSpecialsOwnRowAndARefusalIsToldAndUndone)
{
    Q_PromoPricing window(*w.session);
    window.DBGrid1->item(1, 4)->setText(QStringLiteral("2.75"));
    EXPECT_TRUE(w.ui.messages().empty());
    const auto prices = w.main().rows(
        QStringLiteral("SELECT Price FROM Inventory_Specials WHERE Item_Number = 20 ORDER BY Start_Date"));
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_DOUBLE_EQ(prices[0].value(QStringLiteral("Price")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(prices[1].value(QStringLiteral("Price")).toDouble(), 2.75);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = 20")),
              QStringLiteral("APPLE PIE"));

    window.DBGrid1->item(0, 2)->setText(QStringLiteral("not a date"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), QStringLiteral("01/01/2026"));
}

TEST_F(PromoPricingGrid, TheMainMenuEntryOpensIt)
{
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    const auto open = registry.handler(QStringLiteral("mnuQPromo"));
    ASSERT_TRUE(open);
    open(nullptr, *w.session);
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Q_PromoPricing"));
}

} // namespace
} // namespace kx::pricing
