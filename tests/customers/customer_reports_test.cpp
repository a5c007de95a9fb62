/*
 * Checks the customer reports on three levels, from text to paper. The formula tests turn a report
 * choice and a record selection into a composed report and compare its file name, selection
 * formula and named formulas as plain strings, with no database. The run tests hand composed
 * reports to the print path of a seeded test world and read the text back from the spooled PDF or
 * look at the messages shown. The layout tests prepare the report directly and compare the printed
 * rows, which pins down buckets, ranks and totals. Each test that needs data builds its own world,
 * so the tests share no rows and can run in any order.
 */
#include "common/session_report.h"
#include "customer_fixture.h"
#include "customers/customer_reports.h"
#include "reportengine/report.h"
#include "support/builders.h"
#include "support/pdf_text.h"

#include <QDate>
#include <QElapsedTimer>
#include <iostream>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace kx::customers
{
namespace
{

using test::TestWorld;

using test::pdfText;

// The condition an untouched selection produces. It is compared character by character, so bounds,
// spacing and letter case all count; changing the default ranges of RecordSelection changes this
// text too.
const QString kRanges = QStringLiteral(
    "{customer.c_number}>=0 and {customer.c_number}<=999999 and {customer.c_salesman}>=0 and {customer.c_salesman}<=99");
// The item counterpart of kRanges. Reports that start from inventory put this first and add their
// customer conditions after it, as the contract price and order form cases below show.
const QString kItemRanges = QStringLiteral(
    "{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and {inventory.primary_vendor}>=0 and "
    "{inventory.primary_vendor}<=999999 and {inventory.sales_category}>=1 and {inventory.sales_category}<=12 and "
    "{inventory.price_class}>=1 and {inventory.price_class}<=999");

// Sets just the end date, so the number ranges and the filters keep their defaults. The date is
// fixed because it shows up in expected text, for example Date(2024,03,31) and endDA=31. The start
// date stays unset, which the formulas render as 1900.
RecordSelection everything()
{
    RecordSelection s;
    s.toDate = QDate(2024, 3, 31);
    return s;
}

// Builds the choice for one report. What checked means depends on the report: contract prices by
// item, open items with subtotals, or customers without purchases instead of last purchases.
// Fields beyond these three are set by the tests themselves.
ReportChoice choice(CustomerReport report, int position = 0, bool checked = false)
{
    ReportChoice c;
    c.report = report;
    c.listPosition = position;
    c.checked = checked;
    return c;
}

TEST(CustomerReportFormulas, EachReportGetsItsFileAndTheFormulaTheSelectionMakes)
{
    // Equal ends collapse to a single comparison: {5, 5} gives c_number=5 in the order form and
    // discount list, not a >= and <= pair.
    RecordSelection one = everything();
    one.customers = {5, 5};
    RecordSelection active = everything();
    active.customerStatus = 1;
    // Used by three cases: ageing appends state and tax code to the ranges, the route list has
    // nothing before them and so must drop the leading "and", and the custom report ignores both.
    RecordSelection ny = everything();
    ny.state = QStringLiteral("NY");
    ny.taxCodeFilter = 33;
    RecordSelection oneSalesman = everything();
    oneSalesman.salesmen = {3, 3};
    // Unlike customers, a class range with equal ends stays a pair: {4, 4} gives price_class>=4
    // and price_class<=4.
    RecordSelection class4 = everything();
    class4.classes = {4, 4};
    // A route is matched against five truck fields joined by Or. The parentheses keep the class of
    // trade condition that follows applying to all five.
    RecordSelection routed = everything();
    routed.route = QStringLiteral("12");
    routed.tradeClass = QStringLiteral("001");
    // Each row gives a label for failures, the inputs and the two expected strings. The expected
    // text keeps the composer's own spacing and mixed case, such as the two blanks after
    // pricebook_include, so tidying it here makes the comparison fail.
    const struct {
        const char* what;
        ReportChoice choice;
        RecordSelection sel;
        QString file;
        QString selection;
    } cases[] = {
        {"listing by number", choice(CustomerReport::Listing, 4), everything(), "c_listnm.rpt", kRanges},
        {"listing of delivery charges, active customers", choice(CustomerReport::Listing, 11), active,
         "c_list_DeliveryServiceCharges.rpt", kRanges + " and {customer.c_inactive}= False"},
        {"listing with route and class of trade", choice(CustomerReport::Listing, 0), routed, "c_list.rpt",
         kRanges + " And ( {Customer.C_Truck}= '12' Or {Customer.C_Truck02}= '12' Or {Customer.C_Truck03}= '12'"
                   " Or {Customer.C_Truck04}= '12' Or {Customer.C_Truck05}= '12' ) And {Customer.C_ClassOfTrade}= '001'"},
        {"ageing 1-15 days in one state", choice(CustomerReport::Aging, 2), ny, "aging_over1.rpt",
         kRanges + " and {customer.c_state}= 'NY' and {customer.c_SalesTaxCode}= 33"},
        {"contract prices by item", choice(CustomerReport::ContractPricing, 0, true), everything(),
         "c_authorized_item.rpt",
         kItemRanges + " and {customer.c_number}>=0 and {customer.c_number}<=999999 and "
                       "{customer.c_salesman}>=0 and {customer.c_salesman}<=99"},
        {"order form for one customer", choice(CustomerReport::OrderForm, 0), one, "i_wsheet_cust.rpt",
         kItemRanges + " And {inventory.pricebook_include}  And {Item_Tracking.Invoice_Date}>= Date(1900,01,01)"
                       " And {Item_Tracking.Invoice_Date}<= Date(2024,03,31) and {item_tracking.c_number}=5"},
        {"4-week order form for one salesperson", choice(CustomerReport::OrderForm, 3), oneSalesman,
         "i_wsheet_cust3.rpt",
         kItemRanges + " And {inventory.pricebook_include}  and {customer.c_salesman}=3 And "
                       "{Item_Tracking.Invoice_Date}>= Date(1900,01,01) And {Item_Tracking.Invoice_Date}<= Date(2024,03,31)"},
        {"route list, all customers, one state: no leading and", choice(CustomerReport::RouteList), ny,
         "c_list_route.rpt", "{customer.c_state}= 'NY' and {customer.c_SalesTaxCode}= 33"},
        {"open items without subtotals", choice(CustomerReport::OpenItem), everything(), "open_itema.rpt", kRanges},
        {"discount list for one customer", choice(CustomerReport::DiscountList, 0), one, "c_disc.rpt",
         "{customer.c_number}=5"},
        {"discount list for a range and class 4", choice(CustomerReport::DiscountList, 2), class4, "c_disc_PC.rpt",
         "({customer.c_pricingaccount} <> 0 or ({customer.c_number}>=0 and {customer.c_number}<=999999)) and "
         "{customer.c_salesman}>=0 and {customer.c_salesman}<=99 and {cust_pricing.price_class}>=4 and "
         "{cust_pricing.price_class}<=4"},
        {"custom report: no state condition", choice(CustomerReport::Custom), ny, "", kRanges},
        {"no purchases", choice(CustomerReport::LastPurchases, 0, true), active, "c_list_noPurchase.rpt",
         "{customer.c_salesman}>=0 and {customer.c_salesman}<=99 and {customer.c_inactive}= False"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows every case
    // that differs; the label tells which one it was.
    for (const auto& c : cases) {
        const ComposedReport r = composeCustomerReport(c.choice, c.sel);
        EXPECT_EQ(r.file, c.file) << c.what;
        EXPECT_EQ(r.selection, c.selection) << c.what;
    }
}

// Formulas are looked up by their position, the same number that printedRows passes to setFormula.
// Text in the wrong position would reach another formula of the report, so the numbers here matter
// as much as the strings.
TEST(CustomerReportFormulas, NamedFormulasCarryTheChoices)
{
    RecordSelection one = everything();
    one.customers = {5, 5};
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::OrderForm), one).formulas.at(0),
              QStringLiteral("custSelect='Prepared for Customer: 5'"));
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::OrderForm), everything()).formulas.at(0),
              QStringLiteral("custSelect='Prepared for Customer: ALL'"));

    // Category n lands at position 6 + n: category 1 at 7 and category 12 at 18. The apostrophe in
    // "Kid's Snacks" is dropped, since the text sits between single quotes and would end there. A
    // category without a description still gets its number, as in '12: '.
    ReportChoice discount = choice(CustomerReport::DiscountList, 1);
    discount.categoryDescriptions[1] = QStringLiteral("Candy");
    discount.categoryDescriptions[2] = QStringLiteral("Kid's Snacks");
    const ComposedReport d = composeCustomerReport(discount, everything());
    EXPECT_EQ(d.formulas.at(6), QStringLiteral("summary=0"));
    EXPECT_EQ(d.formulas.at(7), QStringLiteral("cat01='01: Candy'"));
    EXPECT_EQ(d.formulas.at(8), QStringLiteral("cat02='02: Kids Snacks'"));
    EXPECT_EQ(d.formulas.at(18), QStringLiteral("cat12='12: '"));

    RecordSelection oneSalesman = everything();
    oneSalesman.salesmen = {3, 3};
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::Ranking), oneSalesman).formulas.at(0),
              QStringLiteral("selectionText='Salesman: 3'"));

    // The no-purchases variant leaves the cutoff caption empty and passes the range as separate
    // parts. With no start date the year falls back to 1900, while the end day 31 comes from the
    // fixed end date.
    const ComposedReport none = composeCustomerReport(choice(CustomerReport::LastPurchases, 0, true), everything());
    EXPECT_EQ(none.formulas.at(3), QStringLiteral("startYR=1900"));
    EXPECT_EQ(none.formulas.at(4), QStringLiteral("endDA=31"));
    EXPECT_EQ(none.formulas.at(0), QStringLiteral("cutoffDate=''"));

    // A start date changes the caption from a cutoff to a range, and a route is added behind it.
    // Without either, the same report says just "Cutoff: 03/31/2024 " with its trailing blank.
    RecordSelection range = everything();
    range.fromDate = QDate(2024, 3, 1);
    range.route = QStringLiteral("12");
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::LastPurchases), range).formulas.at(0),
              QStringLiteral("cutoffDate='Date Range: 03/01/2024 thru 03/31/2024   Rte 12'"));
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::LastPurchases), everything()).formulas.at(0),
              QStringLiteral("cutoffDate='Cutoff: 03/31/2024 '"));

    // The text of the route box goes into the formula as it stands, even when it is still the
    // prompt and no route was picked.
    ReportChoice route = choice(CustomerReport::RouteList);
    route.routeChoice = QStringLiteral("Select a Route");
    EXPECT_EQ(composeCustomerReport(route, everything()).formulas.at(0), QStringLiteral("routeSelect='Select a Route'"));
}

// The work table is used when two conditions hold together: more than one label per customer and a
// misc database. The test starts with both true and then takes away one at a time, so each
// condition is seen to matter by itself.
TEST(CustomerReportFormulas, LabelsUseTheWorkTableOnlyForSeveralCopiesWithTheMiscDatabase)
{
    ReportChoice labels = choice(CustomerReport::MailingLabels);
    labels.labelCount = 3;
    labels.miscDbPresent = true;
    ComposedReport r = composeCustomerReport(labels, everything());
    EXPECT_EQ(r.file, QStringLiteral("label(5160)MULTI.rpt"));
    EXPECT_TRUE(r.fillLabelTable);
    labels.miscDbPresent = false;
    EXPECT_EQ(composeCustomerReport(labels, everything()).file, QStringLiteral("label(5160).rpt"));
    labels.miscDbPresent = true;
    labels.labelCount = 1;
    r = composeCustomerReport(labels, everything());
    EXPECT_EQ(r.file, QStringLiteral("label(5160).rpt"));
    EXPECT_FALSE(r.fillLabelTable);
}

// rangeNumber and boxDate do not report a bad entry themselves. They record it in the selection
// they are given, and checkSelection returns the message later, or an empty optional when there is
// nothing to report.
TEST(CustomerReportFormulas, BoxesThatHoldNoNumberOrNoDateAreNamed)
{
    EXPECT_FALSE(checkSelection(everything()));
    const struct {
        const char* caption;
        const char* text;
        const char* message;
    } cases[] = {
        {"To Customer", "99 or 1=1", "To Customer needs a whole number: \"99 or 1=1\" is not one."},
        {"From Salesman", "", "From Salesman needs a whole number: \"\" is not one."},
        {"From Sort #", "-5", "From Sort # needs a whole number: \"-5\" is not one."},
    };
    for (const auto& c : cases) {
        // A new selection for each case, because a recorded error stays with the selection and
        // would hide the message of the next case.
        RecordSelection s = everything();
        // The bad text yields the fallback 7, so the caller still has a usable number while the
        // error waits in the selection. A minus sign is refused as well: "-5" is not accepted as a
        // whole number.
        EXPECT_EQ(reports::rangeNumber(s, QString::fromUtf8(c.caption), QString::fromUtf8(c.text), 7), 7);
        EXPECT_EQ(checkSelection(s).value_or(QString()), QString::fromUtf8(c.message)) << c.text;
    }
    RecordSelection s = everything();
    // Blanks around the number and leading zeros are accepted: " 0012 " gives 12. The fallback is
    // 0 here, so 12 can only come from the text.
    EXPECT_EQ(reports::rangeNumber(s, QStringLiteral("From Customer"), QStringLiteral(" 0012 "), 0), 12);
    EXPECT_FALSE(checkSelection(s));
    // The text has the right shape but names a day that does not exist, so checking the pattern
    // mm/dd/yyyy alone would not be enough.
    s.toDate = reports::boxDate(s, QStringLiteral("To Date"), QStringLiteral("02/30/2024"), false);
    EXPECT_EQ(checkSelection(s).value_or(QString()),
              QStringLiteral("Please enter dates as mm/dd/yyyy: \"02/30/2024\" is not a date."));
}

// A small office: three customers, two salespeople, one item bought by customer 2, open receivables,
// price adjustments, contract prices and sales history.
struct ReportWorld {
    TestWorld w;
    ReportWorld()
    {
        using test::addCustomerRow;
        // The rows are chosen to separate the filters: customers 1 and 3 are in NY under salesman
        // 1, while customer 2 is inactive, in NJ and under salesman 2. Yes/no columns use -1 for
        // true.
        addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}, {"C_State", "NY"}, {"C_Truck", "12"}});
        addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 2}, {"C_State", "NJ"}, {"C_Inactive", -1}});
        // The nonzero pricing account is what the discount list condition c_pricingaccount <> 0
        // looks for; the price adjustment added below belongs to this customer too.
        addCustomerRow(w, 3, {{"C_Name", "Charlie Gas"}, {"C_Salesman", 1}, {"C_State", "NY"},
                              {"C_PricingAccount", 1}});
        db::Database& db = w.main();
        test::addItem(db, 100, QStringLiteral("Cola 12oz"),
                      {{"Sequence", 1},
                       {"Primary_Vendor", 7},
                       {"Sales_Category", 2},
                       {"Price_Class", 4},
                       {"Pricebook_Include", -1},
                       {"I_Inactive", 0}});
        // The one purchase in this world. Its date lies before the end date of everything(), so an
        // order form for customer 2 has a line to print.
        db.insert(QStringLiteral("Item_Tracking"),
                  {{"C_Number", 2}, {"Item_Number", 100}, {"Invoice_Number", 9001}, {"Invoice_Date", "2024-03-15"}});
        db.insert(QStringLiteral("Cust_Receivables"), {{"P_Number", 1}, {"C_Number", 1}, {"Invoice_Number", 9000},
                                                       {"AR_Date", "2024-02-01"}, {"Amount", 125.5}, {"Applied", 0}});
        db.insert(QStringLiteral("Cust_Pricing"), {{"C_Number", 3}, {"Price_Class", 4}, {"Price_Level", 2}});
        db.insert(QStringLiteral("Cust_Authorized"), {{"C_Number", 1}, {"Item_Number", 100}, {"Item_Price", 9.99}});
        // Clears the table first, so the row inserted next is the only sales history in this
        // world.
        db.execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
        db.insert(QStringLiteral("Cust_Sales_History"), {{"C_Number", 1}, {"Sales_Category", 2}, {"Sales_MTD", 250}});
        // Print jobs write their files below this world's own root, which is where lastPrint finds
        // them.
        w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    }
    // Text of the newest job. Jobs pile up over a test, so call this right after the print it is
    // meant for. With no job it returns an empty string, because back() on an empty list is
    // undefined.
    QString lastPrint()
    {
        const auto& jobs = w.printers.jobs();
        if (jobs.empty()) return {};
        return pdfText(jobs.back().spoolFile);
    }
};

// Feeds the real report files and formulas to the engine, so a field name or syntax the engine
// refuses shows up here even when the composed text matches what the string tests expect. It
// checks that printing works, not what is printed.
TEST(CustomerReportRuns, EveryReportRunsToPdfWithItsFormula)
{
    ReportWorld r;
    RecordSelection sel = everything();
    // The state makes the composer add its extra condition where a report supports one, so the
    // engine has to accept that part of the formula too.
    sel.state = QStringLiteral("NY");
    std::vector<ReportChoice> all;
    for (int p = 0; p < 12; ++p)
        all.push_back(choice(CustomerReport::Listing, p));
    for (int p = 0; p < 5; ++p)
        all.push_back(choice(CustomerReport::Aging, p));
    for (bool byItem : {false, true})
        all.push_back(choice(CustomerReport::ContractPricing, 0, byItem));
    for (int p = 0; p < 4; ++p)
        all.push_back(choice(CustomerReport::OrderForm, p));
    all.push_back(choice(CustomerReport::MailingLabels));
    // The ranking and summary reports come from the list the program offers, so a row added there
    // is run here without a change to the test. The title decides which of the two kinds a row
    // belongs to.
    for (const ReportListRow& row : customerReportListRows()) {
        ReportChoice c = choice(row.title == QLatin1String("Customer Summary") ? CustomerReport::SalesSummary
                                                                               : CustomerReport::Ranking);
        c.listRowFile = row.file;
        all.push_back(c);
    }
    all.push_back(choice(CustomerReport::RouteList));
    for (bool sub : {false, true})
        all.push_back(choice(CustomerReport::OpenItem, 0, sub));
    for (int p = 0; p < 3; ++p)
        all.push_back(choice(CustomerReport::DiscountList, p));
    for (bool none : {false, true})
        all.push_back(choice(CustomerReport::LastPurchases, 0, none));
    for (const ReportChoice& c : all) {
        const ComposedReport composed = composeCustomerReport(c, sel);
        // Messages are cleared before each print, so those read afterwards belong to this report
        // and the failure names the right file.
        r.w.ui.clear();
        EXPECT_TRUE(printCustomerReport(*r.w.session, composed, 1)) << composed.file.toStdString();
        for (const auto& m : r.w.ui.messages())
            ADD_FAILURE() << composed.file.toStdString() << ": " << m.title.toStdString() << " " << m.text.toStdString();
    }
    // One job for each choice: a report that claimed success without reaching the printer, or
    // printed twice, would break the count.
    EXPECT_EQ(r.w.printers.jobs().size(), all.size());
}

// Follows a selection through to the paper: customers or items that should appear are looked for
// in the PDF text, and one that should not is checked to be absent.
TEST(CustomerReportRuns, TheSelectionPicksTheCustomersPrinted)
{
    ReportWorld r;
    RecordSelection sel = everything();
    // Alpha Mart and Charlie Gas meet both conditions. Bravo Foods meets neither, being inactive
    // and in NJ.
    sel.customerStatus = 1;
    sel.state = QStringLiteral("NY");
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::Listing), sel), 1));
    QString text = r.lastPrint();
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha Mart")));
    EXPECT_TRUE(text.contains(QStringLiteral("Charlie Gas")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bravo Foods")));

    // The discount list of a range takes the customers on a pricing account.
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::DiscountList), everything()), 1));
    text = r.lastPrint();
    EXPECT_TRUE(text.contains(QStringLiteral("Charlie Gas")));

    // The order form of customer 2 lists what customer 2 bought.
    sel = everything();
    sel.customers = {2, 2};
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::OrderForm), sel), 1));
    text = r.lastPrint();
    EXPECT_TRUE(text.contains(QStringLiteral("Prepared for Customer: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cola 12oz")));

    // A missing file or a formula the engine refuses gives the print error with the file.
    ReportChoice custom = choice(CustomerReport::Custom);
    custom.customFile = QStringLiteral("nothere.rpt");
    // Drops earlier messages so the count of one below covers this failure alone. That count is an
    // ASSERT because the next lines read element 0.
    r.w.ui.clear();
    EXPECT_FALSE(printCustomerReport(*r.w.session, composeCustomerReport(custom, everything()), 1));
    ASSERT_EQ(r.w.ui.messages().size(), 1u);
    EXPECT_EQ(r.w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    // The title carries the engine's error number and the full path, which shows that the custom
    // file name was looked up in the data folder.
    EXPECT_EQ(r.w.ui.messages()[0].title,
              QStringLiteral("Print Error: 20507 ") + r.w.dataFolder() + QStringLiteral("nothere.rpt"));
}

TEST(CustomerReportRuns, ThreeLabelsPerCustomerFromThisWorkstationsRows)
{
    ReportWorld r;
    // A reference into the session, so the changes below are what printCustomerReport sees.
    Settings& s = r.w.session->settings;
    s.miscDbPath = r.w.dataFolder() + QStringLiteral("Kestrix_misc.mdb");
    s.miscDbPresent = true;
    s.workstationId = 2;
    {
        // The inner block limits misc to the setup, so it goes out of scope before the print works
        // on the same file by its path. The rows loaded here are for workstation 5 with one label
        // each, while the session prints as workstation 2.
        auto misc = db::Database::create(s.miscDbPath);
        // Another workstation's run is in the table already; it stays as it is.
        loadLabelCustomers(r.w.main(), *misc, 5, 1);
    }
    ReportChoice labels = choice(CustomerReport::MailingLabels);
    labels.labelCount = 3;
    labels.miscDbPresent = true;
    RecordSelection sel = everything();
    // Leaves out customer 3, whose labels must then be absent from the paper although the work
    // table holds rows for that customer.
    sel.customers = {1, 2};
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(labels, sel), 3));
    const QString text = r.lastPrint();
    // Exactly three, not four: the row workstation 5 has for the same customer must not be
    // printed.
    EXPECT_EQ(text.count(QStringLiteral("Alpha Mart")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Bravo Foods")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Charlie Gas")), 0);

    auto misc = db::Database::open(s.miscDbPath);
    // The table is filled for all customers and the selection applies when printing: 3 customers
    // times 3 labels gives 9 rows, although only customers 1 and 2 were printed. Workstation 5
    // keeps its 3 rows, so a run replaces no rows but its own.
    EXPECT_EQ(misc->scalar(QStringLiteral("SELECT COUNT(*) FROM customer WHERE Workstation = 2")).toInt(), 9);
    EXPECT_EQ(misc->scalar(QStringLiteral("SELECT COUNT(*) FROM customer WHERE Workstation = 5")).toInt(), 3);
}

TEST(CustomerReportRuns, DotMatrixVariantPrintsOnTheReportPrinter)
{
    ReportWorld r;
    Settings& s = r.w.session->settings;
    s.dotMatrixReports = true;
    s.reportPrinterIndex = 0;
    s.defaultPrinterIndex = 1;
    // Creates the _dm file beside the normal one, so a dot matrix version of c_list.rpt exists in
    // the data folder. A copy of the normal report is enough, since the test looks at the notice
    // and not at the layout.
    QFile::copy(r.w.dataFolder() + QStringLiteral("c_list.rpt"), r.w.dataFolder() + QStringLiteral("c_list_dm.rpt"));
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::Listing), everything()), 1));
    ASSERT_EQ(r.w.ui.messages().size(), 1u);
    EXPECT_EQ(r.w.ui.messages()[0].title, QStringLiteral("Dot Matrix Report"));
    EXPECT_EQ(r.w.ui.messages()[0].text, QStringLiteral("Printing dot matrix version of this report.\r\r"
                                                         "Be sure font/pitch settings are correct on the printer."));
    r.w.ui.clear();
    // Position 4 composes c_listnm.rpt, for which no _dm copy is made here. With the same settings
    // it prints without the notice.
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::Listing, 4), everything()), 1));
    EXPECT_TRUE(r.w.ui.messages().empty());
}

// The rows a composed report prints, read back from its pages (cells separated by " | ").
QStringList printedRows(TestWorld& w, const ComposedReport& composed)
{
    // Goes to the engine directly, without a print job or a PDF. File, selection and formulas must
    // all be set before prepare, which reads the data and lays out the pages.
    report::ReportControl control = common::reportControl(*w.session);
    control.setReportFileName(w.dataFolder() + composed.file);
    control.setSelectionFormula(composed.selection);
    for (const auto& [position, text] : composed.formulas)
        control.setFormula(position, text);
    const auto doc = control.prepare();
    QStringList rows;
    // Joins the pages into one list, so callers can search for a row without knowing on which page
    // it falls. Headings and totals are in the list as well.
    for (int page = 0; page < doc->pageCount(); ++page)
        rows << doc->pageText(page);
    return rows;
}

// Dates are relative to today because the Days column counts from the current date, not from the
// selection's end date. A fixed date would give a different age on each day the test runs.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyy-MM-dd"));
}

// The same day as daysAgo, written the way the report prints it; daysAgo gives the form stored in
// the database.
QString shownDaysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(QStringLiteral("MM/dd/yyyy"));
}

// The open balance is amount less applied, so 200 with 50 applied shows as $150.00. The invoice
// number doubles as P_Number, so each invoice may be used just once in a test.
void addReceivable(TestWorld& w, int customer, int invoice, int age, double amount, double applied = 0)
{
    w.main().insert(QStringLiteral("Cust_Receivables"),
                    {{"P_Number", invoice}, {"C_Number", customer}, {"Invoice_Number", invoice},
                     {"AR_Date", daysAgo(age)}, {"Amount", amount}, {"Applied", applied}});
}

TEST(CustomerReportLayouts, AgeingPutsEachOpenAmountInTheBucketOfItsAgeWithCustomerAndReportTotals)
{
    TestWorld w;
    test::addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}});
    test::addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 1}});
    // The ages sit on both sides of the bucket limits: 30 is still current and 31 is not, and 90
    // falls in 61-90 while 91 is over 90. Empty cells in the expected row show which column the
    // amount is in.
    const struct {
        int customer, invoice, age;
        double amount, applied;
        const char* row; // Date | Invoice | Days | Balance | Current | 31-60 | 61-90 | Over 90
    } entries[] = {
        {1, 5001, 10, 100, 0, "5001 | 10 | $100.00 | $100.00"},
        {1, 5002, 45, 200, 50, "5002 | 45 | $150.00 |  | $150.00"},
        {1, 5003, 75, 300, 0, "5003 | 75 | $300.00 |  |  | $300.00"},
        {1, 5004, 120, 400.25, 0, "5004 | 120 | $400.25 |  |  |  | $400.25"},
        {1, 5005, 30, 10, 0, "5005 | 30 | $10.00 | $10.00"},  // last day of current
        {1, 5006, 31, 20, 0, "5006 | 31 | $20.00 |  | $20.00"}, // first day over 30
        {2, 6001, 90, 80, 0, "6001 | 90 | $80.00 |  |  | $80.00"},
        {2, 6002, 91, -30, 0, "6002 | 91 | -$30.00 |  |  |  | -$30.00"}, // a credit lowers its bucket
        {2, 6003, 5, 60, 60, ""},                                          // fully applied: not listed
    };
    for (const auto& e : entries)
        addReceivable(w, e.customer, e.invoice, e.age, e.amount, e.applied);

    RecordSelection sel = everything();
    const QStringList rows = printedRows(w, composeCustomerReport(choice(CustomerReport::Aging, 0), sel));
    const QString all = rows.join(QLatin1Char('\n'));
    // Listed entries are compared as whole rows, so an amount in the wrong column fails. An empty
    // expected row means the entry must be absent, which is checked by its invoice number anywhere
    // in the output.
    for (const auto& e : entries) {
        const QString line = shownDaysAgo(e.age) + QStringLiteral(" | ") + QString::fromUtf8(e.row);
        if (*e.row)
            EXPECT_TRUE(rows.contains(line)) << line.toStdString() << "\n" << all.toStdString();
        else
            EXPECT_FALSE(all.contains(QString::number(e.invoice))) << e.invoice;
    }
    // The totals add balances, not invoice amounts. Alpha Mart's 31-60 column is 150 + 20 = 170,
    // and the report's last column is 400.25 - 30 = 370.25, the credit being subtracted.
    for (const char* total :
         {"Total for Alpha Mart |  |  |  | $980.25 | $110.00 | $170.00 | $300.00 | $400.25",
          "Total for Bravo Foods |  |  |  | $50.00 |  |  | $80.00 | -$30.00",
          "Report Total |  |  |  | $1,030.25 | $110.00 | $170.00 | $380.00 | $370.25"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(total))) << total << "\n" << all.toStdString();
}

// The customer has 30 days to pay, so the two layouts place the same invoices differently. Invoice
// 7001 is 37 days old: position 1 shows 37 - 30 = 7 days and leaves it in Current, while position
// 3 shows 37 and puts it under Over 30.
TEST(CustomerReportLayouts, OverSevenAgesByDaysPastDueAndItsNoDaysVariantByAge)
{
    TestWorld w;
    test::addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}, {"C_DaysTilDue", 30}});
    addReceivable(w, 1, 7001, 37, 100); // 7 days past due
    addReceivable(w, 1, 7002, 38, 200); // 8 days past due
    addReceivable(w, 1, 7003, 91, 300); // 61 days past due
    const struct {
        int position;
        QStringList rows; // Invoice | Days | Balance | Current | Over 7 | Over 14 | Over 30 | Over 60
    } cases[] = {
        {1,
         {"7001 | 7 | $100.00 | $100.00", "7002 | 8 | $200.00 |  | $200.00",
          "7003 | 61 | $300.00 |  |  |  |  | $300.00"}},
        {3,
         {"7001 | 37 | $100.00 |  |  |  | $100.00", "7002 | 38 | $200.00 |  |  |  | $200.00",
          "7003 | 91 | $300.00 |  |  |  |  | $300.00"}},
    };
    for (const auto& c : cases) {
        const QStringList rows = printedRows(w, composeCustomerReport(choice(CustomerReport::Aging, c.position),
                                                                      everything()));
        for (const QString& expected : c.rows) {
            // Matches the end of the row, because the row starts with a date that the cases leave
            // out. The separator in front makes sure the invoice number is compared as a whole
            // cell.
            const bool found = std::any_of(rows.begin(), rows.end(),
                                           [&](const QString& r) { return r.endsWith(QStringLiteral(" | ") + expected); });
            EXPECT_TRUE(found) << c.position << ": " << expected.toStdString() << "\n"
                               << rows.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(CustomerReportLayouts, RankingSumsEachCustomersCategoriesAndRanksTheHighestFirst)
{
    TestWorld w;
    test::addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}});
    test::addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 2}});
    test::addCustomerRow(w, 3, {{"C_Name", "Charlie Gas"}, {"C_Salesman", 1}});
    test::addCustomerRow(w, 4, {{"C_Name", "Delta Deli"}, {"C_Salesman", 1}});
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
    // Alpha Mart has two categories that must be added up: sales 100 + 50 = 150 and cost 60 + 40 =
    // 100, which leaves a profit of 50. Its sales then tie with Charlie Gas at 150, which puts the
    // handling of equal ranks to the test.
    const struct {
        int customer, category;
        double mtd, costMtd, ytd;
    } history[] = {{1, 1, 100, 60, 1000}, {1, 2, 50, 40, 500}, {2, 1, 300, 290, 900},
                   {3, 4, 150, 50, 2000}, {4, 1, 20, 5, 100}};
    for (const auto& h : history)
        db.insert(QStringLiteral("Cust_Sales_History"),
                  {{"C_Number", h.customer}, {"Sales_Category", h.category}, {"Sales_MTD", h.mtd},
                   {"Cost_MTD", h.costMtd}, {"Sales_YTD", h.ytd}});
    RecordSelection salesmanOne = everything();
    salesmanOne.salesmen = {1, 1};
    // Equal sales share a rank and the next one is skipped: 1, 2, 2, 4. Ranks count the selected
    // customers only, so with salesman 1 Charlie Gas is first and the total leaves out Bravo
    // Foods. By profit, Bravo Foods drops from first to last, with 300 - 290 = 10.
    const struct {
        const char* file;
        RecordSelection sel;
        QStringList rows; // Rank | Number | Name | Slsm | Sales [| Profit]
    } cases[] = {
        {"c_rank_sales_mtd.rpt",
         everything(),
         {"1 | 2 | Bravo Foods | 2 | $300.00", "2 | 1 | Alpha Mart | 1 | $150.00",
          "2 | 3 | Charlie Gas | 1 | $150.00", "4 | 4 | Delta Deli | 1 | $20.00", "Report Total |  |  |  |  | $620.00"}},
        {"c_rank_sales_ytd.rpt",
         salesmanOne,
         {"1 | 3 | Charlie Gas | 1 | $2,000.00", "2 | 1 | Alpha Mart | 1 | $1,500.00",
          "3 | 4 | Delta Deli | 1 | $100.00", "Report Total |  |  |  |  | $3,600.00"}},
        {"c_rank_profit_mtd.rpt",
         everything(),
         {"1 | 3 | Charlie Gas | 1 | $150.00 | $100.00", "2 | 1 | Alpha Mart | 1 | $150.00 | $50.00",
          "3 | 4 | Delta Deli | 1 | $20.00 | $15.00", "4 | 2 | Bravo Foods | 2 | $300.00 | $10.00",
          "Report Total |  |  |  |  | $620.00 | $175.00"}},
    };
    for (const auto& c : cases) {
        ReportChoice rank = choice(CustomerReport::Ranking);
        rank.listRowFile = QString::fromUtf8(c.file);
        const QStringList rows = printedRows(w, composeCustomerReport(rank, c.sel));
        QStringList body;
        // Keeps the rows with a money cell, which are the ranked customers and the report total,
        // and drops the headings. The lists are then compared whole, so order, missing rows and
        // extra rows all count.
        for (const QString& r : rows)
            if (r.contains(QStringLiteral(" | $"))) body << r;
        EXPECT_EQ(body, c.rows) << c.file << "\n" << rows.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(CustomerReportLayouts, NoPurchasesListsTheCustomersWithoutAPurchaseInTheRange)
{
    TestWorld w;
    test::addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}});
    test::addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 1}});
    test::addCustomerRow(w, 3, {{"C_Name", "Charlie Gas"}, {"C_Salesman", 1}});
    // Alpha Mart bought twice, Bravo Foods once and Charlie Gas never. The first element names
    // std::pair because the list's type is deduced from it; the plain braces after it are
    // converted to that type.
    for (const auto& [customer, date] : {std::pair{1, "2024-03-15"}, {1, "2023-06-01"}, {2, "2023-12-01"}})
        w.main().insert(QStringLiteral("Item_Tracking"), {{"C_Number", customer}, {"Item_Number", 100},
                                                          {"Invoice_Number", 9000}, {"Invoice_Date", date}});
    // The ranges work against those purchase dates. The single day 12/01/2023 holds just Bravo
    // Foods' purchase, and a range from 03/16/2024 starts one day after Alpha Mart's last one, so
    // all three customers are listed.
    const struct {
        const char* from;
        const char* to;
        QStringList listed;
    } cases[] = {
        {"01/01/2024", "03/31/2024", {"Bravo Foods", "Charlie Gas"}},
        {"01/01/1900", "03/31/2024", {"Charlie Gas"}},
        {"12/01/2023", "12/01/2023", {"Alpha Mart", "Charlie Gas"}}, // the range's ends count
        {"03/16/2024", "12/31/2024", {"Alpha Mart", "Bravo Foods", "Charlie Gas"}},
    };
    for (const auto& c : cases) {
        RecordSelection sel = everything();
        sel.fromDate = QDate::fromString(QString::fromUtf8(c.from), QStringLiteral("MM/dd/yyyy"));
        sel.toDate = QDate::fromString(QString::fromUtf8(c.to), QStringLiteral("MM/dd/yyyy"));
        const QString all =
            printedRows(w, composeCustomerReport(choice(CustomerReport::LastPurchases, 0, true), sel)).join('\n');
        // Compares presence with expectation for all three names, so a customer listed by mistake
        // fails just like one left out.
        for (const char* name : {"Alpha Mart", "Bravo Foods", "Charlie Gas"})
            EXPECT_EQ(all.contains(QString::fromUtf8(name)), c.listed.contains(QString::fromUtf8(name)))
                << c.from << " - " << c.to << ": " << name << "\n" << all.toStdString();
    }
}

TEST(CustomerReportLayouts, OrderFormsListEachItemACustomerBoughtOnce)
{
    ReportWorld r;
    db::Database& db = r.w.main();
    test::addItem(db, 101, QStringLiteral("Root Beer"),
                  {{"Sequence", 2},
                   {"Primary_Vendor", 7},
                   {"Sales_Category", 2},
                   {"Price_Class", 4},
                   {"Pricebook_Include", -1},
                   {"I_Inactive", 0}});
    // Customer 2 bought the cola on 03/15 already (ReportWorld); again on 03/20, and root beer once.
    for (const auto& [item, date] : {std::pair{100, "2024-03-20"}, {101, "2024-03-01"}})
        db.insert(QStringLiteral("Item_Tracking"), {{"C_Number", 2}, {"Item_Number", item},
                                                    {"Invoice_Number", 9002}, {"Invoice_Date", date}});
    RecordSelection sel = everything();
    sel.customers = {2, 2};
    sel.includeInactiveItems = true;
    // Runs all four layouts on the same purchases. The cola has two tracking rows, and each layout
    // must fold them into one line.
    for (int layout = 0; layout < 4; ++layout) {
        const QString all =
            printedRows(r.w, composeCustomerReport(choice(CustomerReport::OrderForm, layout), sel)).join('\n');
        EXPECT_EQ(all.count(QStringLiteral("Cola 12oz")), 1) << layout << "\n" << all.toStdString();
        EXPECT_EQ(all.count(QStringLiteral("Root Beer")), 1) << layout;
        // Layout 2 prints a purchase date, and for the cola it has to show the later one, 03/20,
        // rather than 03/15.
        if (layout == 2) { EXPECT_TRUE(all.contains(QStringLiteral("03/20/2024"))) << all.toStdString(); }
    }
}

// Guards against report work that grows too fast with the number of customers, and checks the row
// counts at that size as well.
TEST(CustomerReportLayouts, ThreeThousandCustomersAgeRankAndListInSeconds)
{
    TestWorld w;
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
    {
        // One transaction around 3000 customers, 12000 receivables and 12000 history rows spares a
        // commit for each insert. The statements are prepared once and bound again for every row,
        // and the block ends before the reports read the data.
        db::Transaction t(db);
        db::Statement customer(db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Salesman) "
                                                  "VALUES (:n, :name, :s)"));
        db::Statement entry(db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, "
                                               "AR_Date, Amount, Applied) VALUES (:p, :n, :i, :d, :a, 0)"));
        db::Statement history(db, QStringLiteral("INSERT INTO Cust_Sales_History (C_Number, Sales_Category, "
                                                 "Sales_YTD, Cost_YTD) VALUES (:n, :c, :s, :k)"));
        for (int n = 1; n <= 3000; ++n) {
            customer.bind({{":n", n}, {":name", QStringLiteral("Customer %1").arg(n)}, {":s", n % 30 + 1}});
            customer.exec();
            // The four receivables are 10, 45, 80 and 115 days old, one for each ageing bucket.
            // With k below 10, n * 10 + k never repeats, so the numbers stay unique.
            for (int k = 0; k < 4; ++k) {
                entry.bind({{":p", n * 10 + k}, {":n", n}, {":i", n * 10 + k}, {":d", daysAgo(10 + 35 * k)},
                            {":a", 10.0 + k}});
                entry.exec();
                // The remainder keeps sales below 1000 and repeats every 1000 customers, so the
                // ranking has many ties to deal with. For n = 1 the four sales are 37 to 40.
                history.bind({{":n", n}, {":c", k + 1}, {":s", (n * 37 + k) % 1000}, {":k", k}});
                history.exec();
            }
        }
        t.commit();
    }
    // The expected counts cover detail rows, not totals: 3000 customers times 4 receivables for
    // ageing, then one row per customer for the ranking. The last report lists all 3000 because
    // this test adds no purchases.
    const struct {
        const char* what;
        ComposedReport composed;
        long long rows;
    } runs[] = {
        {"ageing", composeCustomerReport(choice(CustomerReport::Aging, 0), everything()), 12000},
        {"ranking by profit", [] {
             // The file name has to be set after choice() returns, so a lambda called on the spot
             // does it inside the initializer.
             ReportChoice c = choice(CustomerReport::Ranking);
             c.listRowFile = QStringLiteral("c_rank_profit_ytd.rpt");
             return composeCustomerReport(c, everything());
         }(), 3000},
        {"no purchases", composeCustomerReport(choice(CustomerReport::LastPurchases, 0, true), everything()), 3000},
    };
    for (const auto& run : runs) {
        QElapsedTimer clock;
        // Times setting up the control and preparing the pages. The formulas were composed
        // earlier, and no printing or PDF writing is included.
        clock.start();
        report::ReportControl control = common::reportControl(*w.session);
        control.setReportFileName(w.dataFolder() + run.composed.file);
        control.setSelectionFormula(run.composed.selection);
        for (const auto& [position, text] : run.composed.formulas)
            control.setFormula(position, text);
        const auto doc = control.prepare();
        const qint64 ms = clock.elapsed();
        // Prints the time on success too, so a slowdown can be noticed well before it reaches the
        // limit.
        std::cout << "[ timing ] " << run.what << ": " << doc->rowCount() << " rows, " << doc->pageCount()
                  << " pages in " << ms << " ms\n";
        EXPECT_EQ(doc->rowCount(), run.rows) << run.what;
        EXPECT_LT(ms, 20000) << run.what; // a few seconds; the bound leaves room for a busy machine
    }
}

} // namespace
} // namespace kx::customers
