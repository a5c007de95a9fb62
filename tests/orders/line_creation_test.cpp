/*
 * Checks how one entered item becomes a saved order line: its quantity, price, cost, taxes,
 * messages and kit components. Tests that need an order build a LineWorld, put items, customer
 * fields and settings in place, call add() and then read the outcome, the order context and the
 * Order_Detail rows back. The context lives as long as its LineWorld, so line numbers and the
 * running total carry on from one add() to the next. Setup comes first because add() loads the
 * lookups once, at its first call, while customer data is read again on each call. Most tests run
 * a table of cases, with a new world for each.
 */
#include "orders/item_entry.h"
#include "orders/line/line_change.h"
#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "pricing/customer_pricing.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

using Fields = std::vector<std::pair<QString, QVariant>>;

// One order (500) of customer 77 on screen, items added per test, the line creation of the screen.
struct LineWorld {
    // The state shared by the helpers below. Tests change config, ctx, stages and the settings
    // directly between calls, and the next add() works with what they hold then.
    test::TestWorld w;
    OrderScreenConfig config;
    OrderContext ctx;
    LineStages stages;
    // Empty until the first service() call, so that a test can finish its database setup before
    // the cache is read. It is not loaded again after that.
    std::optional<LookupCache> lookups;

    // Sets the order number, customer and date in the context and stores only the customer row.
    // Order_Detail starts without lines for order 500, and the first entry gets line number 1.
    LineWorld()
    {
        // The customer starts in PA. Tests that depend on the state or status overwrite those
        // fields through customer().
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER MARKET"),
                          {{QStringLiteral("C_State"), QStringLiteral("PA")}});
        ctx.order.currentOrder = 500;
        ctx.order.currentCustomer = 77;
        // The specials and subclass cutoffs in the tests are dated around this day: 17 December
        // lies between 1 and 31 December 2026. Moving it out of that range would take the
        // promotions out of play and change the expected prices and messages.
        ctx.order.invoiceDate = QDate(2026, 12, 17);
        settings().useNetCost = false; // base cost is the line's cost unless a test says otherwise
    }
    // Returns the session's own settings by reference, so a change made through it is seen by the
    // service, by deleteOrderLine and by saveLineChange alike.
    Settings& settings() { return w.session->settings; }

    // An item sold by the piece at Price1 with the given fields over plain defaults.
    void item(int number, const Fields& fields = {})
    {
        // Many expected numbers below rest on these defaults: 10 pieces to a case, price 5.00,
        // base cost 4.00, net cost 3.50, category 2 and an 11-character UPC. A change here has to
        // be carried through the case tables.
        db::Row row{{QStringLiteral("Upc_Number"), QStringLiteral("12345678901")},
                    {QStringLiteral("Sales_Category"), 2},
                    {QStringLiteral("Price_Class"), 7},
                    {QStringLiteral("Pack"), 1},
                    {QStringLiteral("CaseCount"), 10},
                    {QStringLiteral("Price1"), 5.00},
                    {QStringLiteral("BaseCost"), 4.00},
                    {QStringLiteral("NetCost"), 3.50},
                    {QStringLiteral("Size"), QStringLiteral("12OZ")}};
        // Given fields are set after the defaults, so a field named in both takes the given value:
        // an item with Price1 12.00 is sold at 12.00 and keeps base cost 4.00.
        for (const auto& [name, value] : fields)
            row.set(name, value);
        test::addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number), row);
    }
    // Changes fields of customer 77 in the database only. The context sees them at the next add(),
    // because service() reads the customer row again.
    void customer(const Fields& fields)
    {
        db::Row values;
        for (const auto& [name, value] : fields)
            values.set(name, value);
        w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 77}}, values);
    }

    // Prepares the context as it has to be before a line is entered, then builds a new service
    // over the world's database, settings, lookups and stages. The customer row is read first,
    // then pricing and the authorized list are worked out from the current settings.
    LineEntryService service()
    {
        if (!lookups) lookups = LookupCache::load(w.main());
        // Read on each call and not once in the constructor, so a customer() update made after the
        // world was built still counts.
        ctx.customerContext.row = customerRow(w.main(), 77);
        getCustPricing(w.main(), settings(), ctx);
        getCustAuthorized(w.main(), settings(), ctx);
        return LineEntryService(w.main(), w.ui, settings(), *lookups, stages);
    }
    // Enters one item the way the screen does. The item has to be stored with item() beforehand,
    // since its row is looked up by number and handed to addLine.
    LineOutcome add(int itemNumber, double quantity, LineInputs in = {})
    {
        const auto row = SaleItems(w.main()).byNumber(itemNumber);
        EXPECT_TRUE(row.has_value()) << itemNumber;
        return service().addLine(ctx, config, *row, quantity, std::move(in));
    }
    // Reads a line back from the database, so a test sees what was saved and not what the context
    // holds. Gives nullopt when order 500 has no row with that number, which is how the tests show
    // that a number was used without a line.
    std::optional<OrderLine> line(int number)
    {
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 500 "
                                                       "AND Line_Number = :l"),
                                        {{QStringLiteral(":l"), number}});
        return row ? std::optional<OrderLine>(orderLineFromRow(*row)) : std::nullopt;
    }
    // Counts saved rows, which can be fewer than ctx.order.lastLine: a refused or ended entry uses
    // up a number without leaving a row.
    int lineCount()
    {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 500"))
            .toInt();
    }
};

// Inputs with just the entry codes filled in. The remaining fields keep the defaults of
// LineInputs.
LineInputs codes(const char* dChar, const char* dChar2 = "")
{
    LineInputs in;
    in.dChar = QString::fromLatin1(dChar);
    in.dChar2 = QString::fromLatin1(dChar2);
    return in;
}

// ---- Creation, merging and confirmation

TEST(LineCreation, ACaseSaleBecomesPiecesAndTheLineCarriesTheItemsData)
{
    // Code C enters cases: 2 cases at a CaseCount of 10 become 20 pieces, and both the ordered and
    // the shipped quantity are stored in pieces.
    LineWorld x;
    x.item(10, {{QStringLiteral("Section"), QStringLiteral("A1")},
                {QStringLiteral("Location"), 42},
                {QStringLiteral("Price_Subclass"), QStringLiteral("XM")},
                {QStringLiteral("Primary_Vendor"), 9},
                {QStringLiteral("Vendor_ItemNumber"), 31}});
    const LineOutcome out = x.add(10, 2, codes("C"));
    EXPECT_EQ(out.result, LineResult::Added);
    EXPECT_DOUBLE_EQ(out.quantity, 20); // what the caller's variable holds afterwards
    const auto l = x.line(1);
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->Quantity_Ordered, 20);
    EXPECT_DOUBLE_EQ(l->Quantity_Shipped, 20);
    EXPECT_EQ(l->Price, Currency::fromDouble(5));
    EXPECT_EQ(l->Price_Reference, Currency::fromDouble(5));
    EXPECT_EQ(l->Cost, Currency::fromDouble(4)); // base cost without net or average costing
    EXPECT_EQ(l->Price_Subclass, QStringLiteral("XM"));
    EXPECT_EQ(l->Location, QStringLiteral("42"));
    EXPECT_EQ(l->Section, QStringLiteral("A1"));
    EXPECT_EQ(l->UPC_Number, QStringLiteral("012345678901"));
    // GL_Special takes Vendor_ItemNumber, 31, and not the vendor's number, 9. The two values
    // differ so that a mix-up would show.
    EXPECT_EQ(l->GL_Special, 31);
    EXPECT_EQ(l->Size, QStringLiteral("12OZ"));
    EXPECT_EQ(l->Description50, QStringLiteral("ITEM 10"));
    // C only converts the quantity. It is not kept as a delivery code on the line.
    EXPECT_FALSE(l->Delivery_Code.has_value());
    EXPECT_EQ(x.ctx.order.lastLine, 1);
    // The running total has a currency type but counts pieces here: 20 for the 20 pieces sold,
    // where their value would be 20 x 5.00 = 100.00.
    EXPECT_EQ(x.ctx.totals.runningTotal, Currency::fromDouble(20));
}

TEST(LineCreation, RepeatedItemsJoinTheFirstLineOnlyWhenTheyMay)
{
    struct Case {
        const char* why;
        bool merge;
        const char* firstCode;
        double second;
        const char* secondCode;
        int lines;      // lines after the second entry
        double onFirst; // quantity of line 1 afterwards
    } cases[] = {
        {"merging joins the first line", true, "", 3, "", 1, 5},
        {"without merging every entry is a line", false, "", 3, "", 2, 2},
        {"a negative quantity always makes a new line", true, "", -1, "", 2, 2},
        {"a free entry keeps its own line", true, "", 3, "F", 2, 2},
        {"a unit entry never joins a pack line", true, "", 3, "U", 2, 2},
        {"a plain entry never joins a unit line", true, "U", 3, "", 2, 2},
        {"a unit entry joins a unit line", true, "U", 3, "U", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        // This setting is the switch that lets a repeated item join its earlier line.
        x.settings().lastPriceLookup = c.merge;
        x.item(10);
        x.add(10, 2, codes(c.firstCode));
        // The price changes in between: a joined entry keeps the line's price, the engine does not run.
        x.w.main().execute(QStringLiteral("UPDATE Inventory SET Price1 = 9 WHERE Item_Number = 10"));
        const LineOutcome out = x.add(10, c.second, codes(c.secondCode));
        EXPECT_EQ(x.lineCount(), c.lines);
        EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Ordered, c.onFirst);
        EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Shipped, c.onFirst);
        EXPECT_EQ(x.line(1)->Price, Currency::fromDouble(5));
        if (c.lines == 1) {
            EXPECT_EQ(out.result, LineResult::Merged);
            // The draft in the context shows the price of the joined line, 5.00, and not the
            // item's new price of 9.00.
            EXPECT_EQ(x.ctx.lineDraft.wsPrice, Currency::fromDouble(5));
        }
    }
}

// In confirmation mode an entry adds to the shipped quantity of a line already on the order and
// leaves the ordered 5 alone. The sum decides: 0 + 3 stays below 5 and is not confirmed, 2 + 3
// reaches 5 and confirms, 4 + 3 = 7 goes beyond and asks first.
TEST(LineCreation, OrderConfirmationCountsShippedQuantitiesAndAsksBeforeGoingFurther)
{
    const QString exceeds = QStringLiteral("Quantity Shipped will exceed Quantity Ordered.\r\n\r\n"
                                           "Add additional quantity to this item ?");
    struct Case {
        const char* why;
        double shipped; // already shipped of 5 ordered
        double entry;
        Answer answer; // to the question, when one comes
        const char* title;
        LineResult result;
        double shippedAfter;
        bool confirmed;
        int lines;
    } cases[] = {
        {"below the ordered quantity: counted, no question", 0, 3, Answer::Yes, "", LineResult::Confirmed, 3,
         false, 1},
        {"reaching it exactly confirms the line", 2, 3, Answer::Yes, "", LineResult::Confirmed, 5, true, 1},
        {"beyond it, Yes", 4, 3, Answer::Yes, "SHIPPED EXCEEDS ORDERED", LineResult::Confirmed, 7, true, 1},
        {"beyond it, No: nothing changes", 4, 3, Answer::No, "SHIPPED EXCEEDS ORDERED", LineResult::Declined,
         4, false, 1},
        {"a negative entry is a line of its own", 0, -1, Answer::Yes, "", LineResult::Added, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.item(10);
        // The line is written straight to the table, as if the order had been saved earlier, so
        // the entry under test is the first thing the service does with it.
        test::addOrderLine(x.w.main(), 500, 1, 10, c.shipped,
                           {{QStringLiteral("Quantity_Ordered"), 5}, {QStringLiteral("Confirmed"), 0}});
        x.ctx.order.lastLine = 1;
        x.ctx.order.ORDER_CONFIRMATION_MODE = true;
        // An answer is set for every case, even where no question is expected. The check on the
        // shown messages proves that none came up.
        x.w.ui.answer(c.answer);
        const LineOutcome out = x.add(10, c.entry);
        EXPECT_EQ(out.result, c.result);
        const auto shown = x.w.ui.messages();
        // An empty title in the table means that the entry has to go through without a message.
        if (*c.title) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(shown[0].text, exceeds);
            EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // After a No the line still has its 4 shipped and stays unconfirmed, because the question
        // comes before the row is changed.
        EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Shipped, c.shippedAfter);
        EXPECT_EQ(x.line(1)->Confirmed, c.confirmed);
        EXPECT_EQ(x.lineCount(), c.lines);
        if (c.lines == 2) {
            // In confirmation mode a new line orders nothing: the -1 counts as shipped only, with
            // 0 ordered.
            EXPECT_DOUBLE_EQ(x.line(2)->Quantity_Ordered, 0);
            EXPECT_DOUBLE_EQ(x.line(2)->Quantity_Shipped, -1);
        }
    }
}

// An entry that joins an existing line is held to what one line carries once joined.
TEST(LineCreation, AJoinedQuantityMayNotTakeTheLinePastWhatALineCarries)
{
    const QString tooLarge = QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
    // Both ways of joining are held to the same limit. The line starts one below it: 99,999,998 +
    // 1 is still accepted, and one more would make 100,000,000.
    for (const bool confirming : {false, true}) {
        SCOPED_TRACE(confirming ? "order confirmation" : "a repeated item");
        LineWorld x;
        x.settings().lastPriceLookup = true;
        x.item(10);
        test::addOrderLine(x.w.main(), 500, 1, 10, 99999998,
                           {{QStringLiteral("Quantity_Ordered"), 99999998}, {QStringLiteral("Price"), 5}});
        x.ctx.order.lastLine = 1;
        x.ctx.order.ORDER_CONFIRMATION_MODE = confirming;
        // Up to the limit the entry joins; confirming beyond what was ordered asks first.
        if (confirming) x.w.ui.answer(Answer::Yes);
        EXPECT_EQ(x.add(10, 1).result, confirming ? LineResult::Confirmed : LineResult::Merged);
        // Drops what the first entry showed, so the messages read below belong to the second entry
        // alone.
        x.w.ui.clear();
        if (confirming) x.w.ui.answer(Answer::Yes);
        // While confirming, this entry would also exceed the ordered quantity. Just one message is
        // expected, the one about the size, so the limit is checked before the question about
        // exceeding is asked.
        EXPECT_EQ(x.add(10, 1).result, LineResult::Ended);
        const auto shown = x.w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, tooLarge);
        EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Quantity"));
        EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Shipped, 99999999);
        // Confirming raises the shipped quantity only, so the ordered one stays at 99,999,998. A
        // repeated item raises both.
        EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Ordered, confirming ? 99999998 : 99999999);
        EXPECT_EQ(x.lineCount(), 1);
    }
}

// An entry in confirmation mode finds no line for the item and has to ask. Yes adds a line with
// nothing ordered and the 4 pieces shipped, No leaves the order without a line.
TEST(LineCreation, AnItemNotOnTheOrderBeingConfirmedIsAddedAfterTheQuestion)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        LineWorld x;
        x.item(10);
        x.ctx.order.ORDER_CONFIRMATION_MODE = true;
        x.w.ui.answer(answer);
        LineInputs in;
        // This text is appended to the question as it stands, so it brings its own line breaks.
        // The expected message ends with it.
        in.ORDER_CONFIRMATION_MESSAGE = QStringLiteral("\r\n\r\n10 ITEM 10");
        const LineOutcome out = x.add(10, 4, in);
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("ITEM NOT FOUND"));
        EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("Item 10 ITEM 10 not found in this order.\r\n\r\n"
                                                            "Add item to this order ?\r\n\r\n10 ITEM 10"));
        // The warning is counted for the question itself, whichever answer follows. Only a Yes
        // also raises the count of added items.
        EXPECT_EQ(x.ctx.order.ORDER_CONFIRMATION_WARNINGS, 1);
        if (answer == Answer::Yes) {
            EXPECT_EQ(out.result, LineResult::Added);
            EXPECT_EQ(x.ctx.order.ORDER_CONFIRMATION_ITEMS_ADDED, 1);
            EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Ordered, 0);
            EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Shipped, 4);
            // With 0 ordered and 4 shipped the line still starts unconfirmed: adding an item is
            // not the same as confirming one.
            EXPECT_FALSE(x.line(1)->Confirmed);
        } else {
            EXPECT_EQ(out.result, LineResult::NotAdded);
            EXPECT_EQ(x.ctx.order.ORDER_CONFIRMATION_ITEMS_ADDED, 0);
            EXPECT_EQ(x.lineCount(), 0);
        }
    }
}

// Calls lineUpc directly, without an order. The length alone picks the treatment here: 10
// characters pass unchanged, an empty UPC becomes ten zeros, and 20 characters lose their first 5.
TEST(LineCreation, UpcsAreNormalisedForTheLine)
{
    const struct {
        const char* upc;
        const char* line;
    } cases[] = {
        {"12345678901", "012345678901"}, // 11 characters gain a leading 0
        {"123456789", "0123456789"},     // so do 9
        {"12345", "0000012345"},         // shorter ones are zero-padded to 10
        {"", "0000000000"},
        {"1234567890", "1234567890"},
        {"12345678901234567890", "678901234567890"}, // at most the last 15
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineUpc(QString::fromLatin1(c.upc)), QString::fromLatin1(c.line)) << c.upc;
}

// Modes 0 and 1 count the quantity as entered. Mode 2 takes a half up to the next higher number,
// so 2.5 counts as 3 but -2.5 as -2 and not -3, while 2.04 is counted unchanged.
TEST(LineCreation, TheRunningCountFollowsTheQuantityMode)
{
    const struct {
        double quantity;
        int mode;
        double counted;
    } cases[] = {{2.5, 2, 3}, {2.5, 0, 2.5}, {2.5, 1, 2.5}, {2.0, 2, 2}, {-2.5, 2, -2}, {2.04, 2, 2.04}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(countedQuantity(c.quantity, c.mode), c.counted) << c.quantity << " mode " << c.mode;

    // The same rule through a whole entry: the running total counts 3, yet the line keeps the 2.5
    // that was entered. Rounding must not reach the saved quantity.
    LineWorld x;
    x.settings().changeLineQtyMode = 2;
    x.item(10);
    x.add(10, 2.5);
    EXPECT_EQ(x.ctx.totals.runningTotal, Currency::fromDouble(3));
    EXPECT_DOUBLE_EQ(x.line(1)->Quantity_Shipped, 2.5);
}

TEST(LineCreation, AnItemTheCustomerMayNotBuyLeavesNoRowButUsesItsNumber)
{
    LineWorld x;
    // Restricts the customer to the authorized list, on which only item 11 is put below. Flags are
    // stored as -1 for yes and 0 for no in these tables.
    x.customer({{QStringLiteral("C_AuthorizedOnly"), -1}});
    x.item(10);
    x.item(11);
    x.w.main().insert(QStringLiteral("Cust_Authorized"), {{QStringLiteral("C_Number"), 77},
                                                          {QStringLiteral("Item_Number"), 11},
                                                          {QStringLiteral("Item_Price"), 4.25}});
    EXPECT_EQ(x.add(10, 1).result, LineResult::NotAuthorized);
    EXPECT_EQ(x.w.ui.messages().at(0).title, QStringLiteral("Authorized List Warning"));
    EXPECT_EQ(x.lineCount(), 0);
    EXPECT_EQ(x.ctx.totals.runningTotal, Currency());
    EXPECT_EQ(x.add(11, 1).result, LineResult::Added);
    EXPECT_FALSE(x.line(1));
    ASSERT_TRUE(x.line(2));
    // The price comes from the authorized list, 4.25, and not from the item's Price1 of 5.00.
    EXPECT_EQ(x.line(2)->Price, Currency::fromDouble(4.25));
}

// Selling 6 pieces at a special writes twice: the order line, and the special's limit from 50 down
// to 44. Either both stay or neither does, otherwise a limit could shrink without a sale or a sale
// go uncounted.
TEST(LineCreation, TheRowAndTheSpecialsCountdownAreSavedTogether)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the countdown cannot be written" : "saved");
        LineWorld x;
        x.item(10);
        x.w.main().insert(QStringLiteral("Inventory_Specials"),
                          {{QStringLiteral("Item_Number"), 10},
                           {QStringLiteral("Start_Date"), QDate(2026, 12, 1)},
                           {QStringLiteral("End_Date"), QDate(2026, 12, 31)},
                           {QStringLiteral("Units_Limit"), 50},
                           {QStringLiteral("Price"), 4.10},
                           {QStringLiteral("Promo_Money"), 17}});
        // The countdown comes after the row: its failure must take the row back with it.
        if (fails)
            test::failWrites(x.w.main(), QStringLiteral("Inventory_Specials"), QStringLiteral("UPDATE"),
                             QStringLiteral("OLD.Item_Number = 10"));
        if (fails) {
            // The failure leaves add() as an exception and not as a LineResult, so a caller has to
            // be ready for both.
            EXPECT_THROW(x.add(10, 6), Error);
        } else {
            EXPECT_EQ(x.add(10, 6).result, LineResult::Added);
        }
        const int left =
            x.w.main()
                .scalar(QStringLiteral("SELECT Units_Limit FROM Inventory_Specials WHERE Item_Number = 10"))
                .toInt();
        // Read from the table after the entry. After the failure the limit is still 50 and the
        // order has no line, although the row was written first.
        EXPECT_EQ(left, fails ? 50 : 44);
        EXPECT_EQ(x.lineCount(), fails ? 0 : 1);
        if (!fails) {
            EXPECT_EQ(x.line(1)->Price, Currency::fromDouble(4.10));
            // Promo_Money of the special is what the line carries as its Promo_Number.
            EXPECT_EQ(x.line(1)->Promo_Number, 17);
        }
    }
}

// Two running specials of item 10, entered in this order; a limit of -1 is Null. Only the first in the
// index's order prices a line, and only its units are counted down and given back, whichever order the
// engine keeps the rows in after a countdown.
TEST(LineCreation, OnlyTheSpecialThatPricedTheLineCountsDownAndGetsItsUnitsBack)
{
    // What happens after the first line of 3 pieces was saved. Each step moves the limit of the
    // pricing special and leaves the other one at 40.
    enum class Then { DeleteLine, ChangeToOne, AddAnother };
    const struct {
        const char* what;
        int firstLimit;
        bool firstUnlimited;
        Then then;
        // The two limits after the first entry and after the step, in the order in which the
        // specials were entered. Selling 3 takes 50 to 47. From there a deletion gives 50, a
        // change to 1 piece gives 49, and another 2 pieces give 45.
        std::vector<int> saved, after;
    } cases[] = {
        {"a deleted line gives its units back", 50, false, Then::DeleteLine, {47, 40}, {50, 40}},
        {"a line changed to 1 gives 2 back", 50, false, Then::ChangeToOne, {47, 40}, {49, 40}},
        {"the next line is priced by the same special", 50, false, Then::AddAnother, {47, 40}, {45, 40}},
        {"an unlimited special without a limit keeps none", -1, true, Then::DeleteLine, {-1, 40}, {-1, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineWorld x;
        x.item(10);
        // The second special is cheaper, 3.90 against 4.10, and still must not price the line: the
        // order of the specials decides, not the better price.
        for (const auto& [limit, unlimited, price] :
             {std::tuple{c.firstLimit, c.firstUnlimited, 4.10}, std::tuple{40, false, 3.90}})
            x.w.main().insert(QStringLiteral("Inventory_Specials"),
                              {{QStringLiteral("Item_Number"), 10},
                               {QStringLiteral("Start_Date"), QDate(2026, 12, 1)},
                               {QStringLiteral("End_Date"), QDate(2026, 12, 31)},
                               {QStringLiteral("Units_Limit"), limit < 0 ? QVariant() : QVariant(limit)},
                               {QStringLiteral("Unlimited"), unlimited ? -1 : 0},
                               {QStringLiteral("Price"), price}});
        // Sorted by Special_ID so the result lines up with the expected lists even when the
        // database has moved a row. A Null limit is reported as -1, which keeps it apart from a
        // limit used up to 0.
        const auto limits = [&] {
            std::vector<int> out;
            for (const db::Row& r : x.w.main().rows(
                     QStringLiteral("SELECT Units_Limit FROM Inventory_Specials ORDER BY Special_ID")))
                out.push_back(r.value(QStringLiteral("Units_Limit")).isNull()
                                  ? -1
                                  : r.value(QStringLiteral("Units_Limit")).toInt());
            return out;
        };
        ASSERT_EQ(x.add(10, 3).result, LineResult::Added);
        EXPECT_EQ(x.line(1)->Price, Currency::fromDouble(4.10));
        EXPECT_EQ(limits(), c.saved);
        switch (c.then) {
        case Then::DeleteLine:
            ASSERT_TRUE(deleteOrderLine(x.w.main(), x.ctx, x.settings(), 1));
            break;
        case Then::ChangeToOne: {
            LineChanges change;
            // Ordered and shipped are lowered together. From 3 to 1 piece, 2 units go back to the
            // special: 47 + 2 = 49.
            change.Quantity_Ordered = change.Quantity_Shipped = 1;
            ASSERT_TRUE(saveLineChange(x.w.main(), x.ctx, x.settings(), 1, change));
            // The line records how many of its pieces count against the special. It has to follow
            // the new quantity, or a later deletion would give back the wrong number.
            EXPECT_DOUBLE_EQ(x.line(1)->Special_Units, 1);
            break;
        }
        case Then::AddAnother:
            ASSERT_EQ(x.add(10, 2).result, LineResult::Added);
            EXPECT_EQ(x.line(2)->Price, Currency::fromDouble(4.10));
            break;
        }
        EXPECT_EQ(limits(), c.after);
    }
}

// ---- Completion

TEST(LineCompletion, CodesAndCustomerStatusSetPricesAndCosts)
{
    // Price, reference price and cost are set by the customer's status and the entry code
    // together. The status TFR, in either case, brings all three to 0, even with a code. F and N
    // bring both prices to 0 and differ in the cost: N keeps 4.00, F keeps a cost only under
    // average costing.
    struct Case {
        const char* why;
        const char* status;
        const char* dChar;
        bool avgCost;
        double price, reference, cost;
        const char* code; // "" = Null
    } cases[] = {
        {"a plain line", "", "", false, 5, 5, 4, ""},
        {"a transfer customer gets nothing", "tfr", "", false, 0, 0, 0, ""},
        {"a transfer customer, whatever the code", "TFR", "D", false, 0, 0, 0, "D"},
        {"free without average costing costs nothing", "", "F", false, 0, 0, 0, "F"},
        {"free under average costing keeps the cost", "", "F", true, 0, 0, 2.5, "F"},
        {"no charge keeps the cost", "", "N", false, 0, 0, 4, "N"},
        {"P is no code", "", "P", false, 5, 5, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.settings().useAvgCost = c.avgCost;
        x.customer({{QStringLiteral("C_Status"), QString::fromLatin1(c.status)}});
        // The average cost differs from the base cost of 4.00, so the expected 2.5 shows which one
        // was used. It is set in each case but counts only with average costing on.
        x.item(10, {{QStringLiteral("AvgCost"), 2.5}});
        x.add(10, 1, codes(c.dChar));
        const auto l = x.line(1);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Price, Currency::fromDouble(c.price));
        EXPECT_EQ(l->Price_Reference, Currency::fromDouble(c.reference));
        EXPECT_EQ(l->Cost, Currency::fromDouble(c.cost));
        // A line without a code holds Null, which value_or turns into an empty string for the
        // comparison. P ends up that way too, as it is not stored.
        EXPECT_EQ(l->Delivery_Code.value_or(QString()), QString::fromLatin1(c.code));
    }
}

// The tax is charged per pack: the sticks of the carton divided by the pack size, times the rate
// for that size. With 200 sticks, packs of 20 give 10 x 0.87 = 8.70, packs of 10 give 20 x 0.45 =
// 9.00 and packs of 25 give 8 x 1.10 = 8.80. It needs the option NYC and the state NY, and the
// status NPT switches it off. State and status are matched in either case.
TEST(LineCompletion, NewYorkPrepaidTaxOfACarton)
{
    struct Case {
        const char* why;
        const char* option;
        const char* state;
        const char* status;
        int cigPack;
        double tax;
    } cases[] = {
        {"packs of 20", "NYC", "ny", "", 20, 10 * 0.87},
        {"packs of 10", "NYC", "NY", "", 10, 20 * 0.45},
        {"packs of 25 (8 packs)", "NYC", "NY", "", 25, 8 * 1.10},
        {"no prepaid tax status", "NYC", "NY", "npt", 20, 0},
        {"another state", "NYC", "PA", "", 20, 0},
        {"another pricing option", "GEN", "NY", "", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.config.pricingOption = QString::fromLatin1(c.option);
        x.config.NYSRate10 = Currency::fromDouble(0.45);
        x.config.NYSRate20 = Currency::fromDouble(0.87);
        x.config.NYSRate25 = Currency::fromDouble(1.10);
        x.customer({{QStringLiteral("C_State"), QString::fromLatin1(c.state)},
                    {QStringLiteral("C_Status"), QString::fromLatin1(c.status)}});
        // Category 1 replaces the default category 2 of item().
        x.item(10, {{QStringLiteral("Sales_Category"), 1},
                    {QStringLiteral("Cig_Sticks"), 200},
                    {QStringLiteral("Cig_Pack"), c.cigPack}});
        x.add(10, 1);
        EXPECT_EQ(x.line(1)->Cig_PrepaidTax, Currency::fromDouble(c.tax));
        // The stick count is stored on the line even where no tax is due.
        EXPECT_DOUBLE_EQ(x.line(1)->Cig_Sticks, 200);
    }
}

// Several messages can apply to an item, but the line has room for one. The cases remove the
// winners one after the other, so each message shows up once the ones above it are gone.
TEST(LineCompletion, TheItemMessageIsTheFirstOfSubclassPromotionPrebookAndItem)
{
    struct Case {
        const char* why;
        bool subclass, special;
        const char* prebook;
        const char* message;
    } cases[] = {
        {"the subclass message wins over the promotion message", true, true, "PREBOOK", "WINTER ALLOWANCE"},
        {"the promotion message wins over the pre-book", false, true, "PREBOOK", "HOLIDAY SPECIAL"},
        {"the pre-book message wins over the item's", false, false, "PREBOOK", "PREBOOK"},
        {"the item's own message last", false, false, "", "KEEP COLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        // KEEP COLD is present in each case, so it must lose to any other message. Only the first
        // case puts the item in subclass W1.
        x.item(10, {{QStringLiteral("Item_Message"), QStringLiteral("KEEP COLD")},
                    {QStringLiteral("Price_Subclass"), c.subclass ? QStringLiteral("W1") : QString()}});
        // The subclass row is stored each time but stays without effect unless the item carries
        // W1. Its cutoff of 31 December lies after the invoice date, so the promotion is still
        // running.
        x.w.main().insert(QStringLiteral("Inventory_Subclass"),
                          {{QStringLiteral("Price_Subclass"), QStringLiteral("W1")},
                           {QStringLiteral("Cutoff_Date"), QDate(2026, 12, 31)},
                           {QStringLiteral("Promotion_Number"), 8},
                           {QStringLiteral("ext_line"), -1},
                           {QStringLiteral("Discount00"), 0.25},
                           {QStringLiteral("subclass_description"), QStringLiteral("WINTER ALLOWANCE")}});
        if (c.special)
            x.w.main().insert(QStringLiteral("Inventory_Specials"),
                              {{QStringLiteral("Item_Number"), 10},
                               {QStringLiteral("Start_Date"), QDate(2026, 12, 1)},
                               {QStringLiteral("End_Date"), QDate(2026, 12, 31)},
                               {QStringLiteral("Units_Limit"), 50},
                               {QStringLiteral("Price"), 4.50},
                               {QStringLiteral("Special_Message"), QStringLiteral("HOLIDAY SPECIAL")}});
        LineInputs in;
        in.prebookMessage = QString::fromLatin1(c.prebook);
        x.add(10, 1, in);
        EXPECT_EQ(x.line(1)->Item_Message, QString::fromLatin1(c.message));
        if (c.subclass) {
            // The subclass that supplied the message also gives its discount of 0.25, even while a
            // special is running for the same item.
            EXPECT_EQ(x.line(1)->OffInvoice_Amount, Currency::fromDouble(0.25));
        }
    }
}

// LP followed by a digit picks the price of that level: LP2 takes Price2, 4.75. LP3 finds a Price3
// of 0 and falls back to Price1, 5.00, and LPX counts as level 1. A typed price or a pre-book
// price is settled before and must not be replaced by the level price.
TEST(LineCompletion, TheLevelOptionPricesEngineLinesOnlyAndLeavesTypedAndPrebookPrices)
{
    struct Case {
        const char* why;
        const char* option;
        bool temporary;
        double prebookPrice;
        int prebookOption;
        double price;
    } cases[] = {
        {"a temporary item typed at 3.00 keeps 3.00", "LP2", true, 0, 0, 3.00},
        {"a pre-book price stays", "LP2", false, 4.40, 0, 4.40},
        {"a free pre-book stays free", "LP2", false, 4.40, 200, 0},
        {"an engine line takes the level price", "LP2", false, 0, 0, 4.75},
        {"a level without its price takes Price1", "LP3", false, 0, 0, 5.00},
        {"an option without a level digit is level 1", "LPX", false, 0, 0, 5.00},
        {"no level option: the engine's price", "", false, 0, 0, 5.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.settings().prebooksEnabled = true;
        x.config.pricingOption2 = QString::fromLatin1(c.option);
        x.item(10, {{QStringLiteral("Price2"), 4.75}, {QStringLiteral("Price3"), 0}});
        LineInputs in;
        in.tempItemFlag = c.temporary;
        // The typed price and description are given in each case but are used only for a temporary
        // item. The other cases show that they are ignored there.
        in.price = QStringLiteral("3.00");
        in.description = QStringLiteral("MISC GROCERY");
        in.prebookOverridePrice = c.prebookPrice;
        // Option 200 makes the pre-book free although it has a price of 4.40: the line is saved at
        // 0, and the level price of 4.75 does not fill that 0 in.
        in.prebookOverrideOption = c.prebookOption;
        x.add(10, 1, in);
        EXPECT_EQ(x.line(1)->Price, Currency::fromDouble(c.price));
        // The reference price follows the final price, also for a typed price and for a free
        // pre-book.
        EXPECT_EQ(x.line(1)->Price_Reference, Currency::fromDouble(c.price));
        if (c.temporary) {
            EXPECT_EQ(x.line(1)->Description, QStringLiteral("MISC GROCERY"));
            // A temporary item takes the typed description and leaves the size empty, although the
            // stored item has one.
            EXPECT_FALSE(x.line(1)->Size.has_value());
        }
    }
}

// Stages are functions that other parts of the program plug into the entry. Each may change the
// line being built, and any effect on the saved row depends on its place in the sequence, so the
// order is checked as a whole.
TEST(LineCompletion, TheStagesOfOtherPartsRunInTheirPlaceAndMayEndTheLine)
{
    LineWorld x;
    x.item(10);
    std::vector<std::string> ran;
    // Makes a stage that writes down its name when it runs. The list is held by reference, so the
    // stages and the checks below share it. The taxes stage also sets a state tax of 0.25, to show
    // that a stage can change the line.
    const auto note = [&ran](const char* name) {
        return [&ran, name](LineBuild& b, OrderContext&) {
            ran.push_back(name);
            if (std::string(name) == "taxes") b.line.Cigarette_Tax[OrderLine::State] = 0.25;
        };
    };
    x.stages.lineTaxes = note("taxes");
    x.stages.runningTotalDiscount = note("discount");
    x.stages.unfairTradeMinimum = note("unfair");
    x.stages.creditReturn = note("credit");
    x.stages.stampedStock = note("stamped");
    x.stages.priceWarnings = note("warnings");
    x.stages.refreshRunningTotal = note("total");
    x.stages.poleDisplay = note("pole");
    x.add(10, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"taxes", "discount", "unfair", "credit", "stamped", "warnings",
                                             "total", "pole"}));
    // The value set by the taxes stage has reached the saved row, so that stage ran before the
    // line was written.
    EXPECT_DOUBLE_EQ(x.line(1)->Cigarette_Tax[OrderLine::State], 0.25);

    // The replacement ends the line and does not record its own name, which is why only the taxes
    // stage is listed afterwards. None of the later stages runs, neither the warnings nor the
    // total and the pole display.
    x.stages.runningTotalDiscount = [](LineBuild& b, OrderContext&) { b.endLine = true; };
    ran.clear();
    EXPECT_EQ(x.add(10, 1).result, LineResult::Ended);
    EXPECT_EQ(ran, (std::vector<std::string>{"taxes"}));
    // Only the line of the first entry is stored. The ended one got as far as taking number 2.
    EXPECT_EQ(x.lineCount(), 1);
    EXPECT_EQ(x.ctx.order.lastLine, 2); // the number stays used
}

// ---- Taxability

TEST(LineTaxability, CategoryRateGivesSalesTaxOrAnOtherCharge)
{
    // The same 6 percent goes either to Sales_Tax or to Other_Charge, never to both. With other
    // charges switched on, a tax code of 0 covers any customer, 5 matches this customer, and 7
    // matches nobody here. In that last case the line gets no sales tax either, although the
    // category tax is on.
    struct Case {
        const char* why;
        bool otherChargeLines;
        int otherChargeTaxCode;
        bool categoryTax;
        // An empty optional means that the field must stay Null, which is not the same as an
        // amount of 0.
        std::optional<double> salesTax, otherCharge;
        bool taxable;
    } cases[] = {
        {"category sales tax", false, 0, true, 0.54, std::nullopt, true},
        {"other charge for every customer", true, 0, true, std::nullopt, 0.54, false},
        {"other charge for the customer's tax code", true, 5, false, std::nullopt, 0.54, false},
        {"other charge for another tax code: neither", true, 7, true, std::nullopt, std::nullopt, false},
        {"neither switched on", false, 0, false, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.settings().otherChargeLines = c.otherChargeLines;
        x.settings().otherChargeTaxCode = static_cast<std::int16_t>(c.otherChargeTaxCode);
        x.config.categoryTaxEnabled = c.categoryTax;
        // The rate is found by the item's sales category, so index 4 belongs to the category given
        // to item 10 below.
        x.config.categoryTaxRate[4] = 0.06;
        x.customer({{QStringLiteral("C_SalesTaxCode"), 5}});
        x.item(10, {{QStringLiteral("Sales_Category"), 4},
                    {QStringLiteral("Price1"), 10.00},
                    {QStringLiteral("Price_Subclass"), QStringLiteral("S1")}});
        // The discount lowers the taxed amount: (10.00 - 1.00) x 0.06 = 0.54, where the full price
        // would give 0.60. This subclass has the unlimited flag in place of a cutoff date.
        x.w.main().insert(QStringLiteral("Inventory_Subclass"),
                          {{QStringLiteral("Price_Subclass"), QStringLiteral("S1")},
                           {QStringLiteral("UnlimitedFlag"), -1},
                           {QStringLiteral("ext_line"), -1},
                           {QStringLiteral("Discount00"), 1.00}});
        x.add(10, 1);
        const auto l = x.line(1);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->OffInvoice_Amount, Currency::fromDouble(1));
        EXPECT_EQ(l->Sales_Tax.has_value(), c.salesTax.has_value());
        if (c.salesTax) {
            EXPECT_EQ(*l->Sales_Tax, Currency::fromDouble(*c.salesTax));
        }
        EXPECT_EQ(l->Other_Charge.has_value(), c.otherCharge.has_value());
        if (c.otherCharge) {
            EXPECT_EQ(*l->Other_Charge, Currency::fromDouble(*c.otherCharge));
        }
        // The line is marked taxable only when it carries sales tax. An other charge of the same
        // amount does not mark it.
        EXPECT_EQ(l->Taxable, c.taxable);
    }
}

// Several rules can decide whether a line is taxed, and later ones overrule earlier ones. Status
// TAX, customer selection A or a taxable item on a taxed order make it taxable. The prepaid
// selection and the licence rule then replace that result, and code T holds against the prepaid
// selection. The cases set the earlier rules to the opposite answer where they can, so the
// overruling is visible.
TEST(LineTaxability, TheChainOfDecisions)
{
    struct Case {
        const char* why;
        const char* status;
        const char* customerSelect;
        const char* itemSelect;
        bool itemTaxable;
        int orderTaxCode;
        bool prepaidSelect;
        bool licenceRule;
        bool cigarette; // the category is marked for the cigarette licence
        const char* cigLicence;
        const char* salesLicence;
        const char* code; // dChar
        bool taxable;
    } cases[] = {
        {"nothing makes it taxable", "", "N", "N", false, 0, false, false, false, "", "", "", false},
        {"status TAX", "tax", "N", "N", false, 0, false, false, false, "", "", "", true},
        {"customer selection A", "", "A", "N", false, 0, false, false, false, "", "", "", true},
        {"a taxable item on a taxed order", "", "N", "N", true, 3, false, false, false, "", "", "", true},
        {"a taxable item on an untaxed order", "", "N", "N", true, 0, false, false, false, "", "", "", false},
        {"prepaid selection: A customer, N item", "TAX", "A", "N", true, 3, true, false, false, "", "", "",
         false},
        {"prepaid selection: other customer, A item", "", "S", "A", false, 0, true, false, false, "", "", "",
         true},
        {"prepaid selection: N customer", "TAX", "N", "A", true, 3, true, false, false, "", "", "", false},
        {"code T stays whatever the selection says", "", "N", "A", false, 0, true, false, false, "", "", "T",
         true},
        {"licence rule: a sales-tax number is not taxed", "TAX", "A", "A", true, 3, false, true, false, "",
         "123", "", false},
        {"licence rule: no cigarette licence is taxed", "", "N", "N", false, 0, false, true, true, "", "123",
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LineWorld x;
        x.settings().miPrepaidTaxSelect = c.prepaidSelect;
        x.settings().categorySalesTaxEnabled = c.licenceRule;
        // Index 2 is the default sales category of item(), so this marks the category of the item
        // under test.
        x.config.staxCategories[2] = c.cigarette ? 1 : 0;
        // The tax code is set on the order's header and not on the customer. With 0 there, even an
        // item flagged as taxable is not taxed.
        x.ctx.order.header.TaxCode = c.orderTaxCode;
        x.customer({{QStringLiteral("C_Status"), QString::fromLatin1(c.status)},
                    {QStringLiteral("C_SalesTaxSelect"), QString::fromLatin1(c.customerSelect)},
                    {QStringLiteral("C_CigtLicenseNumber"), QString::fromLatin1(c.cigLicence)},
                    {QStringLiteral("C_SalesTaxNumber"), QString::fromLatin1(c.salesLicence)}});
        x.item(10, {{QStringLiteral("I_SalesTaxSelect"), QString::fromLatin1(c.itemSelect)},
                    {QStringLiteral("Taxable"), c.itemTaxable ? -1 : 0}});
        x.add(10, 1, codes(c.code));
        // With the licence rule on, a customer with a sales-tax number goes untaxed despite TAX
        // and A. In a marked category a missing cigarette licence outweighs the same number, and
        // the line is taxed.
        EXPECT_EQ(x.line(1)->Taxable, c.taxable);
    }
}

// ---- Kits

TEST(KitPricing, ComponentsArePricedAndEachPartRoundedBeforeSumming)
{
    // Item 90 is a kit whose price and cost are built from its components. Three are used in
    // pricing, 94 is included without being priced, and 95 has no item behind it, to show that a
    // missing component is reported and left out while the line is still added.
    LineWorld x;
    x.item(90, {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Price1"), 12.00}});
    for (int c : {91, 92, 93})
        x.item(c, {{QStringLiteral("Price1"), 1.00},
                   {QStringLiteral("BaseCost"), 0.90},
                   {QStringLiteral("NetCost"), 0.80},
                   {QStringLiteral("Cig_Sticks"), 20}});
    x.item(94, {{QStringLiteral("Price1"), 7.00}, {QStringLiteral("Cig_Sticks"), 10}});
    x.w.main().insert(
        QStringLiteral("Inventory_Promotion"),
        {{QStringLiteral("Item_Number"), 90}, {QStringLiteral("Promotion"), QStringLiteral("SHIPPER")}});
    // A quantity of 0.3333 makes the moment of rounding visible: 1.00 x 0.3333 is rounded to 0.33
    // for each component before the three are added.
    for (int c : {91, 92, 93, 94, 95})
        x.w.main().insert(QStringLiteral("Inventory_Components"),
                          {{QStringLiteral("Item_Number"), 90},
                           {QStringLiteral("Component_Number"), c},
                           {QStringLiteral("Quantity"), c == 94 ? 2 : 0.3333},
                           {QStringLiteral("Use_In_Pricing"), c == 94 ? 0 : -1}});
    const LineOutcome out = x.add(90, 1);
    EXPECT_EQ(out.result, LineResult::Added);
    ASSERT_EQ(x.w.ui.messages().size(), 1u);
    EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("The component item number: 95 was not found."));
    EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Invalid Component Item Number"));
    EXPECT_EQ(x.w.ui.messages()[0].icon, Icon::Information);
    const auto l = x.line(1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Price, Currency::fromDouble(0.99)); // 3 x 0.33, not 0.9999 rounded to 1.00
    // The reference price stays the kit's own Price1. Only the price charged comes from the
    // components.
    EXPECT_EQ(l->Price_Reference, Currency::fromDouble(12.00));
    EXPECT_EQ(l->Cost, Currency::fromDouble(0.90));    // 3 x 0.30
    // Each part is 0.80 x 0.3333 = 0.26664, rounded to 0.27. Rounding after the sum would give
    // 0.80.
    EXPECT_EQ(l->NetCost, Currency::fromDouble(0.81)); // 3 x 0.27
    // Sticks are summed without rounding. Component 94 adds its 2 x 10 here because it is
    // physically part of the kit, but not to Cig_SticksLive below, which takes the priced
    // components only.
    EXPECT_DOUBLE_EQ(l->Cig_Sticks, 3 * 0.3333 * 20 + 2 * 10);
    EXPECT_DOUBLE_EQ(l->Cig_SticksLive, 3 * 0.3333 * 20);
    EXPECT_EQ(l->Promotion, QStringLiteral("SHIPPER"));
}

TEST(KitPricing, AKitWithoutComponentsIsPricedAsAnItemAndTheOverrideTakesItsOwnPrice)
{
    // The same promotion code as in the kit above, but with no component rows: there is nothing to
    // sum, so the item's own Price1 applies instead of a price of 0.
    LineWorld x;
    x.item(90, {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Price1"), 12.00}});
    x.add(90, 1);
    EXPECT_EQ(x.line(1)->Price, Currency::fromDouble(12.00));

    // A second world keeps the override and the component apart from the first order, and its line
    // is number 1 again.
    LineWorld y;
    // With the override the kit sells at its own 12.00 and not at the 2 x 1.00 = 2.00 of its
    // component. The cost is not overridden and is still summed from the component: 2 x 4.00 =
    // 8.00.
    y.settings().promoPriceOverride = true;
    y.item(90, {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Price1"), 12.00}});
    y.item(91, {{QStringLiteral("Price1"), 1.00}});
    y.w.main().insert(QStringLiteral("Inventory_Components"), {{QStringLiteral("Item_Number"), 90},
                                                               {QStringLiteral("Component_Number"), 91},
                                                               {QStringLiteral("Quantity"), 2},
                                                               {QStringLiteral("Use_In_Pricing"), -1}});
    y.add(90, 1);
    EXPECT_EQ(y.line(1)->Price, Currency::fromDouble(12.00));
    EXPECT_EQ(y.line(1)->Cost, Currency::fromDouble(8.00)); // 2 x the component's base cost
}

} // namespace
} // namespace kx::orders
