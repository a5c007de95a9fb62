/*
 * Fills a test database with order lines, credits, receipts, purchase orders and sales history for
 * item 100, then checks the inquiry at two levels: the figures loadItemInquiry returns and the
 * labels, grids and tabs InvInquiry shows. Tests that need data build their own InquiryWorld and
 * put rows and settings in place before they call the loader or construct the window. The window
 * gets the session and two strings, the item number and a description, and finds the figures
 * itself. The last test opens it from the item screen's button through the window registry.
 */
#include "items/ui/InvMaint.h"
#include "stock/item_inquiry.h"
#include "stock/ui/InvInquiry.h"
#include "stock/ui/stock_windows.h"
#include "stock_fixture.h"
#include "support/screenshots.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// Reads the display text through the model, so dates and numbers are compared as formatted for the
// user. A cell without data gives an empty string, which is how a receipt without a vendor is
// recognised.
QString cell(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Item 100 with 40 on hand and 6 loose units, two customers' orders and a posted receipt.
struct InquiryWorld : test::TestWorld {
    // Both orders belong to customer 7 and have no lines yet, so nothing is pending until a test
    // calls line().
    InquiryWorld()
    {
        test::addStockItem(
            *this, 100,
            {{QStringLiteral("Inventory_Onhand"), 40}, {QStringLiteral("Inventory_UnitsOnhand"), 6}});
        test::addCustomer(main(), 7, QStringLiteral("Corner Store"));
        // Order 501 is dated a day after 502, so sorting by date and sorting by number give
        // different results.
        test::addOrder(main(), 501, 7, {{QStringLiteral("Order_Date"), QStringLiteral("2026-03-02")}});
        test::addOrder(main(), 502, 7, {{QStringLiteral("Order_Date"), QStringLiteral("2026-03-01")}});
    }
    // Each line is for item 100; `more` adds fields such as DirectShip to the ordered quantity.
    void line(int order, int number, double ordered, const db::Row& more = {})
    {
        test::addOrderLine(main(), order, number, 100, 0,
                           test::withFields({{QStringLiteral("Quantity_Ordered"), ordered}}, more));
    }
};

TEST(ItemInquiry, PendingLeavesOutDirectShipAndCreditsKeptOffStockButListsEveryLine)
{
    InquiryWorld w;
    w.line(501, 1, 10);
    w.line(501, 2, 5);
    // Yes/No fields hold -1 for yes and 0 for no. This line ships direct; the next is a credit
    // that does not go back to stock.
    w.line(502, 1, 7, {{QStringLiteral("DirectShip"), -1}});
    w.line(502, 2, -2, {{QStringLiteral("Credit_ReturnToStock"), 0}});
    const ItemInquiry q = loadItemInquiry(w.main(), QStringLiteral("100"));
    // 10 + 5 = 15. Counting the direct shipment of 7 and the credit of -2 as well would give 20.
    // Available is then 40 - 15 = 25.
    EXPECT_EQ(q.pending.fullUnits, 15);
    EXPECT_EQ(q.onHand - q.pending.fullUnits, 25);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(q.orderLines.size(), 4u);
    // Oldest order first.
    EXPECT_EQ(q.orderLines.front().value(QStringLiteral("OrderNum")).toInt(), 502);

    InvInquiry window(*w.session, {QStringLiteral("100"), QStringLiteral("COLA 12OZ")});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Inventory Inquiry for COLA 12OZ"));
    EXPECT_EQ(window.lblPending->text(), QStringLiteral("15"));
    EXPECT_EQ(window.lblAvailable->text(), QStringLiteral("25"));
    EXPECT_EQ(window.grdOrders->model()->rowCount(), 4);
    // The two trailing blanks belong to the heading and are compared too.
    EXPECT_EQ(window.grdOrders->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("Ordered  "));
    EXPECT_EQ(cell(window.grdOrders, 0, 3), QStringLiteral("Corner Store"));
    window.SSTab1->setCurrentIndex(1);
    test::saveShot(window, QStringLiteral("InvInquiry_summary"));
}

TEST(ItemInquiry, CreditsBackToStockAndBrokenUnitsCountInTheirRows)
{
    struct Case {
        double ordered;
        const char* code;
        int returned;
        double full, broken;
    };
    // A credit returned to stock lowers pending to -3, code "U" moves a quantity of 4 from the
    // full row to the broken row, and a credit not returned counts in neither. The second case
    // also has the return flag at 0 and still counts, so the flag matters for credits and not for
    // ordinary orders.
    for (const Case& c : {Case{-3, "", -1, -3, 0}, Case{4, "U", 0, 0, 4}, Case{-3, "", 0, 0, 0}}) {
        // A new world for each case keeps the earlier case's line out of the sum.
        InquiryWorld w;
        w.line(501, 1, c.ordered,
               {{QStringLiteral("Delivery_Code"), QString::fromLatin1(c.code)},
                {QStringLiteral("Credit_ReturnToStock"), c.returned}});
        const Pending p = loadItemInquiry(w.main(), QStringLiteral("100")).pending;
        EXPECT_EQ(p.fullUnits, c.full) << c.ordered << c.code;
        EXPECT_EQ(p.brokenUnits, c.broken) << c.ordered << c.code;
    }
}

TEST(ItemInquiry, TheYearLineNamesBrokenSalesOnlyWhenThereAreAny)
{
    // The first number is grouped by thousands; a broken quantity of 0 drops both the word
    // "Broken" and the slash.
    EXPECT_EQ(yearLine(12345, 0), QStringLiteral("YTD Unit Sales: 12,345"));
    EXPECT_EQ(yearLine(12345, 7), QStringLiteral("YTD Unit/Broken Sales: 12,345 / 7"));
    EXPECT_EQ(yearLine(0, 0), QStringLiteral("YTD Unit Sales: 0"));
}

TEST(ItemInquiry, ProfitOfAPeriodWithoutSalesIsZeroPercent)
{
    InquiryWorld w;
    // The month has neither sales nor cost, so its percentage would be 0 / 0; the year has
    // ordinary figures to compare with.
    w.main().update(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), 100}},
                    {{QStringLiteral("Sales_MTD"), 0},
                     {QStringLiteral("Cost_MTD"), 0},
                     {QStringLiteral("Sales_YTD"), 200},
                     {QStringLiteral("Cost_YTD"), 150},
                     {QStringLiteral("Units_YTD"), 12345},
                     {QStringLiteral("Broken_Units_YTD"), 7}});
    const ItemInquiry q = loadItemInquiry(w.main(), QStringLiteral("100"));
    // Both periods are optional and are dereferenced below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(q.month && q.year);
    EXPECT_EQ(q.month->percent, 0);
    EXPECT_DOUBLE_EQ(q.year->profit, 50);
    // Profit is 200 - 150 = 50, and the percentage is taken of sales: 50 / 200 = 0.25. Taken of
    // cost it would be a third. The loader returns the fraction; the grid shows it as "25%".
    EXPECT_DOUBLE_EQ(q.year->percent, 0.25);
    InvInquiry window(*w.session, {QStringLiteral("100"), QStringLiteral("COLA")});
    EXPECT_EQ(window.grdMonth->item(0, 3)->text(), QStringLiteral("0%"));
    EXPECT_EQ(window.grdYear->item(0, 3)->text(), QStringLiteral("25%"));
    EXPECT_EQ(window.lblYearLine->text(), QStringLiteral("YTD Unit/Broken Sales: 12,345 / 7"));
    EXPECT_EQ(window.grdWeeks->horizontalHeaderItem(2)->text(), QStringLiteral("2 Weeks Ago"));
    EXPECT_EQ(window.SSTab1->tabText(3), QStringLiteral("On Order"));
    test::saveShot(window, QStringLiteral("InvInquiry_sales"));
}

TEST(ItemInquiry, AnItemWithoutHistoryOrNumberStillOpens)
{
    InquiryWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Inventory_History"));
    // The first entry is a real item whose history is gone, the other two name no item number. All
    // three must open with zeros instead of failing.
    for (const char* typed : {"100", "", "abc"}) {
        InvInquiry window(*w.session, {QString::fromLatin1(typed), QString()});
        EXPECT_EQ(window.lblYearLine->text(), QStringLiteral("YTD Unit Sales: 0")) << typed;
        EXPECT_EQ(window.lblPending->text(), QStringLiteral("0")) << typed;
    }
}

TEST(ItemInquiry, TwoLocationsShowTheBackstock)
{
    InquiryWorld w;
    // Set before the window is constructed; the one-location wording is checked on a second window
    // built after the setting is turned off.
    w.session->settings.twoLocationInventory = true;
    InvInquiry window(*w.session, {QStringLiteral("100"), QStringLiteral("COLA")});
    EXPECT_EQ(window.lblOnHandHead->text(), QStringLiteral("Pick On Hand"));
    EXPECT_EQ(window.lblBrokenRow->text(), QStringLiteral("Backstock"));
    EXPECT_EQ(window.lblBrokenLine->text(), QStringLiteral("Backstock On Hand"));
    // isHidden() tells whether the label itself was hidden. isVisible() would be false here in
    // either case, since the test never shows the window.
    EXPECT_FALSE(window.lblBrokenLine->isHidden());
    EXPECT_TRUE(window.lblBrokenLine->font().bold());
    // The world's 6 loose units: with two locations, the quantity otherwise labelled as broken is
    // shown as backstock.
    EXPECT_EQ(window.lblBrokenLineValue->text(), QStringLiteral("6"));
    w.session->settings.twoLocationInventory = false;
    InvInquiry plain(*w.session, {QStringLiteral("100"), QStringLiteral("COLA")});
    EXPECT_EQ(plain.lblBrokenRow->text(), QStringLiteral("Broken:"));
    EXPECT_TRUE(plain.lblBrokenLine->isHidden());
}

TEST(ItemInquiry, ReceiptsNewestFirstWithTheirVendorAndOpenPurchaseOrders)
{
    InquiryWorld w;
    test::addVendor(w.main(), 42, QStringLiteral("Acme Candy"));
    // Purchase order 900 exists only among the updated headers. The receipt dated January reaches
    // vendor 42 through it, and it must not appear in the grid of open purchase orders.
    w.main().insert(QStringLiteral("PO_Header_Updated"),
                    {{QStringLiteral("PO_Number"), 900}, {QStringLiteral("Primary_Vendor"), 42}});
    // Inserted oldest first, so the newest-first order has to come from the inquiry. The February
    // receipt has purchase order 0 and therefore no vendor to show.
    for (const auto& [date, po] : {std::pair{"2026-01-05", 900}, std::pair{"2026-02-05", 0}})
        w.main().insert(QStringLiteral("Receiving_Updated"),
                        {{QStringLiteral("Item_Number"), 100},
                         {QStringLiteral("Date_Received"), QString::fromLatin1(date)},
                         {QStringLiteral("PO_Number"), po},
                         {QStringLiteral("Units_Received"), 3}});
    w.main().insert(QStringLiteral("PO_Header"),
                    {{QStringLiteral("PO_Number"), 77},
                     {QStringLiteral("Primary_Vendor"), 42},
                     {QStringLiteral("Order_Date"), QStringLiteral("2026-03-01")}});
    w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), 77},
                                                  {QStringLiteral("Line_Number"), 1},
                                                  {QStringLiteral("Item_Number"), 100},
                                                  {QStringLiteral("Quantity_Ordered"), 12}});
    InvInquiry window(*w.session, {QStringLiteral("100"), QStringLiteral("COLA")});
    ASSERT_EQ(window.grdReceiving->model()->rowCount(), 2);
    EXPECT_EQ(cell(window.grdReceiving, 0, 1), QStringLiteral("02/05/2026"));
    EXPECT_EQ(cell(window.grdReceiving, 0, 7), QString());
    EXPECT_EQ(cell(window.grdReceiving, 1, 7), QStringLiteral("Acme Candy"));
    ASSERT_EQ(window.grdPurchaseOrders->model()->rowCount(), 1);
    EXPECT_EQ(cell(window.grdPurchaseOrders, 0, 3), QStringLiteral("Acme Candy"));
    EXPECT_EQ(cell(window.grdPurchaseOrders, 0, 4), QStringLiteral("12"));
}

TEST(ItemInquiry, TheItemScreensButtonOpensItOnItsItemAtTheFirstPage)
{
    InquiryWorld w;
    common::WindowRegistry registry;
    // The screen opens the inquiry through this registry, so the stock windows are registered
    // before the screen is built.
    registerStockWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.cmdInquiry->isEnabled());
    QString title, pending;
    // Starts at a value no page has, so the check for page 0 fails if the dialog never opened.
    int page = -1;
    // The handler runs while click() has the dialog open. It copies out what the checks need,
    // because the dialog may be gone once click() returns.
    w.ui.onDialog([&](QObject& dialog) {
        // A cast to a reference throws std::bad_cast if some other window was opened.
        auto& inquiry = dynamic_cast<InvInquiry&>(dialog);
        title = inquiry.windowTitle();
        page = inquiry.SSTab1->currentIndex();
        // Takes the on-hand label, hence the 40 expected below.
        pending = inquiry.lblOnHand->text();
        return 1;
    });
    screen.cmdInquiry->click();
    EXPECT_EQ(title,
              QStringLiteral("Inventory Inquiry for ") + screen.box(QStringLiteral("Description"))->text());
    EXPECT_EQ(page, 0);
    EXPECT_EQ(pending, QStringLiteral("40"));
}

} // namespace
} // namespace kx::stock
