/*
 * Checks the customer price list from its small calculations up to the customer screen.
 * PriceListRun loads one customer's terms and turns the items that customer may buy into rows;
 * runCustomerPriceList warns, asks for the options, stores the rows in the cplist table under a
 * run key and prints them through a report. PriceListWorld supplies a customer and items for tests
 * of the rows, and PriceListRunWorld adds a report that prints to a file for tests of whole runs.
 * Several tests guard the shared table: a run replaces the rows of its own key and no others, and
 * a failed run changes nothing.
 */
#include "common/session_report.h"
#include "common/ui/window_registry.h"
#include "customers/ui/CustMain.h"
#include "pricelists/customer_price_list.h"
#include "pricelists/ui/CPList.h"
#include "pricelists/ui/price_list_windows.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <unistd.h>

namespace kx::pricelists
{

using namespace kx::pricing;
namespace
{

// Shortens the expected amounts, so that they are compared as Currency and not as floating-point
// numbers.
Currency listAmount(double v)
{
    return Currency::fromNumber(v);
}

TEST(CustomerPriceList, RetailRoundingProfitPercentAndSize)
{
    // The last cents digit picks a position in the ten-digit code, counted from 0, and the digit
    // found there replaces it. For 2.47 the 7 finds a 5 in 0000055555, giving 2.45; for 0.42 the 2
    // finds a 0, giving 0.40. A code that is too short or holds a letter leaves the retail alone,
    // and a retail of 0 stays 0.
    const struct {
        const char* code;
        double retail, rounded;
    } roundings[] = {{"9999999999", 1.23, 1.29}, {"0000055555", 2.47, 2.45}, {"0000055555", 0.42, 0.40},
                     {"999999999", 1.23, 1.23},  {"99999x9999", 1.23, 1.23}, {"9999999999", 0, 0}};
    for (const auto& c : roundings)
        EXPECT_EQ(customerRetailRounding(listAmount(c.retail), QString::fromLatin1(c.code)), listAmount(c.rounded))
            << c.code << " " << c.retail;

    // The retail of the whole pack is set against the price: 5 x 10 = 50, and (50 - 30) / 50 is 40
    // %.
    EXPECT_EQ(retailProfitPercent(listAmount(5), listAmount(30), 10, false, 0), 40);
    // A last argument other than 0 takes the place of the pack: 5 x 1 = 5, and (5 - 30) / 5 is
    // -500 %.
    EXPECT_EQ(retailProfitPercent(listAmount(5), listAmount(30), 10, false, 1), -500);
    // A retail of 0 would be the divisor, so the result is 0 instead of a division by zero. The
    // same holds for a price of 0 in the cost form below.
    EXPECT_EQ(retailProfitPercent(listAmount(0), listAmount(30), 10, false, 0), 0);
    // With the flag set the amounts are cost and price, and the margin is taken on the price: (10
    // - 8) / 10 is 20 %.
    EXPECT_EQ(retailProfitPercent(listAmount(8), listAmount(10), 1, true, 0), 20); // cost 8, price 10
    EXPECT_EQ(retailProfitPercent(listAmount(8), listAmount(0), 1, true, 0), 0);

    // The mark must fit in 8 characters, so a marked size is trimmed and cut to 7 before the
    // asterisk goes on. An unmarked size of 9 characters passes through whole.
    EXPECT_EQ(listedSize(QStringLiteral("ABCDEFGHI"), true), QStringLiteral("ABCDEFG*"));
    EXPECT_EQ(listedSize(QStringLiteral(" 12OZ "), true), QStringLiteral("12OZ*"));
    EXPECT_EQ(listedSize(QStringLiteral("ABCDEFGHI"), false), QStringLiteral("ABCDEFGHI"));
}

TEST(CustomerPriceList, TheReportFileFormulasSortAndMargin)
{
    CustomerListOptions o;
    o.packUPC = true;
    o.includeTax = true;
    o.includePrepaidTax = true;
    const QString header = priceListHeader(12, QStringLiteral("O'BRIEN"), true, std::nullopt);
    PriceListReport r = priceListReport(o, false, 12, header, QStringLiteral("Joe's Wholesale"));
    EXPECT_EQ(r.file, QStringLiteral("cplist.rpt"));
    // The formulas put their text between single quotes, so apostrophes in customer and
    // distributor names are dropped; one left in would end the text early.
    EXPECT_EQ(r.formulas[0], QStringLiteral("custText='Prepared for: 12  OBRIEN (w/Pack UPC)'"));
    EXPECT_EQ(r.formulas[1], QStringLiteral("distText='Joes Wholesale'"));
    EXPECT_EQ(r.formulas[6], QStringLiteral("printPrice=1"));
    EXPECT_EQ(r.formulas[7], QStringLiteral("includeTax=1"));
    EXPECT_EQ(r.formulas[10],
              QStringLiteral("includeText='Price Includes Cigarette, Tobacco and Other Taxes (Price "
                             "Includes NYS Prepaid Sales Tax)'"));
    EXPECT_EQ(r.sortField, QStringLiteral("+{cplist.sequence}"));
    // Margins are in twips, 1440 to the inch: 360 is a quarter inch, and the leftMargin option
    // below makes it a full inch.
    EXPECT_EQ(r.leftMarginTwips, 360);
    EXPECT_EQ(priceListHeader(5, QStringLiteral("A"), false, std::pair{QDate(2026, 1, 2), QDate(2026, 2, 3)}),
              QStringLiteral("Prepared for: 5  A  Items Purchased: 01/02/2026 to 02/03/2026"));

    o.includeTax = o.includePrepaidTax = false;
    o.leftMargin = true;
    EXPECT_EQ(priceListReport(o, false, 12, header, {}).formulas[10],
              QStringLiteral("includeText='Price Does Not Include Cigarette, Tobacco and Other Taxes'"));
    EXPECT_EQ(priceListReport(o, false, 12, header, {}).leftMarginTwips, 1440);

    // The second argument, not this header text, selects the no-show form. That form has its own
    // report file, sorts by description instead of sequence, and leaves the tax sentence in
    // formula 10 empty.
    o.noShowHeader = QStringLiteral("FALL SHOW");
    r = priceListReport(o, true, 12, header, {});
    EXPECT_EQ(r.file, QStringLiteral("cplist_noshow.rpt"));
    EXPECT_EQ(r.sortField, QStringLiteral("+{cplist.description}"));
    EXPECT_EQ(r.formulas[8], QStringLiteral("custNumber=12"));
    EXPECT_EQ(r.formulas[9], QStringLiteral("reportHeader='FALL SHOW'"));
    EXPECT_TRUE(r.formulas[10].isEmpty());

    // With costs printed, costOption chooses among three report files. The option stays set for
    // the label checks below, which shows that a report name given by the user goes before the
    // cost files.
    o.printCost = true;
    for (const auto& [option, file] :
         {std::pair{0, "cplist_cost.rpt"}, {1, "cplist_cost2.rpt"}, {2, "cplist_cost3.rpt"}}) {
        o.costOption = option;
        EXPECT_EQ(priceListReport(o, false, 12, header, {}).file, QString::fromLatin1(file));
    }

    // Label formats get no formulas: "LABEL" a margin of 0, "LABELCP" none at all; other versions keep both.
    o.reportName = QStringLiteral("labels_avery.rpt");
    r = priceListReport(o, false, 12, header, {});
    EXPECT_EQ(r.file, QStringLiteral("labels_avery.rpt"));
    EXPECT_TRUE(
        std::all_of(r.formulas.begin(), r.formulas.end(), [](const QString& f) { return f.isEmpty(); }));
    EXPECT_EQ(r.leftMarginTwips, 0);
    // The mixed case is deliberate: the name is matched without regard to case, and the longer
    // "LABELCP" must be told apart from plain "LABEL".
    o.reportName = QStringLiteral("LabelCP2.rpt");
    r = priceListReport(o, false, 12, header, {});
    EXPECT_TRUE(r.formulas[0].isEmpty());
    EXPECT_FALSE(r.leftMarginTwips);
    o.reportName = QStringLiteral("cplist_wide.rpt");
    r = priceListReport(o, false, 12, header, {});
    EXPECT_FALSE(r.formulas[0].isEmpty());
    // The leftMargin option is still set from above, so a named report that is not a label gets
    // the full inch.
    EXPECT_EQ(r.leftMarginTwips, 1440);
}

// A customer 12 in NY, ZIP 12345, class 3, and items priced at Price1 (their number / 100).
struct PriceListWorld {
    test::TestWorld w;
    // Refers into w and is initialised from it, so it must stay declared after w.
    db::Database& m = w.main();
    PriceListWorld()
    {
        test::addCustomer(m, 12, QStringLiteral("O'BRIEN"),
                          {{QStringLiteral("C_State"), QStringLiteral("NY")},
                           {QStringLiteral("C_Zip"), QStringLiteral("12345")},
                           {QStringLiteral("C_Class"), 3}});
    }
    // Adds an item whose amounts follow from its number: item 100 has Price1 1.00 and Retail1
    // 2.00. Sequence is the number too, so a sequence range selects by item number. Columns in
    // more replace the defaults or are added to them.
    void item(int n, const db::Row& more = {})
    {
        db::Row r = {{QStringLiteral("Sequence"), n},
                     {QStringLiteral("Price1"), n / 100.0},
                     {QStringLiteral("Retail1"), n / 50.0},
                     {QStringLiteral("Sales_Category"), 2},
                     {QStringLiteral("Price_Class"), 1}};
        for (int i = 0; i < more.size(); ++i)
            r.set(more.names()[i], more.values()[i]);
        test::addItem(m, n, QStringLiteral("ITEM %1").arg(n), r);
    }
    // Loads the run afresh on each call, so changes a test makes to the database or the settings
    // in between take effect. A failure to build the rows comes back as an empty list, so tests
    // check the size or use at() before trusting a row.
    std::vector<CplistRow> rows(const CustomerListOptions& o, bool noShow = false,
                                QDate today = QDate::currentDate())
    {
        const auto run = PriceListRun::load(m, w.session->settings, 12, o, noShow, today);
        return run->rows(m).value_or(std::vector<CplistRow>{});
    }
    // Item numbers in the order of the rows, so comparisons check the order as well as the
    // selection.
    std::vector<int> listed(const CustomerListOptions& o)
    {
        std::vector<int> out;
        for (const CplistRow& r : rows(o))
            out.push_back(r.item_number);
        return out;
    }
};

TEST(CustomerPriceList, TheRunLeavesOutWhatTheCustomerMayNotBuy)
{
    PriceListWorld l;
    // Each position stands for a sales category, counted from 1, and a 0 leaves that category out.
    // Here category 3 goes, which removes item 103; category 5 lies past the end of the string and
    // stays.
    l.m.execute(QStringLiteral("UPDATE Customer SET category_exclusion = '1101' WHERE C_Number = 12"));
    for (int category = 1; category <= 5; ++category)
        l.item(100 + category, {{QStringLiteral("Sales_Category"), category}});
    // From here each item meets one reason to be left out: inactive, not in the price book, an
    // excluded vendor, then exclusions by state, by ZIP and by price class.
    l.item(201, {{QStringLiteral("I_Inactive"), -1}});
    l.item(202, {{QStringLiteral("Pricebook_Include"), 0}});
    l.item(203, {{QStringLiteral("Primary_Vendor"), 77}});
    l.item(204);
    l.item(205);
    l.item(206, {{QStringLiteral("Price_Class"), 9}});
    l.item(207);
    l.m.insert(QStringLiteral("Cust_vendorExclusions"),
               {{QStringLiteral("C_Number"), 12}, {QStringLiteral("Primary_Vendor"), 77}});
    l.m.insert(QStringLiteral("Inventory_ExcludeState"),
               {{QStringLiteral("Item_Number"), 204}, {QStringLiteral("C_State"), QStringLiteral("NY")}});
    // Item 207 is the counter-check: it is barred in PA, and a customer in NY must still get it.
    l.m.insert(QStringLiteral("Inventory_ExcludeState"),
               {{QStringLiteral("Item_Number"), 207}, {QStringLiteral("C_State"), QStringLiteral("PA")}});
    l.m.insert(QStringLiteral("Inventory_ExcludeZip"),
               {{QStringLiteral("Item_Number"), 205}, {QStringLiteral("C_Zip"), QStringLiteral("12345")}});
    l.m.insert(QStringLiteral("Price_Classes_ExcludeState"),
               {{QStringLiteral("Price_Class"), 9}, {QStringLiteral("C_State"), QStringLiteral("NY")}});

    CustomerListOptions o;
    EXPECT_EQ(l.listed(o), (std::vector<int>{101, 102, 104, 105, 207}));
    o.printInactive = true;
    EXPECT_EQ(l.listed(o), (std::vector<int>{101, 102, 104, 105, 201, 207}));

    // Bought in the range: by the customer, or with "Include Pricing Accts" by a customer it prices.
    test::addCustomer(l.m, 13, QStringLiteral("BRANCH"), {{QStringLiteral("C_PricingAccount"), 12}});
    const auto bought = [&](int customer, int item, QDate day) {
        l.m.insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("C_Number"), customer},
                                                     {QStringLiteral("Item_Number"), item},
                                                     {QStringLiteral("Invoice_Date"), day}});
    };
    // The dates sit on the edges of the range. March 31 and March 1 both count, April 1 is one day
    // too late.
    bought(12, 101, QDate(2026, 3, 31));
    bought(13, 102, QDate(2026, 3, 1));
    bought(12, 104, QDate(2026, 4, 1));
    o.purchasedBetween = std::pair{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Item 102 was bought by customer 13 alone, so it appears only once the accounts priced by
    // customer 12 are counted as well.
    EXPECT_EQ(l.listed(o), (std::vector<int>{101}));
    o.pricingAccounts = true;
    EXPECT_EQ(l.listed(o), (std::vector<int>{101, 102}));
}

TEST(CustomerPriceList, SubclassAllowancesAndTheNoShowForm)
{
    PriceListWorld l;
    const QDate today(2026, 12, 18);
    // Discount00 is the general allowance and Discount03 the one for customer class 3, the class
    // of customer 12.
    const auto subclass = [&](const char* code, QDate cutoff, double d0, double d3) {
        l.m.insert(QStringLiteral("Inventory_SubClass"),
                   {{QStringLiteral("Price_Subclass"), QString::fromLatin1(code)},
                    {QStringLiteral("Cutoff_Date"), cutoff},
                    {QStringLiteral("Discount00"), d0},
                    {QStringLiteral("Discount03"), d3}});
    };
    // The cut-off date itself is still valid, so A applies today while B ended yesterday. C has
    // nothing for class 3 and falls back to Discount00.
    subclass("A", today, 0.5, 0.75);
    subclass("B", today.addDays(-1), 0.5, 0.75);
    subclass("C", today, 0.25, 0);
    l.item(100, {{QStringLiteral("Price_Subclass"), QStringLiteral("A")}, {QStringLiteral("Pack"), 10}});
    l.item(200, {{QStringLiteral("Price_Subclass"), QStringLiteral("B")}});
    l.item(300, {{QStringLiteral("Price_Subclass"), QStringLiteral("C")}});

    CustomerListOptions o;
    o.subclassAllowances = true;
    std::vector<CplistRow> rows = l.rows(o, false, today);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].OffInvoice_Amount, listAmount(0.75)); // class 3
    EXPECT_EQ(rows[1].OffInvoice_Amount, listAmount(0));    // past its cut-off
    EXPECT_EQ(rows[2].OffInvoice_Amount, listAmount(0.25)); // Discount03 is 0
    // The pack of 10 makes the retail 20.00, and (20.00 - 1.00) / 20.00 is 95 %.
    EXPECT_EQ(rows[0].retailPct, 95);                   // retail 2.00 x 10 against 1.00
    EXPECT_EQ(rows[0].c_number, 12);
    EXPECT_EQ(rows[0].upc_number, QStringLiteral("0000000000"));

    o.subclassAllowances = false;
    EXPECT_EQ(l.rows(o, false, today)[0].OffInvoice_Amount, listAmount(0));

    // The no-show form uses retailPct for the subclass discount instead of a profit percentage. It
    // takes Discount00 even though this customer's class has its own discount of 0.75.
    rows = l.rows(o, true, today);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].retailPct, 0.5); // Discount00, also after its cut-off
    EXPECT_EQ(rows[1].OffInvoice_Amount, listAmount(0));
}

TEST(CustomerPriceList, TaxesCasePriceRetailRoundingAndTheCostColumns)
{
    PriceListWorld l;
    l.w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Text01"), QStringLiteral("11")}});
    // This code replaces the digit 9 for every last cents digit, so any retail that is rounded
    // ends in 9.
    l.m.execute(QStringLiteral("UPDATE Customer SET C_SalesTaxCode = 905, C_RetailRounding = '9999999999' "
                               "WHERE C_Number = 12"));
    l.m.insert(QStringLiteral("TaxRates"),
               {{QStringLiteral("TaxCode"), 905}, {QStringLiteral("CigTaxRate"), 10}});
    // BaseCost, Price6 and the case columns all differ, so each expected amount below can have
    // come from one source only.
    l.item(100, {{QStringLiteral("Sales_Category"), 1},
                 {QStringLiteral("Cig_Sticks"), 200},
                 {QStringLiteral("BaseCost"), 30},
                 {QStringLiteral("Price1"), 40},
                 {QStringLiteral("Price6"), 35},
                 {QStringLiteral("Retail1"), 5.23},
                 {QStringLiteral("CaseCount"), 4},
                 {QStringLiteral("CaseDiscount_Pct"), 0.05}});
    // A reference to the session's own settings, so the assignments below reach the next call of
    // rows.
    Settings& s = l.w.session->settings;
    CustomerListOptions o;
    o.includeTax = true;
    CplistRow r = l.rows(o).at(0);
    EXPECT_EQ(r.price, listAmount(50));    // 40.00 and the state's 10.00 a carton
    EXPECT_EQ(r.Taxes, listAmount(10));    // no percentage tax on the price levels
    // P counts from 0, so P[5] is Price6.
    EXPECT_EQ(r.P[5], listAmount(35));     // Price6 without case prices
    EXPECT_EQ(r.retail, listAmount(5.23)); // rounded only with the setting

    s.priceListCasePrice = true;
    s.customerRetailRounding = 1;
    r = l.rows(o).at(0);
    // 40.00 less 5 % is 38.00, and 4 of them make 152.00. The case price takes over the Price6
    // column and starts from the price without tax.
    EXPECT_EQ(r.P[5], listAmount(38 * 4)); // the case price (40.00 less 5 %) times the case count
    EXPECT_EQ(r.retail, listAmount(5.29));

    o.printCost = true;
    // Under this cost option price and retail no longer hold a price and a retail but tax amounts.
    // The customer's rounding still runs over the retail field, which turns 10.00 into 10.09.
    o.costOption = 2;
    r = l.rows(o).at(0);
    EXPECT_EQ(r.price, listAmount(10));     // the taxes on the price
    EXPECT_EQ(r.retail, listAmount(10.09)); // the taxes on the cost, 10.00, then the customer's rounding
}

TEST(CustomerPriceList, AShipperIsPricedFromItsComponentsOrAtNothing)
{
    PriceListWorld l;
    l.item(100);
    // Cig_Promo_Code 3 makes an item a shipper. Its own Price1 of 2.00 gives way to the sum of its
    // components, but its own Retail1 is kept.
    l.item(200, {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Retail1"), 9.99}});
    l.item(300, {{QStringLiteral("Cig_Promo_Code"), 3}});
    l.item(400);
    const auto component = [&](int shipper, int item, double quantity, bool pricing) {
        l.m.insert(QStringLiteral("Inventory_Components"),
                   {{QStringLiteral("Item_Number"), shipper},
                    {QStringLiteral("Component_Number"), item},
                    {QStringLiteral("Quantity"), quantity},
                    {QStringLiteral("Use_In_Pricing"), pricing ? -1 : 0}});
    };
    component(200, 100, 2, true);
    component(200, 400, 3, true);
    // The only component of item 300 is not used in pricing. Price and retail then both become 0,
    // although the item has a Price1 of 3.00 and a Retail1 of 6.00.
    component(300, 100, 5, false);
    const std::vector<CplistRow> rows = l.rows({});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].price, listAmount(14)); // 2 x 1.00 + 3 x 4.00
    EXPECT_EQ(rows[1].retail, listAmount(9.99));
    EXPECT_EQ(rows[2].price, listAmount(0)); // no component priced: not the previous item's price
    EXPECT_EQ(rows[2].retail, listAmount(0));
    // An ordinary item after the two shippers keeps its own price, so nothing carries over from
    // them.
    EXPECT_EQ(rows[3].price, listAmount(4));
}

// Runs the list with the options given (nullopt: the dialog is cancelled), printing to a PDF file.
struct PriceListRunWorld : PriceListWorld {
    // Declared before the report, so the folder is removed only after the report has been
    // destroyed.
    QTemporaryDir out;
    report::ReportControl report = common::reportControl(*w.session);
    PriceListRunWorld()
    {
        report.setDestination(report::Destination::File);
        report.setPrintFileName(out.filePath(QStringLiteral("list.pdf")));
    }
    // Runs the list for customer 12 in its ordinary form. The callback takes the place of the
    // options dialog, and the key marks the rows this run owns in cplist.
    PriceListOutcome run(std::optional<CustomerListOptions> o, const QString& key = QStringLiteral("A"))
    {
        return runCustomerPriceList(
            *w.session, {12, false, key}, [&] { return o; }, report);
    }
    // Counts the stored rows of one run key, which shows what a run left in the table whatever it
    // printed.
    long long rowsOf(const QString& key)
    {
        return m
            .scalar(QStringLiteral("SELECT COUNT(*) FROM cplist WHERE Run_Key = :k"),
                    {{QStringLiteral(":k"), key}})
            .toLongLong();
    }
};

TEST(CustomerPriceList, CancelLeavesTheTableAndAnEmptyRangeSaysSo)
{
    PriceListRunWorld r;
    r.item(100);
    r.item(200);
    ASSERT_EQ(r.run(CustomerListOptions{}), PriceListOutcome::Printed);
    EXPECT_EQ(r.rowsOf(QStringLiteral("A")), 2);
    EXPECT_EQ(
        r.w.ui.messages().front().text,
        QStringLiteral("Please note:  This report should only be run from\rone workstation at a time."));
    EXPECT_EQ(r.w.ui.messages().front().title, QStringLiteral("Customer Price List"));
    EXPECT_EQ(r.report.leftMargin(), 360);
    EXPECT_EQ(r.report.prepare()->rowCount(), 2);

    r.w.ui.clear();
    // The rows of the run before survive, so nothing may be deleted until the options have been
    // accepted.
    EXPECT_EQ(r.run(std::nullopt), PriceListOutcome::Cancelled);
    EXPECT_EQ(r.rowsOf(QStringLiteral("A")), 2);
    EXPECT_EQ(r.w.ui.messages().size(), 1u); // the warning alone

    CustomerListOptions empty;
    // The items have sequences 100 and 200, so a range from 300 finds none. Unlike a cancel, this
    // run has begun: the old rows of its key are gone and no new ones replace them.
    empty.items.sortFrom = 300;
    r.w.ui.clear();
    EXPECT_EQ(r.run(empty), PriceListOutcome::NoItems);
    EXPECT_EQ(r.rowsOf(QStringLiteral("A")), 0);
    EXPECT_EQ(r.w.ui.messages().back().text, QStringLiteral("No items were found in that range"));
    EXPECT_EQ(r.w.ui.messages().back().title, QStringLiteral("No Items Found"));
}

TEST(CustomerPriceList, TheListPrintsTheColumnsTheUserAskedFor)
{
    PriceListRunWorld r;
    r.item(100);
    // Runs the list and returns the heading line of page one, found by the word "Description", or
    // an empty string if there is none. The comparison then covers both which columns appear and
    // their order.
    const auto headings = [&](const CustomerListOptions& o) {
        EXPECT_EQ(r.run(o), PriceListOutcome::Printed);
        for (const QString& line : r.report.prepare()->pageText(0))
            if (line.contains(QStringLiteral("Description"))) return line;
        return QString();
    };
    CustomerListOptions plain;
    EXPECT_EQ(headings(plain), QStringLiteral("Description | Pack | Size | Price | Allow | Promotion"));
    CustomerListOptions all;
    all.printUPC = all.printCaseCount = all.printRetail = all.printPct = true;
    all.printPrice = false; // "Suppress Price"
    EXPECT_EQ(headings(all),
              QStringLiteral("UPC | Description | Pack | Size | Retail | %PFT | Allow | Case | Promotion"));
    CustomerListOptions levels;
    // This cost layout replaces the single price with four price levels and adds the base and net
    // columns.
    levels.printCost = true;
    levels.costOption = 2;
    EXPECT_EQ(headings(levels), QStringLiteral("Description | Pack | Size | Price 1 | Price 2 | Price 3 | "
                                               "Price 4 | Base | Net | Allow | Promotion"));
}

TEST(CustomerPriceList, EachRunPrintsOnlyItsOwnRows)
{
    PriceListRunWorld r;
    r.item(100);
    r.item(200);
    CustomerListOptions one;
    // Leaves only item 100, so the two runs have different row counts and a mix-up of their rows
    // would show.
    one.items.sortTo = 150;
    ASSERT_EQ(r.run(CustomerListOptions{}, QStringLiteral("ws1")), PriceListOutcome::Printed);
    ASSERT_EQ(r.run(one, QStringLiteral("ws2")), PriceListOutcome::Printed);
    // The table now holds 3 rows, 2 of ws1 and 1 of ws2, but the report must select by run key and
    // print 1.
    EXPECT_EQ(r.report.prepare()->rowCount(), 1);
    EXPECT_EQ(r.rowsOf(QStringLiteral("ws1")), 2);
    // The first workstation's next run replaces its own rows alone.
    ASSERT_EQ(r.run(one, QStringLiteral("ws1")), PriceListOutcome::Printed);
    EXPECT_EQ(r.rowsOf(QStringLiteral("ws1")), 1);
    EXPECT_EQ(r.rowsOf(QStringLiteral("ws2")), 1);
    EXPECT_NE(priceListRunKey(r.w.session->settings), QString());
}

TEST(CustomerPriceList, StartUpTakesAwayTheRowsOfEndedProgramsOfItsWorkstation)
{
    PriceListRunWorld r;
    r.item(100);
    const QString own = priceListRunKey(r.w.session->settings);
    // A run key ends in a slash and the process number. Everything up to that slash identifies the
    // workstation, so keys for other processes of the same workstation can be built from it.
    const QString prefix = own.left(own.lastIndexOf(QLatin1Char('/')) + 1);
    const QString ended = prefix + QStringLiteral("2000000000"); // above any process number Linux gives
    // The parent process is certain to exist while this test runs, which makes it a dependable
    // example of a program that has not ended.
    const QString running = prefix + QString::number(getppid()); // the test's runner
    // Same key as the ended run except for the host. A process number means something only on its
    // own machine, so these rows must stay even though no such process is found here.
    const QString elsewhere =
        QStringLiteral("another-host/") + ended.mid(ended.indexOf(QLatin1Char('/')) + 1);
    for (const QString& key : {ended, running, elsewhere})
        r.m.insert(QStringLiteral("cplist"),
                   {{QStringLiteral("Run_Key"), key}, {QStringLiteral("c_number"), 12}});
    ASSERT_EQ(r.run(CustomerListOptions{}, own), PriceListOutcome::Printed);
    // Only rows with this workstation's prefix and a process that no longer exists may go. The
    // caller's own rows stay as well.
    deleteEndedPriceListRuns(r.m, own);
    EXPECT_EQ(r.rowsOf(own), 1);
    EXPECT_EQ(r.rowsOf(ended), 0);
    EXPECT_EQ(r.rowsOf(running), 1);
    EXPECT_EQ(r.rowsOf(elsewhere), 1);
}

TEST(CustomerPriceList, TwoProcessesPrintingAtOnceEachPrintOnlyTheirRows)
{
    PriceListWorld l;
    for (int n = 1; n <= 300; ++n)
        l.item(n);
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both helpers are started before either is waited for, so that their runs can overlap on the
    // same data folder. The different upper limits give them different row counts.
    for (const int sortTo : {100, 250}) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(), {QStringLiteral("price-list"), l.w.dataFolder(),
                                                    QStringLiteral("12"), QString::number(sortTo)});
    }
    QStringList printed;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        // On failure the helper's error output becomes the test message, since its cause could not
        // be seen from this process.
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        printed << QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
    }
    // The outputs are read in starting order, not in order of finishing, so the expected list is
    // fixed: sequences up to 100 and up to 250.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("100"), QStringLiteral("250")}));
    // Two keys in the table show that the second process did not replace the rows of the first.
    EXPECT_EQ(l.m.scalar(QStringLiteral("SELECT COUNT(DISTINCT Run_Key) FROM cplist")).toInt(), 2);
}

TEST(CustomerPriceList, AFailedWriteLeavesTheRunsRowsAsTheyWere)
{
    PriceListRunWorld r;
    r.item(100);
    r.item(200);
    ASSERT_EQ(r.run(CustomerListOptions{}), PriceListOutcome::Printed);
    // Lets item 100 through and makes the insert of item 200 fail, so the run breaks off partway
    // through its writing.
    test::failWrites(r.m, QStringLiteral("cplist"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.item_number = 200"));
    r.w.ui.clear();
    EXPECT_EQ(r.run(CustomerListOptions{}), PriceListOutcome::Failed);
    // Deleting the old rows and inserting the new ones must succeed or fail together. If each took
    // effect on its own, 0 or 1 rows would be left here.
    EXPECT_EQ(r.rowsOf(QStringLiteral("A")), 2);
    EXPECT_TRUE(r.w.ui.messages().back().title.startsWith(QStringLiteral("Error: ")));
}

TEST(CustomerPriceList, TheAlternativeMinimumRateIsAskedFirst)
{
    PriceListRunWorld r;
    r.m.execute(QStringLiteral("UPDATE Customer SET C_SalesTaxCode = 904 WHERE C_Number = 12"));
    r.m.insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 904},
                                            {QStringLiteral("CostOfBusiness_WS"), 2.5},
                                            {QStringLiteral("CostOfBusiness_RET"), 4}});
    r.item(100);
    // Answers are used in the order of the messages. The Ok goes to the warning at the start, so
    // that the No reaches the question about the rate.
    r.w.ui.answer(Answer::Ok);
    r.w.ui.answer(Answer::No);
    ASSERT_EQ(r.run(CustomerListOptions{}), PriceListOutcome::Printed);
    const auto messages = r.w.ui.messages();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, QStringLiteral("Use Minimum Cigarette Calculation Rate: 2.5% (Default) ?"));
    EXPECT_EQ(messages[1].title, QStringLiteral("Minimum Cigarette Calculation"));
    // No to the wholesale rate of 2.5 selects the retail rate of 4, and a further message confirms
    // it.
    EXPECT_EQ(messages[2].text, QStringLiteral("Using ALT Minimum Cigarette Calculation Rate: 4% "));
}

TEST(CustomerPriceList, TheCustomerScreenPrintsTheNoShowFormOfItsCustomer)
{
    PriceListWorld l;
    l.item(100, {{QStringLiteral("Price_Subclass"), QStringLiteral("NS1")}});
    l.item(200, {{QStringLiteral("Price_Subclass"), QStringLiteral("AB")}});
    {
        // Without a window registry the screen has nothing to open for this menu entry, so it must
        // be disabled.
        customers::CustMain bare(*l.w.session, nullptr);
        EXPECT_FALSE(bare.findChild<QAction*>(QStringLiteral("mnuNoShow"))->isEnabled());
    }
    common::WindowRegistry registry;
    registerPriceListWindows(registry);
    customers::CustMain screen(*l.w.session, &registry);
    ASSERT_TRUE(screen.moveTo(12));
    // Must be set before the menu is triggered, because the dialog opens inside trigger(). The
    // cast to a reference throws if a different dialog appears, so a wrong window cannot pass
    // unnoticed.
    l.w.ui.onDialog([&](QObject& d) {
        auto& options = dynamic_cast<CPList&>(d);
        EXPECT_EQ(options.windowTitle(), QStringLiteral("Customer NO SHOW Order Form"));
        options.Text8->setText(QStringLiteral("FALL'S SHOW"));
        options.cmdOK->click();
        return 1;
    });
    screen.findChild<QAction*>(QStringLiteral("mnuNoShow"))->trigger();
    EXPECT_EQ(l.w.ui.messages().front().title, QStringLiteral("Customer NO SHOW Order Form"));
    ASSERT_EQ(l.w.printers.jobs().size(), 1u);
    EXPECT_EQ(l.w.printers.jobs()[0].documentName, QStringLiteral("cplist_noshow"));
    // Item 200 with subclass AB is not the one listed. The rows test above gets subclasses A, B
    // and C with the no-show flag alone, so the narrowing to NS1 comes from the options the dialog
    // returns.
    EXPECT_EQ(l.m.scalar(QStringLiteral("SELECT item_number FROM cplist")).toInt(), 100);

    // "Multiple Selections" stands for the flagged categories; none flagged selects no item.
    l.w.ui.clear();
    l.w.ui.onDialog([&](QObject& d) {
        auto& options = dynamic_cast<CPList&>(d);
        // "Multiple Selections" is the last entry, so it is reached by count and not by a fixed
        // index.
        options.Combo1->setCurrentIndex(options.Combo1->count() - 1);
        options.cmdOK->click();
        return 1;
    });
    screen.findChild<QAction*>(QStringLiteral("mnuPriceList"))->trigger();
    EXPECT_EQ(l.w.ui.messages().back().title, QStringLiteral("No Items Found"));
    common::SelectionFlags flags;
    // The index is the category code itself and -1 means selected, so index 2 gives category 2 in
    // the options.
    flags.selectedMonths[2] = -1;
    CPList flagged(*l.w.session, OptionsUse::CustomerList, false, nullptr, flags);
    flagged.Combo1->setCurrentIndex(flagged.Combo1->count() - 1);
    flagged.cmdOK->click();
    // The options exist once OK has accepted the dialog, so this is asserted before they are read.
    ASSERT_TRUE(flagged.customerOptions());
    EXPECT_EQ(flagged.customerOptions()->items.categories.codes, (std::vector<int>{2}));
}

} // namespace
} // namespace kx::pricelists
