/*
 * Drives the quantity-break window of item 100 as a user would and compares the grid with the rows
 * in Inventory_QtyDiscounts. The window's checks sit in a handler given to onDialog, which runs
 * while the menu entry of the item screen is triggered, so the handler and its captured world must
 * be in place before that. Item 200 keeps a break point of its own throughout, to show that typing
 * and deleting stay within the item shown.
 */
#include "items/ui/InvMaint.h"
#include "pricing/quantity_discounts.h"
#include "pricing/ui/InvQtyDisc.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// Reads item 100's break points from the table, not the grid. Sorting by quantity makes the result
// independent of the order in which rows were typed or re-sorted.
std::vector<std::pair<double, double>> stored(test::TestWorld& w)
{
    std::vector<std::pair<double, double>> rows;
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT BreakQty, BreakDiscount FROM Inventory_QtyDiscounts WHERE "
                                      "Item_Number = 100 ORDER BY BreakQty")))
        rows.emplace_back(r.value(QStringLiteral("BreakQty")).toDouble(),
                          r.value(QStringLiteral("BreakDiscount")).toDouble());
    return rows;
}

// The row must already exist in the grid, since the item pointers are used unchecked. The discount
// goes in first, so it is already there when the quantity arrives.
void type(QTableWidget* grid, int row, const QString& quantity, const QString& discount)
{
    grid->item(row, 1)->setText(discount);
    grid->item(row, 0)->setText(quantity);
}

TEST(QuantityDiscounts, BreakPointsTypedInTheGridBelongToTheItemShownAndAreDeletedTogether)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA 12OZ  "));
    test::addItem(w.main(), 200, QStringLiteral("OTHER"));
    // Same quantity as one typed for item 100 below, so a duplicate check that ignored the item
    // would refuse that row.
    addBreakPoint(w.main(), 200, {10, 0.5});
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.showItem(100));
    w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<InvQtyDisc&>(d);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quantity Discounts"));
        EXPECT_EQ(window.Label1->text(), QStringLiteral("Quantity Discounts for \r\nCOLA 12OZ"));
        QTableWidget* grid = window.DBGrid1;
        EXPECT_TRUE(grid->isColumnHidden(2));
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        EXPECT_FALSE(window.mnuEditDelete->isEnabled());
        EXPECT_EQ(grid->rowCount(), 1); // the empty row to type in

        // Each completed row makes the next one available. Both "8%" and "0.05" are stored as
        // fractions, 0.08 and 0.05, while an empty discount is stored as 0.
        type(grid, 0, QStringLiteral("20"), QStringLiteral("8%"));
        type(grid, 1, QStringLiteral("10"), QStringLiteral("0.05"));
        type(grid, 2, QStringLiteral("5"), {});
        EXPECT_EQ(stored(w), (std::vector<std::pair<double, double>>{{5, 0}, {10, 0.05}, {20, 0.08}}));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("100"));
        EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("5.00%"));
        EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("5")); // in typed order until re-sorted
        window.mnuEditResort->trigger();
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("5"));

        // A second break point of the same quantity is refused.
        type(grid, 3, QStringLiteral("10"), QStringLiteral("0.01"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3022"));
        EXPECT_EQ(stored(w).size(), 3u);

        grid->selectAll();
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        w.ui.clear();
        // The answer has to be queued before the click, which asks its question at once. One
        // question covers the whole selection.
        w.ui.answer(Answer::Yes);
        window.cmdDelete->click();
        EXPECT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Are you sure that you want to delete the selected breakpoints?"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Delete"));
        EXPECT_TRUE(stored(w).empty());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        return 0;
    });
    QAction* entry = screen.findChild<QAction*>(QStringLiteral("mnuQtyDisc"));
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(breakPoints(w.main(), 200).size(), 1u); // another item's break points stay
}

} // namespace
} // namespace kx::pricing
