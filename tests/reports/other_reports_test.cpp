/*
 * Checks how a choice of report and a selection of dates, customers, salespeople, routes and codes
 * become a run: a definition file, a selection formula and a row of formula slots. The first tests
 * call composeOtherReport directly and compare its text character by character, spaces included.
 * The later ones build a TestWorld, insert invoices, hand the run to a ReportControl through
 * applyOtherReport, and read the rows or the first page that prepare() yields. The helpers
 * march(), marchBase and history() give most tests a common starting point, so a change to them
 * moves many expectations at once.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "reportengine/report_document.h"
#include "reports/other_reports.h"
#include "reports/report_definitions.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace kx::reports
{
namespace
{

// The selection of either screen left at its first entries, for March 2024.
ReportSelection march()
{
    // Only the dates are set; the tests lean on the defaults of the other members. Those defaults
    // must yield customers 0 to 999999, salespeople 0 to 99 and no route, because marchBase spells
    // these ranges out.
    ReportSelection s;
    s.fromDate = QDate(2024, 3, 1);
    s.toDate = QDate(2024, 3, 31);
    return s;
}

// It ends without a space on purpose: composeOtherReport puts either a single space or the route
// condition after it, and each test adds that tail itself. The mixed "And" and "and" matter too,
// since the formulas are compared as exact text.
const QString marchBase = QStringLiteral(
    "{Invoices_Updated.Invoice_Date}>= Date(2024,03,01) And {Invoices_Updated.Invoice_Date}<= "
    "Date(2024,03,31)"
    " And {Invoices_Updated.C_Number} >=0 And {Invoices_Updated.C_Number} <=999999"
    " And {Invoices_Updated.Invoice_ChangedTo} = 0 And {Invoices_Updated.Invoice_Deleted} = False"
    " And {Invoices_Updated.S_Number}>=0 and {Invoices_Updated.S_Number}<=99");

OtherReportChoice history(int entry)
{
    // The keys of categories are category numbers, and each lands one slot higher: 1 fills slot 2
    // as Cat01, 12 fills slot 13 as Cat12. categoryNames is a separate lookup, read when a single
    // category is named in the date legend, so 3 can be TOBACCO there without being in the first
    // list.
    OtherReportChoice c;
    c.report = OtherReport::InvoiceHistory;
    c.historyEntry = entry;
    c.categories = {
        {1, QStringLiteral("Candy")}, {2, QStringLiteral("Cigars")}, {12, QStringLiteral("Joes Nuts")}};
    c.categoryNames[3] = QStringLiteral("TOBACCO");
    return c;
}

TEST(OtherReportsSelection, TheFirstEntriesSelectEveryPostedInvoiceOfTheDates)
{
    // A default choice means the sales tax report with state totals in summary, which is why the
    // file is SalesTax1state.rpt and slot 1 carries the summary text. Slot 0 separates the dates
    // from the route legend with two spaces.
    const OtherReportRun run = composeOtherReport(OtherReportChoice{}, march());
    EXPECT_EQ(run.selection, marchBase + QLatin1Char(' '));
    EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  All Routes'"));
    EXPECT_EQ(run.file, QStringLiteral("SalesTax1state.rpt"));
    EXPECT_EQ(run.formulas[1], QStringLiteral("Summary='Summary'"));
}

TEST(OtherReportsSelection, CustomersSalespeopleRoutesStatesAndTaxCodesNarrowIt)
{
    // Each case alters a fresh march() selection, so no condition carries over to the next. The
    // label in what is printed on failure, as the formulas alone are hard to tell apart.
    struct Case {
        const char* what;
        std::function<void(ReportSelection&)> choose;
        const char* tail;   // what follows the date, customer and salesperson conditions
        const char* legend; // what follows the dates in slot 0
    };
    // Spacing shows how the tail is built. The state tax code follows the space after the base
    // directly, while the county and city conditions bring a leading space of their own. A county
    // code alone therefore leaves two spaces before "and", a state code just one, and a route
    // condition ends in a space itself.
    const Case cases[] = {
        {"route 7", [](ReportSelection& s) { s.route = QStringLiteral("7"); },
         " And {Invoices_Updated.Route_Number} = 7 ", "  Route: 7"},
        {"a route code that is no number", [](ReportSelection& s) { s.route = QStringLiteral("N1"); }, " ",
         "  All Routes"},
        {"class of trade and state, apostrophes left out",
         [](ReportSelection& s) {
             // The apostrophe is dropped before the value goes between quotes, so 0'04 becomes
             // '004'. Left in, it would end the quoted text early and break the formula.
             s.tradeClass = QStringLiteral("0'04");
             s.state = QStringLiteral("NY");
         },
         " And {Customer.C_ClassOfTrade} = '004' And {Customer.C_State} = 'NY' ", "  All Routes"},
        {"a state tax code", [](ReportSelection& s) { s.settings.reportTaxCodeFilter = 3; },
         " and {customer.c_SalesTaxCode}= 3", "  All Routes  Tax Code: 3"},
        {"only a county code", [](ReportSelection& s) { s.settings.reportField01Filter = 5; },
         "  and {customer.c_Field01}= 5", "  All Routes"},
        {"state, county and city codes",
         [](ReportSelection& s) {
             // Zero is a real code here, not "no filter": it gives the condition "= 0" and the
             // legend "Tax Code: 0". Whatever marks an unset filter must therefore differ from 0.
             // The county and city codes narrow the selection but do not appear in the legend.
             s.settings.reportTaxCodeFilter = 0;
             s.settings.reportField01Filter = 5;
             s.settings.reportField02Filter = 9;
         },
         " and {customer.c_SalesTaxCode}= 0 and {customer.c_Field01}= 5 and {customer.c_Field02}= 9",
         "  All Routes  Tax Code: 0"},
    };
    for (const Case& c : cases) {
        ReportSelection s = march();
        c.choose(s);
        const OtherReportRun run = composeOtherReport(OtherReportChoice{}, s);
        EXPECT_EQ(run.selection, marchBase + QString::fromLatin1(c.tail)) << c.what;
        EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024") +
                                       QString::fromLatin1(c.legend) + QLatin1Char('\''))
            << c.what;
    }
    // The selection's codes, wherever their entries stood in the lists: the third salesperson is 7.
    ReportSelection s = march();
    // Both ranges have equal ends, which is how a single customer or salesperson is chosen. The
    // formula still writes a lower and an upper bound, giving >=123 and <=123.
    s.customers = {123, 123};
    s.salesmen = {7, 7};
    EXPECT_TRUE(composeOtherReport(OtherReportChoice{}, s)
                    .selection.contains(QStringLiteral(" And {Invoices_Updated.C_Number} >=123 And "
                                                       "{Invoices_Updated.C_Number} <=123")));
    EXPECT_TRUE(composeOtherReport(OtherReportChoice{}, s)
                    .selection.endsWith(QStringLiteral("{Invoices_Updated.S_Number}>=7 and "
                                                       "{Invoices_Updated.S_Number}<=7 ")));
}

TEST(OtherReportsSelection, EachReportHasItsFileConditionsAndSlots)
{
    struct Case {
        const char* what;
        std::function<void(OtherReportChoice&)> choose;
        const char* file;
        const char* added; // appended to the base selection
        const char* slot1;
    };
    // The parentheses matter because this is appended with And to the base selection. Without them
    // the first Or would let in invoices outside the dates, or deleted ones, as soon as one of the
    // other five amounts was not zero.
    const QString nys =
        QStringLiteral(" And ({Invoices_Updated.Cig10} <> 0 Or {Invoices_Updated.Cig20} <> 0 Or "
                       "{Invoices_Updated.Cig25} <> 0"
                       " Or {Invoices_Updated.Cig10tax} <> 0 Or {Invoices_Updated.Cig20tax} <> 0 Or "
                       "{Invoices_Updated.Cig25tax} <> 0)");
    // The cases keep bare char pointers, so the converted text needs a name that lives as long as
    // the table. Calling c_str() on a temporary inside the initializer would leave a dangling
    // pointer.
    const std::string nysText = nys.toStdString();
    const Case cases[] = {
        {"deposits", [](OtherReportChoice& c) { c.report = OtherReport::Deposit; }, "Deposits.rpt",
         " And {Invoices_Updated.Invoice_Deposit} <> 0", ""},
        {"county totals in detail, suppressing",
         [](OtherReportChoice& c) {
             // salesTaxTotals picks the file: 0 is state, 1 county, 2 city and 3 all.
             // suppressNoTax is left at its default here, so the detail text gains "With
             // Suppress"; the next case turns it off and gets plain "Detail".
             c.salesTaxTotals = 1;
             c.summary = false;
         },
         "SalesTax1county.rpt", "", "Summary='Detail With Suppress'"},
        {"all totals in detail",
         [](OtherReportChoice& c) {
             c.salesTaxTotals = 3;
             c.summary = false;
             c.suppressNoTax = false;
         },
         "SalesTax1All.rpt", "", "Summary='Detail'"},
        {"city totals", [](OtherReportChoice& c) { c.salesTaxTotals = 2; }, "SalesTax1city.rpt", "",
         "Summary='Summary'"},
        {"New York prepaid", [](OtherReportChoice& c) { c.report = OtherReport::NysPrepaidCig; },
         "NYSCigTax.rpt", nysText.c_str(), ""},
        {"cigarette tax, no versions", [](OtherReportChoice& c) { c.report = OtherReport::CigTax; },
         "CigTax.rpt", " And {Invoices_Updated.Cig_Sticks} <> 0", ""},
        {"cigarette tax version",
         [](OtherReportChoice& c) {
             c.report = OtherReport::CigTax;
             // A file name given in the choice replaces the standard one, while the condition on
             // Cig_Sticks stays the same. The site's own charges report further down works
             // likewise.
             c.cigTaxFile = QStringLiteral("CigTaxNJ.rpt");
         },
         "CigTaxNJ.rpt", " And {Invoices_Updated.Cig_Sticks} <> 0", ""},
        {"delivery charges", [](OtherReportChoice& c) { c.report = OtherReport::DeliveryCharges; },
         "deliveryCharges.rpt", "", ""},
        {"other charges", [](OtherReportChoice& c) { c.report = OtherReport::OtherCharges; },
         "otherCharges.rpt", "", ""},
        {"the site's other charges",
         [](OtherReportChoice& c) {
             c.report = OtherReport::OtherCharges;
             c.otherChargesReport = QStringLiteral("ourCharges.rpt");
         },
         "ourCharges.rpt", "", ""},
    };
    for (const Case& c : cases) {
        OtherReportChoice choice;
        c.choose(choice);
        const OtherReportRun run = composeOtherReport(choice, march());
        EXPECT_EQ(run.file, QString::fromLatin1(c.file)) << c.what;
        // A report's own condition begins with a space and follows the one that closes the base,
        // so a deposit selection has two spaces before its last And. The sales tax cases add
        // nothing, whether or not they suppress untaxed invoices.
        EXPECT_EQ(run.selection, marchBase + QLatin1Char(' ') + QString::fromLatin1(c.added)) << c.what;
        EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  All Routes'"))
            << c.what;
        EXPECT_EQ(run.formulas[1], QString::fromLatin1(c.slot1)) << c.what;
    }
}

TEST(OtherReportsSelection, VendorListingAndCustomReportsLeaveTheInvoicesAlone)
{
    // One choice object is changed step by step through this test, so settings pile up:
    // byVendorGroup is still true when the custom report is composed and must have no effect on
    // it.
    OtherReportChoice c;
    c.report = OtherReport::VendorListing;
    ReportSelection s = march();
    OtherReportRun run = composeOtherReport(c, s);
    EXPECT_EQ(run.file, QStringLiteral("V_List.rpt"));
    EXPECT_TRUE(run.selection.isEmpty());
    c.byVendorGroup = true;
    run = composeOtherReport(c, s);
    EXPECT_EQ(run.file, QStringLiteral("V_List_Group.rpt"));
    // Grouping selects by the whole range of vendor groups, 0 to 999999, where the plain listing
    // has no selection at all. The March dates appear in neither, not even in slot 0.
    EXPECT_EQ(run.selection,
              QStringLiteral("{Vendor.Vendor_Group} >= 0 And {Vendor.Vendor_Group} <= 999999"));
    for (const QString& f : run.formulas)
        EXPECT_TRUE(f.isEmpty());

    c.report = OtherReport::Custom;
    c.customChosen = true;
    c.customFile = QStringLiteral("myTax.rpt");
    // The route is set to show that a custom report ignores the selection completely: the formula
    // and the slots stay empty instead of naming route 7.
    s.route = QStringLiteral("7");
    run = composeOtherReport(c, s);
    EXPECT_EQ(run.file, QStringLiteral("myTax.rpt"));
    EXPECT_TRUE(run.selection.isEmpty());
    for (const QString& f : run.formulas)
        EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(otherReportWarning(c, s), std::nullopt);
    // customFile still holds a name, yet the warning appears, so customChosen alone decides
    // whether a custom report counts as picked.
    c.customChosen = false;
    EXPECT_EQ(otherReportWarning(c, s),
              QStringLiteral("Please select a type of custom report using the dropdown list"));
}

TEST(OtherReportsSelection, OnlyTheBoxesTheseReportsReadStopAPrint)
{
    // A fault pairs the caption of a box with the text that could not be read from it. The first
    // two belong to boxes these reports don't use and must not block printing. The third is
    // reported although it comes last, so the check has to look past faults it ignores.
    ReportSelection s = march();
    s.faults.push_back({QStringLiteral("To Sort #"), QStringLiteral("12a")});
    s.faults.push_back({QStringLiteral("From Class"), QStringLiteral("x")});
    EXPECT_EQ(otherReportWarning(OtherReportChoice{}, s), std::nullopt);
    s.faults.push_back({QStringLiteral("From Salesman"), QStringLiteral("7b")});
    EXPECT_EQ(otherReportWarning(OtherReportChoice{}, s),
              QStringLiteral("From Salesman needs a whole number: \"7b\" is not one."));
}

TEST(InvoiceHistoryReports, EntriesPrintTheirFilesWithTheirSlots)
{
    struct Case {
        int entry;
        bool summaryMenu;
        const char* file;
        std::map<int, const char*> further; // beyond slot 0, which keeps the date range with the routes
    };
    // Slot numbers run one ahead of the category numbers, so the names of categories 1, 2 and 12
    // from history() are expected in slots 2, 3 and 13. The gaps in between stay empty.
    const std::map<int, const char*> categories{
        {2, "Cat01='Candy'"}, {3, "Cat02='Cigars'"}, {13, "Cat12='Joes Nuts'"}};
    // Entries 9 to 13 have tests of their own, since they use slot 13 differently. summaryMenu is
    // also true for entries 0, 5 and 6, where slot 1 is still expected to be empty: the menu must
    // not leak into reports that have no summary text.
    const Case cases[] = {
        {0, true, "invoice_histC.rpt", {}},
        {1, false, "invoice_histC_Sum.rpt", {}},
        {2, false, "invoice_histDet.rpt", categories},
        {3, false, "invoice_histD.rpt", {{1, "Summary='Detail'"}}},
        {4, true, "invoice_histD2.rpt", {{1, "Summary='Summary'"}}},
        {5, true, "invoice_histCig.rpt", {}},
        {6, true, "invoice_histDet_ProfitS.rpt", categories},
        {7, false, "invoice_histDet_Profits2.rpt", categories},
        {8, false, "invoice_histDet_ProfitC.rpt", categories},
        {14, false, "invoice_histDet_ProfitS_NT.rpt", categories},
    };
    for (const Case& c : cases) {
        OtherReportChoice choice = history(c.entry);
        choice.summaryVersion = c.summaryMenu;
        const OtherReportRun run = composeOtherReport(choice, march());
        EXPECT_EQ(run.file, QString::fromLatin1(c.file)) << c.entry;
        EXPECT_EQ(run.selection, marchBase + QLatin1Char(' ')) << c.entry;
        EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  All Routes'"))
            << c.entry;
        // Every slot after the first is checked, not just those listed in further, so a stray
        // formula fails as surely as a missing one. A slot that isn't listed is expected to be
        // empty.
        for (int slot = 1; slot < otherReportSlots; ++slot) {
            const auto it = c.further.find(slot);
            EXPECT_EQ(run.formulas[size_t(slot)],
                      it == c.further.end() ? QString() : QString::fromLatin1(it->second))
                << c.entry << " slot " << slot;
        }
    }
    // The site's own profit report takes the place of the standard file for entry 6 and nothing
    // else: the category names are still filled in, as slot 2 shows.
    OtherReportChoice site = history(6);
    site.invoiceHistoryProfitReport = QStringLiteral("ourProfit.rpt");
    const OtherReportRun run = composeOtherReport(site, march());
    EXPECT_EQ(run.file, QStringLiteral("ourProfit.rpt"));
    EXPECT_EQ(run.formulas[2], QStringLiteral("Cat01='Candy'"));
}

TEST(InvoiceHistoryReports, CategoryReportsNameTheOneCategoryChosenOrAll)
{
    struct Case {
        int entry;
        NumberRange categories;
        const char* file;
        const char* slot13;
        const char* category;
    };
    // One category is named only when both ends of the range are equal. With 3 to 3, slot 13 gets
    // CategorySelect=3 and the legend TOBACCO, from categoryNames. With 1 to 12 or 2 to 5 the
    // result is 0 and ALL, so a partial range is not named in the legend.
    const Case cases[] = {
        {9, {1, 12}, "invoice_histCategorySales.rpt", "CategorySelect=0", "ALL"},
        {10, {3, 3}, "invoice_histCategorySalesDetail.rpt", "CategorySelect=3", "TOBACCO"},
        {11, {2, 5}, "invoice_histRankSales.rpt", "CategorySelect=0", "ALL"},
        {12, {3, 3}, "invoice_histRankProfit.rpt", "CategorySelect=3", "TOBACCO"},
    };
    for (const Case& c : cases) {
        ReportSelection s = march();
        s.route = QStringLiteral("7"); // the route legend gives way to the category
        s.categories = c.categories;
        const OtherReportRun run = composeOtherReport(history(c.entry), s);
        EXPECT_EQ(run.file, QString::fromLatin1(c.file)) << c.entry;
        EXPECT_EQ(run.formulas[13], QString::fromLatin1(c.slot13)) << c.entry;
        EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  Category: ") +
                                       QString::fromLatin1(c.category) + QLatin1Char('\''))
            << c.entry;
        // history() supplies category names for these entries as well, but the reports don't take
        // them: slot 2 must stay empty.
        EXPECT_TRUE(run.formulas[2].isEmpty()) << c.entry;
    }
    // Entry 13 also uses slot 13, but for its summary or detail text, with a lower-case "summary"
    // unlike slot 1 of the other reports. Its legend ends right after "Category: " with no name.
    OtherReportChoice tax = history(13);
    OtherReportRun run = composeOtherReport(tax, march());
    EXPECT_EQ(run.file, QStringLiteral("invoice_histCatTax.rpt"));
    EXPECT_EQ(run.formulas[13], QStringLiteral("summary='Detail'"));
    EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  Category: '"));
    tax.summaryVersion = true;
    EXPECT_EQ(composeOtherReport(tax, march()).formulas[13], QStringLiteral("summary='Summary'"));
}

TEST(InvoiceHistoryReports, SpecialAndCostSelectVersionsComeBeforeTheList)
{
    // Entry 9 is a category report, chosen so that the override is visible: with costSelect set,
    // its file and its CategorySelect slot both disappear. Slot 13 holds a category name again.
    OtherReportChoice c = history(9);
    c.costSelect = 1;
    c.costBasis = 1;
    OtherReportRun run = composeOtherReport(c, march());
    EXPECT_EQ(run.file, QStringLiteral("invoice_histDet_ProfitC_XCostSelect.rpt"));
    EXPECT_EQ(run.formulas[1], QStringLiteral("Summary='Detail'"));
    EXPECT_EQ(run.formulas[2], QStringLiteral("Cat01='Candy'"));
    EXPECT_EQ(run.formulas[13], QStringLiteral("Cat12='Joes Nuts'"));
    EXPECT_EQ(run.formulas[14], QStringLiteral("costSelect='NET COST'"));
    // The two numbers act separately. costSelect picks the file, 1 for the ProfitC version and 2
    // for the ProfitS version, and costBasis picks the text in slot 14, 1 for NET COST and 2 for
    // AVG COST.
    c.costSelect = 2;
    c.costBasis = 2;
    c.summaryVersion = true;
    run = composeOtherReport(c, march());
    EXPECT_EQ(run.file, QStringLiteral("invoice_histDet_ProfitS_XCostSelect.rpt"));
    EXPECT_EQ(run.formulas[1], QStringLiteral("Summary='Summary'"));
    EXPECT_EQ(run.formulas[14], QStringLiteral("costSelect='AVG COST'"));

    // costSelect is still 2 at this point, so the special file is shown to win over the
    // cost-select version and not just over the list. It keeps the selection and the date legend
    // but fills no other slot.
    c.specialVersionFile = QStringLiteral("hist_special.rpt");
    run = composeOtherReport(c, march());
    EXPECT_EQ(run.file, QStringLiteral("hist_special.rpt"));
    EXPECT_EQ(run.selection, marchBase + QLatin1Char(' '));
    EXPECT_EQ(run.formulas[0], QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  All Routes'"));
    for (int slot = 1; slot < otherReportSlots; ++slot)
        EXPECT_TRUE(run.formulas[size_t(slot)].isEmpty()) << slot;
}

// The formulas are the report layer's to read: the deposit report of a small data folder prints the
// invoices they name and no others.
// The cost-select versions print the invoice's recorded cost of the basis chosen: its own row of
// invoice costs (same number and day), none when invoicing recorded none.
TEST(InvoiceHistoryReports, CostSelectVersionsPrintTheChosenCost)
{
    // Both invoices sell 100 + 20 = 120. Their own Cost01 of 50 is there as a decoy: it must not
    // show up in any expected line, because these versions take costs from Invoices_Costs.
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"));
    for (const int invoice : {1001, 1002})
        w.main().insert(QStringLiteral("Invoices_Updated"), {{"Invoice_Number", invoice},
                                                             {"Invoice_Date", QDate(2024, 3, 4)},
                                                             {"C_Number", 1},
                                                             {"S_Number", 1},
                                                             {"Invoice_ChangedTo", 0},
                                                             {"Sales01", 100},
                                                             {"Sales03", 20},
                                                             {"Cost01", 50}});
    // Each basis gets a different amount in both categories, so a mix-up of columns changes the
    // printed cost. The category 3 costs are fixed at 10, 9 and 8 for base, net and average.
    const auto costs = [&](int invoice, QDate day, double base, double net, double avg) {
        w.main().insert(QStringLiteral("Invoices_Costs"), {{"Invoice_Number", invoice},
                                                           {"Invoice_Date", day},
                                                           {"BaseCost01", base},
                                                           {"NetCost01", net},
                                                           {"AvgCost01", avg},
                                                           {"BaseCost03", 10},
                                                           {"NetCost03", 9},
                                                           {"AvgCost03", 8}});
    };
    costs(1001, QDate(2024, 3, 4), 70, 60, 55);
    costs(1002, QDate(2023, 3, 4), 1, 1, 1); // another year's invoice of that number
    // For invoice 1001 the costs add up to 70 + 10 = 80, 60 + 9 = 69 and 55 + 8 = 63, leaving
    // profits of 40, 51 and 57 out of 120. The totals add the 120 of invoice 1002 to both sales
    // and profit; had last year's row matched, its cost would have raised them.
    const struct {
        int basis;
        const char* line1001;
        const char* total;
    } cases[] = {{0, "1001 | 03/04/2024 | 1 | Alpha Mart | 120.00 | 80.00 | 40.00", "| 240.00 | 80.00 | 160.00"},
                 {1, "1001 | 03/04/2024 | 1 | Alpha Mart | 120.00 | 69.00 | 51.00", "| 240.00 | 69.00 | 171.00"},
                 {2, "1001 | 03/04/2024 | 1 | Alpha Mart | 120.00 | 63.00 | 57.00", "| 240.00 | 63.00 | 177.00"}};
    for (const int version : {1, 2})
        for (const auto& c : cases) {
            // Any history entry would do, because costSelect is never 0 here and overrides the
            // list. Both versions must print the same lines and totals.
            OtherReportChoice choice = history(0);
            choice.costSelect = version;
            choice.costBasis = c.basis;
            const OtherReportRun run = composeOtherReport(choice, march());
            report::ReportControl control = common::reportControl(*w.session);
            applyOtherReport(control, run);
            const QStringList page = control.prepare()->pageText(0);
            const QString text = page.join(QLatin1Char('\n'));
            // A failed contains() says nothing about what was printed, so the whole page goes into
            // the trace along with the file and the cost basis.
            SCOPED_TRACE(run.file.toStdString() + " " + run.formulas[14].toStdString() + "\n" + text.toStdString());
            EXPECT_TRUE(page.contains(QStringLiteral("Invoice | Date | Cust # | Customer | Sales | Cost | Profit")));
            EXPECT_TRUE(page.contains(QString::fromLatin1(c.line1001)));
            // No costs recorded for 1002 on its day: it costs nothing and keeps its sales as profit.
            EXPECT_TRUE(page.contains(QStringLiteral("1002 | 03/04/2024 | 1 | Alpha Mart | 120.00 | 0.00 | 120.00")));
            EXPECT_TRUE(text.contains(QStringLiteral("Report Total |  |  |  |  ") + QString::fromLatin1(c.total)));
        }
}

TEST(OtherReportsSelection, TheReportPrintsThePostedInvoicesTheSelectionNames)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"), {{"C_SalesTaxCode", 3}, {"C_Field01", 5}});
    test::addCustomer(w.main(), 2, QStringLiteral("Bravo Foods"), {{"C_SalesTaxCode", 4}, {"C_State", "NJ"}});
    // 1001 and 1002 lie on the first and last day, proving that both date bounds are inclusive.
    // Each of the others fails on one condition: 1003 is a day late, 1004 was changed to 1005,
    // 1005 is flagged deleted with -1, and 1006 has no deposit.
    const struct {
        int invoice, customer;
        QDate date;
        int changedTo, deleted, route;
        double deposit;
    } invoices[] = {{1001, 1, {2024, 3, 1}, 0, 0, 7, 1.2},  {1002, 2, {2024, 3, 31}, 0, 0, 2, 2.4},
                    {1003, 1, {2024, 4, 1}, 0, 0, 7, 1.2},  {1004, 1, {2024, 3, 5}, 1005, 0, 7, 1.2},
                    {1005, 1, {2024, 3, 5}, 0, -1, 7, 1.2}, {1006, 2, {2024, 3, 6}, 0, 0, 7, 0}};
    for (const auto& i : invoices)
        w.main().insert(QStringLiteral("Invoices_Updated"), {{"Invoice_Number", i.invoice},
                                                             {"C_Number", i.customer},
                                                             {"Invoice_Date", i.date},
                                                             {"Invoice_ChangedTo", i.changedTo},
                                                             {"Invoice_Deleted", i.deleted},
                                                             {"Route_Number", i.route},
                                                             {"S_Number", 1},
                                                             {"Invoice_Deposit", i.deposit}});
    // A definition with a single column makes each invoice a line holding just its number, which
    // the lambda below can match. The join to Customer is needed for the selections by state and
    // tax codes, and the sort fixes the order of the expected text.
    w.touch(QStringLiteral("Deposits.rpt"),
            QStringLiteral("[Report]\nTable=Invoices_Updated\n"
                           "Join=Left Customer On {Invoices_Updated.C_Number} = "
                           "{Customer.C_Number}\n"
                           "Sort=+{Invoices_Updated.Invoice_Number}\n"
                           "[Column]\nField={Invoices_Updated.Invoice_Number}\n"));
    OtherReportChoice deposits;
    deposits.report = OtherReport::Deposit;
    // Composes, applies and prepares from scratch on every call, so the selections cannot affect
    // one another. Only a line that equals an invoice number after trimming counts, which keeps
    // headings and dates out of the result.
    const auto printed = [&](const std::function<void(ReportSelection&)>& choose) {
        ReportSelection s = march();
        choose(s);
        const OtherReportRun run = composeOtherReport(deposits, s);
        report::ReportControl control = common::reportControl(*w.session);
        applyOtherReport(control, run);
        QStringList numbers;
        const auto document = control.prepare();
        for (const QString& line : document->pageText(0))
            for (const auto& i : invoices)
                if (line.trimmed() == QString::number(i.invoice)) numbers << line.trimmed();
        return numbers.join(QLatin1Char(' '));
    };
    EXPECT_EQ(printed([](ReportSelection&) {}), QStringLiteral("1001 1002"));
    EXPECT_EQ(printed([](ReportSelection& s) { s.route = QStringLiteral("7"); }), QStringLiteral("1001"));
    EXPECT_EQ(printed([](ReportSelection& s) { s.settings.reportField01Filter = 5; }),
              QStringLiteral("1001"));
    EXPECT_EQ(printed([](ReportSelection& s) { s.settings.reportTaxCodeFilter = 4; }),
              QStringLiteral("1002"));
    EXPECT_EQ(printed([](ReportSelection& s) { s.state = QStringLiteral("NJ"); }), QStringLiteral("1002"));
    EXPECT_EQ(printed([](ReportSelection& s) { s.customers = {2, 2}; }), QStringLiteral("1002"));
}

// The window's default definitions read what its selections name, the customer's fields included,
// and print the invoices they select.
TEST(OtherReportsSelection, EveryDefaultDefinitionPrintsTheSelectionOfItsReport)
{
    test::TestWorld w;
    // The catalogue plays no part in printing; it collects the definitions the area registers, to
    // be compared with the printed file names at the end.
    data::Catalogue c;
    registerReportData(c);
    test::addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"),
                      {{"C_ClassOfTrade", "004"},
                       {"C_State", "NY"},
                       {"C_SalesTaxCode", 3},
                       {"C_Field01", 5},
                       {"C_Field02", 9}});
    test::addVendor(w.main(), 5, QStringLiteral("Acme"));
    // The amounts are chosen so that no report comes out empty: the deposit, Cig10 and Cig_Sticks
    // conditions are all met, and there are sales in category 3 for the run limited to it.
    // Clearing one of these fields would make its report fail on the row count.
    for (const int invoice : {1001, 1002})
        w.main().insert(QStringLiteral("Invoices_Updated"), {{"Invoice_Number", invoice},
                                                             {"Invoice_Date", QDate(2024, 3, 4)},
                                                             {"C_Number", 1},
                                                             {"S_Number", 1},
                                                             {"Route_Number", 7},
                                                             {"Invoice_ChangedTo", 0},
                                                             {"Sales01", 10},
                                                             {"Cost01", 6},
                                                             {"Sales03", 5},
                                                             {"Taxes01", 0.5},
                                                             {"Invoice_SalesTax", 0.5},
                                                             {"Invoice_Deposit", 1},
                                                             {"Invoice_Total", 16.5},
                                                             {"Cig10", 1},
                                                             {"Cig_Sticks", 20},
                                                             {"Delivery_Charge", 2},
                                                             {"Other_Charge", 1},
                                                             {"Invoice_CigDiscount", 0.25}});
    // All five customer filters are set together, so the invoice reports are tried with a
    // selection that names every one of those fields. The customer above carries the matching
    // values.
    ReportSelection s = march();
    s.route = QStringLiteral("7");
    s.tradeClass = QStringLiteral("004");
    s.state = QStringLiteral("NY");
    s.settings.reportTaxCodeFilter = 3;
    s.settings.reportField01Filter = 5;
    s.settings.reportField02Filter = 9;
    ReportSelection oneCategory = s;
    oneCategory.categories = {3, 3};
    std::vector<OtherReportChoice> choices;
    for (const OtherReport r :
         {OtherReport::Deposit, OtherReport::NysPrepaidCig, OtherReport::CigTax, OtherReport::VendorListing,
          OtherReport::DeliveryCharges, OtherReport::OtherCharges})
        choices.emplace_back().report = r;
    for (int totals = 0; totals < 4; ++totals)
        for (const bool summary : {true, false}) {
            // The reference is good only until the next emplace_back, which may move the vector's
            // elements, so it is taken anew in each pass.
            OtherReportChoice& t = choices.emplace_back();
            t.salesTaxTotals = totals;
            t.summary = summary;
        }
    choices.emplace_back().byVendorGroup = true;
    choices.back().report = OtherReport::VendorListing;
    const int entries = int(historyReportEntries().size());
    for (int entry = 0; entry < entries + 2; ++entry) { // the two cost-select versions last
        OtherReportChoice& h = choices.emplace_back();
        h.report = OtherReport::InvoiceHistory;
        h.historyEntry = entry < entries ? entry : 0;
        // Past the end of the list the index turns into a cost-select version: with 15 entries, 15
        // gives 1 and 16 gives 2. historyEntry is then put back to 0 so that it stays within the
        // list.
        h.costSelect = entry < entries ? 0 : entry - entries + 1;
        h.categories = salesCategoryNames(w.main());
    }
    QStringList printed;
    for (const OtherReportChoice& choice : choices)
        for (const ReportSelection* selection : {&s, &oneCategory}) {
            const OtherReportRun run = composeOtherReport(choice, *selection);
            SCOPED_TRACE(run.file.toStdString());
            // An assertion is used instead of an expectation because the steps below would have
            // nothing to open, and a null document would be dereferenced after a failed prepare().
            ASSERT_TRUE(QFile::exists(w.dataFolder() + run.file)) << "installed with the data folder";
            report::ReportControl control = common::reportControl(*w.session);
            applyOtherReport(control, run);
            std::unique_ptr<report::ReportDocument> document;
            ASSERT_NO_THROW(document = control.prepare());
            EXPECT_GT(document->rowCount(), 0);
            printed << run.file;
        }
    // Every file the window prints is one the area installs, and the window prints 28 of them.
    QStringList installed;
    for (const data::DefaultReport& r : c.reports)
        installed << r.fileName;
    printed.removeDuplicates();
    // The count is six single reports, four sales tax files, the grouped vendor list, 15 history
    // entries and two cost-select versions: 6 + 4 + 1 + 15 + 2 = 28. Summary and detail of the
    // sales tax share a file, as do both selections, hence the removal of duplicates.
    EXPECT_EQ(printed.size(), 28);
    for (const QString& file : printed)
        EXPECT_TRUE(installed.contains(file)) << file.toStdString();
}

TEST(OtherReportsSelection, TheSalesTaxDetailLeavesOutInvoicesWithoutTaxWhenAsked)
{
    test::TestWorld w;
    for (const auto& [invoice, tax] : {std::pair{1001, 0.0}, std::pair{1002, 1.5}})
        w.main().insert(QStringLiteral("Invoices_Updated"), {{"Invoice_Number", invoice},
                                                             {"Invoice_Date", QDate(2024, 3, 4)},
                                                             {"S_Number", 1},
                                                             {"Invoice_ChangedTo", 0},
                                                             {"C_Number", 1},
                                                             {"Invoice_SalesTax", tax}});
    // The flag changes just the text in slot 1, from "Detail" to "Detail With Suppress"; the
    // selection formula is the same for both. It is therefore the report definition, reading that
    // slot, that must drop invoice 1001 with its zero tax.
    const auto rows = [&](bool suppress) {
        OtherReportChoice c;
        c.summary = false;
        c.suppressNoTax = suppress;
        const OtherReportRun run = composeOtherReport(c, march());
        report::ReportControl control = common::reportControl(*w.session);
        applyOtherReport(control, run);
        return control.prepare()->rowCount();
    };
    EXPECT_EQ(rows(false), 2);
    EXPECT_EQ(rows(true), 1);
}

} // namespace
} // namespace kx::reports
