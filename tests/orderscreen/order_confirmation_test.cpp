/*
 * Checks the ways shipped quantities reach an order's lines: a bulk reset, a confirmation file of
 * "H" and "D" records, and the text a handheld sends. ConfirmWorld prepares customers, items and a
 * file path, and its pickedOrder puts a two-line order into an OrderSession for the two import
 * tests. Answers are queued on the test UI before the call, in the order the boxes will come,
 * because the code under test asks while it runs. Results are read back from Order_Detail and from
 * the messages the UI kept.
 */
#include "common/counters.h"
#include "orderimport/order_confirmation.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

struct ConfirmWorld {
    test::TestWorld w;
    QString path;

    ConfirmWorld()
    {
        // The counter has to stand before pickedOrder asks for a number: it holds the last one
        // used, so 500 gives 501. The blanks after the digits must not disturb the reading.
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 123, QStringLiteral("CUSTOMER 123"));
        test::addCustomer(w.main(), 456, QStringLiteral("CUSTOMER 456"));
        // Items 10 and 20 go on the order. Item 40 stays in inventory alone, so a file naming it
        // meets "not on this order" rather than "no such item".
        for (int item : {10, 20, 40})
            test::addItem(w.main(), item, QStringLiteral("ITEM %1").arg(item),
                          {{QStringLiteral("Price1"), 1.00}});
        path = w.root() + QStringLiteral("/confirm.rmt");
    }
    // Order 501 of customer 123 on screen, item 10 ordered 5 and item 20 ordered 3, nothing shipped, in
    // confirmation mode.
    std::int32_t pickedOrder(OrderSession& order)
    {
        const auto number = order.nextOrderNumber();
        ImportedOrder in;
        in.laptopOrder = true;
        auto item = [&](int n) {
            return *w.main().first(QStringLiteral("SELECT * FROM Inventory WHERE "
                                                  "Item_Number = %1")
                                       .arg(n));
        };
        EXPECT_TRUE(
            makeImportedOrder(w.main(), order, *number, 123, in, {{item(10), 5, {}}, {item(20), 3, {}}}));
        // Clears every line in the table, which is right while this order is the sole one here.
        // The tests then count shipped units from 0.
        w.main().execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 0, Confirmed = 0"));
        order.context().order.ORDER_CONFIRMATION_MODE = true;
        return *number;
    }
    // Finds the line by item number alone, so an item may stand on one line of one order at most.
    double shipped(int item)
    {
        return w.main()
            .scalar(
                QStringLiteral("SELECT Quantity_Shipped FROM Order_Detail WHERE Item_Number = %1").arg(item))
            .toDouble();
    }
    // Any nonzero value counts as confirmed, since a stored true can be -1.
    bool confirmed(int item)
    {
        return w.main()
                   .scalar(
                       QStringLiteral("SELECT Confirmed FROM Order_Detail WHERE Item_Number = %1").arg(item))
                   .toInt() != 0;
    }
};

} // namespace

// Returns and "D" or "M" lines keep their shipped quantity under both zero choices but take their
// ordered quantity under the reset.
TEST(OrderConfirmation, ResetsLeaveReturnsAndDeliveryLinesToTheResetToOrdered)
{
    // Both arrays run by line number less one, for lines ordered 5, 3, -1 and 2.
    struct Case {
        ShippedReset reset;
        double shipped[4];
        bool confirmed[4];
    };
    for (const Case c : {Case{ShippedReset::ZeroUnconfirmed, {5, 0, -1, 1}, {true, false, false, true}},
                         Case{ShippedReset::ZeroAll, {0, 0, -1, 1}, {false, false, false, true}},
                         Case{ShippedReset::ToOrdered, {5, 3, -1, 2}, {false, false, false, false}}}) {
        SCOPED_TRACE(static_cast<int>(c.reset));
        test::TestWorld w;
        test::addOrder(w.main(), 7, 123);
        const auto line = [&](int n, double ordered, double shipped, bool confirmed, const char* code) {
            test::addOrderLine(w.main(), 7, n, 10 + n, shipped,
                               {{QStringLiteral("Quantity_Ordered"), ordered},
                                {QStringLiteral("Confirmed"), confirmed ? -1 : 0},
                                {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)}});
        };
        line(1, 5, 5, true, "");
        line(2, 3, 2, false, "");
        line(3, -1, -1, false, "");
        // The lower-case code shows that delivery codes match in either case: this line keeps its
        // 1 unit and its mark under both zero choices.
        line(4, 2, 1, true, "m");
        const auto shown = w.main().rows(QStringLiteral("SELECT * FROM Order_Detail ORDER BY Line_Number"));
        resetShipped(w.main(), 7, shown, c.reset);
        const auto after = w.main().rows(QStringLiteral("SELECT * FROM Order_Detail ORDER BY Line_Number"));
        ASSERT_EQ(after.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(after[i].value(QStringLiteral("Quantity_Shipped")).toDouble(), c.shipped[i])
                << i;
            EXPECT_EQ(after[i].value(QStringLiteral("Confirmed")).toInt() != 0, c.confirmed[i]) << i;
        }
    }
}

TEST(OrderConfirmation, TheFileMustNameTheOrdersCustomer)
{
    struct Case {
        const char* header;
        ConfirmationFileCheck check;
        const char* text; // the first message, nullptr: none
    };
    // The customer number must end in "~": "H000123~" is read as 123, but "H000123" without it is
    // reported as not found although 123 exists. In the accepted file the totals come from three D
    // records, 2 + 1.5 + 0 = 3.5, so the unreadable quantity "x" counts as an item and adds
    // nothing.
    for (const Case c :
         {Case{"H000123~TXN~", ConfirmationFileCheck::Accepted,
               "Customer: 123  CUSTOMER 123\r\n\r\nTotal Items: 3\r\n\r\nTotal Qty: 3.5\r\n\r\n"
               "OK to process 'Shipped Qty' from this file ?"},
          Case{"H456~TXN~", ConfirmationFileCheck::CustomerError,
               "CUSTOMER ERROR: Customer 456 does not match Order Customer 123"},
          Case{"H999~TXN~", ConfirmationFileCheck::CustomerError, "CUSTOMER ERROR: Customer 999 not found."},
          Case{"H000123", ConfirmationFileCheck::CustomerError, "CUSTOMER ERROR: Customer 000123 not found."},
          Case{"HABC~", ConfirmationFileCheck::CustomerError, "CUSTOMER ERROR: Customer ABC not found."},
          Case{"", ConfirmationFileCheck::NoHeader, nullptr}}) {
        SCOPED_TRACE(c.header);
        ConfirmWorld cw;
        files::writeLinesAsNamed(cw.path, {QString::fromLatin1(c.header), QStringLiteral("D10~2~ ~0~"),
                                           QStringLiteral("D20~1.5~ ~0~"), QStringLiteral("D40~x~ ~0~"),
                                           QStringLiteral("EOF")});
        // Without a header no box opens and this answer stays unused.
        cw.w.ui.answer(Answer::Ok);
        EXPECT_EQ(confirmFile(cw.w.main(), cw.w.ui, cw.path, 123), c.check);
        const auto shown = cw.w.ui.messages();
        ASSERT_EQ(shown.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(shown[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(shown[0].title, c.check == ConfirmationFileCheck::Accepted
                                          ? QStringLiteral("Order Confirmation")
                                          : QStringLiteral("Confirm Order"));
        }
    }
}

TEST(OrderConfirmation, TheFileAddsToShippedAndConfirmsOnlyFullLines)
{
    ConfirmWorld cw;
    OrderSession order(*cw.w.session, {}, cw.w.root());
    const std::int32_t number = cw.pickedOrder(order);
    // Item 10 goes 0 + 3 = 3, then 3 + 4 = 7, which passes the 5 ordered and raises the question.
    // Item 20 reaches 1 of 3. The remaining records name an unknown item, no number, and an item
    // that is not on the order.
    files::writeLinesAsNamed(cw.path, {QStringLiteral("H000123~TXN~"), QStringLiteral("D10~3~ ~0~"),
                                       QStringLiteral("D10~4~ ~0~"), QStringLiteral("D20~1~ ~0~"),
                                       QStringLiteral("D99~1~ ~0~"), QStringLiteral("DXX~1~ ~0~"),
                                       QStringLiteral("D40~2~ ~0~"), QStringLiteral("EOF")});
    cw.w.ui.answer(Answer::Yes); // exceeds ordered: add
    cw.w.ui.answer(Answer::Ok);  // Item Number 99 not found.
    cw.w.ui.answer(Answer::Ok);  // the line without a number
    cw.w.ui.answer(Answer::No);  // ITEM NOT FOUND: do not add
    cw.w.ui.answer(Answer::No);  // Delete confirmation file ?
    processConfirmCipherData(cw.w.main(), cw.w.ui, order, number, cw.path);
    const auto shown = cw.w.ui.messages();
    // Six boxes for five queued answers: the closing notice that the file was kept needs none.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Item: 10 ITEM 10  Ordered: 5\r\n\r\nQuantity (4) when added will "
                             "exceed quantity ordered. Add quantity ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Order Confirmation"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Item Number 99 not found."));
    EXPECT_EQ(shown[3].title, QStringLiteral("ITEM NOT FOUND"));
    EXPECT_EQ(shown[4].text, QStringLiteral("Process complete. Delete confirmation file ?"));
    EXPECT_EQ(shown[4].defaultAnswer, Answer::No);
    EXPECT_EQ(shown[5].text, QStringLiteral("Confirmation file was not deleted."));
    EXPECT_EQ(shown[5].title, QStringLiteral("ORDER CONFIRMATION"));
    EXPECT_DOUBLE_EQ(cw.shipped(10), 7);
    EXPECT_TRUE(cw.confirmed(10));
    EXPECT_DOUBLE_EQ(cw.shipped(20), 1);
    EXPECT_FALSE(cw.confirmed(20));
    EXPECT_EQ(cw.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")).toInt(), 2);
    EXPECT_TRUE(QFile::exists(cw.path));
}

TEST(OrderConfirmation, TheHandheldFileConfirmsItsItemsThroughLineEntry)
{
    ConfirmWorld cw;
    OrderSession order(*cw.w.session, {}, cw.w.root());
    const std::int32_t number = cw.pickedOrder(order);
    cw.w.ui.answer(Answer::Yes); // ITEM NOT FOUND: add item 40
    // After the order's customer number the text runs in pairs of lines, item then quantity, up to
    // the end mark: 10 gets 5, 20 gets 2, 40 gets 1. Item 77777 is unknown and is told in the
    // warnings text, without a box.
    const WandConfirmation c = processConfirmWandData(
        cw.w.main(), cw.w.session->settings, order, number,
        QByteArrayLiteral("Begin Data\r\nTop of order\r\n123\r\n10\r\n5\r\n20\r\n2\r\n40\r\n1\r\n"
                          "77777\r\n1\r\nEnd of Data\r\n"));
    const auto shown = cw.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("ITEM NOT FOUND"));
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("Add item to this order ?\r\n\r\n40 ITEM 40")));
    EXPECT_DOUBLE_EQ(cw.shipped(10), 5);
    EXPECT_TRUE(cw.confirmed(10));
    EXPECT_DOUBLE_EQ(cw.shipped(20), 2);
    EXPECT_FALSE(cw.confirmed(20));
    // Three pairs count as processed, as 77777 is left out. The order's line count is also 3: its
    // two own lines and the added item 40.
    EXPECT_EQ(c.linesProcessed, 3);
    EXPECT_EQ(c.orderLines, 3);
    EXPECT_EQ(c.itemsAdded, 1);
    EXPECT_EQ(c.warnings,
              QStringLiteral("77777 * WARNING: Item Number Not Found *\r\nTotal Order Lines: 3\r\n"
                             "Total Lines Processed: 3\r\nTotal Items Added: 1\r\n"));
}

} // namespace kx::orderscreen
