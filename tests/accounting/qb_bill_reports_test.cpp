/*
 * Checks how the choices made for a bill report become a print: report file, selection text, two
 * sort fields and formula texts. The fixture's choice() builds the choices for January 2024, and
 * the tests hand them with a mode to billReportPrint and compare the result with literal texts.
 * Category names come from the database of the test world, so a test that renames one does it
 * before the call. A print can be absent, which is why it is asserted before its members are read.
 */
#include "accounting/qb_bill_reports.h"
#include "support/test_world.h"

namespace kx::accounting
{
namespace
{

class BillReportsTest : public ::testing::Test
{
protected:
    test::TestWorld w;

    BillReportChoice choice(int report, int sort, int status, int category = 0)
    {
        BillReportChoice c;
        c.report = report;
        c.sort = sort;
        c.status = status;
        c.category = category;
        // The blanks around the start date are deliberate: the expected texts hold 01/01/2024
        // without them, so the date has to be trimmed before use.
        c.startText = QStringLiteral(" 01/01/2024 ");
        c.endText = QStringLiteral("01/31/2024");
        // The entry text is taken from the list the database gives; a number that is not in the
        // list leaves categoryEntry empty.
        for (const auto& [number, text] : billReportCategories(w.main()))
            if (number == category) c.categoryEntry = text;
        return c;
    }
};

TEST_F(BillReportsTest, BillPrintsOfTheChoices)
{
    const QString range = QStringLiteral("{qb_invoices.QB_InvoiceDate}>= Date(2024,01,01) And "
                                         "{qb_invoices.QB_InvoiceDate} <= Date(2024,01,31)");
    // Report 3 changes its file with the category: without one it is QB_Bills_CatAll.rpt, with 12
    // it is QB_Bills_Cat.rpt and the selection gains Purchases12 <> 0. Status 0 keeps unposted
    // bills, 1 posted ones, and 2 adds no condition. Sort 3 fills one sort field and leaves the
    // second empty. Without a category the description ends in a blank.
    const struct {
        BillReportChoice choice;
        const char* file;
        QString selection;
        const char* sort0;
        const char* sort1;
        const char* description;
    } cases[] = {
        {choice(1, 0, 0, 3), "QB_Bills.rpt",
         range + " and Not {qb_invoices.QB_Posted} and {qb_invoices.Purchases03} <> 0",
         "+{qb_invoices.QB_VendorName}", "+{qb_invoices.QB_InvoiceDate}",
         "Date Range: 01/01/2024 thru 01/31/2024  PENDING  (Vendor Sort)  Cat=03"},
        {choice(2, 1, 1), "QB_Bills_Compare.rpt", range + " and {qb_invoices.QB_Posted}",
         "+{qb_invoices.QB_InvoiceDate}", "+{qb_invoices.po_number}",
         "Date Range: 01/01/2024 thru 01/31/2024  POSTED  (Invoice Date Sort) "},
        {choice(3, 2, 2), "QB_Bills_CatAll.rpt", range, "+{qb_invoices.Posting_Date}",
         "+{qb_invoices.po_number}", "Date Range: 01/01/2024 thru 01/31/2024  ALL  (QB Post Date Sort) "},
        {choice(3, 3, 2, 12), "QB_Bills_Cat.rpt", range + " and {qb_invoices.Purchases12} <> 0",
         "+{qb_invoices.po_number}", "", "Date Range: 01/01/2024 thru 01/31/2024  ALL  (PO Sort)  Cat=12"},
    };
    for (const auto& c : cases) {
        const auto print = billReportPrint(w.main(), BillReportMode::Bills, c.choice);
        ASSERT_TRUE(print) << c.file;
        EXPECT_EQ(print->file, QString::fromLatin1(c.file));
        EXPECT_EQ(print->selection, c.selection) << c.file;
        EXPECT_EQ(print->sort0, QString::fromLatin1(c.sort0)) << c.file;
        EXPECT_EQ(print->sort1, QString::fromLatin1(c.sort1)) << c.file;
        // Stops the test if the number of slots is wrong, since the next check indexes them.
        ASSERT_EQ(print->formulas.size(), kBillReportSlots);
        EXPECT_EQ(print->formulas[0],
                  QStringLiteral("selectionText='") + QString::fromLatin1(c.description) + QLatin1Char('\''))
            << c.file;
    }
}

TEST_F(BillReportsTest, CategoryNamesAndTheChosenCategoryReachTheReportQuoted)
{
    // In SQL the doubled quote stands for one, so the stored name is MOM'S DELI. The formulas
    // below must double it again, because the report reads them as quoted text too.
    w.main().execute(
        QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'MOM''S DELI' WHERE Sales_Category = 3"));
    const auto compare = billReportPrint(w.main(), BillReportMode::Bills, choice(2, 0, 0));
    ASSERT_TRUE(compare);
    EXPECT_EQ(compare->formulas[3], QStringLiteral("Cat03='MOM''S DELI'"));
    // The comparison report fills the slot numbered like the category and leaves slot 13, the
    // chosen category, empty. The category report below does the reverse.
    EXPECT_TRUE(compare->formulas[13].isEmpty());

    const auto totals = billReportPrint(w.main(), BillReportMode::Bills, choice(3, 0, 0, 3));
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->formulas[13], QStringLiteral("selectCat=3"));
    EXPECT_EQ(totals->formulas[14], QStringLiteral("selectCatDesc='03: MOM''S DELI'"));
    EXPECT_TRUE(totals->formulas[3].isEmpty());
}

TEST_F(BillReportsTest, OrderPrintsOfTheChoices)
{
    const QString range = QStringLiteral("{po_header_updated.posting_Date}>= Date(2024,01,01) And "
                                         "{po_header_updated.posting_Date} <= Date(2024,01,31)");
    // Status has another meaning in this mode: 0 adds no condition, 1 wants a reference other than
    // 0, and 2 wants one equal to 0. For bills, 0 is pending and 2 is no condition.
    const struct {
        int sort, status;
        QString selection;
        const char* sort0;
        const char* sort1;
    } cases[] = {
        {0, 0, range, "+{vendor.v_Description}", "+{po_header_updated.po_number}"},
        {1, 1, range + " and {po_header_updated.qb_reference} <> 0", "+{po_header_updated.posting_Date}",
         "+{po_header_updated.po_number}"},
        {2, 2, range + " and {po_header_updated.qb_reference} = 0", "+{po_header_updated.po_number}", ""},
    };
    for (const auto& c : cases) {
        // The category plays no part in these.
        const auto print =
            billReportPrint(w.main(), BillReportMode::PurchaseOrders, choice(1, c.sort, c.status, 3));
        ASSERT_TRUE(print);
        EXPECT_EQ(print->file, QStringLiteral("receiving_history_POQB.rpt"));
        EXPECT_EQ(print->selection, c.selection);
        EXPECT_EQ(print->sort0, QString::fromLatin1(c.sort0));
        EXPECT_EQ(print->sort1, QString::fromLatin1(c.sort1));
        EXPECT_EQ(print->formulas[0],
                  QStringLiteral("selectionText='Date Range: 01/01/2024 thru 01/31/2024'"));
    }
}

TEST_F(BillReportsTest, NoReportOrNoDatePrintsNothing)
{
    // Report 0 counts as no choice and gives an empty result, while the impossible date 13/45/2024
    // below throws.
    EXPECT_FALSE(billReportPrint(w.main(), BillReportMode::Bills, choice(0, 0, 0)));
    EXPECT_EQ(billReportSelectTitle(BillReportMode::Bills), QStringLiteral("QB Bills Report Select"));
    EXPECT_EQ(billReportSelectTitle(BillReportMode::PurchaseOrders), QStringLiteral("PO/QB Report Select"));
    BillReportChoice c = choice(1, 0, 0);
    c.endText = QStringLiteral("13/45/2024");
    EXPECT_THROW(billReportPrint(w.main(), BillReportMode::Bills, c), Error);
    EXPECT_EQ(billReportMode(QStringLiteral("PO")), BillReportMode::PurchaseOrders);
    // The comparison minds case: "po" is not taken for "PO" and falls back to Bills.
    EXPECT_EQ(billReportMode(QStringLiteral("po")), BillReportMode::Bills);
}

} // namespace
} // namespace kx::accounting
