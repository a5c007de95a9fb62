/*
 * Checks how a TrackingSelection becomes a report file name, a record selection, a line of
 * description text and an SQL statement, for the customer, item and vendor reports. The plain
 * tests call the file-choosing and SQL-building functions directly and need no database. The
 * fixture tests build a TestWorld, put records in it and pass a selection through the query
 * functions, comparing the text they return and, in some cases, the rows the statement yields.
 * Expected texts are matched to the blank, so spacing and the order of the conditions count as
 * behaviour here.
 */
#include "db/db.h"
#include "platform/files.h"
#include "reports/tracking_queries.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

const QDate kDay(2024, 3, 5);
// The date condition that defaults() leads to: both ends are kDay, so one day is selected with an
// inclusive range. It starts with " And " because it follows another condition in every expected
// text that uses it.
const QString kDates = QStringLiteral(
    " And {Item_Tracking.Invoice_Date}>= Date(2024,03,05) And {Item_Tracking.Invoice_Date}<= Date(2024,03,05)");
// The sort range of a selection that leaves fromSort and toSort alone. It is present even when
// nothing restricts the items, so the date condition has something to follow.
const QString kSort = QStringLiteral("{Inventory.Sequence}>=0 And {Inventory.Sequence}<=9999999");

// The two entry texts are what the price class versions print back as headings, so the tests that
// expect "All Sales Categories" and "All Price Classes" depend on these words. Everything else
// keeps the defaults of TrackingSelection.
TrackingSelection defaults()
{
    TrackingSelection s;
    s.fromDate = s.toDate = kDay;
    s.categoryEntry = QStringLiteral("All Sales Categories");
    s.classEntry = QStringLiteral("All Price Classes");
    return s;
}

// Several options can be set at once, and the layout decides which one wins. With component totals
// on, mnuCStickI still gives TracDetCV3.rpt in Summary, but in Detail the component totals come
// first and give TracDetC1.rpt with an empty slot 3.
TEST(CustomerTrackingFile, EachLayoutTakesTheFirstCheckedLineOfItsList)
{
    struct Case {
        TrackingLayout layout;
        QString version;
        bool components, margins, sticks;
        QString file, slot3;
    };
    using L = TrackingLayout;
    // The rows hold the precedence between options. In Summary, mnuCVolume gives way to component
    // totals (TracSumC1.rpt) and to sticks (TracSumCSticks.rpt); in Detail, sticks leave mnuCstan
    // at TracDetC.rpt. Component totals and margins together give the combined name
    // TracDetC1M.rpt, while margins alone give TracDetCM.rpt. TracDetCV3.rpt serves two layouts,
    // and detailVersion=0 or 1 in slot 3 tells it which.
    const Case cases[] = {
        {L::Summary, "mnuCstan", false, false, false, "TracSumC.rpt", ""},
        {L::Summary, "mnuCstan", true, false, false, "TracSumC1.rpt", ""},
        {L::Summary, "mnuCStickI", false, false, false, "TracDetCV3.rpt", "detailVersion=0"},
        {L::Summary, "mnuCStickI", true, false, false, "TracDetCV3.rpt", "detailVersion=0"},
        {L::Summary, "mnuCVolume", true, false, false, "TracSumC1.rpt", ""},
        {L::Summary, "mnuCVolume", false, false, true, "TracSumCSticks.rpt", ""},
        {L::Summary, "mnuPACT", false, false, false, "TracDetC_PACT.rpt", ""},
        {L::Summary, "mnuCustPCat", true, false, false, "TracDetC1_PCATSUM.rpt", "summary=0"},
        {L::Detail, "mnuCStickI", true, false, false, "TracDetC1.rpt", ""},
        {L::Detail, "mnuCStickI", false, false, false, "TracDetCV3.rpt", "detailVersion=1"},
        {L::Detail, "mnuCstan", true, true, false, "TracDetC1M.rpt", ""},
        {L::Detail, "mnuCstan", false, true, false, "TracDetCM.rpt", ""},
        {L::Detail, "mnuCstan", false, false, true, "TracDetC.rpt", ""},
        {L::Detail, "mnuPACT", false, false, false, "TracDetC_PACT.rpt", ""},
        {L::Detail, "mnuCnetSum", false, false, false, "TracDetCv2SUM.rpt", "summary=1"},
        {L::Totals, "mnuInvoice", false, false, false, "TracTotC.rpt", ""},
        {L::Totals, "mnuCCig", true, false, false, "TracTotC1.rpt", ""},
        {L::Totals, "mnuPACT", false, false, false, "TracDetC_PACT.rpt", ""},
        {L::Totals, "mnuCVolume", false, false, false, "TracDetC_Volume.rpt", "detailVersion=0"},
    };
    for (const Case& c : cases) {
        // Starting from fresh defaults keeps an option of one row from leaking into the next.
        TrackingSelection s = defaults();
        s.layout = c.layout;
        s.customerVersion = c.version;
        s.componentTotals = c.components;
        s.margins = c.margins;
        s.cigaretteSticks = c.sticks;
        const TrackingFile f = customerTrackingFile(s);
        // Version and layout number are added to the message because both checks carry on after a
        // failure, and the row could not be told from the file name alone.
        EXPECT_EQ(f.reportName, c.file) << c.version.toStdString() << " " << int(c.layout);
        EXPECT_EQ(f.formulas[3], c.slot3) << c.version.toStdString() << " " << int(c.layout);
    }
}

// The headings come from categoryEntry and classEntry, in slots 1 and 2, and slot 3 tells the
// shared file its layout: summary=1 here for Detail, against summary=0 for the Summary row of
// mnuCustPCat in the table above.
TEST(CustomerTrackingFile, PriceClassVersionsNameTheListsAndTheLayout)
{
    TrackingSelection s = defaults();
    s.layout = TrackingLayout::Detail;
    s.customerVersion = QStringLiteral("mnuCustPCat");
    const TrackingFile f = customerTrackingFile(s);
    EXPECT_EQ(f.reportName, QStringLiteral("TracDetC1_PCATSUM.rpt"));
    EXPECT_EQ(f.formulas[1], QStringLiteral("newSelectionsSC='Sales Category:  All Sales Categories'"));
    EXPECT_EQ(f.formulas[2], QStringLiteral("newSelectionsPC='Price Class:  All Price Classes'"));
    EXPECT_EQ(f.formulas[3], QStringLiteral("summary=1"));
    // An ordinary version must leave all three slots empty, even though the entry texts are still
    // set in the selection.
    s.customerVersion = QStringLiteral("mnuCstan");
    const TrackingFile plain = customerTrackingFile(s);
    EXPECT_TRUE(plain.formulas[1].isEmpty() && plain.formulas[2].isEmpty() && plain.formulas[3].isEmpty());
}

// Checks the text alone, with no database. The component columns must come last in the select
// list, directly before FROM, and their join must stand after the Inventory join, because its ON
// clause refers to Inventory.Item_Number.
TEST(CustomerTrackingSql, ComponentTotalsAddTheirColumnsAndJoin)
{
    const QString plain = customerTrackingSql(false);
    const QString components = customerTrackingSql(true);
    // The plain statement must not mention the component table at all: joining it would repeat a
    // tracking line for each component its item has and so inflate the totals.
    EXPECT_FALSE(plain.contains(QLatin1String("Inventory_Components")));
    EXPECT_TRUE(components.contains(
        QLatin1String(", Inventory_Components.Item_Number AS Shipper_Number, Inventory_Components.Quantity FROM "
                      "Item_Tracking")));
    EXPECT_TRUE(components.contains(QLatin1String(
        " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number LEFT JOIN Inventory_Components "
        "ON Inventory.Item_Number = Inventory_Components.Item_Number LEFT JOIN Inventory_Promotion")));
    // The statement must end with this order. Customer number leads it, which is why the row tests
    // below can expect customers in ascending order, such as 10, 10, 20.
    EXPECT_TRUE(plain.endsWith(QLatin1String(" ORDER BY Item_Tracking.C_Number, Inventory.Sequence, "
                                             "Item_Tracking.Item_Number, Item_Tracking.Promo_Number, "
                                             "Item_Tracking.Invoice_Number")));
    EXPECT_FALSE(plain.contains(QLatin1String("DISTINCTROW")));
}

// Gives each test its own TestWorld. The helpers lead from a selection to a result: run() performs
// the customer query, formula() reduces it to the record selection and customersOfRows() executes
// the statement that came back.
class TrackingQueryTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // Set suffix or restricted before calling services(), which reads both anew on each call.
    QString suffix;
    bool restricted = false;
    TrackingServices services()
    {
        // The database is handed over as a function, so it is looked up when the query asks for it
        // and not when the services are put together.
        return {[this]() -> db::Database& { return w.main(); }, w.dataFolder(), w.ui, suffix, restricted};
    }
    std::optional<TrackingQueryResult> run(const TrackingSelection& s) { return customerTrackingQuery(services(), s); }
    QString formula(const TrackingSelection& s)
    {
        const auto r = run(s);
        return r ? r->recordSelect : QStringLiteral("<none>");
    }
    // Writes a one-line list into the folder where stored customer numbers are looked up, creating
    // the folder first. The ASSERT leaves this helper and not the calling test, and it needs the
    // void return type.
    void storedList(const QString& name, const QString& text)
    {
        const QString folder = storedNumbersFolder(w.dataFolder());
        ASSERT_TRUE(QDir().mkpath(folder));
        files::writeLinesAsNamed(folder + QLatin1Char('/') + name, {text});
    }
    // The customers of the lines the statement returns, in its order.
    std::vector<qint64> customersOfRows(const TrackingQueryResult& r)
    {
        std::vector<qint64> out;
        // Runs the statement with its bound values, so the check covers what the database really
        // selects and not just the record selection text beside it.
        for (const db::Row& row : w.main().rows(r.sqlQuery, r.sqlValues))
            out.push_back(row.value(QStringLiteral("C_Number")).toLongLong());
        return out;
    }
};

// Customer, vendor, route, delivery code and promotion come before the sort range. Then follow the
// dates, and after them category, price class, tax level, salesperson, trade class and state tax
// code.
TEST_F(TrackingQueryTest, FragmentsJoinInTheirOrder)
{
    struct Case {
        std::function<void(TrackingSelection&)> set;
        QString expected;
    };
    // Zero counts as a real state tax code and gives a condition of its own. Multiple categories
    // with an empty list give sales_category=-1 instead of dropping the condition, so choosing
    // none does not turn into choosing all. The blank after the trade class '001' belongs to the
    // expected text.
    const Case cases[] = {
        {[](TrackingSelection&) {}, kSort + kDates},
        {[](TrackingSelection& s) {
             // Two conditions at once show the joint between them: the customer comes first, and
             // each is followed by a single " And ".
             s.customers = QStringLiteral("1234");
             s.vendor = 55;
         },
         "{Item_Tracking.C_Number}=1234 And {Inventory.Primary_Vendor}=55 And " + kSort + kDates},
        {[](TrackingSelection& s) { s.route = TrackingSelection::Route::NonZero; },
         "{Item_Tracking.WarehouseID} <> 0 And " + kSort + kDates},
        {[](TrackingSelection& s) {
             // The number counts together with Route::One; the NonZero case above gives "<> 0"
             // without any number.
             s.route = TrackingSelection::Route::One;
             s.routeNumber = 7;
         },
         "{Item_Tracking.WarehouseID}=7 And " + kSort + kDates},
        {[](TrackingSelection& s) { s.deliveryCode = QStringLiteral("D"); },
         "{Item_Tracking.Delivery_Code}='D' And " + kSort + kDates},
        {[](TrackingSelection& s) { s.tradeClass = QStringLiteral("001"); },
         kSort + kDates + " And {Customer.C_ClassOfTrade}='001' "},
        {[](TrackingSelection& s) { s.stateTaxCode = 0; }, kSort + kDates + " And {Customer.C_SalesTaxCode}=0"},
        {[](TrackingSelection& s) { s.promoNumber = 42; }, "{Item_Tracking.Promo_Number}=42 And " + kSort + kDates},
        {[](TrackingSelection& s) { s.categories.mode = CodeFilter::Mode::Multiple; },
         kSort + kDates + " And {inventory.sales_category}=-1"},
        {[](TrackingSelection& s) {
             // Sets four filters in one case to fix their order relative to each other: category
             // 3, price class 5, tax level 4, salesperson 7, all after the dates.
             s.categories = {CodeFilter::Mode::One, 3, {}};
             s.priceClasses = {CodeFilter::Mode::One, 5, {}};
             s.taxLevels = {CodeFilter::Mode::One, 4, {}};
             s.salesperson = 7;
         },
         kSort + kDates +
             " And {Inventory.Sales_Category}=3 And {Inventory.Price_Class}=5 And {Inventory.I_field02}=4"
             " And {Customer.C_Salesman}=7"},
    };
    for (const Case& c : cases) {
        TrackingSelection s = defaults();
        c.set(s);
        EXPECT_EQ(formula(s), c.expected);
    }
}

// The description goes into formula slot 0 as a quoted assignment. The uneven runs of blanks are
// part of the text, so a change to the wording or spacing of any part shows up here.
TEST_F(TrackingQueryTest, DescriptionNamesTheSelection)
{
    TrackingSelection s = defaults();
    s.customers = QStringLiteral("1234");
    const auto r = run(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->formulas[0], QStringLiteral("selectionText='Sort: 0 to 9999999 Cust: 1234  03/05/2024 thru "
                                             "03/05/2024 Vend=All Cat=All Class=All OTP=All Sman=All  ST=All "
                                             "Cnty=All Cty=All ID=All  CD=All'"));
    // A promotion number takes the place of the sort range at the start: "Sort: 0 to 9999999"
    // becomes "PROMO: 42".
    s.promoNumber = 42;
    EXPECT_TRUE(run(s)->formulas[0].startsWith(QLatin1String("selectionText='PROMO: 42 Cust: ")));
}

// The statement filters by customer number, so an account is first looked up and replaced by its
// customers. Pricing account 500 belongs to both, giving 10 Or 20; chain account 12 is read from
// C_StatementAccount and gives customer 10 alone, still in parentheses.
TEST_F(TrackingQueryTest, AnAccountStandsForItsCustomersOrStopsTheRun)
{
    test::addCustomer(w.main(), 10, QStringLiteral("Ten"), {{"C_PricingAccount", 500}, {"C_StatementAccount", 12}});
    test::addCustomer(w.main(), 20, QStringLiteral("Twenty"), {{"C_PricingAccount", 500}});
    TrackingSelection s = defaults();
    s.customers = QStringLiteral("500");
    s.customerKey = CustomerKey::PricingAccount;
    EXPECT_EQ(formula(s), "({Item_Tracking.C_Number}=10 Or {Item_Tracking.C_Number}=20) And " + kSort + kDates);
    s.customerKey = CustomerKey::ChainAccount;
    s.customers = QStringLiteral("12");
    EXPECT_EQ(formula(s), "({Item_Tracking.C_Number}=10) And " + kSort + kDates);
    // Neither customer has account 77, so the run stops with a message and returns nothing, rather
    // than running with no customer condition and reporting on everyone.
    s.customers = QStringLiteral("77");
    EXPECT_FALSE(run(s));
    // A count of one also shows that the two successful lookups before it said nothing to the
    // user.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No Customers Are Associated With Pricing Account: 77"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No Customer Found"));
}

// No customers are added here: the numbers in the list go into the condition as they stand,
// without having to exist in the database.
TEST_F(TrackingQueryTest, StoredListsGiveTheirCustomersAndTheirTotalsFile)
{
    // The entry starting with TTL is not a customer but the name of the list. "TTLNorth Route"
    // turns into "North Route" in the description and the message, and the report file gains a T:
    // TracSumC.rpt becomes TracSumCT.rpt.
    storedList(QStringLiteral("north.txt"), QStringLiteral("10,20,\"TTLNorth Route\""));
    // A list without a usable number. The run still goes ahead, with customer -1 as the condition,
    // so that an empty list does not widen to all customers.
    storedList(QStringLiteral("south.txt"), QStringLiteral("x,"));
    TrackingSelection s = defaults();
    s.customers = QStringLiteral("north.txt");
    auto r = run(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordSelect, "({Item_Tracking.C_Number}=10 Or {Item_Tracking.C_Number}=20) And " + kSort + kDates);
    EXPECT_EQ(r->reportName, QStringLiteral("TracSumCT.rpt"));
    EXPECT_TRUE(r->formulas[0].contains(QLatin1String(" Cust: North Route  ")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Totals for: North Route : Summary"));
    s.componentTotals = true;
    EXPECT_EQ(run(s)->reportName, QStringLiteral("TracSumC1T.rpt"));

    s.customers = QStringLiteral("south.txt");
    EXPECT_EQ(formula(s), "{Item_Tracking.C_Number}=-1 And " + kSort + kDates);
    // A list file that does not exist stops the run, unlike one that exists but holds no numbers.
    // The message title names the file.
    s.customers = QStringLiteral("west.txt");
    EXPECT_FALSE(run(s));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Input File was not found."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("File: west.txt"));
}

// Runs the statements against real rows, to show that the SQL and its bound values select the same
// lines as the record selection text describes.
TEST_F(TrackingQueryTest, TheStatementReturnsExactlyTheSelectedLines)
{
    test::addCustomer(w.main(), 10, QStringLiteral("Ten"), {{"C_SalesTaxCode", 0}});
    test::addCustomer(w.main(), 20, QStringLiteral("Twenty"), {{"C_SalesTaxCode", 5}});
    test::addItem(w.main(), 1, QStringLiteral("Gum"), {{"Primary_Vendor", 55}, {"Sequence", 100}});
    test::addItem(w.main(), 2, QStringLiteral("Mints"), {{"Primary_Vendor", 56}, {"Sequence", 200}});
    // Customer 10 buys both items on kDay and customer 20 only item 1, which gives 10, 10, 20. The
    // fourth sale lies one day later and would add a third 10 if the end date were not honoured.
    test::addTrackedSale(w.main(), 1, 1, kDay, {{"C_Number", 10}, {"Invoice_Number", 1}});
    test::addTrackedSale(w.main(), 2, 1, kDay, {{"C_Number", 10}, {"Invoice_Number", 1}});
    test::addTrackedSale(w.main(), 1, 1, kDay, {{"C_Number", 20}, {"Invoice_Number", 2}});
    test::addTrackedSale(w.main(), 1, 1, kDay.addDays(1), {{"C_Number", 10}, {"Invoice_Number", 3}});
    struct Case {
        std::function<void(TrackingSelection&)> set;
        std::vector<qint64> customers;
    };
    // A vendor of 55 or a sort limit of 150 leaves item 1 alone, whose sequence is 100, so one
    // line for each customer remains. The delivery code O'X matches nothing, but its apostrophe
    // must not break the statement.
    const Case cases[] = {
        {[](TrackingSelection&) {}, {10, 10, 20}},
        {[](TrackingSelection& s) { s.vendor = 55; }, {10, 20}},
        {[](TrackingSelection& s) { s.stateTaxCode = 0; }, {10, 10}},
        {[](TrackingSelection& s) { s.customers = QStringLiteral("20"); }, {20}},
        {[](TrackingSelection& s) { s.toSort = 150; }, {10, 20}},
        {[](TrackingSelection& s) { s.deliveryCode = QStringLiteral("O'X"); }, {}},
    };
    for (const Case& c : cases) {
        TrackingSelection s = defaults();
        c.set(s);
        const auto r = run(s);
        ASSERT_TRUE(r);
        EXPECT_EQ(customersOfRows(*r), c.customers) << r->recordSelect.toStdString();
    }
}

// Covers the choice of file together with the slots and tax level that go with it. The mnuOther
// versions carry a level, 1 or 3 in these rows, which is both printed through slot 2 and returned
// as a number; the others return 0.
TEST(ItemTrackingFile, VersionsAndLayoutsChooseTheFileAndItsFormulas)
{
    struct Case {
        QString version;
        TrackingLayout layout;
        bool salesProfit, components, restricted;
        QString file, slot1, slot2, slot3;
        int otherTax;
    };
    using L = TrackingLayout;
    // The suffix _X reaches the file name of the mnuOther1 rows and not that of mnuOther03. In
    // Totals, sales profit beats component totals and gives TracSumITot$.rpt, unless restricted is
    // set: then the profit choice is ignored and components decide between TracSumITot1.rpt and
    // TracSumITot.rpt.
    const Case cases[] = {
        {"mnuOther1Standard", L::Summary, false, false, false, "TracDetI_OtherTax_X.rpt", "detailVersion=0",
         "otherTaxLevel=1", "", 1},
        {"mnuOther1Vendor", L::Detail, false, false, false, "TracDetI_OtherTax_X_VEND.rpt", "detailVersion=1",
         "otherTaxLevel=1", "", 1},
        {"mnuOther03", L::Detail, false, false, false, "TracDetI_OtherTax.rpt", "detailVersion=1", "otherTaxLevel=3",
         "", 3},
        {"mnuOZ", L::Detail, false, false, false, "TracSumITot_OZ_DET.rpt", "", "", "", 0},
        {"mnuOZ", L::Totals, false, false, false, "TracSumITot_OZ.rpt", "", "", "", 0},
        {"mnuNoOTP", L::Detail, false, false, false, "TracSumITot_NoOTP_DET.rpt", "summary=0", "", "", 0},
        {"mnuIPcat", L::Detail, false, false, false, "TracSumITot_PCATSUM.rpt",
         "newSelectionsSC='Sales Category:  All Sales Categories'", "newSelectionsPC='Price Class:  All Price Classes'",
         "summary=1", 0},
        {"mnuIPcatCigPack", L::Detail, false, false, false, "TracSumITot_PCATSUM_CIGPACKV.rpt",
         "newSelectionsSC='Sales Category:  All Sales Categories'", "newSelectionsPC='Price Class:  All Price Classes'",
         "summary=0", 0},
        {"mnuIT", L::Summary, false, false, false, "TracSumITot_Turns.rpt", "", "", "", 0},
        {"mnuItemStand", L::Summary, false, false, false, "TracSumI.rpt", "", "", "", 0},
        {"mnuISub", L::Detail, false, false, false, "TracDetI.rpt", "", "", "", 0},
        {"mnuItemStand", L::Totals, true, true, false, "TracSumITot$.rpt", "", "", "", 0},
        {"mnuItemStand", L::Totals, true, true, true, "TracSumITot1.rpt", "", "", "", 0},
        {"mnuItemStand", L::Totals, true, false, true, "TracSumITot.rpt", "", "", "", 0},
    };
    for (const Case& c : cases) {
        TrackingSelection s = defaults();
        s.kind = TrackingKind::Item;
        s.itemVersion = c.version;
        s.layout = c.layout;
        s.salesProfit = c.salesProfit;
        s.componentTotals = c.components;
        // Each row gets the same suffix, so the rows whose expected file lacks it prove that it is
        // left out there.
        const TrackingFile f = itemTrackingFile(s, QStringLiteral("_X"), c.restricted);
        const std::string name = c.version.toStdString() + " " + std::to_string(int(c.layout));
        EXPECT_EQ(f.reportName, c.file) << name;
        EXPECT_EQ(f.formulas[1], c.slot1) << name;
        EXPECT_EQ(f.formulas[2], c.slot2) << name;
        EXPECT_EQ(f.formulas[3], c.slot3) << name;
        EXPECT_EQ(f.otherTaxLevel, c.otherTax) << name;
    }
}

// The item report orders its conditions differently from the customer report: here the delivery
// code follows the dates and the trade class, and the tax level of the version, I_Field02=3, comes
// last.
TEST_F(TrackingQueryTest, TheItemReportStartsWithTheItemOrSortRange)
{
    test::addCustomer(w.main(), 12, QStringLiteral("O'Hara"), {{"C_StatementAccount", 9}});
    test::addCustomer(w.main(), 40, QStringLiteral("Forty"), {{"C_StatementAccount", 9}});
    // Set although the expected name has no _Y: the suffix must not reach mnuOther03 through the
    // services either.
    suffix = QStringLiteral("_Y");
    TrackingSelection s = defaults();
    s.kind = TrackingKind::Item;
    s.itemVersion = QStringLiteral("mnuOther03");
    s.deliveryCode = QStringLiteral("D");
    s.tradeClass = QStringLiteral("000");
    auto r = itemTrackingQuery(services(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reportName, QStringLiteral("TracDetI_OtherTax.rpt"));
    EXPECT_EQ(r->recordSelect, kSort + kDates +
                                   " And {Customer.C_ClassOfTrade}='000'  And {Item_Tracking.Delivery_Code}='D'"
                                   " And {Inventory.I_Field02}=3");
    EXPECT_TRUE(r->formulas[0].startsWith(QLatin1String("selectionText='Sort: 0 to 9999999 Cust: All    03/05/2024 "
                                                        "thru 03/05/2024  Vend=All Cat=All")));

    s = defaults();
    s.kind = TrackingKind::Item;
    s.customers = QStringLiteral("9");
    s.customerKey = CustomerKey::ChainAccount;
    // An item number replaces the sort range at the start of both the condition and the
    // description. Chain account 9 is expanded to customers 12 and 40 in the condition but stays
    // "CCA: 9" in the description.
    s.itemNumber = 77;
    s.promoNumber = 42;
    r = itemTrackingQuery(services(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordSelect, "{Item_Tracking.Item_Number}=77 And ({Item_Tracking.C_Number}=12 Or "
                               "{Item_Tracking.C_Number}=40) And {Item_Tracking.Promo_Number}=42" + kDates);
    EXPECT_TRUE(r->formulas[0].startsWith(QLatin1String("selectionText='Item: 77 CCA: 9    03/05/2024 thru "
                                                        "03/05/2024 Vend=All")));

    s = defaults();
    s.kind = TrackingKind::Item;
    s.layout = TrackingLayout::Totals;
    s.salesProfit = true;
    s.customers = QStringLiteral("12");
    r = itemTrackingQuery(services(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reportName, QStringLiteral("TracSumITot$.rpt"));
    // The name O'Hara loses its apostrophe, since the formula's text is itself enclosed in
    // apostrophes and would end early at that character.
    EXPECT_EQ(r->formulas[2], QStringLiteral("newSelections='Customer:  OHara'"));
    // No sales exist in this world, so no rows are expected; what counts is that the statement of
    // the totals report runs.
    EXPECT_EQ(customersOfRows(*r), std::vector<qint64>{});
}

// Follows one selection through both vendor kinds. The vendor filter takes effect for the salesman
// summary and not for the vendor summary, so the same vendor number must appear in one condition
// and be absent from the other.
TEST_F(TrackingQueryTest, VendorReportsByKindLayoutAndVendor)
{
    test::addCustomer(w.main(), 10, QStringLiteral("Ten"), {{"C_PricingAccount", 500}});
    test::addCustomer(w.main(), 20, QStringLiteral("Twenty"), {{"C_PricingAccount", 500}});
    test::addCustomer(w.main(), 30, QStringLiteral("Thirty"));
    test::addItem(w.main(), 1, QStringLiteral("Gum"), {{"Primary_Vendor", 25}});
    // All three buy the same item on the same day, so the account condition further down is the
    // one thing that can leave customer 30 out. The customer number doubles as the invoice number,
    // which keeps the invoices distinct.
    for (const int customer : {10, 20, 30})
        test::addTrackedSale(w.main(), 1, 1, kDay, {{"C_Number", customer}, {"Invoice_Number", customer}});

    TrackingSelection s = defaults();
    s.kind = TrackingKind::VendorSummary;
    EXPECT_EQ(vendorTrackingFile(s), QStringLiteral("TracDetV1.rpt"));
    s.layout = TrackingLayout::Totals;
    EXPECT_EQ(vendorTrackingFile(s), QStringLiteral("TracSumV_Pct.rpt"));
    s.vendor = 25; // hidden for the vendor summary: restricts nothing
    auto r = vendorTrackingQuery(services(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordSelect, kSort + kDates);
    EXPECT_TRUE(r->formulas[1].isEmpty());
    EXPECT_TRUE(r->formulas[0].startsWith(
        QLatin1String("selectionText='Sort: 0 to 9999999 Cust: All  03/05/2024 thru 03/05/2024 Cat=All")));

    s.kind = TrackingKind::VendorSalesmanSummary;
    EXPECT_EQ(vendorTrackingFile(s), QStringLiteral("TracTotV_Sales.rpt"));
    s.salesperson = 7;
    s.promoNumber = 42;
    r = vendorTrackingQuery(services(), s);
    // The vendor condition comes last here, after salesperson and promotion, whereas the customer
    // report puts it before the sort range.
    EXPECT_EQ(r->recordSelect, kSort + kDates +
                                   " And {Customer.C_Salesman}=7 And {Item_Tracking.Promo_Number}=42"
                                   " And {Inventory.Primary_Vendor}=25");
    EXPECT_EQ(r->formulas[1], QStringLiteral("vendorSelect='Vendor: 25'"));
    // Without a vendor the slot is still filled, with "Vendor: All"; for the vendor summary above
    // it stays empty.
    s.vendor.reset();
    EXPECT_EQ(vendorTrackingQuery(services(), s)->formulas[1], QStringLiteral("vendorSelect='Vendor: All'"));

    s = defaults();
    s.kind = TrackingKind::VendorSummary;
    s.customers = QStringLiteral("500");
    s.customerKey = CustomerKey::PricingAccount;
    r = vendorTrackingQuery(services(), s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordSelect, "({Item_Tracking.C_Number}=10 Or {Item_Tracking.C_Number}=20) And " + kSort + kDates);
    EXPECT_EQ(customersOfRows(*r), (std::vector<qint64>{10, 20}));
    // Account 501 has no customers, so the vendor query stops with the same message title as the
    // customer query.
    s.customers = QStringLiteral("501");
    EXPECT_FALSE(vendorTrackingQuery(services(), s));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("No Customer Found"));
}

} // namespace
} // namespace kx::reports
