/*
 * Checks the vendor promotion report at three levels: the text built from a set of choices, the
 * screen that gathers those choices, and the rows the report finally prints. Each test builds its
 * own PromotionWorld, so rows added in one are not relied on by another. The path under test runs
 * from promotionLists through promotionChoice to two strings, a selection formula that filters
 * records and a heading that is printed. Those strings go into a report control, and the last test
 * prepares it against real rows to show that the filter works.
 */
#include "common/report_formulas.h"
#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "reportengine/report.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "vendors/ui/VendMain.h"
#include "vendors/vendor_promotion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using namespace vendors;

// Salespeople 1, 2 and 5 named; vendors "O'Neil" (12) and "ACME: EAST" (3); customer 7.
struct PromotionWorld : test::TestWorld {
    // Number 3 stays unnamed so the list test can see an empty slot. Vendor 12 is added before
    // vendor 3, so a list in insertion order would fail that test.
    PromotionWorld()
    {
        for (int s : {1, 2, 5})
            test::nameSalesperson(main(), s, QStringLiteral("REP %1").arg(s));
        test::addVendor(main(), 12, QStringLiteral("O'Neil"));
        test::addVendor(main(), 3, QStringLiteral("ACME: EAST"));
        test::addCustomer(main(), 7, QStringLiteral("ZETA MART"));
    }
};

const QDate march1(2024, 3, 1), march31(2024, 3, 31);
// This is the part of the selection shared by all the cases; a chosen salesman, vendor or customer
// is appended to it with " and ". The comparison is on exact text, so the lone space piece
// matters: it leaves two spaces after the second "And". Both the month and the promotion's own
// days include their end dates.
const QString datePart = QStringLiteral(
    "{item_tracking.Invoice_Date}>= Date(2024,03,01) And {item_tracking.Invoice_Date}<= Date(2024,03,31) And "
    " "
    "{item_tracking.Invoice_Date}>= {inventory_pm_money.pm_startdate} And {item_tracking.Invoice_Date}<= "
    "{inventory_pm_money.pm_enddate} And {inventory_pm_money.PM_VendorAmount}<>0");

TEST(VendorPromotion, ListsCarryTheirCodesAndTheChoiceTakesThem)
{
    PromotionWorld w;
    const PromotionLists lists = promotionLists(w.main());
    // Stops the test here on a wrong size, before the indexing below could run past the end. A
    // salesman's number is his index plus one, so index 4 holds number 5.
    ASSERT_EQ(lists.salesmen.size(), 30u);
    EXPECT_EQ(lists.salesmen[2].text, QStringLiteral("03 : "));
    EXPECT_EQ(lists.salesmen[4].text, QStringLiteral("05 : REP 5"));
    ASSERT_EQ(lists.vendors.size(), 2u);
    EXPECT_EQ(lists.vendors[0].text, QStringLiteral("ACME: EAST : 000003"));
    EXPECT_EQ(lists.vendors[1].text, QStringLiteral("O'Neil : 000012"));
    EXPECT_EQ(lists.customers[0].text, QStringLiteral("ZETA MART : 000007"));

    // The three numbers are positions, not codes: 0 means all, and n means entry n - 1 of the
    // list. Vendor position 2 is therefore vendors[1], whose code 12 appears in the selection. The
    // heading drops the apostrophe from O'Neil, while a colon inside a name must survive even
    // though " : " also separates name from code.
    const struct {
        const char* what;
        int salesman, vendor, customer;
        QString selection, heading;
    } cases[] = {
        {"all", 0, 0, 0, datePart, QStringLiteral("Vendor:  ALL   Date Range: 03/01/2024 to 03/31/2024")},
        {"the fifth salesman", 5, 0, 0, datePart + QStringLiteral(" and {customer.c_salesman} = 5"),
         QStringLiteral("Vendor:  ALL   Date Range: 03/01/2024 to 03/31/2024")},
        {"O'Neil", 0, 2, 0, datePart + QStringLiteral(" and {inventory.primary_vendor} = 12"),
         QStringLiteral("Vendor:  ONeil   Date Range: 03/01/2024 to 03/31/2024")},
        {"a name with a colon, and the customer", 0, 1, 1,
         datePart + QStringLiteral(" and {inventory.primary_vendor} = 3 and {customer.c_number} = 7"),
         QStringLiteral("Vendor:  ACME: EAST   Date Range: 03/01/2024 to 03/31/2024")},
    };
    for (const auto& c : cases) {
        const PromotionChoice choice =
            promotionChoice(lists, march1, march31, c.salesman, c.vendor, c.customer);
        EXPECT_EQ(promotionSelection(choice), c.selection) << c.what;
        EXPECT_EQ(promotionHeading(choice), c.heading) << c.what;
    }
}

TEST(VendorPromotion, TheScreenPrintsTheChosenRangeThroughItsReportControl)
{
    PromotionWorld w;
    // Declared after the world, so the screen is destroyed before the session it was given.
    VendMain screen(*w.session, nullptr);
    EXPECT_TRUE(screen.mnuVendPromo->isEnabled());
    // The handler has to be in place before the menu action is triggered, because it fills in and
    // accepts the dialog during that call.
    w.ui.onDialog([](QObject& d) {
        // The cast is unchecked, so this handler is valid only while the action opens a
        // dateRangeSelect.
        auto& dialog = static_cast<common::dateRangeSelect&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vendor Item Promotion Report"));
        // The two vendors plus one leading entry for all of them, which makes index 2 O'Neil.
        EXPECT_EQ(dialog.Combo2->count(), 3);
        dialog.Text1->setText(QStringLiteral("03/01/2024"));
        dialog.Text2->setText(QStringLiteral("03/31/2024"));
        dialog.Combo2->setCurrentIndex(2);
        dialog.Command1->click();
        return 1;
    });
    screen.mnuVendPromo->trigger();
    EXPECT_EQ(screen.CrystalReport1().reportFileName(), w.dataFolder() + QStringLiteral("vendorCoupon$.rpt"));
    // The heading sits between single quotes in the formula, where a bare apostrophe in the name
    // would end the text early.
    EXPECT_EQ(screen.CrystalReport1().formula(0),
              QStringLiteral("selectionText='Vendor:  ONeil   Date Range: 03/01/2024 to 03/31/2024'"));
    EXPECT_EQ(screen.CrystalReport1().selectionFormula(),
              datePart + QStringLiteral(" and {inventory.primary_vendor} = 12"));

    w.ui.clear();
    w.ui.onDialog([](QObject& d) {
        static_cast<common::dateRangeSelect&>(d).Command2->click();
        return 0;
    });
    // Blanked because the first run left O'Neil's heading here; any write by the cancelled run
    // would now show.
    screen.CrystalReport1().setFormula(0, QString());
    screen.mnuVendPromo->trigger();
    EXPECT_EQ(screen.CrystalReport1().formula(0), QString()); // cancelled: nothing set, nothing run
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(VendorPromotion, TheDefaultReportPrintsTheLinesWithVendorMoney)
{
    PromotionWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Primary_Vendor"), 12}});
    test::addItem(w.main(), 200, QStringLiteral("CHIPS"), {{QStringLiteral("Primary_Vendor"), 3}});
    // Both items get a promotion for 1 to 15 March, but only item 100 has a vendor amount.
    for (int item : {100, 200})
        w.main().insert(QStringLiteral("inventory_pm_money"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("PM_StartDate"), QDate(2024, 3, 1)},
                         {QStringLiteral("PM_EndDate"), QDate(2024, 3, 15)},
                         {QStringLiteral("PM_VendorAmount"), item == 100 ? 0.25 : 0.0}});
    // One line should print and two should not: 20 March is inside the chosen month but after the
    // promotion ends, and item 200 fails the nonzero amount test.
    const struct {
        int item;
        QDate date;
    } lines[] = {{100, QDate(2024, 3, 10)}, {100, QDate(2024, 3, 20)}, {200, QDate(2024, 3, 10)}};
    int invoice = 5000;
    for (const auto& l : lines)
        w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("Item_Number"), l.item},
                                                          {QStringLiteral("C_Number"), 7},
                                                          {QStringLiteral("Invoice_Number"), ++invoice},
                                                          {QStringLiteral("Invoice_Date"), l.date},
                                                          {QStringLiteral("Quantity_Shipped"), 4}});
    const PromotionChoice all = promotionChoice(promotionLists(w.main()), march1, march31, 0, 0, 0);
    report::ReportControl control = common::reportControl(*w.session);
    control.setReportFileName(w.dataFolder() + QStringLiteral("vendorCoupon$.rpt"));
    // The control is filled by hand here, without the screen, and must have its file, formula and
    // selection before prepare is called.
    control.setFormula(0, common::quotedFormula(QStringLiteral("selectionText"), promotionHeading(all)));
    control.setSelectionFormula(promotionSelection(all));
    const auto doc = control.prepare();
    EXPECT_EQ(doc->rowCount(), 1); // within the promotion's days, with vendor money
    const QString page = doc->pageText(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Vendor:  ALL   Date Range: 03/01/2024 to 03/31/2024")));
    EXPECT_TRUE(page.contains(QStringLiteral("ZETA MART")));
    // Four shipped at 0.25 of vendor money each gives 1.00.
    EXPECT_TRUE(page.contains(QStringLiteral("$1.00")));
}

} // namespace
} // namespace kx
