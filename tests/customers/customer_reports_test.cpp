#include "common/session_report.h"
#include "customer_fixture.h"
#include "customers/customer_reports.h"
#include "platform/report.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace kx::customers
{
namespace
{

using test::TestWorld;

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

const QString kRanges = QStringLiteral(
    "{customer.c_number}>=0 and {customer.c_number}<=999999 and {customer.c_salesman}>=1 and {customer.c_salesman}<=30");
const QString kItemRanges = QStringLiteral(
    "{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and {inventory.primary_vendor}>=0 and "
    "{inventory.primary_vendor}<=999999 and {inventory.sales_category}>=1 and {inventory.sales_category}<=12 and "
    "{inventory.price_class}>=1 and {inventory.price_class}<=999");

RecordSelection everything()
{
    RecordSelection s;
    s.dateTo = QStringLiteral("03/31/2024");
    return s;
}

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
    RecordSelection one = everything();
    one.custFrom = one.custTo = QStringLiteral("5");
    RecordSelection active = everything();
    active.customerStatus = 1;
    RecordSelection ny = everything();
    ny.state = QStringLiteral("NY");
    ny.taxCodeFilter = 33;
    RecordSelection oneSalesman = everything();
    oneSalesman.salesFrom = oneSalesman.salesTo = QStringLiteral("3");
    RecordSelection class4 = everything();
    class4.classFrom = class4.classTo = QStringLiteral("4");
    RecordSelection routed = everything();
    routed.route = QStringLiteral("12");
    routed.tradeClass = QStringLiteral("001");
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
                       "{customer.c_salesman}>=1 and {customer.c_salesman}<=30"},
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
         "{customer.c_salesman}>=1 and {customer.c_salesman}<=30 and {cust_pricing.price_class}>=4 and "
         "{cust_pricing.price_class}<=4"},
        {"custom report: no state condition", choice(CustomerReport::Custom), ny, "", kRanges},
        {"no purchases", choice(CustomerReport::LastPurchases, 0, true), active, "c_list_noPurchase.rpt",
         "{customer.c_salesman}>=1 and {customer.c_salesman}<=30 and {customer.c_inactive}= False"},
    };
    for (const auto& c : cases) {
        const ComposedReport r = composeCustomerReport(c.choice, c.sel);
        EXPECT_EQ(r.file, c.file) << c.what;
        EXPECT_EQ(r.selection, c.selection) << c.what;
    }
}

TEST(CustomerReportFormulas, NamedFormulasCarryTheChoices)
{
    RecordSelection one = everything();
    one.custFrom = one.custTo = QStringLiteral("5");
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::OrderForm), one).formulas.at(0),
              QStringLiteral("custSelect='Prepared for Customer: 5'"));
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::OrderForm), everything()).formulas.at(0),
              QStringLiteral("custSelect='Prepared for Customer: ALL'"));

    ReportChoice discount = choice(CustomerReport::DiscountList, 1);
    discount.categoryDescriptions[1] = QStringLiteral("Candy");
    discount.categoryDescriptions[2] = QStringLiteral("Kid's Snacks");
    const ComposedReport d = composeCustomerReport(discount, everything());
    EXPECT_EQ(d.formulas.at(6), QStringLiteral("summary=0"));
    EXPECT_EQ(d.formulas.at(7), QStringLiteral("cat01='01: Candy'"));
    EXPECT_EQ(d.formulas.at(8), QStringLiteral("cat02='02: Kids Snacks'"));
    EXPECT_EQ(d.formulas.at(18), QStringLiteral("cat12='12: '"));

    RecordSelection oneSalesman = everything();
    oneSalesman.salesFrom = oneSalesman.salesTo = QStringLiteral("3");
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::Ranking), oneSalesman).formulas.at(0),
              QStringLiteral("selectionText='Salesman: 3'"));

    const ComposedReport none = composeCustomerReport(choice(CustomerReport::LastPurchases, 0, true), everything());
    EXPECT_EQ(none.formulas.at(3), QStringLiteral("startYR=1900"));
    EXPECT_EQ(none.formulas.at(4), QStringLiteral("endDA=31"));
    EXPECT_EQ(none.formulas.at(0), QStringLiteral("cutoffDate=''"));

    RecordSelection range = everything();
    range.dateFrom = QStringLiteral("3/1/2024");
    range.route = QStringLiteral("12");
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::LastPurchases), range).formulas.at(0),
              QStringLiteral("cutoffDate='Date Range: 03/01/2024 thru 03/31/2024   Rte 12'"));
    EXPECT_EQ(composeCustomerReport(choice(CustomerReport::LastPurchases), everything()).formulas.at(0),
              QStringLiteral("cutoffDate='Cutoff: 03/31/2024 '"));

    ReportChoice route = choice(CustomerReport::RouteList);
    route.routeChoice = QStringLiteral("Select a Route");
    EXPECT_EQ(composeCustomerReport(route, everything()).formulas.at(0), QStringLiteral("routeSelect='Select a Route'"));
}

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

TEST(CustomerReportFormulas, RangesMustBeNumbersAndDatesDates)
{
    EXPECT_FALSE(checkSelection(everything()));
    RecordSelection s = everything();
    s.custTo = QStringLiteral("99 or 1=1");
    EXPECT_EQ(checkSelection(s).value_or(QString()),
              QStringLiteral("The customer range needs whole numbers: \"99 or 1=1\" is not one."));
    s = everything();
    s.salesFrom = QString();
    EXPECT_TRUE(checkSelection(s));
    s = everything();
    s.dateTo = QStringLiteral("02/30/2024");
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
        addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 1}, {"C_State", "NY"}, {"C_Truck", "12"}});
        addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 2}, {"C_State", "NJ"}, {"C_Inactive", -1}});
        addCustomerRow(w, 3, {{"C_Name", "Charlie Gas"}, {"C_Salesman", 1}, {"C_State", "NY"},
                              {"C_PricingAccount", 1}});
        db::Database& db = w.main();
        db.insert(QStringLiteral("Inventory"), {{"Item_Number", 100}, {"Description", "Cola 12oz"}, {"Sequence", 1},
                                                {"Primary_Vendor", 7}, {"Sales_Category", 2}, {"Price_Class", 4},
                                                {"Pricebook_Include", -1}, {"I_Inactive", 0}});
        db.insert(QStringLiteral("Item_Tracking"),
                  {{"C_Number", 2}, {"Item_Number", 100}, {"Invoice_Number", 9001}, {"Invoice_Date", "2024-03-15"}});
        db.insert(QStringLiteral("Cust_Receivables"), {{"P_Number", 1}, {"C_Number", 1}, {"Invoice_Number", 9000},
                                                       {"AR_Date", "2024-02-01"}, {"Amount", 125.5}, {"Applied", 0}});
        db.insert(QStringLiteral("Cust_Pricing"), {{"C_Number", 3}, {"Price_Class", 4}, {"Price_Level", 2}});
        db.insert(QStringLiteral("Cust_Authorized"), {{"C_Number", 1}, {"Item_Number", 100}, {"Item_Price", 9.99}});
        db.execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
        db.insert(QStringLiteral("Cust_Sales_History"), {{"C_Number", 1}, {"Sales_Category", 2}, {"Sales_MTD", 250}});
        w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    }
    QString lastPrint()
    {
        const auto& jobs = w.printers.jobs();
        if (jobs.empty()) return {};
        return pdfText(jobs.back().spoolFile);
    }
};

TEST(CustomerReportRuns, EveryReportRunsToPdfWithItsFormula)
{
    ReportWorld r;
    RecordSelection sel = everything();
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
        r.w.ui.clear();
        EXPECT_TRUE(printCustomerReport(*r.w.session, composed, 1)) << composed.file.toStdString();
        for (const auto& m : r.w.ui.messages())
            ADD_FAILURE() << composed.file.toStdString() << ": " << m.title.toStdString() << " " << m.text.toStdString();
    }
    EXPECT_EQ(r.w.printers.jobs().size(), all.size());
}

TEST(CustomerReportRuns, TheSelectionPicksTheCustomersPrinted)
{
    ReportWorld r;
    RecordSelection sel = everything();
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
    sel.custFrom = sel.custTo = QStringLiteral("2");
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::OrderForm), sel), 1));
    text = r.lastPrint();
    EXPECT_TRUE(text.contains(QStringLiteral("Prepared for Customer: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cola 12oz")));

    // A missing file or a formula the engine refuses gives the print error with the file.
    ReportChoice custom = choice(CustomerReport::Custom);
    custom.customFile = QStringLiteral("nothere.rpt");
    r.w.ui.clear();
    EXPECT_FALSE(printCustomerReport(*r.w.session, composeCustomerReport(custom, everything()), 1));
    ASSERT_EQ(r.w.ui.messages().size(), 1u);
    EXPECT_EQ(r.w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(r.w.ui.messages()[0].title,
              QStringLiteral("Print Error: 20507 ") + r.w.dataFolder() + QStringLiteral("nothere.rpt"));
}

TEST(CustomerReportRuns, ThreeLabelsPerCustomerFromThisWorkstationsRows)
{
    ReportWorld r;
    Settings& s = r.w.session->settings;
    s.miscDbPath = r.w.dataFolder() + QStringLiteral("Kestrix_misc.mdb");
    s.miscDbPresent = true;
    s.workstationId = 2;
    {
        auto misc = db::Database::create(s.miscDbPath);
        // Another workstation's run is in the table already; it stays as it is.
        loadLabelCustomers(r.w.main(), *misc, 5, 1);
    }
    ReportChoice labels = choice(CustomerReport::MailingLabels);
    labels.labelCount = 3;
    labels.miscDbPresent = true;
    RecordSelection sel = everything();
    sel.custFrom = QStringLiteral("1");
    sel.custTo = QStringLiteral("2");
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(labels, sel), 3));
    const QString text = r.lastPrint();
    EXPECT_EQ(text.count(QStringLiteral("Alpha Mart")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Bravo Foods")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Charlie Gas")), 0);

    auto misc = db::Database::open(s.miscDbPath);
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
    QFile::copy(r.w.dataFolder() + QStringLiteral("c_list.rpt"), r.w.dataFolder() + QStringLiteral("c_list_dm.rpt"));
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::Listing), everything()), 1));
    ASSERT_EQ(r.w.ui.messages().size(), 1u);
    EXPECT_EQ(r.w.ui.messages()[0].title, QStringLiteral("Dot Matrix Report"));
    EXPECT_EQ(r.w.ui.messages()[0].text, QStringLiteral("Printing dot matrix version of this report.\r\r"
                                                         "Be sure font/pitch settings are correct on the printer."));
    r.w.ui.clear();
    ASSERT_TRUE(printCustomerReport(*r.w.session, composeCustomerReport(choice(CustomerReport::Listing, 4), everything()), 1));
    EXPECT_TRUE(r.w.ui.messages().empty());
}

} // namespace
} // namespace kx::customers
