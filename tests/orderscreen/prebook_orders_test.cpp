/*
 * Follows pre-books through their whole life against a test database: entry, recall and editing,
 * the run that turns them into orders, and the offer made while an order is open. The link between
 * the stages is Order_Number in Inventory_Prebooks: 0 means pending, another value names the order
 * that took the row, and deleting that order can set it back to 0. Answers to questions are queued
 * on the test ui before the call that asks them, and the messages are then checked in the order
 * they were shown. Most run tests count on the first new order being 1042.
 */
#include "common/counters.h"
#include "orderimport/prebook_entry.h"
#include "orderimport/prebook_offer.h"
#include "orderimport/prebook_process.h"
#include "orderimport/prebook_recall.h"
#include "orderscreen/order_delete.h"
#include "orderscreen/order_session.h"
#include "db/row_values.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// Customers 17 (A) and 18 (B), items 11 to 13 at 19.99, 10.00 and 5.00 and an order counter at 1041.
struct PrebookOrdersWorld {
    // Declared before order because the session is built on it; members are destroyed in reverse,
    // so the order session goes first.
    test::TestWorld w;
    std::unique_ptr<OrderSession> order;

    PrebookOrdersWorld()
    {
        // The counter holds the last number used, with trailing blanks that have to be tolerated:
        // the first order made gets 1042.
        test::writeCounter(w, common::Counter::Order, "1041   ");
        test::addCustomer(w.main(), 17, QStringLiteral("ALPHA MARKET"));
        test::addCustomer(w.main(), 18, QStringLiteral("BETA STORES"));
        // A pack holds 10, so the unit price is a tenth of the case price, for example 1.999 for
        // item 11.
        for (const auto& [number, price] : {std::pair{11, 19.99}, std::pair{12, 10.00}, std::pair{13, 5.00}})
            test::addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Pack"), 10},
                           {QStringLiteral("CaseCount"), 1},
                           {QStringLiteral("Price1"), price},
                           {QStringLiteral("Unit_Price"), price / 10},
                           {QStringLiteral("BaseCost"), 1.00},
                           {QStringLiteral("NetCost"), 1.00}});
        w.session->settings.prebooksEnabled = true;
        w.session->settings.prebookDays = 365;
        order = std::make_unique<OrderSession>(*w.session, OrderDevices{}, w.root());
        // With a limit of 365 days this date reaches exactly to 03/01/2025, which the offer test
        // relies on.
        order->context().order.invoiceDate = QDate(2024, 3, 1);
    }

    // Picks waiting pre-books in the order of ids, as clicks would, not in the order of the query.
    // An id that is no longer waiting is left out without an error. The rows are a snapshot and do
    // not follow later changes in the table.
    std::vector<db::Row> selected(const std::vector<int>& ids)
    {
        std::vector<db::Row> rows;
        const auto all = orderimport::prebooksToProcess(w.main());
        for (const int id : ids)
            for (const db::Row& r : all)
                if (r.value(QStringLiteral("Prebook_ID")).toInt() == id) rows.push_back(r);
        return rows;
    }
    // Reads the rows anew on each call; a test that needs outdated rows has to keep the result of
    // selected() and call the processing itself.
    PrebookRun run(const std::vector<int>& ids)
    {
        return processPrebooksIntoOrders(w.main(), w.ui, *order, selected(ids));
    }
    // Gives 0 while the pre-book is pending, otherwise the number of the order that took it.
    int orderOf(int prebook)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT Order_Number FROM Inventory_Prebooks WHERE Prebook_ID = :p"),
                    {{QStringLiteral(":p"), prebook}})
            .toInt();
    }
    std::vector<db::Row> lines(int orderNumber)
    {
        return w.main().rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o ORDER BY "
                                            "Line_Number"),
                             {{QStringLiteral(":o"), orderNumber}});
    }
    int count(const QString& table)
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

// The option decides how the discount is read: in the cases below 0 takes it as an amount, 100 as
// a percentage, and 200 makes the line free.
db::Row pricing(double price, double discount, int option)
{
    return {{QStringLiteral("PB_Price"), price},
            {QStringLiteral("PB_Discount"), discount},
            {QStringLiteral("PB_Option"), option}};
}

} // namespace

// ---- Entry

TEST(PrebookAdd, TheBoxesAreReadAsTheAddReadsThem)
{
    // For a refused case the quantity, units and price expectations are not looked at; only the
    // text left in the box and the message count.
    struct Case {
        QString quantity, price;
        bool accepted;
        double qty;
        bool units;
        double priceRead;
        QString quantityShown;
    };
    // A trailing capital U means units and is taken off the box, so "5U" reads as 5 units and
    // shows "5". A small u is no such mark: "5u" is refused and stays as typed. "XU" also keeps
    // its U, as no number stands before it. An empty price reads as 0.
    for (const Case& c : std::vector<Case>{{"5U", "", true, 5, true, 0, "5"},
                                           {"5", "1.25", true, 5, false, 1.25, "5"},
                                           {"5u", "0", false, 0, false, 0, "5u"},
                                           {"XU", "0", false, 0, false, 0, "XU"}}) {
        test::TestWorld w;
        PrebookBoxes boxes{QStringLiteral("03/15/2025"), c.quantity, c.price};
        // The boxes are passed to be changed as well as read, which is why the shown quantity is
        // checked for refused input too.
        const auto read = readPrebookBoxes(w.ui, boxes);
        EXPECT_EQ(boxes.quantity, c.quantityShown) << c.quantity.toStdString();
        if (!c.accepted) {
            ASSERT_TRUE(std::holds_alternative<PrebookEntryRefused>(read));
            // Focus 1 sends the user back to the quantity box; the missing date in the next test
            // gives 0.
            EXPECT_EQ(std::get<PrebookEntryRefused>(read).focus, 1);
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Quantity"));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PrebookValues>(read)) << c.quantity.toStdString();
        const auto& v = std::get<PrebookValues>(read);
        EXPECT_EQ(v.quantity, c.qty);
        EXPECT_EQ(v.units, c.units);
        EXPECT_EQ(v.price, c.priceRead);
        EXPECT_EQ(v.shipDate, QDate(2025, 3, 15));
    }
}

// Shows the order of the steps. The U is taken off first, so the box already reads "5" when the
// missing date ends the entry, and the bad price "abc" draws no message of its own.
TEST(PrebookAdd, AnAddWithoutAShipDateStopsThereWithTheUnitsStillOff)
{
    test::TestWorld w;
    PrebookBoxes boxes{QString(), QStringLiteral("5U"), QStringLiteral("abc")};
    const auto read = readPrebookBoxes(w.ui, boxes);
    ASSERT_TRUE(std::holds_alternative<PrebookEntryRefused>(read));
    EXPECT_EQ(std::get<PrebookEntryRefused>(read).focus, 0);
    EXPECT_EQ(boxes.quantity, QStringLiteral("5"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date"));
}

// Up to six digits are taken as an item number, as 123456 shows, while seven are refused with a
// message. Other text becomes a search pattern with its outer blanks removed, and a blank box
// leads to no step and no message.
TEST(PrebookAdd, TheItemBoxLeadsToANumberThePickerOrARefusal)
{
    test::TestWorld w;
    EXPECT_EQ(std::get<ItemByNumber>(prebookItemStep(w.ui, QStringLiteral("123456"))).item, 123456);
    EXPECT_EQ(std::get<ItemByDescription>(prebookItemStep(w.ui, QStringLiteral(" COLA "))).pattern,
              QStringLiteral("COLA"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(prebookItemStep(w.ui, QStringLiteral("  "))));
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_TRUE(std::holds_alternative<ItemTextRefused>(prebookItemStep(w.ui, QStringLiteral("1234567"))));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Item Number"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Item Number Length > 6"));
}

TEST(PrebookAdd, TenCustomersGiveTenPendingRowsOfTheSameValues)
{
    test::TestWorld w;
    std::vector<std::int32_t> customers;
    for (int c = 1; c <= 10; ++c) {
        // Customers 1 to 3 get the status PRE and 4 to 10 get ACT, which gives the 3 and 10
        // expected from the status filter.
        test::addCustomer(
            w.main(), c, QStringLiteral("CUSTOMER %1").arg(c),
            {{QStringLiteral("C_Status"), c <= 3 ? QStringLiteral("PRE") : QStringLiteral("ACT")}});
        customers.push_back(c);
    }
    EXPECT_EQ(prebookCustomers(w.main(), QStringLiteral("PRE")).size(), 3u);
    // The word for no filter is accepted in small letters as well.
    EXPECT_EQ(prebookCustomers(w.main(), QStringLiteral("all")).size(), 10u);
    // PRE is listed twice, right after All and again after ACT, so code that uses this list must
    // not count on its entries being distinct.
    EXPECT_EQ(prebookStatuses(w.main()), (QStringList{QStringLiteral("All"), QStringLiteral("PRE"),
                                                      QStringLiteral("ACT"), QStringLiteral("PRE")}));

    // The price is left unset on purpose of the check below: the stored row must then hold 0.
    PrebookValues v;
    v.item = 11;
    v.vendor = 4;
    v.shipDate = QDate(2025, 3, 15);
    v.quantity = 5;
    v.units = true;
    v.message = QStringLiteral(" PREBOOK ");
    v.promptAtOrder = false;
    v.promotion = 77;
    // The result is the number of rows written, one for each customer. The last argument becomes
    // the order date, so it does not depend on today's date.
    EXPECT_EQ(addPrebooks(w.main(), customers, v, QDate(2024, 12, 1)), 10);
    const auto rows = w.main().rows(QStringLiteral("SELECT * FROM Inventory_Prebooks ORDER BY C_Number"));
    ASSERT_EQ(rows.size(), 10u);
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.value(QStringLiteral("Item_Number")).toInt(), 11);
        EXPECT_EQ(rowValue::date(r, QStringLiteral("PB_Order_Date")), QDate(2024, 12, 1));
        EXPECT_EQ(rowValue::date(r, QStringLiteral("PB_Ship_Date")), QDate(2025, 3, 15));
        EXPECT_EQ(r.value(QStringLiteral("PB_Qty")).toDouble(), 5);
        // The units flag is stored as the delivery code U.
        EXPECT_EQ(r.value(QStringLiteral("PB_DeliveryCode")).toString(), QStringLiteral("U"));
        EXPECT_EQ(r.value(QStringLiteral("PB_Price")).toDouble(), 0);
        // The message was given as " PREBOOK " and is stored without its outer blanks.
        EXPECT_EQ(r.value(QStringLiteral("PB_Message")).toString(), QStringLiteral("PREBOOK"));
        EXPECT_TRUE(rowValue::flag(r, QStringLiteral("PB_AddAsNewOrder")));
        EXPECT_FALSE(rowValue::flag(r, QStringLiteral("PB_PromptAtOrder")));
        EXPECT_EQ(r.value(QStringLiteral("Promotion_Number")).toInt(), 77);
        EXPECT_EQ(r.value(QStringLiteral("Vendor_Number")).toInt(), 4);
        // Order and invoice numbers of 0 are what make a new row pending, so later recall, run and
        // delete steps can act on it.
        EXPECT_EQ(r.value(QStringLiteral("Order_Number")).toInt(), 0);
        EXPECT_EQ(r.value(QStringLiteral("Invoice_Number")).toInt(), 0);
        EXPECT_EQ(r.value(QStringLiteral("PB_Option")).toInt(), 0);
    }
}

// ---- Recall

TEST(PrebookRecall, OnlyPendingOnesAreDeletedAndEachProcessedOneIsRefused)
{
    test::TestWorld w;
    std::vector<std::int32_t> ids;
    // The first three rows are pending; the last two hold orders 903 and 904 and must survive.
    for (int i = 0; i < 5; ++i)
        ids.push_back(
            test::addPrebook(w.main(), 17, 11, 1, {{QStringLiteral("Order_Number"), i < 3 ? 0 : 900 + i}}));
    // A processed row does not stop the deletion of the others: it draws its own message and is
    // not counted, so five ids give 3 deleted, 2 left and 2 messages.
    EXPECT_EQ(deletePendingPrebooks(w.main(), w.ui, ids), 3);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Prebooks")).toInt(), 2);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    for (const auto& m : w.ui.messages()) {
        EXPECT_EQ(m.text, QStringLiteral("Item already added to order ... delete not allowed"));
        EXPECT_EQ(m.title, QStringLiteral("Invalid Delete"));
    }
}

TEST(PrebookRecall, ThePromotionSortAndAChangedCustomerThatIsGone)
{
    PrebookOrdersWorld p;
    const int a = test::addPrebook(p.w.main(), 18, 11, 1, {{QStringLiteral("Promotion_Number"), 5}});
    const int b = test::addPrebook(p.w.main(), 17, 12, 1, {{QStringLiteral("Promotion_Number"), 5}});
    const int c = test::addPrebook(p.w.main(), 18, 12, 1, {{QStringLiteral("Promotion_Number"), 2}});
    const auto ids = [&](PrebookSort sort) {
        std::vector<int> out;
        for (const db::Row& r : recallPrebooks(p.w.main(), sort))
            out.push_back(r.value(QStringLiteral("Prebook_ID")).toInt());
        return out;
    };
    // Promotion 2 comes before 5, and within promotion 5 customer 17 comes before 18, which puts b
    // ahead of a although a has the lower item.
    EXPECT_EQ(ids(PrebookSort::Promotion), (std::vector<int>{c, b, a}));
    EXPECT_EQ(ids(PrebookSort::Item), (std::vector<int>{a, b, c}));
    // Both fields are handed over, but only the customer change is written. The order number must
    // stay out of reach here, since a changed one would make a pending row look processed.
    savePrebook(p.w.main(), a, {{QStringLiteral("C_Number"), 999}, {QStringLiteral("Order_Number"), 5}});
    // A row whose customer does not exist stays in the recall with a null name. It comes first in
    // this sort even though 999 is the highest customer number.
    const db::Row row = recallPrebooks(p.w.main(), PrebookSort::Customer).front();
    EXPECT_EQ(row.value(QStringLiteral("Prebook_ID")).toInt(), a);
    EXPECT_TRUE(row.value(QStringLiteral("C_Name")).isNull());
    EXPECT_EQ(p.orderOf(a), 0); // not a field the grid changes
}

// A changed cell is stored as its field holds it; what the field cannot hold is refused.
TEST(PrebookRecall, ChangedCellsAreStoredAsTheirFieldsHoldThem)
{
    struct Case {
        const char* field;
        QString typed;
        QVariant stored; // null: refused
    };
    // Yes and no are read in either case and become -1 and 0. A quantity may have a fraction. The
    // refused ones are a word for a number, a day that February does not have, a two-letter
    // delivery code and a message of 29 characters, which is more than its field takes.
    for (const Case& c : std::vector<Case>{{"PB_Qty", QStringLiteral("2.5"), 2.5},
                                          {"C_Number", QStringLiteral("999"), 999},
                                          {"PB_Ship_Date", QStringLiteral("03/02/2025"), QDate(2025, 3, 2)},
                                          {"PB_AddAsNewOrder", QStringLiteral("No"), 0},
                                          {"PB_PromptAtOrder", QStringLiteral("yes"), -1},
                                          {"PB_DeliveryCode", QStringLiteral("U"), QStringLiteral("U")},
                                          {"PB_Qty", QStringLiteral("two"), {}},
                                          {"PB_Ship_Date", QStringLiteral("02/30/2025"), {}},
                                          {"PB_DeliveryCode", QStringLiteral("UF"), {}},
                                          {"PB_Message", QString(29, u'M'), {}}}) {
        const QString field = QString::fromLatin1(c.field);
        if (c.stored.isNull()) {
            // Refusal is an exception and not an empty value, so a caller that edits a cell has to
            // catch Error.
            EXPECT_THROW(prebookCellValue(field, c.typed), Error) << c.field;
            continue;
        }
        EXPECT_EQ(prebookCellValue(field, c.typed), c.stored) << c.field;
    }
}

// ---- The run

TEST(PrebookRun, CustomersABAInClickOrderGiveThreeOrders)
{
    // A new order starts whenever the customer differs from that of the row before. Rows of one
    // customer are not gathered, so 17, 18, 17 gives 1042, 1043 and 1044, and the click order
    // decides how many orders come out.
    PrebookOrdersWorld p;
    const int a1 = test::addPrebook(p.w.main(), 17, 11, 2);
    const int b = test::addPrebook(p.w.main(), 18, 12, 3);
    const int a2 = test::addPrebook(p.w.main(), 17, 13, 4);
    const PrebookRun run = p.run({a1, b, a2});
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.ordersCreated, 3);
    EXPECT_EQ(p.orderOf(a1), 1042);
    EXPECT_EQ(p.orderOf(b), 1043);
    EXPECT_EQ(p.orderOf(a2), 1044);
    EXPECT_EQ(p.lines(1044).size(), 1u);
    ASSERT_FALSE(p.w.ui.messages().empty());
    EXPECT_EQ(p.w.ui.messages().back().text, QStringLiteral("Process Complete: 3 orders were created"));
    EXPECT_EQ(p.w.ui.messages().back().title, QStringLiteral("Prebook Processing"));
    const db::Row header =
        *p.w.main().first(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = 1043"));
    EXPECT_EQ(header.value(QStringLiteral("C_Number")).toInt(), 18);
    // Orders from this run must not carry the mark of wand orders.
    EXPECT_FALSE(rowValue::flag(header, QStringLiteral("Wand_Order")));
    EXPECT_GT(p.w.ui.progressCalls(), 0);
}

TEST(PrebookRun, PriceDiscountAndOptionOfThePrebookPriceTheLine)
{
    struct Case {
        int item;
        db::Row values;
        double price;
    };
    // Worked through: 19.99 less 10 percent is 17.991, stored as 17.99; 10.00 less 1.25 is 8.75;
    // option 200 gives 0 whatever price and discount say; a pre-book price of 12.50 replaces the
    // item's 5.00; a pre-book price of 0 falls back to the item's own.
    for (const Case& c : std::vector<Case>{{11, pricing(0, 10, 100), 17.99},
                                           {12, pricing(0, 1.25, 0), 8.75},
                                           {12, pricing(12.50, 5, 200), 0},
                                           {13, pricing(12.50, 0, 0), 12.50},
                                           {13, pricing(0, 0, 0), 5.00}}) {
        PrebookOrdersWorld p;
        const int id = test::addPrebook(p.w.main(), 17, c.item, 1, c.values);
        p.run({id});
        const auto lines = p.lines(1042);
        ASSERT_EQ(lines.size(), 1u) << c.item;
        // The tolerance is far below a cent, so an unrounded 17.991 would fail.
        EXPECT_NEAR(lines[0].value(QStringLiteral("Price")).toDouble(), c.price, 1e-9) << c.item;
        EXPECT_EQ(p.orderOf(id), 1042);
    }
}

// Both lines are of one order and entered one after the other, so a free mark left over from the
// first would make the second free too.
TEST(PrebookRun, AFreeUnitsLineLeavesTheNextUnitsLineCharged)
{
    PrebookOrdersWorld p;
    const int free = test::addPrebook(
        p.w.main(), 17, 11, 3,
        test::withFields(pricing(0, 0, 200), {{QStringLiteral("PB_DeliveryCode"), QStringLiteral("U")}}));
    const int plain = test::addPrebook(
        p.w.main(), 17, 12, 3,
        test::withFields(pricing(0, 0, 0), {{QStringLiteral("PB_DeliveryCode"), QStringLiteral("U")}}));
    // The free mark travels in dChar2 while the delivery code stays U; for the plain line dChar2
    // must be empty and not merely unset from before.
    EXPECT_EQ(prebookLineInputs(p.selected({free})[0]).dChar2, QStringLiteral("F"));
    EXPECT_EQ(prebookLineInputs(p.selected({plain})[0]).dChar2, QString());
    p.run({free, plain});
    const auto lines = p.lines(1042);
    ASSERT_EQ(lines.size(), 2u);
    for (const db::Row& l : lines)
        EXPECT_EQ(l.value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
    EXPECT_EQ(lines[0].value(QStringLiteral("Price")).toDouble(), 0);
    EXPECT_GT(lines[1].value(QStringLiteral("Price")).toDouble(), 0);
}

// A line whose entry asks ("Return to stock ?" of a credit) is asked before its order is saved, and
// the run goes on: each answer goes to its own line.
TEST(PrebookRun, AQuestionOfLineEntryIsAskedBeforeTheOrderIsSavedAndTheRunGoesOn)
{
    PrebookOrdersWorld p;
    const int plain = test::addPrebook(p.w.main(), 17, 11, 2);
    // A negative quantity makes the line a credit, which is what raises the stock question.
    const int kept = test::addPrebook(p.w.main(), 17, 12, -1);
    const int lost = test::addPrebook(p.w.main(), 17, 13, -3);
    const int other = test::addPrebook(p.w.main(), 18, 11, 1);
    const auto itemGone = test::addPrebook(p.w.main(), 17, 99, 1);
    // Queued in the order of the credits in the run: Yes is for kept, No for lost.
    p.w.ui.answer(Answer::Yes);
    p.w.ui.answer(Answer::No);
    // The missing item stands second, between lines of customer 17. It must neither split order
    // 1042 nor shift the answers to other lines.
    const PrebookRun run = p.run({plain, itemGone, kept, lost, other});
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.ordersCreated, 2);
    for (const int id : {plain, kept, lost})
        EXPECT_EQ(p.orderOf(id), 1042) << id;
    EXPECT_EQ(p.orderOf(other), 1043);
    const auto lines = p.lines(1042);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(rowValue::flag(lines[1], QStringLiteral("Credit_ReturnToStock")));
    EXPECT_FALSE(rowValue::flag(lines[2], QStringLiteral("Credit_ReturnToStock")));
    EXPECT_DOUBLE_EQ(lines[2].value(QStringLiteral("Quantity_Shipped")).toDouble(), -3);
    // Each question once, the item notice once, then the completion.
    const auto m = p.w.ui.messages();
    // The notice about item 99 comes after both questions although its row was run before them:
    // questions are settled before the order is saved, and the notice follows later.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, QStringLiteral("Return to stock ?"));
    EXPECT_EQ(m[0].title, QStringLiteral("Credit Item"));
    EXPECT_EQ(m[0].buttons, Buttons::YesNo);
    EXPECT_EQ(m[1].text, QStringLiteral("Return to stock ?"));
    EXPECT_EQ(m[2].text, QStringLiteral("Item number: 99 not found."));
    EXPECT_EQ(m[3].text, QStringLiteral("Process Complete: 2 orders were created"));
    EXPECT_EQ(p.count(QStringLiteral("Order_Header")), 2);
}

// A missing item does not end the run. The order has its number and header by then, so it is
// counted even though its sole pre-book stays at 0 and can be run again later.
TEST(PrebookRun, AMissingItemIsToldStaysPendingAndItsOrderCounts)
{
    PrebookOrdersWorld p;
    const int gone = test::addPrebook(p.w.main(), 17, 99, 1);
    const PrebookRun run = p.run({gone});
    EXPECT_EQ(run.ordersCreated, 1);
    EXPECT_EQ(p.orderOf(gone), 0);
    EXPECT_EQ(p.count(QStringLiteral("Order_Header")), 1);
    const auto m = p.w.ui.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("Item number: 99 not found."));
    EXPECT_EQ(m[0].title, QStringLiteral("Order: 1042  Customer: 17"));
    EXPECT_EQ(m[0].icon, Icon::Exclamation);
    EXPECT_EQ(m[1].text, QStringLiteral("Process Complete: 1 orders were created"));
}

TEST(PrebookRun, ALineTheLineServiceDeclinesLeavesItsPrebookPending)
{
    PrebookOrdersWorld p;
    // Restricts customer 17 to authorized items, and item 11 has not been authorized, so line
    // entry turns it down.
    p.w.main().execute(QStringLiteral("UPDATE Customer SET C_AuthorizedOnly = -1 WHERE C_Number = 17"));
    const int id = test::addPrebook(p.w.main(), 17, 11, 1);
    p.run({id});
    // The pre-book may be tied to an order only once its line exists; marking it earlier would
    // lose it without a delivery.
    EXPECT_EQ(p.orderOf(id), 0);
    EXPECT_TRUE(p.lines(1042).empty());
}

TEST(PrebookRun, TwoRunsOverOnePrebookMakeOneLineAndNoSecondOrder)
{
    PrebookOrdersWorld p;
    const int id = test::addPrebook(p.w.main(), 17, 11, 1);
    // Taken while the pre-book was waiting. Both runs get this same snapshot, in which the order
    // number is still 0, so the second run can find out that the row is taken only from the stored
    // data.
    const std::vector<db::Row> stale = p.selected({id});
    EXPECT_EQ(processPrebooksIntoOrders(p.w.main(), p.w.ui, *p.order, stale).ordersCreated, 1);
    p.w.ui.clear();
    // A second session on the same database, as when two users have the same list open.
    OrderSession other(*p.w.session, OrderDevices{}, p.w.root());
    // No order may be left behind for a run that adds nothing: the header count stays at 1 and the
    // result is 0.
    EXPECT_EQ(processPrebooksIntoOrders(p.w.main(), p.w.ui, other, stale).ordersCreated, 0);
    EXPECT_EQ(p.count(QStringLiteral("Order_Detail")), 1);
    EXPECT_EQ(p.count(QStringLiteral("Order_Header")), 1);
    EXPECT_EQ(p.orderOf(id), 1042);
    const auto m = p.w.ui.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("This prebook was already added to another order."));
    EXPECT_EQ(m[0].title, QStringLiteral("Add Prebook"));
}

// Unlike a missing item, a missing customer ends the run at once. What came before stays saved as
// order 1042, the row after it is not reached and stays pending, and ordersCreated still tells how
// many orders were made.
TEST(PrebookRun, AMissingCustomerEndsTheRunWithoutTheCompletion)
{
    PrebookOrdersWorld p;
    const int a = test::addPrebook(p.w.main(), 17, 11, 1);
    const int gone = test::addPrebook(p.w.main(), 55, 11, 1);
    const int b = test::addPrebook(p.w.main(), 18, 11, 1);
    const PrebookRun run = p.run({a, gone, b});
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.ordersCreated, 1);
    EXPECT_EQ(p.orderOf(a), 1042);
    EXPECT_EQ(p.orderOf(b), 0);
    // Two messages and no completion text: a caller has to look at completed to tell this end from
    // a normal one.
    const auto m = p.w.ui.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("FATAL ERROR - Customer 55 Not Found."));
    EXPECT_EQ(m[1].text,
              QStringLiteral("FATAL CUSTOMER ERROR: Customer 55 not found. Data cannot be processed."));
    EXPECT_EQ(m[1].title, QStringLiteral("Wand Order Error"));
}

TEST(PrebookRun, TheFiltersRefuseWhatIsNeitherAValueNorAll)
{
    PrebookOrdersWorld p;
    // The two rows differ in ship date, customer and vendor, so each single filter below finds
    // exactly one of them.
    test::addPrebook(p.w.main(), 17, 11, 1, {{QStringLiteral("PB_Ship_Date"), QDate(2025, 3, 1)}});
    test::addPrebook(p.w.main(), 18, 11, 1, {{QStringLiteral("Vendor_Number"), 4}});
    struct Case {
        QString ship, customer;
        int vendor;
        int rows; // -1: refused
        QString title;
    };
    // ALL in any mix of case, an empty text, a blank and vendor 0 all mean no filter. Other text
    // has to parse as a date or a number, which "soon" and "12a" do not.
    for (const Case& c : std::vector<Case>{{"ALL", "aLl", 0, 2, ""},
                                           {"", " ", 0, 2, ""},
                                           {"03/01/2025", "ALL", 0, 1, ""},
                                           {"ALL", "18", 0, 1, ""},
                                           {"ALL", "ALL", 4, 1, ""},
                                           {"ALL", "12a", 0, -1, "Enter a valid number or 'ALL'"},
                                           {"soon", "ALL", 0, -1, "Enter a valid date or 'ALL'"}}) {
        p.w.ui.clear();
        PrebookProcessFilter f;
        f.shipDate = c.ship;
        f.customer = c.customer;
        f.vendor = c.vendor;
        const auto rows = prebooksToProcess(p.w.main(), p.w.ui, f);
        if (c.rows < 0) {
            // Tests whether a list was returned at all, not whether it is empty: a refused filter
            // gives no list, while a valid one that matches nothing is a different result.
            EXPECT_FALSE(rows) << c.customer.toStdString();
            ASSERT_EQ(p.w.ui.messages().size(), 1u);
            EXPECT_EQ(p.w.ui.messages()[0].title, c.title);
        } else {
            ASSERT_TRUE(rows);
            EXPECT_EQ(static_cast<int>(rows->size()), c.rows)
                << c.ship.toStdString() << c.customer.toStdString();
        }
    }
}

// ---- The offer at order entry

TEST(PrebookOffer, DuePrebooksAreOfferedUpToTheLimitAndTakenOnce)
{
    PrebookOrdersWorld p;
    // The limit counts from the invoice date: 03/01/2024 plus 365 days is 03/01/2025. This row
    // falls on the last day and is offered; the next one is a day later and is not.
    const int due =
        test::addPrebook(p.w.main(), 17, 11, 2, {{QStringLiteral("PB_Ship_Date"), QDate(2025, 3, 1)}});
    const int late =
        test::addPrebook(p.w.main(), 17, 12, 2, {{QStringLiteral("PB_Ship_Date"), QDate(2025, 3, 2)}});
    // The offer adds lines to the current order, so one has to be created before prebookCheck is
    // called.
    const auto made = p.order->newOrder(
        *p.w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 17")), {});
    ASSERT_TRUE(made && std::holds_alternative<Created>(*made));
    OrderContext& c = p.order->context();

    // A No to the first question ends the check: the question for the single item is not asked and
    // nothing is written.
    p.w.ui.answer(Answer::No);
    prebookCheck(p.w.main(), p.w.ui, *p.order, c, 365);
    EXPECT_EQ(p.orderOf(due), 0);
    EXPECT_EQ(p.count(QStringLiteral("Order_Detail")), 0);
    ASSERT_EQ(p.w.ui.messages().size(), 1u);
    EXPECT_EQ(p.w.ui.messages()[0].title, QStringLiteral("Prebooks(s) found"));

    p.w.ui.clear();
    // The first Yes accepts looking at the pre-books found, the second takes item 11.
    p.w.ui.answer(Answer::Yes);
    p.w.ui.answer(Answer::Yes);
    prebookCheck(p.w.main(), p.w.ui, *p.order, c, 365);
    const auto m = p.w.ui.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].text,
              QStringLiteral("Item: 11  ITEM 11\r\n\r\nQuantity: 2.00\r\n\r\nShip Date: 03/01/2025\r\n\r\n"
                             "OK to process this prebook ?"));
    EXPECT_EQ(m[1].title, QStringLiteral("Add Prebook"));
    EXPECT_EQ(p.orderOf(due), c.order.currentOrder);
    EXPECT_EQ(p.orderOf(late), 0);
    // The added line counts as a change to the order on screen, so the flag has to be set like
    // after a manual entry.
    EXPECT_TRUE(c.order.invoiceChanges);
    EXPECT_EQ(p.count(QStringLiteral("Order_Detail")), 1);

    // Recalled again: the one the order holds is not offered.
    p.w.ui.clear();
    prebookCheck(p.w.main(), p.w.ui, *p.order, c, 365);
    EXPECT_TRUE(p.w.ui.messages().empty());

    // The order's deletion frees it.
    HeldMessages told;
    // The release runs inside a transaction that the caller opens and commits, so it can stand or
    // fall together with the rest of an order's deletion.
    db::Transaction tx(p.w.main());
    standardDeletionHooks().releasePrebooks(p.w.main(), told, c.order.currentOrder);
    tx.commit();
    EXPECT_EQ(p.orderOf(due), 0);
    EXPECT_TRUE(told.empty());
}

// The order's deletion frees what it holds, in its own transaction; with pre-books off it leaves them.
TEST(PrebookOffer, DeletingTheOrderFreesItsPrebooksWhenPrebooksAreOn)
{
    for (const bool on : {true, false}) {
        PrebookOrdersWorld p;
        // Set before the run, which takes the pre-book in both cases; the setting makes its
        // difference at the deletion.
        p.w.session->settings.prebooksEnabled = on;
        const int id = test::addPrebook(p.w.main(), 17, 11, 1);
        p.run({id});
        ASSERT_EQ(p.orderOf(id), 1042);
        // Gives the row an invoice number as well, to show that the release clears both numbers
        // and not just the order.
        p.w.main().execute(QStringLiteral("UPDATE Inventory_Prebooks SET Invoice_Number = 77"));
        OrderContext& c = p.order->context();
        // The context is filled by hand as if order 1042 had been recalled, because deleteOrder is
        // given the context and no order number.
        c.order.header = OrderRepository(p.w.main()).load(1042).value();
        c.order.currentOrder = 1042;
        c.order.currentCustomer = 17;
        p.w.ui.answer(Answer::Yes);
        EXPECT_EQ(deleteOrder(p.w.main(), p.w.ui, p.w.session->settings, c), OrderDeletion::Deleted);
        EXPECT_EQ(p.orderOf(id), on ? 0 : 1042);
        EXPECT_EQ(p.w.main().scalar(QStringLiteral("SELECT Invoice_Number FROM Inventory_Prebooks")).toInt(),
                  on ? 0 : 77);
    }
}

TEST(PrebookOffer, TheAutomaticItemFollowsItsCondition)
{
    struct Case {
        QString condition, terms;
        bool noAutoAdd, added;
    };
    // With a TERMS= condition the customer's terms decide, regardless of case and outer blanks,
    // and noAutoAdd has no say: "NET 30" is added even with it set. With an empty condition
    // noAutoAdd alone decides. TERMS= without a value and an unknown condition add nothing.
    for (const Case& c : std::vector<Case>{{"TERMS=NET", " net 30 ", false, true},
                                           {"TERMS=NET", "COD", false, false},
                                           {"TERMS=NET", "NET 30", true, true},
                                           {"", "COD", false, true},
                                           {"", "COD", true, false},
                                           {"TERMS=", "NET", false, false},
                                           {"SOMETHING", "NET", false, false}})
        EXPECT_EQ(autoAddApplies(c.condition, c.terms, c.noAutoAdd), c.added)
            << c.condition.toStdString() << "/" << c.terms.toStdString();

    PrebookOrdersWorld p;
    p.w.session->settings.autoAddItemNumber = 123456;
    const db::Row customer = *p.w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 17"));
    // The item is not on file yet, so the call tells the user and returns nothing; no order is
    // needed to get this far.
    EXPECT_FALSE(addItem_Auto(p.w.main(), p.w.ui, *p.order, p.w.session->settings, &customer, false));
    ASSERT_EQ(p.w.ui.messages().size(), 1u);
    EXPECT_EQ(p.w.ui.messages()[0].text, QStringLiteral("Auto Add Item Number Not Found"));
    EXPECT_EQ(p.w.ui.messages()[0].title, QStringLiteral("Invalid Option"));

    test::addItem(p.w.main(), 123456, QStringLiteral("DELIVERY"), {{QStringLiteral("Price1"), 2.0}});
    const auto made = p.order->newOrder(customer, {});
    ASSERT_TRUE(made && std::holds_alternative<Created>(*made));
    // On success the result is the description of the item added. The line goes to the session's
    // current order, hence the newOrder call before it.
    EXPECT_EQ(addItem_Auto(p.w.main(), p.w.ui, *p.order, p.w.session->settings, &customer, false),
              QStringLiteral("DELIVERY"));
    const auto lines = p.lines(p.order->context().order.currentOrder);
    ASSERT_EQ(lines.size(), 1u);
    // The automatic line is entered with delivery code D and a quantity of 1, without asking the
    // user for either.
    EXPECT_EQ(lines[0].value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("D"));
    EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 1);
}

} // namespace kx::orderscreen
