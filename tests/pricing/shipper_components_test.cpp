/*
 * Checks how a shipper gets and loses its components in the window opened from the item screen.
 * ShipperWorld sets up the items, opens the window and reads Inventory_Components back, so each
 * step in the window can be compared with what was stored. One test picks candidates from the
 * upper list, adds them and edits the new rows; the other deletes a component and leaves with a
 * total quantity of zero. Message checks count what has accumulated since the world was made or
 * last cleared, so the order of the steps matters.
 */
#include "item_window.h"
#include "items/ui/InvMaint.h"
#include "pricing/shipper_components.h"
#include "pricing/ui/CompPricing.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/grids.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// A shipper (900, category 1) and five items: four of its category, one of another.
struct ShipperWorld {
    test::TestWorld w;
    ShipperWorld()
    {
        test::addItem(w.main(), 900, QStringLiteral("SHIPPER 10CT"),
                      {{QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("Cig_Promo_Code"), 3},
                       {QStringLiteral("Sequence"), 1}});
        // The sort numbers run against the item numbers, and the descriptions follow neither, so
        // each ordering gives a different list: 104, 103, 102, 101 by sort number and 103, 102,
        // 104, 101 by description. Item 200 has a lower sort number than the four candidates and
        // would head the list if the category were ignored.
        const struct {
            int number;
            const char* description;
            int category;
            int sequence;
        } items[] = {{101, "MENTHOL", 1, 40},
                     {102, "BOLD", 1, 30},
                     {103, "ANNIVERSARY", 1, 20},
                     {104, "LIGHT", 1, 10},
                     {200, "CANDY", 2, 5}};
        for (const auto& i : items)
            test::addItem(
                w.main(), i.number, QString::fromLatin1(i.description),
                {{QStringLiteral("Sales_Category"), i.category}, {QStringLiteral("Sequence"), i.sequence}});
    }
    // Reads the whole table without a shipper filter, which suffices because 900 is the one
    // shipper given components here. The rows come back by component number, whatever order the
    // grid shows.
    std::vector<std::pair<int, double>> components()
    {
        std::vector<std::pair<int, double>> out;
        for (const db::Row& r :
             w.main().rows(QStringLiteral("SELECT Component_Number, Quantity FROM "
                                          "Inventory_Components ORDER BY Component_Number")))
            out.emplace_back(r.value(QStringLiteral("Component_Number")).toInt(),
                             r.value(QStringLiteral("Quantity")).toDouble());
        return out;
    }
    // Opens the shipper's components from the item screen and runs `body` in them.
    void withComponents(const std::function<void(CompPricing&)>& body)
    {
        test::withItemWindow<CompPricing>(w, 900, "mnuComponents", body);
    }
};

using test::addToSelection;
using test::columnTexts;

TEST(ShipperComponents, SelectedCandidatesOfTheCategoryBecomeComponentsOfQuantityOne)
{
    ShipperWorld x;
    x.withComponents([&](CompPricing& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Component Pricing for: SHIPPER 10CT"));
        EXPECT_EQ(window.fraComp->title(), QStringLiteral("Components for: SHIPPER 10CT"));
        EXPECT_EQ(window.fraInv->title(), QStringLiteral("Select Components for: SHIPPER 10CT"));
        EXPECT_EQ(window.gridComp->rowCount(), 0);
        EXPECT_FALSE(window.cmdAddItems->isEnabled());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        // Never the shipper, never another category; by sort number, or by description.
        EXPECT_EQ(columnTexts(window.gridInv, 0), (QStringList{"104", "103", "102", "101"}));
        window.optAlpha->click();
        EXPECT_EQ(columnTexts(window.gridInv, 1), (QStringList{"ANNIVERSARY", "BOLD", "LIGHT", "MENTHOL"}));
        window.optNumber->click();

        // With the list back in sort-number order, rows 0, 1 and 3 are items 104, 103 and 101. Row
        // 2, item 102, is left out for the second round.
        for (int row : {0, 1, 3})
            addToSelection(window.gridInv, row);
        EXPECT_TRUE(window.cmdAddItems->isEnabled());
        window.cmdAddItems->click();
        EXPECT_EQ(x.components(), (std::vector<std::pair<int, double>>{{101, 1}, {103, 1}, {104, 1}}));
        EXPECT_FALSE(window.cmdAddItems->isEnabled());
        EXPECT_FALSE(window.gridInv->selectionModel()->hasSelection());
        // The components grid shows 104, 103, 101, the order in which they were picked, whereas
        // the table was read back by number above.
        EXPECT_EQ(columnTexts(window.gridComp, 1), (QStringList{"LIGHT", "ANNIVERSARY", "MENTHOL"}));
        EXPECT_EQ(columnTexts(window.gridComp, 2), (QStringList{"1.00", "1.00", "1.00"}));
        test::saveShot(window, QStringLiteral("CompPricing"));
        EXPECT_TRUE(x.w.ui.messages().empty());

        // An item already a component is not added twice, and the window says so.
        addToSelection(window.gridInv, 0);
        // Row 0 is 104, already a component, and row 2 is 102, which is new. The duplicate does
        // not stop the rest of the selection: 102 is still added, making four, and the message
        // names 104 alone.
        addToSelection(window.gridInv, 2);
        window.cmdAddItems->click();
        EXPECT_EQ(x.components().size(), 4u);
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].text,
                  QStringLiteral("Already a component of this shipper, not added again: 104"));

        // Quantities and flags are typed into the grid.
        window.gridComp->item(0, 2)->setText(QStringLiteral("2.5"));
        window.gridComp->item(0, 3)->setText(QStringLiteral("1"));
        EXPECT_EQ(window.gridComp->item(0, 3)->text(), QStringLiteral("Yes"));
        const auto row =
            x.w.main().first(QStringLiteral("SELECT Quantity, Use_In_Pricing FROM "
                                            "Inventory_Components WHERE Component_Number = 104"));
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Quantity")).toDouble(), 2.5);
        // Compared with 0 rather than 1, so a true flag passes whether it is stored as 1 or as -1.
        EXPECT_NE(row->value(QStringLiteral("Use_In_Pricing")).toInt(), 0);
    });
}

TEST(ShipperComponents, DeletingAsksAndReturningWarnsOfNoQuantity)
{
    ShipperWorld x;
    addComponents(x.w.main(), 900, {101, 102});
    x.withComponents([&](CompPricing& window) {
        ASSERT_EQ(window.gridComp->rowCount(), 2);
        // Row 0 is 101, although 102 has the lower sort number: 102 is what remains after the
        // deletion below.
        addToSelection(window.gridComp, 0);
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        window.cmdDelete->click(); // unscripted: No
        EXPECT_EQ(x.w.ui.messages().at(0).text,
                  QStringLiteral("Are you sure that you want to delete the selected components?"));
        EXPECT_EQ(x.w.ui.messages().at(0).title, QStringLiteral("Confirm Delete"));
        EXPECT_EQ(x.components().size(), 2u);
        // Declining keeps the selection, so the second click can delete the same row without
        // selecting it again.
        EXPECT_TRUE(window.gridComp->selectionModel()->hasSelection());
        x.w.ui.answer(Answer::Yes);
        window.cmdDelete->click();
        EXPECT_EQ(x.components(), (std::vector<std::pair<int, double>>{{102, 1}}));
        EXPECT_FALSE(window.cmdDelete->isEnabled());

        // Drops the two delete questions, so the count of one below covers the warning alone.
        x.w.ui.clear();
        // 102 is the sole component left, so setting it to 0 brings the total to zero. Leaving
        // then warns but still closes the window as accepted.
        window.gridComp->item(0, 2)->setText(QStringLiteral("0"));
        window.cmdExit2->click();
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("Total component quantity = zero."));
        EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Component Warning"));
        EXPECT_EQ(window.result(), QDialog::Accepted);
    });
    // At this point 102 is still stored with quantity 0, so this call covers a sum over an
    // existing row, and the one after the deletion covers no rows.
    EXPECT_TRUE(componentQuantityIsZero(x.w.main(), 900));
    deleteShipperComponents(x.w.main(), 900);
    EXPECT_TRUE(componentQuantityIsZero(x.w.main(), 900)); // none at all counts as zero
}

} // namespace
} // namespace kx::pricing
