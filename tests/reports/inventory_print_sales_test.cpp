/*
 * Checks how the inventory screen's choices become a report file, formula values and a record
 * selection for the sales, receiving and user-defined reports. The first tests call the step
 * functions without a database and compare the resulting texts exactly, spaces and letter case
 * included. The later ones install the default report definitions in a small seeded world and
 * count the rows or read the page text that the same steps lead to. The last test goes through the
 * real window and its print button and reads the names of the recorded print jobs. The case tables
 * and the layout list are indexed by dropdown position, so their order matters.
 */
#include "common/session_report.h"
#include "data/catalogue.h"
#include "data/report_library.h"
#include "db/db.h"
#include "reportengine/report.h"
#include "reports/inventory_print_sales.h"
#include "reports/ui/frmInvReports.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>

// A namespace of its own: the tests of the area are compiled in batches.
namespace kx::reports::inventory_sales_test
{
namespace
{

// The selection of March 2024 with every list on "All", as either selection screen gives it.
ReportSelection march2024(bool newerScreen = true)
{
    ReportSelection s;
    // The two selection screens lead to different texts and conditions. For lost sales the newer
    // one adds "Cat=All Class=All Vendor=All", and for receiving history only the newer one has a
    // movement type.
    s.newerScreen = newerScreen;
    s.fromDate = QDate(2024, 3, 1);
    s.toDate = QDate(2024, 3, 31);
    return s;
}

// Keeps the three results of one print together, so a test can compare the final formula with the
// job's base formula it was built on.
struct Print {
    InventoryPrintJob job;
    InventoryStep step;
    QString selection; // the formula the report runs with
};

// Takes any step function with the parameters screen, selection and job. The order is fixed: the
// step needs the finished job, and the final formula needs both.
template <typename Step>
Print print(Step family, const InventoryScreenValues& screen, const ReportSelection& selection)
{
    Print p;
    p.job = inventoryPrintJob(screen, selection);
    p.step = family(screen, selection, p.job);
    p.selection = stepSelection(p.job, p.step);
    return p;
}

// Month first, as the report heading shows it. The record selection writes the same day in another
// form, Date(2024,03,01).
const QString kMarch = QStringLiteral("Date Range: 03/01/2024 thru 03/31/2024");

// ---- Sales rank, lost sales and credits ----

struct SalesCase {
    const char* name;
    InventoryOption option;
    bool newerScreen;
    bool byDate;
    // Goes into creditsShowDetail, which lost sales reads as well: false gives summary='True'
    // there.
    bool showDetail;
    const char* file;
    // The expected formulas[0] and formulas[1]. An empty text means the step leaves that slot
    // unset.
    const char* slot0;
    const char* slot1;
    // Only what the step adds. The test puts the job's own formula in front, so changes to the
    // base do not touch this table.
    const char* appended;
};

// The customer condition is present even when the range is the full 0 to 999999. The older
// screen's heading drops the category, class and vendor words but keeps three spaces in their
// place. The credits case sets both by-date and detail to show that neither changes its file nor
// fills the summary slot.
const SalesCase kSalesCases[] = {
    {"LostSalesNewScreen", InventoryOption::LostSales, true, false, false, "LostSales.Rpt",
     "selectionText='Date Range: 03/01/2024 thru 03/31/2024 Cat=All Class=All Vendor=All'", "summary='True'",
     " And {Item_Tracking.Invoice_Date}>= Date(2024,03,01) And {Item_Tracking.Invoice_Date}<= "
     "Date(2024,03,31)"
     " And {Item_Tracking.C_Number}>=0 And {Item_Tracking.C_Number}<=999999"
     " And {Item_Tracking.Quantity_shipped} < {Item_Tracking.Quantity_Ordered}"},
    {"LostSalesOldScreenByDateInDetail", InventoryOption::LostSales, false, true, true, "LostSales_Date.Rpt",
     "selectionText='Date Range: 03/01/2024 thru 03/31/2024   '", "summary='False'",
     " And {Item_Tracking.Invoice_Date}>= Date(2024,03,01) And {Item_Tracking.Invoice_Date}<= "
     "Date(2024,03,31)"
     " And {Item_Tracking.C_Number}>=0 And {Item_Tracking.C_Number}<=999999"
     " And {Item_Tracking.Quantity_shipped} < {Item_Tracking.Quantity_Ordered}"},
    {"CreditsPassNoSummary", InventoryOption::CreditsIssued, true, true, true, "Credits.Rpt",
     "selectionText='Date Range: 03/01/2024 thru 03/31/2024'", "",
     " And {Item_Tracking.Invoice_Date}>= Date(2024,03,01) And {Item_Tracking.Invoice_Date}<= "
     "Date(2024,03,31)"
     " And {Item_Tracking.C_Number}>=0 And {Item_Tracking.C_Number}<=999999"
     " And {Item_Tracking.Quantity_shipped} < 0"},
};

TEST(InventorySalesReports, PostedLineReportsAddTheInvoiceDatesCustomersAndLineTest)
{
    for (const SalesCase& c : kSalesCases) {
        SCOPED_TRACE(c.name);
        InventoryScreenValues screen;
        screen.option = c.option;
        screen.lostSalesByDate = c.byDate;
        screen.creditsShowDetail = c.showDetail;
        const Print p = print(salesReportStep, screen, march2024(c.newerScreen));
        // stop holds a message when the step refuses to print and is unset otherwise, so it is
        // tested before the file and formulas.
        EXPECT_FALSE(p.step.stop);
        EXPECT_EQ(p.step.reportFile, QString::fromLatin1(c.file));
        EXPECT_EQ(p.step.formulas[0], QString::fromLatin1(c.slot0));
        EXPECT_EQ(p.step.formulas[1], QString::fromLatin1(c.slot1));
        EXPECT_EQ(p.selection, p.job.recordSelection + QString::fromLatin1(c.appended));
    }
}

TEST(InventorySalesReports, ACustomerRangeAndCategoryShowInTheLostSalesSelection)
{
    ReportSelection s = march2024();
    s.customers = {120, 140};
    // A range with equal ends is shown as its one value, "Cat=4", while the untouched class and
    // vendor ranges still read "All".
    s.categories = {4, 4};
    InventoryScreenValues screen;
    screen.option = InventoryOption::LostSales;
    const Print p = print(salesReportStep, screen, s);
    // The customer range goes into the record selection but not into the heading text checked
    // next.
    EXPECT_TRUE(p.step.appendSelection.contains(
        QStringLiteral("{Item_Tracking.C_Number}>=120 And {Item_Tracking.C_Number}<=140")));
    EXPECT_EQ(p.step.formulas[0],
              QStringLiteral("selectionText='") + kMarch + QStringLiteral(" Cat=4 Class=All Vendor=All'"));
}

TEST(InventorySalesReports, EachRankPrintsItsFileOnTheBaseSelectionAndNoneChosenStops)
{
    // In dropdown order, because the loop index is passed on as the chosen position.
    const std::pair<const char*, const char*> ranks[] = {
        {"Rank - Sales MTD", "ir_smtd.Rpt"},    {"Rank - Sales YTD", "ir_sytd.Rpt"},
        {"Rank - Sales YTD %", "ir_sytd%.Rpt"}, {"Rank - Profit MTD", "ir_prmtd.Rpt"},
        {"Rank - Profit YTD", "ir_prytd.Rpt"},  {"Rank - Profit YTD %", "ir_prytd%.Rpt"},
        {"Rank - Units YTD", "ir_uytd.Rpt"},
    };
    InventoryScreenValues screen;
    screen.option = InventoryOption::SalesRank;
    for (int i = 0; i < int(std::size(ranks)); ++i) {
        SCOPED_TRACE(ranks[i].first);
        screen.rank = {i, QString::fromLatin1(ranks[i].first)};
        const Print p = print(salesReportStep, screen, march2024());
        EXPECT_FALSE(p.step.stop);
        EXPECT_EQ(p.step.reportFile, QString::fromLatin1(ranks[i].second));
        // Rank reports add no condition of their own, so the March dates of the selection appear
        // in neither the added formula nor the slots.
        EXPECT_EQ(p.selection, p.job.recordSelection);
        for (const QString& slot : p.step.formulas)
            EXPECT_TRUE(slot.isEmpty());
    }

    // Position -1 is a dropdown with nothing chosen. The step must then give a message and leave
    // the file name empty.
    screen.rank = {-1, QString()};
    const Print none = print(salesReportStep, screen, march2024());
    EXPECT_EQ(none.step.stop,
              QStringLiteral("Please select a type of ranking report using the dropdown list"));
    EXPECT_TRUE(none.step.reportFile.isEmpty());
}

// ---- Receiving history ----

const char* const kLayouts[] = {"Detail (by Item)",
                                "Summary (by Item)",
                                "Detail (Category $ Totals)",
                                "Summary (Category $ Totals)",
                                "Detail Log w/Extended",
                                "Vendor Totals: Detail",
                                "Vendor Totals: Summary",
                                "Section Totals: Detail",
                                "Section Totals: Summary",
                                "Updated PO: Detail",
                                "Updated PO: Summary",
                                "Updated PO: Detail (Cig Packs)",
                                "Updated PO: Summary (Cig Packs)",
                                "Updated PO: Delivery Charges",
                                "Updated PO: Total Ounces",
                                "Updated PO: Vendor Detail",
                                "Updated PO: Vendor Summary",
                                "Updated PO: Vendor Invoice Totals (Detail)",
                                "Updated PO: Vendor Invoice Totals (Summary)",
                                "Salesman Inventory Transfers"};

// layout indexes kLayouts, so it must lie between 0 and 19. A special version of 0 means none and
// leaves its file empty, while 2 gives "RH_Special2.rpt".
InventoryScreenValues receiving(int layout, int special = 0, const char* specialTitle = "Not Selected")
{
    InventoryScreenValues screen;
    screen.option = InventoryOption::ReceivingHistory;
    screen.receivingLayout = {layout, QString::fromLatin1(kLayouts[layout])};
    screen.specialVersion = {special, QString::fromLatin1(specialTitle)};
    if (special > 0) screen.specialVersionFile = QStringLiteral("RH_Special%1.rpt").arg(special);
    return screen;
}

// Date condition on the posted receiving lines, which most layouts in the table use.
const char* const kPostedDates = " And {Receiving_Updated.Date_Received}>= Date(2024,03,01)"
                                 " And {Receiving_Updated.Date_Received}<= Date(2024,03,31)";
// The same dates on the log of lines not yet posted, as layout 4 reads them.
const char* const kLogDates = " And {Receiving_Log.Date_Received}>= Date(2024,03,01)"
                              " And {Receiving_Log.Date_Received}<= Date(2024,03,31)";
// The same dates on the purchase order header. In the table this goes with layout 11 alone. Layout
// 12, its summary counterpart, selects on the received date.
const char* const kPostingDates = " And {PO_Header_Updated.Posting_Date}>= Date(2024,03,01)"
                                  " And {PO_Header_Updated.Posting_Date}<= Date(2024,03,31)";

struct ReceivingCase {
    const char* name;
    int layout;
    int special;       // 0: no special version
    const char* title; // the special version's title
    // 0 takes all entries and adds no condition. 1, 2 and 3 become the receiving codes 'M', 'P'
    // and 'T', unless the layout or title fixes the code.
    int movement;      // the selection screen's movement type
    const char* file;
    // Empty for the log layout and for special versions, which get no summary value.
    const char* slot1;
    const char* code; // the movement-code condition appended before the dates
    const char* dates;
};

// Updated PO layouts keep code 'P' and the salesman layout keeps 'T', whatever movement is chosen.
// With a special version the title decides instead: "Updated PO Freight" keeps 'P' even on layout
// 4, while "Monthly Receipts" on layout 9 follows movement 1 and gets 'M'. The date field still
// comes from the layout underneath, so those two select on the log date and the posted date.
const ReceivingCase kReceivingCases[] = {
    {"DetailByItemTransfers", 0, 0, "", 3, "Receiving_History.rpt", "summary='False'",
     " And {Receiving_Updated.Receiving_Code}= 'T'", kPostedDates},
    {"SummaryByItemAllEntries", 1, 0, "", 0, "Receiving_History.rpt", "summary='True'", "", kPostedDates},
    {"CategoryTotalsPoPosted", 3, 0, "", 2, "Receiving_HistoryExt.rpt", "summary='True'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostedDates},
    {"DetailLogReadsTheUnpostedLog", 4, 0, "", 1, "Receive2U.rpt", "",
     " And {Receiving_Log.Receiving_Code}= 'M'", kLogDates},
    {"SectionDetail", 7, 0, "", 0, "Receiving_History_section.rpt", "summary='False'", "", kPostedDates},
    {"UpdatedPoSummaryKeepsPostedOrders", 10, 0, "", 3, "Receiving_History_PO.rpt", "summary='True'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostedDates},
    {"CigPacksDetailByPostingDate", 11, 0, "", 0, "Receiving_History_PO_CIG.rpt", "summary='False'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostingDates},
    {"CigPacksSummaryByReceivedDate", 12, 0, "", 0, "Receiving_History_PO_CIG.rpt", "summary='True'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostedDates},
    {"TotalOunces", 14, 0, "", 1, "Receiving_History_PO_OZ.rpt", "summary='False'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostedDates},
    {"VendorInvoiceTotalsSummary", 18, 0, "", 0, "Receiving_History_PO_VendorITot1.rpt", "summary='True'",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kPostedDates},
    {"SalesmanTransfersWhateverTheMovement", 19, 0, "", 1, "Receiving_History_Salesman.rpt",
     "summary='False'", " And {Receiving_Updated.Receiving_Code}= 'T'", kPostedDates},
    {"UpdatedPoSpecialVersion", 4, 2, "Updated PO Freight", 1, "RH_Special2.rpt", "",
     " And {Receiving_Updated.Receiving_Code}= 'P'", kLogDates},
    {"OtherSpecialVersionTakesTheMovement", 9, 1, "Monthly Receipts", 1, "RH_Special1.rpt", "",
     " And {Receiving_Updated.Receiving_Code}= 'M'", kPostedDates},
    {"SpecialVersionAllEntries", 11, 1, "Yearly Receipts", 0, "RH_Special1.rpt", "", "", kPostingDates},
};

TEST(InventoryReceivingHistory, LayoutsAndSpecialVersionsChooseFileSummaryCodeAndDateField)
{
    for (const ReceivingCase& c : kReceivingCases) {
        SCOPED_TRACE(c.name);
        ReportSelection s = march2024();
        s.entryType = c.movement;
        const Print p = print(receivingHistoryStep, receiving(c.layout, c.special, c.title), s);
        EXPECT_FALSE(p.step.stop);
        // The base formula must stay in front. The delivery charges layout, which does without it,
        // has its own test below.
        EXPECT_FALSE(p.step.replaceSelection);
        EXPECT_EQ(p.step.reportFile, QString::fromLatin1(c.file));
        EXPECT_EQ(p.step.formulas[1], QString::fromLatin1(c.slot1));
        EXPECT_EQ(p.selection,
                  p.job.recordSelection + QString::fromLatin1(c.code) + QString::fromLatin1(c.dates));
    }
}

TEST(InventoryReceivingHistory, TheDateRangeTextCarriesTheVendorGroupOfTheUpdatedPoLayouts)
{
    struct Case {
        const char* name;
        bool newerScreen;
        int layout;
        int group, excluded;
        NumberRange vendors;
        const char* inBase; // nullptr: nothing asked of the base formula
        // Everything after the date range, including the quote that closes the formula text.
        const char* slot0Tail;
    };
    // A group or an excluded group is named in the heading and also selected on in the base
    // formula. With neither, the older screen's heading names the vendor range: 12 to 12 reads
    // "VENDOR = 12" and the full range reads "VENDOR = ALL". Layout 0 is no updated PO layout, so
    // even with group 7 set its heading ends after the spaces.
    const Case cases[] = {
        {"Group", true, 9, 7, 0, {0, 999999}, "{vendor.vendor_group}=7 and ", "  VENDOR GROUP= 7'"},
        {"ExcludedGroup",
         true,
         15,
         0,
         4,
         {0, 999999},
         "{vendor.vendor_group}<>4 and ",
         "  EXCLUDE VENDOR GROUP= 4'"},
        {"AllVendorsOldScreen",
         false,
         10,
         0,
         0,
         {0, 999999},
         "{po_header_updated.primary_vendor}>=0 and {po_header_updated.primary_vendor}<=999999 and ",
         "  VENDOR = ALL'"},
        {"OneVendorOldScreen", false, 16, 0, 0, {12, 12}, nullptr, "  VENDOR = 12'"},
        {"NotAnUpdatedPoLayout", true, 0, 7, 0, {0, 999999}, nullptr, "  '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSelection s = march2024(c.newerScreen);
        s.settings.reportVendorGroup = c.group;
        s.settings.reportExcludeVendorGroup = c.excluded;
        s.vendors = c.vendors;
        const Print p = print(receivingHistoryStep, receiving(c.layout), s);
        // Calling contains with a null text would check nothing useful, so cases that make no
        // claim about the base are skipped.
        if (c.inBase) {
            EXPECT_TRUE(p.selection.contains(QString::fromLatin1(c.inBase))) << p.selection.toStdString();
        }
        EXPECT_EQ(p.step.formulas[0],
                  QStringLiteral("selectionText='") + kMarch + QString::fromLatin1(c.slot0Tail));
    }
}

TEST(InventoryReceivingHistory, DeliveryChargesSelectOnTheVendorRangeAloneAndOldScreenHasNoMovement)
{
    ReportSelection s = march2024();
    s.vendors = {30, 45};
    // The group, the movement type and the web-only choice are set on purpose. The exact
    // comparison below fails if any of them finds its way into the formula.
    s.settings.reportVendorGroup = 7;
    s.entryType = 3;
    s.webItemsOnly = true;
    const Print delivery = print(receivingHistoryStep, receiving(13), s);
    EXPECT_EQ(delivery.step.reportFile, QStringLiteral("Receiving_History_Delivery.rpt"));
    EXPECT_TRUE(delivery.step.formulas[1].isEmpty());
    // The whole formula, not an addition: the vendor range opens it without a leading "And", and
    // the job's base formula is absent.
    EXPECT_EQ(
        delivery.selection,
        QStringLiteral("{po_header_updated.primary_vendor}>=30 and {po_header_updated.primary_vendor}<=45") +
            QString::fromLatin1(kPostedDates));

    ReportSelection old = march2024(false);
    old.entryType = 3; // left over from the newer screen: the old one has no movement type
    const Print detail = print(receivingHistoryStep, receiving(0), old);
    // On the newer screen the same layout with movement 3 adds the code 'T', as the first case of
    // the table shows. Here only the dates follow the base.
    EXPECT_EQ(detail.selection, detail.job.recordSelection + QString::fromLatin1(kPostedDates));
}

// ---- User-defined reports ----

TEST(InventoryUserDefinedReports, TitlesChooseDatesAndValuesWithoutRegardToCase)
{
    struct Case {
        const char* title;
        // Counted from zero, whereas pSelect counts from one: position 2 gives pSelect='3'.
        int list; // Combo1 position
        const char* slot0;
        const char* appended;
    };
    // The price change and new item titles must match as a whole, apart from letter case, so "New
    // Item List 2" gets neither dates nor a value. For a tax level title the last character is
    // used: "Other Tax Level 3" gives 3 and "other tax level 12" gives 2. A last character that is
    // no digit, such as the quote, sets no formula, so it cannot end up inside the formula text.
    const Case cases[] = {
        {"Last Price Change", 0, "pSelect='1'",
         " And {Inventory.Date_LastChange}>= Date(2024,03,01) And {Inventory.Date_LastChange}<= "
         "Date(2024,03,31)"},
        {"last price change", 2, "pSelect='3'",
         " And {Inventory.Date_LastChange}>= Date(2024,03,01) And {Inventory.Date_LastChange}<= "
         "Date(2024,03,31)"},
        {"NEW ITEM LIST", 1, "pSelect='2'",
         " And {Inventory.Date_Created}>= Date(2024,03,01) And {Inventory.Date_Created}<= Date(2024,03,31)"},
        {"New Item List 2", 1, "", ""},
        {"Other Tax Level 3", 0, "otherTaxLevel=3", ""},
        {"other tax level 12", 0, "otherTaxLevel=2", ""},
        {"Other Taxes", 0, "", ""},
        {"Other Tax Level '", 0, "", ""},
        {"Slow Movers", 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        InventoryScreenValues screen;
        screen.option = InventoryOption::OtherReports;
        // The position is 4 in all cases and only the title changes, which shows that the title,
        // not the place in the dropdown, decides the dates and values.
        screen.customReport = {4, QString::fromLatin1(c.title)};
        screen.customReportFile = QStringLiteral("MyReport.rpt");
        screen.listNumber = {c.list, QStringLiteral("List %1").arg(c.list + 1)};
        const Print p = print(userDefinedReportStep, screen, march2024());
        EXPECT_FALSE(p.step.stop);
        EXPECT_EQ(p.step.reportFile, QStringLiteral("MyReport.rpt"));
        EXPECT_EQ(p.step.formulas[0], QString::fromLatin1(c.slot0));
        EXPECT_TRUE(p.step.formulas[1].isEmpty());
        EXPECT_EQ(p.selection, p.job.recordSelection + QString::fromLatin1(c.appended));
    }
}

TEST(InventoryUserDefinedReports, NoneChosenStopsAndAllItemsDropsThePricebookCondition)
{
    InventoryScreenValues screen;
    screen.option = InventoryOption::OtherReports;
    screen.customReport = {-1, QString()};
    const Print none = print(userDefinedReportStep, screen, march2024());
    EXPECT_EQ(none.step.stop,
              QStringLiteral("Please select a type of custom report using the dropdown list"));

    screen.customReport = {0, QStringLiteral("Slow Movers")};
    // Part of the job's base formula and searched for exactly, with its trailing "and ", so it
    // must follow the wording used there.
    const QString pricebook = QStringLiteral("{inventory.pricebook_include}=True and ");
    EXPECT_TRUE(print(userDefinedReportStep, screen, march2024()).selection.contains(pricebook));
    // The same screen values are used again with this one switch changed, so the missing condition
    // can come from nothing else.
    screen.customAllItems = true;
    EXPECT_FALSE(print(userDefinedReportStep, screen, march2024()).selection.contains(pricebook));
}

// ---- Default definitions

// One item of vendor 12 sold short once and credited once in March 2024, received on a posted purchase
// order, transferred to a truck and adjusted by hand (not yet posted).
struct SalesWorld : test::TestWorld {
    // The base class has already set up the database and data folder when this body runs, so
    // main() and dataFolder() can be used here.
    SalesWorld()
    {
        // The definitions are registered in a catalogue and then installed in the data folder,
        // where prepared() opens them by file name. A step naming a file that is not among them
        // has nothing to lay out.
        data::Catalogue c;
        registerInventorySalesReports(c);
        data::installDefaultReports(c, dataFolder());
        test::addVendor(main(), 12, QStringLiteral("Acme Supply"));
        test::addCustomer(main(), 5, QStringLiteral("Alpha Mart"));
        test::addItem(main(), 101, QStringLiteral("Cola 12 oz"),
                      {{QStringLiteral("Primary_Vendor"), 12},
                       {QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("Section"), QStringLiteral("A1")}});
        // The month and year figures that the rank reports are built on. One item with one history
        // row is why those reports are expected to give one row.
        main().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), 101},
                                                            {QStringLiteral("Sales_MTD"), 40},
                                                            {QStringLiteral("Cost_MTD"), 30},
                                                            {QStringLiteral("Sales_YTD"), 400},
                                                            {QStringLiteral("Cost_YTD"), 300},
                                                            {QStringLiteral("Units_YTD"), 200}});
        // The first line ships 3 of 5 and counts as a lost sale. The second ships -1, which is
        // below zero and so a credit, but not below its ordered -1, so it is no lost sale. Both
        // reports therefore find exactly one of the two lines.
        for (const auto& [ordered, shipped] : {std::pair{5, 3}, std::pair{-1, -1}})
            main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("C_Number"), 5},
                                                            {QStringLiteral("Item_Number"), 101},
                                                            {QStringLiteral("Invoice_Number"), 7001},
                                                            {QStringLiteral("Invoice_Date"), "2024-03-10"},
                                                            {QStringLiteral("Quantity_Ordered"), ordered},
                                                            {QStringLiteral("Quantity_Shipped"), shipped},
                                                            {QStringLiteral("Price"), 2}});
        // The posting date lies in March because layout 11 selects on it instead of the received
        // date. The vendor is the one the delivery charges layout selects on.
        main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), 900},
                                                            {QStringLiteral("Primary_Vendor"), 12},
                                                            {QStringLiteral("Posting_Date"), "2024-03-05"},
                                                            {QStringLiteral("PO_DeliveryCharge"), 15}});
        // Two posted lines that differ in code and order. Only the 'P' line refers to purchase
        // order 900, and the transfer carries 0, so layouts limited to 'P' or 'T' find one line
        // and the others find two.
        for (const char* code : {"P", "T"})
            main().insert(QStringLiteral("Receiving_Updated"),
                          {{QStringLiteral("Item_Number"), 101},
                           {QStringLiteral("Date_Received"), "2024-03-05"},
                           {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)},
                           {QStringLiteral("PO_Number"), *code == 'P' ? 900 : 0},
                           {QStringLiteral("Units_Received"), 10},
                           {QStringLiteral("PO_Unit_Cost"), 1.5}});
        // Lies in the log table and not among the posted lines, so it must turn up in layout 4 and
        // raise no other layout's count.
        main().insert(QStringLiteral("Receiving_Log"),
                      {{QStringLiteral("Item_Number"), 101},
                       {QStringLiteral("Date_Received"), "2024-03-06"},
                       {QStringLiteral("Receiving_Code"), QStringLiteral("M")},
                       {QStringLiteral("Units_Received"), -2}});
    }

    // The step's report laid out with the step's selection and formula values.
    std::unique_ptr<report::ReportDocument> prepared(const Print& p)
    {
        report::ReportControl control = common::reportControl(*session);
        control.setReportFileName(dataFolder() + p.step.reportFile);
        // The slot number is the formula index, so empty slots are passed on too and the later
        // ones keep their places.
        for (int i = 0; i < int(p.step.formulas.size()); ++i)
            control.setFormula(i, p.step.formulas[i]);
        control.setSelectionFormula(p.selection);
        // Runs the query and lays out the pages without sending anything to a printer.
        return control.prepare();
    }
    // Prepares the report afresh on each call, so the count reflects the rows in the database at
    // that moment.
    long long rows(const Print& p) { return prepared(p)->rowCount(); }
};

TEST(InventorySalesDefinitions, EveryDefaultDefinitionReadsTheRowsItsStepSelects)
{
    SalesWorld w;
    const ReportSelection s = march2024();
    InventoryScreenValues screen;
    screen.option = InventoryOption::SalesRank;
    for (int i = 0; i < 7; ++i) {
        // The title is the same for all positions, so the file has to be chosen by position alone.
        screen.rank = {i, QStringLiteral("rank")};
        const Print p = print(salesReportStep, screen, s);
        SCOPED_TRACE(p.step.reportFile.toStdString());
        EXPECT_EQ(w.rows(p), 1);
    }
    screen.option = InventoryOption::LostSales;
    for (bool byDate : {false, true}) {
        screen.lostSalesByDate = byDate;
        EXPECT_EQ(w.rows(print(salesReportStep, screen, s)), 1) << "lost sales, by date " << byDate;
    }
    screen.option = InventoryOption::CreditsIssued;
    EXPECT_EQ(w.rows(print(salesReportStep, screen, s)), 1) << "credits";

    // Every layout, all movements: the posted order's line, the transfer too where the layout takes
    // every movement, the unposted adjustment for the log.
    for (int layout = 0; layout < int(std::size(kLayouts)); ++layout) {
        const Print p = print(receivingHistoryStep, receiving(layout), s);
        SCOPED_TRACE(kLayouts[layout]);
        // Layouts 0 to 3 and 5 to 8 read the posted lines of both codes, which makes 2 rows.
        // Layout 4 finds the single log line, 9 to 18 the 'P' line, and 19 the 'T' line. A new
        // layout needs its place in this condition.
        const bool everyMovement = layout <= 8 && layout != 4;
        EXPECT_EQ(w.rows(p), everyMovement ? 2 : 1);
    }
}

TEST(InventorySalesDefinitions, TheSummaryValueLeavesTheLinesOut)
{
    SalesWorld w;
    InventoryScreenValues screen;
    screen.option = InventoryOption::LostSales;
    for (bool detail : {false, true}) {
        // The switch is named for credits, but it also sets the summary value of the lost sales
        // report.
        screen.creditsShowDetail = detail;
        const auto doc = w.prepared(print(salesReportStep, screen, march2024()));
        // The invoice number is printed on the single lines, so finding 7001 in the page text
        // shows whether they were left out. A row count could not tell, as the selection is the
        // same in both runs.
        EXPECT_EQ(doc->pageText(0).join(QLatin1Char('\n')).contains(QStringLiteral("7001")), detail);
    }
    for (int layout : {0, 1}) {
        // Layouts 0 and 1 share one file and differ in the summary value. The received date
        // 03/05/2024 serves as the mark of a printed line, and the heading cannot supply it, since
        // it names only the first and last day of March.
        const auto doc = w.prepared(print(receivingHistoryStep, receiving(layout), march2024()));
        EXPECT_EQ(doc->pageText(0).join(QLatin1Char('\n')).contains(QStringLiteral("03/05/2024")),
                  layout == 0);
    }
}

TEST(InventorySalesDefinitions, TheScreenPrintsEachRankPostedLineAndReceivingReport)
{
    SalesWorld w;
    frmInvReports window(*w.session);
    // The title of the one report the print ran; empty when it ran none or told something.
    const auto printed = [&](const QString& what) {
        // Messages and jobs of the previous print are dropped first, so the checks below see this
        // click alone.
        w.ui.clear();
        w.printers.clearJobs();
        window.cmdPrintRept->click();
        // A message means the print was refused or failed. Its text goes into the failure, which
        // otherwise would show only a missing job.
        for (const auto& m : w.ui.messages())
            ADD_FAILURE() << what.toStdString() << ": " << m.title.toStdString() << " "
                          << m.text.toStdString();
        // EXPECT is needed because a gtest ASSERT cannot be used in a function that returns a
        // value. The test therefore runs on, and the next line must handle an empty job list
        // before calling front().
        EXPECT_EQ(w.printers.jobs().size(), 1u) << what.toStdString();
        return w.printers.jobs().empty() ? QString() : w.printers.jobs().front().documentName;
    };
    window.Option3->setChecked(true);
    EXPECT_EQ(printed(QStringLiteral("lost sales")), QStringLiteral("LostSales"));
    window.Option4->setChecked(true);
    EXPECT_EQ(printed(QStringLiteral("credits")), QStringLiteral("Credits"));
    // Report file names without their extension, which is what the print job carries as its
    // document name.
    const char* const ranks[] = {"ir_smtd",  "ir_sytd",   "ir_sytd%", "ir_prmtd",
                                 "ir_prytd", "ir_prytd%", "ir_uytd"};
    // Ends the test if the dropdown and the table differ in length, since the loop counts by the
    // dropdown and would read past the table.
    ASSERT_EQ(window.cboIRank->count(), int(std::size(ranks)));
    for (int i = 0; i < window.cboIRank->count(); ++i) {
        window.cboIRank->setCurrentIndex(i);
        // No option button is clicked for the ranks, and credits were chosen last. The signal,
        // which setCurrentIndex does not send, therefore has to move the window to the ranking
        // report as well.
        emit window.cboIRank->activated(i);
        EXPECT_EQ(printed(window.cboIRank->currentText()), QString::fromLatin1(ranks[i]));
    }
    // In the order of the dropdown. Detail and summary layouts often share a file, as positions 0
    // and 1 do, so this name shows that the right file was printed but not which of the two forms.
    const char* const layouts[] = {"Receiving_History",
                                   "Receiving_History",
                                   "Receiving_HistoryExt",
                                   "Receiving_HistoryExt",
                                   "Receive2U",
                                   "Receiving_History_vendor",
                                   "Receiving_History_vendor",
                                   "Receiving_History_section",
                                   "Receiving_History_section",
                                   "Receiving_History_PO",
                                   "Receiving_History_PO",
                                   "Receiving_History_PO_CIG",
                                   "Receiving_History_PO_CIG",
                                   "Receiving_History_Delivery",
                                   "Receiving_History_PO_OZ",
                                   "Receiving_History_PO_Vendor",
                                   "Receiving_History_PO_Vendor",
                                   "Receiving_History_PO_VendorITot1",
                                   "Receiving_History_PO_VendorITot1",
                                   "Receiving_History_Salesman"};
    ASSERT_EQ(window.Combo3->count(), int(std::size(layouts)));
    for (int i = 0; i < window.Combo3->count(); ++i) {
        window.Combo3->setCurrentIndex(i);
        // As with the ranks, the signal alone takes the window from the report printed before to
        // receiving history.
        emit window.Combo3->activated(i);
        EXPECT_EQ(printed(window.Combo3->currentText()), QString::fromLatin1(layouts[i]));
    }
}

} // namespace
} // namespace kx::reports::inventory_sales_test
