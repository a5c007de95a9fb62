/*
 * Exercises order entry through the quick grids and the input screens, from the text a user types
 * to the lines that reach an order. The grid tests fill Inventory_Tmp in a work database, put text
 * into its Qty2 column, and let the processing call parse it, check it and pass lines on.
 * RecordingTarget stands at the end of that path and keeps what it receives, while the scripted
 * user interface in TestWorld keeps the messages. Order matters in these tests: the grid is filled
 * before text is typed, and answers are queued before the call that asks.
 */
#include "common/work_database.h"
#include "orderimport/input_screens.h"
#include "orderimport/quick_entry.h"
#include "orderimport/sale_exclusions.h"
#include "orders/item_entry.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{

// Shared by row lookups and inserts, so the key that reads an item number is the same one that
// wrote it.
const QString kItem = QStringLiteral("Item_Number");

// The order screen's lines as the windows hand them over, only recorded.
struct RecordedLine {
    // Copied from the item row passed to addNewItem, so a test sees which row was handed over and
    // not which number was typed.
    std::int32_t item = 0;
    double quantity = 0;
    // The two codes split from the typed text: for "6UT" they are "U" and "T", for "12d" they are
    // "D" and "2D".
    QString dChar, dChar2;
    bool taxable = false;
};
// Takes the place of the order screen: it supplies the context and configuration the processing
// calls read, and accepts whatever line they add. No pricing or stock rule runs here, so an item
// missing from lines was held back before it got this far.
class RecordingTarget : public OrderLineTarget
{
public:
    // The customer must already exist in main, because its row is read here once. Number, row and
    // invoice date are all set, since the exclusion checks compare the customer's flags and state
    // with the order and its date.
    RecordingTarget(db::Database& main, std::int32_t customer)
    {
        m_context.order.currentCustomer = customer;
        m_context.order.invoiceDate = QDate(2026, 12, 19);
        m_context.customerContext.row = customerRow(main, customer);
    }
    OrderContext& context() override { return m_context; }
    const OrderScreenConfig& config() const override { return m_config; }
    // Answers Added with the quantity unchanged, whatever it is. A line of quantity 0 or -1 is
    // therefore recorded and counted like another, which the tests on invalid and negative
    // quantities rely on.
    LineOutcome addNewItem(const db::Row& item, double quantity, LineInputs inputs) override
    {
        lines.push_back(
            {item.value(kItem).toInt(), quantity, inputs.dChar, inputs.dChar2, inputs.Cust_Cat_Taxable});
        return LineOutcome{LineResult::Added, quantity, OrderLine{}, {}};
    }
    OrderScreenConfig m_config;
    // Kept in the order of the calls, so an index into it also proves the sequence in which lines
    // were added.
    std::vector<RecordedLine> lines;

private:
    OrderContext m_context;
};

// Adds an active item in category 3, price class 7, from vendor 40, with 24 to the case. Fields in
// more are laid over these defaults: passing I_Inactive as -1 replaces the 0. The exclusion tests
// depend on the defaults, as their expected messages name category 3 and vendor 40.
void item(test::TestWorld& w, int number, const char* description, const db::Row& more = {})
{
    test::addItem(w.main(), number, QString::fromLatin1(description),
                  test::withFields({{QStringLiteral("Sales_Category"), 3},
                                    {QStringLiteral("Price_Class"), 7},
                                    {QStringLiteral("Primary_Vendor"), 40},
                                    {QStringLiteral("CaseCount"), 24},
                                    {QStringLiteral("I_Inactive"), 0},
                                    {QStringLiteral("Vendor_ItemNumber"), 0}},
                                   more));
}

// Sorted by item number, so a test can compare the exact set of rows without depending on the
// order in which the fill inserted them.
std::vector<int> gridItems(db::Database& work)
{
    std::vector<int> out;
    for (const db::Row& r :
         work.rows(QStringLiteral("SELECT Item_Number FROM Inventory_Tmp ORDER BY Item_Number")))
        out.push_back(r.value(kItem).toInt());
    return out;
}

// Writes Qty2 straight into the work table, as the grid model's first column does, so processing
// can be tested without a model. The item must already be in the grid: for one that is not, the
// UPDATE matches no row and changes nothing.
void type(db::Database& work, int item, const QString& text)
{
    work.execute(QStringLiteral("UPDATE Inventory_Tmp SET Qty2 = :q WHERE Item_Number = :i"),
                 {{QStringLiteral(":q"), text}, {QStringLiteral(":i"), item}});
}

} // namespace

// Pins down how typed text falls into a quantity and two codes. Letters are read without regard to
// case, and dChar2 holds either the second of two letters or the last two characters typed: "12d"
// gives "2D", while "6ut" gives "T".
TEST(QuickQuantity, TheGrammarSplitsQuantityAndCodes)
{
    const auto I = QuickWindow::Ord_Input;
    const auto H = QuickWindow::Ord_InputH;
    // One typed text with the three things that change its reading: the pricing code,
    // checkAvailable and the window. "5P" yields the code "U" under GEN but "P" under REG, and
    // "12U" loses its "U" only with checkAvailable on Ord_Input. dChar2 stays "2U" even then.
    struct Case {
        const char* typed;
        const char* pricing;
        bool checkAvailable;
        QuickWindow which;
        // Empty means that no number could be read, which is not the same as 0. "F" has no
        // quantity yet keeps its code, while "3X" loses both because X is not an accepted code.
        std::optional<double> quantity;
        const char *dChar, *dChar2;
    } cases[] = {
        {"12", "REG", false, I, 12, "", ""},
        {"12d", "REG", false, I, 12, "D", "2D"},
        {"6UT", "REG", false, I, 6, "U", "T"},
        {"6ut", "REG", false, I, 6, "U", "T"},
        {"4uf", "REG", false, H, 4, "U", "F"},
        {"4UN", "REG", false, I, 4, "U", "N"},
        {"5P", "GEN", false, I, 5, "U", "5P"},
        {"5P", "REG", false, I, 5, "P", "5P"},
        {"F", "REG", false, I, std::nullopt, "F", "F"},
        {"12U", "REG", true, I, 12, "", "2U"},
        {"6UT", "REG", true, I, 6, "", "T"},
        {"12U", "REG", true, H, 12, "U", "2U"},
        {"6UT", "REG", true, H, 6, "U", "T"},
        {"3X", "REG", false, I, std::nullopt, "", ""},
        {"   ", "REG", false, I, std::nullopt, "", ""},
        {"2.5", "REG", false, I, 2.5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QuickQuantity q = quickQuantity(QString::fromLatin1(c.typed), QString::fromLatin1(c.pricing),
                                              c.checkAvailable, c.which);
        // Compares two optionals, so a result of 0 would fail where the table expects no quantity.
        EXPECT_EQ(q.quantity, c.quantity);
        EXPECT_EQ(q.dChar, QString::fromLatin1(c.dChar));
        EXPECT_EQ(q.dChar2, QString::fromLatin1(c.dChar2));
    }
}

// The grids' sale check against the order's customer, case by case.
TEST(SaleExclusions, TheFirstExclusionThatAppliesRefusesWithItsMessage)
{
    // Describes one customer, the exclusion rows to create and the expected outcome. Several rows
    // can be set at once to prove precedence: "category off" also has a vendor and a state row,
    // yet the category message is the one expected.
    struct Case {
        const char* name;
        // One character for each sales category, counted from 1. In "110111111111" the third is 0,
        // which refuses the item's category 3. A null value refuses nothing.
        QVariant flags;
        // Turns the category flags from a ban into a tax mark: with it on, a 0 no longer refuses
        // the item but leaves Cust_Cat_Taxable false, and a 1 or null flags make it true.
        bool option211;
        const char* state;
        const char* zip;
        bool vendorRow, stateRow, zipRow;
        // Start of a price class ban, compared with the order date 19 December 2026. A start on
        // the 19th already refuses, one on the 20th does not yet, and a row with a null date does
        // not refuse at all.
        QVariant classStart;
        const char* text; // empty: passes
        // The price class refusal carries the plain title "Unavailable Item", while the other
        // refusals add the item number.
        const char* title;
        bool taxable;
    } cases[] = {
        {"all ticked", "111111111111", false, "NY", "10001", false, false, false, {}, "", "", false},
        {"all ticked, 211", "111111111111", true, "NY", "10001", false, false, false, {}, "", "", true},
        {"category off",
         "110111111111",
         false,
         "NY",
         "10001",
         true,
         true,
         false,
         {},
         "Sales of items in category 3 not authorized for this customer.\r\rPAYS CASH",
         "Unavailable Item: 123",
         false},
        {"category off, 211", "110111111111", true, "NY", "10001", false, false, false, {}, "", "", false},
        {"null flags", QVariant(), false, "NY", "10001", false, false, false, {}, "", "", false},
        {"null flags, 211", QVariant(), true, "NY", "10001", false, false, false, {}, "", "", true},
        {"vendor before state",
         "111111111111",
         false,
         "NY",
         "10001",
         true,
         true,
         false,
         {},
         "Sales of items from vendor 40 not authorized for this customer.",
         "Unavailable Item: 123",
         false},
        {"state",
         "111111111111",
         false,
         "NY",
         "10001",
         false,
         true,
         false,
         {},
         "Sales of this item are not allowed in state: NY",
         "Unavailable Item: 123",
         false},
        {"blank state skips state and class", "111111111111", false, "  ", "10001", false, true, false,
         QDate(2026, 1, 1), "", "", false},
        {"long zip",
         "111111111111",
         false,
         "NY",
         "12345-6789",
         false,
         false,
         true,
         {},
         "Sales of this item are not allowed in zip code: 12345",
         "Unavailable Item: 123",
         false},
        {"class from tomorrow", "111111111111", false, "NY", "10001", false, false, false,
         QDate(2026, 12, 20), "", "", false},
        {"class from today", "111111111111", false, "NY", "10001", false, false, false, QDate(2026, 12, 19),
         "Sales of items in this price class are not allowed in state: NY", "Unavailable Item", false},
        {"class without a date", "111111111111", false, "NY", "10001", false, false, false, QVariant(), "",
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, because exclusion rows left from an earlier one would
        // refuse the item for the wrong reason.
        test::TestWorld w;
        item(w, 123, "COLA");
        // The memo is filled in for every case, but only the category refusal is expected to
        // append it, after two carriage returns.
        test::addCustomer(w.main(), 5, QStringLiteral("MARKET"),
                          {{QStringLiteral("Category_Exclusion"), c.flags},
                           {QStringLiteral("C_Memo"), QStringLiteral("PAYS CASH")},
                           {QStringLiteral("C_State"), QString::fromLatin1(c.state)},
                           {QStringLiteral("C_Zip"), QString::fromLatin1(c.zip)}});
        if (c.vendorRow)
            w.main().insert(QStringLiteral("Cust_vendorExclusions"),
                            {{QStringLiteral("C_Number"), 5}, {QStringLiteral("Primary_Vendor"), 40}});
        // Uses the customer's own state, blank included. In the blank state case a matching row
        // therefore does exist, and the pass shows that the check was skipped and not merely that
        // nothing was found.
        if (c.stateRow)
            w.main().insert(QStringLiteral("Inventory_ExcludeState"),
                            {{kItem, 123}, {QStringLiteral("C_State"), QString::fromLatin1(c.state)}});
        // Holds five digits while the customer of the "long zip" case has 12345-6789, so a refusal
        // is possible only if the customer's code is cut to its first five characters.
        if (c.zipRow)
            w.main().insert(QStringLiteral("Inventory_ExcludeZip"),
                            {{kItem, 123}, {QStringLiteral("C_Zip"), "12345"}});
        // An empty classStart and a null date are both invalid QVariants and can't be told apart
        // by value. The case name decides instead, so "class without a date" gets a row with a
        // null StartDate and the other cases without a date get no row.
        if (c.classStart.isValid() || std::string_view(c.name) == "class without a date")
            w.main().insert(QStringLiteral("Price_Classes_ExcludeState"),
                            {{QStringLiteral("Price_Class"), 7},
                             {QStringLiteral("C_State"), QString::fromLatin1(c.state)},
                             {QStringLiteral("StartDate"), c.classStart}});
        const auto row = SaleItems(w.main()).wholeRow(123);
        // The fixed date is passed in, which keeps the price class cases independent of the day on
        // which the tests run.
        const ExclusionCheck check =
            checkExclusions(w.main(), *row, customerRow(w.main(), 5), 5, QDate(2026, 12, 19), c.option211);
        EXPECT_EQ(check.exclusionsOK(), QByteArray(c.text).isEmpty());
        // An absent refusal is read as an empty string, so passing and refusing cases share one
        // comparison.
        EXPECT_EQ(check.refusal ? check.refusal->text : QString(), QString::fromLatin1(c.text));
        EXPECT_EQ(check.refusal ? check.refusal->title : QString(), QString::fromLatin1(c.title));
        EXPECT_EQ(check.Cust_Cat_Taxable, c.taxable);
    }
}

// The grids' check and keyed entry's part ways on purpose over a state row's ThisStateOnly flag.
TEST(SaleExclusions, TheGridCheckIgnoresThisStateOnlyWhereKeyedEntryReadsIt)
{
    // The customer is in NY in both cases. A row for NY with ThisStateOnly set makes the grid
    // refuse and keyed entry pass; a row for NJ does the reverse. Making the two checks share one
    // state rule would break one of these expectations.
    struct Case {
        const char* name;
        const char* rowState;
        const char* grid;  // the grid check's refusal, empty: passes
        const char* keyed; // keyed entry's refusal
    } cases[] = {
        {"sold only here", "NY", "Sales of this item are not allowed in state: NY", ""},
        {"sold only elsewhere", "NJ", "", "Sales of this item are only allowed in state: NJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        item(w, 123, "COLA");
        test::addCustomer(
            w.main(), 5, QStringLiteral("MARKET"),
            {{QStringLiteral("Category_Exclusion"), "111111111111"}, {QStringLiteral("C_State"), "NY"}});
        w.main().insert(QStringLiteral("Inventory_ExcludeState"),
                        {{kItem, 123},
                         {QStringLiteral("C_State"), QString::fromLatin1(c.rowState)},
                         {QStringLiteral("ThisStateOnly"), -1}});
        const auto row = SaleItems(w.main()).wholeRow(123);
        const ExclusionCheck grid =
            checkExclusions(w.main(), *row, customerRow(w.main(), 5), 5, QDate(2026, 12, 19), false);
        EXPECT_EQ(grid.refusal ? grid.refusal->text : QString(), QString::fromLatin1(c.grid));
        // Keyed entry takes customer, row and date from an OrderContext, where the grid check
        // takes them as arguments. The same values are set here so that the state rule is the only
        // difference between the two calls.
        OrderContext context;
        context.order.currentCustomer = 5;
        context.order.invoiceDate = QDate(2026, 12, 19);
        context.customerContext.row = customerRow(w.main(), 5);
        LineDraft draft;
        EXPECT_EQ(saleRefusal(w.main(), *row, context, false, draft).value_or(QString()),
                  QString::fromLatin1(c.keyed));
    }
}

TEST(QuickGrid, TheItemConditionKeepsStampItemsOutAndContractsToOrdInput)
{
    // Each item departs from the defaults in one respect, so a list that comes out wrong points to
    // the condition responsible. Item 6 has a null Vendor_ItemNumber, which must count like 0 and
    // stay in, while item 2 with 99 drops out.
    test::TestWorld w;
    item(w, 1, "APPLE");
    item(w, 2, "BANANA", {{QStringLiteral("Vendor_ItemNumber"), 99}});
    item(w, 3, "CHERRY", {{QStringLiteral("I_Inactive"), -1}});
    item(w, 4, "DATE", {{QStringLiteral("Primary_Vendor"), 41}});
    item(w, 5, "EGG", {{QStringLiteral("Sales_Category"), 9}});
    item(w, 6, "APRICOT", {{QStringLiteral("Vendor_ItemNumber"), QVariant()}});
    // Customer 50 buys from the list of its pricing account 60, customer 51 from its own. Item 6
    // is authorized under 50 itself and must not show up on Ord_Input, which proves that the
    // pricing account replaces the customer's own number.
    test::addCustomer(w.main(), 50, QStringLiteral("CONTRACT ONLY"),
                      {{QStringLiteral("C_AuthorizedOnly"), -1}, {QStringLiteral("C_PricingAccount"), 60}});
    test::addCustomer(w.main(), 51, QStringLiteral("OWN LIST"), {{QStringLiteral("C_AuthorizedOnly"), -1}});
    for (const auto& [account, number] :
         {std::pair{60, 4}, std::pair{60, 3}, std::pair{51, 1}, std::pair{50, 6}})
        w.main().insert(QStringLiteral("Cust_Authorized"),
                        {{QStringLiteral("C_Number"), account}, {kItem, number}});
    auto work = common::openWorkDatabase(*w.session);

    // Refills the same work table on each call. The exact lists expected below hold only because a
    // fill replaces the rows of the one before it.
    const auto fill = [&](QuickWindow which, int customer, reports::OrdersSelection s) {
        fillQuickGrid(w.main(), *work, which, s,
                      QuickCustomer::of(customerRow(w.main(), customer), customer));
        return gridItems(*work);
    };
    reports::OrdersSelection all;
    EXPECT_EQ(fill(QuickWindow::Ord_Input, 51, all), std::vector<int>({1}));
    // Account 60 lists items 3 and 4, but 3 is inactive, so 4 alone remains. With
    // includeInactiveItems set, the same customer gets both.
    EXPECT_EQ(fill(QuickWindow::Ord_Input, 50, all), std::vector<int>({4}));
    // Ord_InputH ignores the authorized list: the active items without a vendor item number
    // appear, even for a customer restricted to contract items.
    EXPECT_EQ(fill(QuickWindow::Ord_InputH, 50, all), std::vector<int>({1, 4, 5, 6}));
    reports::OrdersSelection inactive;
    inactive.includeInactiveItems = true;
    EXPECT_EQ(fill(QuickWindow::Ord_Input, 50, inactive), std::vector<int>({3, 4}));
    // The three limits apply together. Category 3 drops item 5, vendor 40 drops item 4, and the
    // text AP leaves APPLE and APRICOT.
    reports::OrdersSelection narrow;
    narrow.ranges.selCat1 = narrow.ranges.selCat2 = 3;
    narrow.ranges.selVendor = 40;
    narrow.selDesc = QStringLiteral("AP");
    EXPECT_EQ(fill(QuickWindow::Ord_InputH, 50, narrow), std::vector<int>({1, 6}));

    // Ord_Input shows the vendor in CaseCount, Ord_InputH the case count.
    fill(QuickWindow::Ord_Input, 51, all);
    // Customer 51 has a single row on Ord_Input, so the scalar can only be that row's value, the
    // vendor number 40.
    EXPECT_EQ(work->scalar(QStringLiteral("SELECT CaseCount FROM Inventory_Tmp")).toInt(), 40);
    fill(QuickWindow::Ord_InputH, 51, narrow);
    EXPECT_EQ(work->scalar(QStringLiteral("SELECT MIN(CaseCount) FROM Inventory_Tmp")).toInt(), 24);
}

TEST(QuickGrid, HistoryOnlyListsEachItemBoughtSinceTheDateOnce)
{
    test::TestWorld w;
    for (int n = 1; n <= 3; ++n)
        item(w, n, "ITEM");
    test::addCustomer(w.main(), 50, QStringLiteral("MARKET"));
    // Every sale has the same invoice number and quantity, which leaves customer, item and date as
    // the only things that can decide what is listed.
    const auto sold = [&](int customer, int number, const QDate& date) {
        w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("C_Number"), customer},
                                                          {kItem, number},
                                                          {QStringLiteral("Invoice_Date"), date},
                                                          {QStringLiteral("Invoice_Number"), 900},
                                                          {QStringLiteral("Quantity_Shipped"), 2}});
    };
    // Item 1 is sold twice after 1 November, item 2 once before it, and item 3 only to another
    // customer. The fill since that date must thus return 1, counting items and not sales.
    sold(50, 1, QDate(2026, 11, 2));
    sold(50, 1, QDate(2026, 11, 20));
    sold(50, 2, QDate(2026, 10, 1));
    sold(51, 3, QDate(2026, 11, 20));
    auto work = common::openWorkDatabase(*w.session);
    reports::OrdersSelection s;
    s.formChoose = 1;
    s.historyFlag = true;
    s.selectDate = QStringLiteral("11/01/2026");
    const QuickCustomer customer = QuickCustomer::of(customerRow(w.main(), 50), 50);
    EXPECT_EQ(fillQuickGrid(w.main(), *work, QuickWindow::Ord_InputH, s, customer), 1);
    EXPECT_EQ(gridItems(*work), std::vector<int>({1}));
    // ALL lifts the date limit but not the customer limit: item 2 joins the list and item 3 still
    // stays out.
    s.selectDate = QStringLiteral("ALL");
    fillQuickGrid(w.main(), *work, QuickWindow::Ord_InputH, s, customer);
    EXPECT_EQ(gridItems(*work), std::vector<int>({1, 2}));
    // The history grid: newest first, since the date.
    const auto lines = quickItemHistory(w.main(), 50, 1, QStringLiteral("11/10/2026"));
    // The sale of 2 November falls before the 10th, which leaves the one of the 20th. The size is
    // asserted as fatal so that a wrong count stops the test at this point.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(quickItemHistory(w.main(), 50, 1, QStringLiteral("ALL"))
                  .front()
                  .value(QStringLiteral("Invoice_Date"))
                  .toString()
                  .left(10),
              QStringLiteral("2026-11-20"));
}

TEST(QuickGrid, TypedRowsBecomeLinesInDescriptionOrderWithTheirRefusals)
{
    // Six items whose descriptions sort differently from their numbers, each meant for another
    // outcome: ANISE refused by category, BEER accepted, COLA mistyped, DILL inactive, EGG deleted
    // and ZUCCHINI accepted.
    test::TestWorld w;
    item(w, 123, "COLA");
    item(w, 124, "ANISE", {{QStringLiteral("Sales_Category"), 4}});
    item(w, 125, "BEER");
    item(w, 126, "DILL", {{QStringLiteral("I_Inactive"), -1}});
    item(w, 127, "ZUCCHINI");
    item(w, 128, "EGG");
    // The fourth flag is 0, so category 4 is refused. ANISE alone is in that category.
    test::addCustomer(w.main(), 5, QStringLiteral("MARKET"),
                      {{QStringLiteral("Category_Exclusion"), "111011111111"}});
    auto work = common::openWorkDatabase(*w.session);
    reports::OrdersSelection s;
    // Without this DILL would never enter the grid, and the refusal of an inactive item could not
    // be reached.
    s.includeInactiveItems = true;
    fillQuickGrid(w.main(), *work, QuickWindow::Ord_Input, s, QuickCustomer::of(customerRow(w.main(), 5), 5));
    type(*work, 127, QStringLiteral("2d"));
    type(*work, 123, QStringLiteral("3X"));
    type(*work, 124, QStringLiteral("1"));
    type(*work, 125, QStringLiteral("6UT"));
    type(*work, 126, QStringLiteral("4"));
    type(*work, 128, QStringLiteral("1"));
    // Must come after the fill, so that the grid still holds a typed row for EGG whose item no
    // longer exists. Processing has to look the item up again and report it.
    w.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 128"));
    RecordingTarget target(w.main(), 5);
    // Counts rows with text, whether or not the text can be read or the item sold: six here
    // against three lines below.
    EXPECT_EQ(typedQuantityCount(*work), 6);

    EXPECT_EQ(
        processQuickQuantities(w.main(), *work, w.ui, w.session->settings, target, QuickWindow::Ord_Input),
        3);
    // Fatal on a wrong size, because the indexes that follow would otherwise read past the end of
    // the vector.
    ASSERT_EQ(target.lines.size(), 3u);
    EXPECT_EQ(target.lines[0].item, 125);
    EXPECT_EQ(target.lines[0].dChar, QStringLiteral("U"));
    EXPECT_EQ(target.lines[0].dChar2, QStringLiteral("T"));
    EXPECT_EQ(target.lines[1].item, 123);
    // Text that can't be read doesn't drop the line: "3X" adds COLA with quantity 0 and a message
    // says so.
    EXPECT_EQ(target.lines[1].quantity, 0);
    EXPECT_EQ(target.lines[2].item, 127);
    EXPECT_EQ(target.lines[2].dChar, QStringLiteral("D"));
    // RecordingTarget leaves this flag alone, so it is the processing call that marks the order as
    // changed.
    EXPECT_TRUE(target.context().order.invoiceChanges);
    const auto m = w.ui.messages();
    // Messages follow description order like the lines do: ANISE, COLA, DILL, EGG. A refused row
    // doesn't stop the ones after it, as ZUCCHINI is still added last.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].title, QStringLiteral("Unavailable Item: 124"));
    EXPECT_EQ(m[1].text, QStringLiteral("Item: COLA  - Invalid quantity set to zero"));
    EXPECT_EQ(m[1].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(m[2].text,
              QStringLiteral("WARNING: 'Inactive Item' Cannot Be Ordered.\r\n\r\n126 : DILL  Qty = 4"));
    EXPECT_EQ(m[2].title, QStringLiteral("Inactive Item"));
    EXPECT_EQ(m[3].text, QStringLiteral("Item number: 128 not found."));
    EXPECT_EQ(m[3].title, QStringLiteral("Quick Item Entry"));
}

// The grid stores what is typed in its row at once; a failed write is told and the cell keeps its text.
TEST(QuickGrid, TheFirstColumnStoresTheTypedTextInItsRow)
{
    test::TestWorld w;
    item(w, 123, "COLA");
    item(w, 124, "ANISE");
    auto work = common::openWorkDatabase(*w.session);
    fillQuickGrid(w.main(), *work, QuickWindow::Ord_InputH, {}, {});
    QuickGridModel model(*work, w.ui, QuickWindow::Ord_InputH);
    // Sorted by description, ANISE (124) is row 0 and COLA (123) is row 1, so the edits below to
    // row 1 belong to item 123.
    model.load(QuickSort::Description);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.itemAt(0), 124);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // The text is stored as typed, in lower case; upper case comes only when the quantity is
    // split.
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("6ut")));
    EXPECT_EQ(
        work->scalar(QStringLiteral("SELECT Qty2 FROM Inventory_Tmp WHERE Item_Number = 123")).toString(),
        QStringLiteral("6ut"));
    // Makes each later UPDATE of the table fail. It has to follow the first edit, whose stored
    // text is what the cell must still show after the failure.
    test::failWrites(*work, QStringLiteral("Inventory_Tmp"), QStringLiteral("UPDATE"),
                     QStringLiteral("1 = 1"));
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("7")));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("6ut"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
}

TEST(QuickGrid, LeavingAsksOnlyWhenSomethingWasTyped)
{
    test::TestWorld w;
    item(w, 123, "COLA");
    auto work = common::openWorkDatabase(*w.session);
    fillQuickGrid(w.main(), *work, QuickWindow::Ord_Input, {}, {});
    EXPECT_TRUE(mayLeaveQuickGrid(*work, w.ui));
    EXPECT_TRUE(w.ui.transcript().empty());
    // A single space is already something typed, although it would give no quantity. The question
    // depends on the column having text and not on the text being usable.
    type(*work, 123, QStringLiteral(" "));
    w.ui.answer(Answer::No);
    EXPECT_FALSE(mayLeaveQuickGrid(*work, w.ui));
    w.ui.answer(Answer::Yes);
    EXPECT_TRUE(mayLeaveQuickGrid(*work, w.ui));
    // Two questions for three calls, as the first call, on an untouched grid, asked nothing.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral("Quantities entered have not been updated. Are you sure that you want to Cancel ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Quantities Entered"));
    // No is the preset answer, so confirming without reading keeps the user in the grid with the
    // typed quantities.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
}

TEST(InputScreens, QuantitiesAreRoundedToCentsAndNothingOrZeroIsNoLine)
{
    // Half a cent goes up, so 2.345 becomes 2.35 while 2.344 becomes 2.34. Negative numbers are
    // kept, blanks around a number are ignored, and 0 counts as no quantity just like text that
    // isn't a number.
    const struct {
        const char* typed;
        std::optional<double> quantity;
    } cases[] = {{"2.345", 2.35},    {"2.344", 2.34},     {"-1", -1}, {"abc", std::nullopt},
                 {"", std::nullopt}, {"0", std::nullopt}, {" 3 ", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(inputScreenQuantity(QString::fromLatin1(c.typed)), c.quantity);
    }
}

TEST(InputScreens, ANewDatabaseHasEveryLineOfEveryScreenOnce)
{
    test::TestWorld w;
    // A new database holds its 400 lines from the start, each with item 0 for an unassigned place.
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM InputScreens WHERE Item_Number = 0")).toInt(),
        400);
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(DISTINCT Screen_Number * 100 + Line_Number) "
                                         "FROM InputScreens"))
                  .toInt(),
              400);
    // The place already exists, so a second row for it must be rejected. Assigning an item means
    // changing the existing row, as setInputScreenItem is used for below.
    EXPECT_THROW(w.main().insert(
                     QStringLiteral("InputScreens"),
                     {{QStringLiteral("Screen_Number"), 7}, {QStringLiteral("Line_Number"), 39}, {kItem, 5}}),
                 Error);
    EXPECT_EQ(inputScreenRows(w.main(), 7).size(), 40u);
    EXPECT_EQ(inputScreenTitle(w.main(), 7), QString());
}

TEST(InputScreens, LinesGoInLineOrderAndUnknownItemsAreLeftOut)
{
    test::TestWorld w;
    item(w, 11, "COLA");
    item(w, 12, "ANISE");
    item(w, 13, "GONE");
    setInputScreenItem(w.main(), 3, 39, 11);
    setInputScreenItem(w.main(), 3, 0, 12);
    setInputScreenItem(w.main(), 3, 5, 13);
    setInputScreenItem(w.main(), 3, 6, 999);
    w.main().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 13"));
    const LookupCache cache = LookupCache::load(w.main());
    const InputScreenLines lines = inputScreenLines(cache, 3);
    EXPECT_TRUE(lines[0].known);
    EXPECT_EQ(lines[0].description, QStringLiteral("ANISE"));
    for (int hidden : {1, 5, 6})
        EXPECT_FALSE(lines[hidden].known) << hidden;
    EXPECT_TRUE(lines[39].known);

    test::addCustomer(w.main(), 5, QStringLiteral("MARKET"));
    RecordingTarget target(w.main(), 5);
    // Indexed by screen line, with unset entries empty, so the lines the test doesn't fill in ask
    // for nothing.
    std::array<std::optional<double>, kInputScreenLines> quantities;
    quantities[39] = 2.35;
    quantities[0] = -1;
    quantities[5] = 4; // its item went after the screen was opened
    quantities[1] = 3; // item 0
    EXPECT_EQ(processInputScreen(w.main(), w.ui, w.session->settings, target, lines, quantities), 2);
    ASSERT_EQ(target.lines.size(), 2u);
    EXPECT_EQ(target.lines[0].item, 12);
    EXPECT_EQ(target.lines[0].quantity, -1);
    EXPECT_EQ(target.lines[1].item, 11);
    EXPECT_EQ(target.lines[1].quantity, 2.35);
    EXPECT_TRUE(target.lines[1].dChar.isEmpty());
    EXPECT_TRUE(w.ui.transcript().empty());
}

} // namespace kx::orderimport
