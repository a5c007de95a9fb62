/*
 * Checks receiving against a purchase order by UPC, first through the free functions and then
 * through the window and its sibling dialogs. The functions work in sequence: lookupUpcEntry turns
 * the typed text into an item, upcPOLine finds that item's line on the order, and receiveUpcLine
 * adds to one of its quantities. UpcWorld seeds one order with one line, and the expected values
 * are worked from its numbers. Answers to message boxes are queued before the call that asks, and
 * the messages shown are read afterwards.
 */
#include "po_fixture.h"
#include "purchasing/po_repository.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/upcVerifyOrders.h"
#include "purchasing/upc_verify.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx
{
namespace
{

using namespace purchasing;

// PO 1240 of vendor 12 with item 4711 on line 1: ordered 5 of pack 12; item 4711 also under UPC 12345678901.
struct UpcWorld : test::POWorld {
    UpcWorld()
    {
        test::addItem(main(), 4711, QStringLiteral("COLA 12OZ"),
                      {{QStringLiteral("Price1"), 2.0}, {QStringLiteral("BaseCost"), 1.25}});
        test::addItem(main(), 4712, QStringLiteral("ROOT BEER"));
        // The UPC has eleven digits and does not fit a 32-bit int, hence qlonglong.
        main().insert(QStringLiteral("inventory_upc"),
                      {{QStringLiteral("upc_number"), qlonglong(12345678901LL)},
                       {QStringLiteral("Item_Number"), 4711}});
        addPO(1240, purchasing::poReleased);
        addLine(1240, 1, 4711);
        // Sets the line's numbers whatever addLine left there, so each test starts with 5 ordered
        // and nothing received.
        main().execute(QStringLiteral("UPDATE PO_Detail SET Quantity_Ordered = 5, Pack = 12, Recd = 0, "
                                      "Recd_Damaged = 0, Recd_Short = 0 WHERE PO_Number = 1240"));
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; callers pass
    // literals. Order 1240 has a single line, so the scalar is that line's value.
    double lineValue(const char* field)
    {
        return main()
            .scalar(
                QStringLiteral("SELECT %1 FROM PO_Detail WHERE PO_Number = 1240").arg(QLatin1String(field)))
            .toDouble();
    }
};

TEST(UpcVerify, TheEntryFindsByUpcOrItemNumber)
{
    UpcWorld w;
    const QDate today(2026, 12, 18);
    EXPECT_EQ(lookupUpcEntry(w.ui, w.main(), QStringLiteral("12345678901"), today).item->item, 4711);
    // 4711 is not in inventory_upc as a UPC, so this one is found by item number.
    EXPECT_EQ(lookupUpcEntry(w.ui, w.main(), QStringLiteral("4711"), today).item->item, 4711);
    const UpcLookup unknown = lookupUpcEntry(w.ui, w.main(), QStringLiteral("99999999999"), today);
    // An unknown number comes back as text in notFound, for the caller to show, whereas a
    // non-numeric entry goes to the message box.
    EXPECT_FALSE(unknown.item);
    EXPECT_EQ(unknown.notFound, QStringLiteral("Number: 99999999999  NOT FOUND"));
    EXPECT_FALSE(lookupUpcEntry(w.ui, w.main(), QStringLiteral("12a"), today).item);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non Numeric Data "));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Data"));
}

TEST(UpcVerify, TheSpecialIsTheLowestRunningOneBelowPrice1)
{
    // The four are tried against a list price of 2.00 on 18 December 2026. With subtract set the
    // price is a percentage off: 2.00 less 10 percent is 1.80. The second ended in November; the
    // third has no dates and counts as 1.50; the fourth is above the list price, so there is no
    // sale.
    const struct {
        double price;
        bool subtract, unlimited;
        QDate start, end;
        std::optional<double> sale;
    } cases[] = {{10, true, false, QDate(2026, 12, 1), QDate(2026, 12, 31), 1.80},
                 {10, true, false, QDate(2026, 11, 1), QDate(2026, 11, 30), std::nullopt},
                 {1.5, false, true, QDate(), QDate(), 1.5},
                 {2.5, false, true, QDate(), QDate(), std::nullopt}};
    for (const auto& c : cases) {
        // A new world for each case keeps the specials of earlier cases out of the lookup.
        UpcWorld w;
        // Flags are written as -1 for true and 0 for false, and an invalid date as NULL.
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), 4711},
                         {QStringLiteral("Price"), c.price},
                         {QStringLiteral("Subtract_From_List"), c.subtract ? -1 : 0},
                         {QStringLiteral("Unlimited"), c.unlimited ? -1 : 0},
                         {QStringLiteral("Start_Date"),
                          c.start.isValid() ? QVariant(c.start.toString(Qt::ISODate)) : QVariant()},
                         {QStringLiteral("End_Date"),
                          c.end.isValid() ? QVariant(c.end.toString(Qt::ISODate)) : QVariant()}});
        const auto sale = specialPrice(w.main(), 4711, 2.0, QDate(2026, 12, 18));
        ASSERT_EQ(sale.has_value(), c.sale.has_value()) << c.price;
        if (sale) { EXPECT_NEAR(*sale, *c.sale, 1e-9); }
    }
}

TEST(UpcVerify, AnItemNotOnThePOIsNamed)
{
    UpcWorld w;
    // Item 4712 exists in the inventory but not on the order, so this refusal concerns the order
    // and not the item.
    EXPECT_FALSE(upcPOLine(w.ui, w.main(), 1240, 4712));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Item 4712 was not found in the purchase order"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Item not found"));
    w.addPO(1241, poReleased); // without lines
    EXPECT_FALSE(upcPOLine(w.ui, w.main(), 1241, 4711));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Item 4711 was not found in the purchase order"));
    const auto line = upcPOLine(w.ui, w.main(), 1240, 4711);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->line, 1);
    EXPECT_EQ(line->pack, 12);
}

TEST(UpcVerify, ReceivingAddsToTheChosenQuantity)
{
    UpcWorld w;
    auto line = *upcPOLine(w.ui, w.main(), 1240, 4711);
    // 3 of 5 ordered is a mismatch, so the question comes and needs this answer.
    w.ui.answer(Answer::Yes);
    ASSERT_TRUE(receiveUpcLine(w.ui, w.main(), 1240, line, QStringLiteral("12"), QStringLiteral("3"),
                               UpcReceipt::Received));
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("WARNING: Total QTY received does not match QTY ordered. Is this OK ?"));
    EXPECT_EQ(w.lineValue("Recd"), 3);
    // The line is read again because the receipt changed it; this second read also brings the Item
    // Previously Received notice. Then 3 and 2 make the 5 ordered, so no answer is queued.
    line = *upcPOLine(w.ui, w.main(), 1240, 4711);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Item Previously Received"));
    ASSERT_TRUE(receiveUpcLine(w.ui, w.main(), 1240, line, QStringLiteral("12"), QStringLiteral("2"),
                               UpcReceipt::Received));
    EXPECT_EQ(w.lineValue("Recd"), 5);
    w.ui.answer(Answer::Yes);
    // The pack is cut to a whole number, 6.7 to 6, and the quantity is rounded to two decimals
    // with the half going up, 1.005 to 1.01, though the nearest double lies just below 1.005.
    ASSERT_TRUE(receiveUpcLine(w.ui, w.main(), 1240, line, QStringLiteral("6.7"), QStringLiteral("1.005"),
                               UpcReceipt::Damaged));
    EXPECT_DOUBLE_EQ(w.lineValue("Recd_Damaged"), 1.01);
    EXPECT_EQ(w.lineValue("Pack"), 6);
    w.ui.answer(Answer::No);
    // No makes the call return false with nothing written, so Recd_Short stays 0.
    EXPECT_FALSE(receiveUpcLine(w.ui, w.main(), 1240, line, QStringLiteral("12"), QStringLiteral("1"),
                                UpcReceipt::Short));
    EXPECT_EQ(w.lineValue("Recd_Short"), 0);
    EXPECT_FALSE(receiveUpcLine(w.ui, w.main(), 1240, line, QStringLiteral("12"), QStringLiteral("x"),
                                UpcReceipt::Short));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non-numeric 'Received' entry."));
}

TEST(UpcVerify, TheWindowShowsTheSaleAndReceives)
{
    UpcWorld w;
    w.main().insert(QStringLiteral("Inventory_Specials"), {{QStringLiteral("Item_Number"), 4711},
                                                           {QStringLiteral("Price"), 10.0},
                                                           {QStringLiteral("Subtract_From_List"), -1},
                                                           {QStringLiteral("Unlimited"), -1}});
    upcVerifyOrders window(*w.session, 1240);
    window.Text1->setText(QStringLiteral("12345678901"));
    window.Command3->click();
    EXPECT_EQ(window.LabelItem->text(), QStringLiteral(" Item Number: 4711"));
    EXPECT_EQ(window.LabelSale->text(), QStringLiteral(" Sale: 1.80"));
    EXPECT_FALSE(window.FrameReceipt->isHidden());
    window.Text3->setText(QStringLiteral("5"));
    window.Command2->click();
    EXPECT_EQ(w.lineValue("Recd"), 5);
    EXPECT_TRUE(window.FrameReceipt->isHidden());
    window.Text1->setText(QStringLiteral("99999999999"));
    window.Command3->click();
    EXPECT_EQ(window.LabelItem->text(), QStringLiteral("Number: 99999999999  NOT FOUND"));
}

// A database failure under a button of the receiving dialogs is told in the error box; the dialog
// stays as it was, and nothing escapes into the event loop.
TEST(PODialogs, AFailureUnderAButtonIsToldInTheErrorBox)
{
    struct Case {
        const char* button;
        std::function<void(UpcWorld&)> press;
    };
    // Each entry opens its window on a whole database and drops a table afterwards, so the failure
    // strikes under the button and not while opening.
    const std::vector<Case> cases = {
        {"upcVerifyOrders Manual Entry",
         [](UpcWorld& w) {
             upcVerifyOrders window(*w.session, 1240);
             w.main().execute(QStringLiteral("DROP TABLE inventory_upc"));
             window.Text1->setText(QStringLiteral("12345678901"));
             EXPECT_NO_THROW(window.Command3->click());
         }},
        {"upcVerifyOrders Receive",
         [](UpcWorld& w) {
             upcVerifyOrders window(*w.session, 1240);
             window.Text1->setText(QStringLiteral("4711"));
             window.Command3->click();
             // A failed ASSERT here leaves the lambda only; the loop below still goes on to check
             // the messages.
             ASSERT_FALSE(window.FrameReceipt->isHidden());
             w.main().execute(QStringLiteral("DROP TABLE PO_Detail"));
             window.Text3->setText(QStringLiteral("5"));
             EXPECT_NO_THROW(window.Command2->click());
             EXPECT_FALSE(window.FrameReceipt->isHidden());
         }},
        {"POChangeLine OK",
         [](UpcWorld& w) {
             POChangeLine::Input in;
             in.po = 1240;
             in.line = 1;
             in.receiveStat = poReleased;
             in.boxes = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(" ")};
             POChangeLine dialog(*w.session, in);
             w.main().execute(QStringLiteral("DROP TABLE PO_Detail"));
             EXPECT_NO_THROW(dialog.Command1->click());
             EXPECT_NE(dialog.result(), QDialog::Accepted);
         }},
        {"PORecall Sort",
         [](UpcWorld& w) {
             PORecall dialog(*w.session, std::nullopt);
             ASSERT_EQ(dialog.DBList1->count(), 1);
             w.main().execute(QStringLiteral("DROP TABLE PO_Header"));
             EXPECT_NO_THROW(dialog.Command3->click());
         }},
    };
    for (const Case& c : cases) {
        // The dropped tables would spoil a shared world for the next case, so each gets its own.
        UpcWorld w;
        c.press(w);
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty()) << c.button;
        EXPECT_TRUE(shown.back().title.startsWith(QStringLiteral("Error: "))) << c.button;
    }
}

TEST(UpcVerify, EscResetsWhileALineWaitsAndOtherwiseClosesAsFileExitDoes)
{
    UpcWorld w;
    upcVerifyOrders window(*w.session, 1240);
    // The window has to be shown, or the isVisible() checks below would say nothing about closing.
    window.show();
    window.Text1->setText(QStringLiteral("4711"));
    window.Command3->click();
    ASSERT_FALSE(window.FrameReceipt->isHidden());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.FrameReceipt->isHidden());
    EXPECT_TRUE(window.LabelItem->isHidden());
    EXPECT_TRUE(window.isVisible());
    // With no line waiting, the same key now closes the window, and as Rejected; the Exit entry
    // further down closes it as Accepted, so a caller can tell the two apart.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);

    upcVerifyOrders again(*w.session, 1240);
    again.show();
    auto* exit = again.findChild<QAction*>(QStringLiteral("mnuFileExit"));
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->text(), QStringLiteral("Exit"));
    exit->trigger();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

} // namespace
} // namespace kx
