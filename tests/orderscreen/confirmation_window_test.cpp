/*
 * Drives the order entry window through order confirmation and reads the outcome back from
 * Order_Detail, the messages and the widgets. Each confirmation test first recalls order 700 in
 * confirmation mode, which enables the receive command, and then applies a file from a folder or
 * from a handheld. Dialog handlers and answers are queued on the test world's ui before the
 * command that opens them, so their order has to follow the order of the prompts. The last test
 * leaves confirmation aside and runs the Telxon import twice, once closed and once processed.
 */
#include "common/counters.h"
#include "common/ui/handheld_windows.h"
#include "common/ui/telxonValidate.h"
#include "common/ui/window_registry.h"
#include "orderimport/ui/receiveCipher.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/confirmation_commands.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

class ConfirmationWindowTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    common::WindowRegistry registry;

    void SetUp() override
    {
        w.session->settings.orderConfirmation = true;
        test::addCustomer(w.main(), 123, QStringLiteral("CUSTOMER 123"));
        // Item 40 exists as an item but gets no line on order 700, so a file naming it leads to
        // the ITEM NOT FOUND question.
        for (int item : {10, 20, 30, 40})
            test::addItem(w.main(), item, QStringLiteral("ITEM %1").arg(item),
                          {{QStringLiteral("Price1"), 1.00}});
        OrderHeader h;
        h.Order_Number = 700;
        h.C_Number = 123;
        h.Order_Date = QDate::currentDate();
        OrderRepository(w.main()).create(h);
        // Item 10 confirmed in full, item 20 short, item 30 a "D" line.
        line(1, 10, 5, 5, true, "");
        line(2, 20, 3, 2, false, "");
        line(3, 30, 2, 1, false, "D");
    }
    // Confirmed is stored as -1 for true and 0 for false, and the checks further down compare with
    // -1.
    void line(int n, int item, double ordered, double shipped, bool confirmed, const char* code)
    {
        test::addOrderLine(w.main(), 700, n, item, shipped,
                           {{QStringLiteral("Quantity_Ordered"), ordered},
                            {QStringLiteral("Confirmed"), confirmed ? -1 : 0},
                            {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                            {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(item)}});
    }
    // Searches by item number alone, which is enough because each item stands on one line of order
    // 700.
    double shipped(int item)
    {
        return w.main()
            .scalar(
                QStringLiteral("SELECT Quantity_Shipped FROM Order_Detail WHERE Item_Number = %1").arg(item))
            .toDouble();
    }
    // The recall dialog in confirmation mode: the order typed, the choice checked, OK.
    void recallWith(int expectedChoice, int choice)
    {
        // The handler runs later, when the menu entry opens the dialog and this method has already
        // returned, so the two choices are captured by value. A dialog of another type makes the
        // reference cast throw instead of passing unnoticed.
        w.ui.onDialog([=](QObject& d) {
            auto& dialog = dynamic_cast<OrderRecall&>(d);
            EXPECT_EQ(dialog.Combo1->currentIndex(), expectedChoice);
            dialog.Combo1->setCurrentIndex(choice);
            dialog.Text1->setText(QStringLiteral("700"));
            dialog.Command1->click();
            return dialog.result();
        });
    }
};


TEST_F(ConfirmationWindowTest, RecallWithConfirmationResetsAsChosenAndMarksTheScreen)
{
    // Starting from shipped 5, 2 and 1, choice 3 changes nothing. Choice 0 zeroes the unconfirmed
    // item 20 but keeps the confirmed 10, choice 1 zeroes both, and neither touches the "D" line.
    // Choice 2 sets all three to the ordered 5, 3 and 2, the "D" line included.
    struct Case {
        bool confirmAllByDefault;
        int choice;
        double shipped[3]; // items 10, 20, 30
    };
    for (const Case c : {Case{false, 3, {5, 2, 1}}, Case{true, 0, {5, 0, 1}}, Case{true, 1, {0, 0, 1}},
                         Case{true, 2, {5, 3, 2}}}) {
        SCOPED_TRACE(c.choice);
        // Puts the quantities back to their starting values, since the cases share one database.
        // Only item 10 gets its Confirmed flag back; items 20 and 30 keep the flag the preceding
        // case left, which matters when a case is added or moved.
        w.main().execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 5, Confirmed = -1 "
                                        "WHERE Item_Number = 10"));
        w.main().execute(
            QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 2 WHERE Item_Number = 20"));
        w.main().execute(
            QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 1 WHERE Item_Number = 30"));
        w.session->settings.confirmAllByDefault = c.confirmAllByDefault;
        frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
        ASSERT_TRUE(window.entry(QStringLiteral("mnuRecallConfirm"))->isEnabled());
        // With confirmAllByDefault the dialog opens on choice 0, otherwise on choice 3. The
        // handler checks that preset before it selects the case's own choice.
        recallWith(c.confirmAllByDefault ? 0 : 3, c.choice);
        // Choice 3 resets nothing and asks nothing, so an answer is queued just for the other
        // choices.
        if (c.choice != 3) w.ui.answer(Answer::Yes); // ORDER CONFIRMATION: OK to proceed ?
        window.entry(QStringLiteral("mnuRecallConfirm"))->trigger();
        EXPECT_TRUE(window.context().order.ORDER_CONFIRMATION_MODE);
        EXPECT_EQ(window.context().order.currentOrder, 700);
        EXPECT_TRUE(window.layout().isVisible(QStringLiteral("lblConfirmation")));
        EXPECT_TRUE(window.layout().isVisible(QStringLiteral("FrameConfirm")));
        EXPECT_TRUE(window.controls().DBGrid1->styleSheet().contains(QStringLiteral("255, 255, 192")));
        EXPECT_TRUE(window.entry(QStringLiteral("mnuReceiveConfirm"))->isEnabled());
        EXPECT_FALSE(window.entry(QStringLiteral("mnuRecallConfirm"))->isEnabled());
        EXPECT_FALSE(window.entry(QStringLiteral("mnuDeleteLine"))->isEnabled());
        EXPECT_TRUE(window.controls().Command6->isEnabled());
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(shipped(10 * (i + 1)), c.shipped[i]) << i;
        // Clearing the screen has to end confirmation mode and remove the grid colour that marks
        // it.
        window.clearScreen();
        EXPECT_FALSE(window.context().order.ORDER_CONFIRMATION_MODE);
        EXPECT_TRUE(window.controls().DBGrid1->styleSheet().isEmpty());
        w.ui.clear();
    }
}

TEST_F(ConfirmationWindowTest, ConfirmOrderFromWandAppliesTheChosenFile)
{
    const QString folder = w.root() + QStringLiteral("/confirm/");
    QDir().mkpath(folder);
    w.session->settings.cipherConfirmPath = folder;
    // The file names customer 123 and gives item 10 a quantity of 5 and item 20 a quantity of 1.
    // Item 30 is not mentioned.
    files::writeLinesAsNamed(folder + QStringLiteral("a.rmt"),
                             {QStringLiteral("H000123~TXN~"), QStringLiteral("D10~5~ ~0~"),
                              QStringLiteral("D20~1~ ~0~"), QStringLiteral("EOF")});
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    recallWith(3, 3);
    window.entry(QStringLiteral("mnuRecallConfirm"))->trigger();
    // Drops the messages from the recall so that index 0 below is the first one of the receive
    // command.
    w.ui.clear();

    w.ui.onDialog([](QObject& d) {
        auto& dialog = dynamic_cast<receiveCipher&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Confirm Order From .RMT File"));
        // The first click, with no row selected, must bring up the select message and leave the
        // dialog open; the second click then goes on with the chosen file.
        dialog.Command1->click(); // nothing chosen
        dialog.File1->setCurrentRow(0);
        dialog.Command1->click();
        return dialog.result();
    });
    // Answers are used in the order of the prompts: the empty selection, the processing question,
    // then the deletion. The No to the last one is why the file must still exist at the end.
    w.ui.answer(Answer::Ok); // Please select input file.
    w.ui.answer(Answer::Ok); // OK to process 'Shipped Qty' from this file ?
    w.ui.answer(Answer::No); // Delete confirmation file ?
    window.entry(QStringLiteral("mnuReceiveConfirm"))->trigger();
    const auto shown = w.ui.messages();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please select input file."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Order Confirmation File"));
    EXPECT_TRUE(
        shown[1].text.startsWith(QStringLiteral("Customer: 123  CUSTOMER 123\r\n\r\nTotal Items: 2")));
    EXPECT_EQ(shown.back().text, QStringLiteral("Confirmation file was not deleted."));
    EXPECT_DOUBLE_EQ(shipped(10), 5);
    EXPECT_DOUBLE_EQ(shipped(20), 1);
    EXPECT_DOUBLE_EQ(shipped(30), 1); // a "D" line is left alone
    // The exception view: the short line and the "D" line.
    EXPECT_EQ(window.controls().Data2->rowCount(), 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("a.rmt")));
}

// A "METROLOGICX" workstation receives through the Metrologic screen; its file is applied to the order.
TEST_F(ConfirmationWindowTest, TheReceivedHandheldFileIsAppliedAndItsTotalsShown)
{
    w.session->settings.workstationHandheldType = QStringLiteral("METROLOGICX");
    const QString path =
        common::handheldFilePath(w.session->programFolder(), common::handheldOrderFileName({}));
    // Takes the place of the real receive screen: it writes the file where the window will look
    // for it and returns true for a completed reception. The path is captured by reference and
    // must stay alive until the command has run.
    registry.addDialog<QString, bool>(
        QStringLiteral("receiveMetro"), [&](QWidget*, Session&, const QString& fromWhere) {
            EXPECT_EQ(fromWhere, QStringLiteral("ORDERS"));
            // After the customer number come pairs of item and quantity: item 20 with 3 and item
            // 40 with 1.
            files::writeLinesAsNamed(path, {QStringLiteral("Begin Data"), QStringLiteral("Top of order"),
                                            QStringLiteral("123"), QStringLiteral("20"), QStringLiteral("3"),
                                            QStringLiteral("40"), QStringLiteral("1"),
                                            QStringLiteral("End of Data")});
            return std::optional<bool>(true);
        });
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    recallWith(3, 3);
    window.entry(QStringLiteral("mnuRecallConfirm"))->trigger();
    w.ui.clear();
    QString warnings, caption;
    w.ui.onDialog([&](QObject& d) {
        auto& dialog = dynamic_cast<common::WandOrderInput&>(d);
        caption = dialog.windowTitle();
        warnings = dialog.Text1->toPlainText();
        // Asks whether the button would show if the dialog did, so the check also holds while the
        // dialog itself is not on screen.
        EXPECT_FALSE(dialog.Command2->isVisibleTo(&dialog));
        return 0;
    });
    w.ui.answer(Answer::No); // ITEM NOT FOUND: item 40 is not added
    window.entry(QStringLiteral("mnuReceiveConfirm"))->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("ITEM NOT FOUND"));
    EXPECT_EQ(caption, QStringLiteral("ORDER CONFIRMATION FROM WAND"));
    EXPECT_TRUE(warnings.contains(QStringLiteral("Total Order Lines: 3\nTotal Lines Processed: 2")));
    // The exception view was shown: only its lines were set to 0 before the file was applied.
    EXPECT_DOUBLE_EQ(shipped(10), 5);
    // Item 20 goes from 2 to 0 and then to the file's 3, which equals its ordered quantity, and
    // its line ends up confirmed.
    EXPECT_DOUBLE_EQ(shipped(20), 3);
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT Confirmed FROM Order_Detail WHERE Item_Number = 20")).toInt(),
        -1);
    EXPECT_DOUBLE_EQ(shipped(30), 1);
}

// The Telxon check's window: "Process Orders" goes on; its close box, like "Cancel Processing", keeps the
// file and makes nothing.
TEST_F(ConfirmationWindowTest, TheTelxonWindowGoesOnOnlyByProcessOrders)
{
    const QString folder = w.root() + QStringLiteral("/remote/");
    QDir().mkpath(folder);
    w.session->settings.remoteFolder = folder;
    w.session->settings.remoteFileTelxon = true;
    test::writeCounter(w, common::Counter::Order, "800    ");
    files::writeLinesAsNamed(folder + QStringLiteral("b.csv"), {QStringLiteral("123,03/01/2026,10,1,125")});
    // The unknown customer 999 blocks the whole file: the good line for customer 123 beside it
    // makes no order either.
    files::writeLinesAsNamed(folder + QStringLiteral("a.csv"), {QStringLiteral("123,03/01/2026,10,2,125"),
                                                                QStringLiteral("999,03/01/2026,10,2,125")});
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    struct Case {
        const char* how;
        bool processEnabled;
    };
    // The closing case has to come first. It needs a.csv with its bad line, and it removes that
    // file afterwards so that the second pass finds just b.csv and can process it.
    for (const Case c : {Case{"close", false}, Case{"process", true}}) {
        SCOPED_TRACE(c.how);
        w.ui.clear();
        w.ui.onDialog([&](QObject& d) {
            auto& dialog = dynamic_cast<common::telxonValidate&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TELXON VALIDATION "));
            EXPECT_EQ(dialog.Command3->isEnabled(), c.processEnabled);
            // The report wraps; the advice below it says what the check came to.
            EXPECT_EQ(dialog.Text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            EXPECT_TRUE(dialog.Label1->wordWrap());
            EXPECT_TRUE(dialog.Label1->text().startsWith(
                QLatin1String(c.processEnabled ? "Nothing has been made yet." : "No order can be made")))
                << dialog.Label1->text().toStdString();
            if (!c.processEnabled) test::saveShot(dialog, QStringLiteral("telxonValidate"));
            if (c.processEnabled)
                dialog.Command3->click();
            else
                dialog.close();
            return dialog.result();
        });
        // In the second pass this Yes lets the file be purged, which the check for b.csv relies
        // on.
        w.ui.answer(Answer::Yes); // purge
        processTelxonData(window, QStringLiteral("R1"));
        ASSERT_FALSE(w.ui.messages().empty());
        if (!c.processEnabled) {
            EXPECT_EQ(w.ui.messages()[0].text,
                      QStringLiteral("0 orders were created due to validation error or cancelled by user."));
            EXPECT_TRUE(QFile::exists(folder + QStringLiteral("a.csv")));
            // The file without the unknown customer is the first of the next run.
            QFile::remove(folder + QStringLiteral("a.csv"));
        } else {
            EXPECT_EQ(w.ui.messages()[0].text,
                      QStringLiteral("1 orders were created (or printed). OK to purge files ?"));
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("b.csv")));
        }
    }
    // One order over both passes: had the closed window made one from a.csv, the count would be
    // higher.
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Truck = 'R1'")).toInt(), 1);
}

} // namespace
} // namespace kx::orderscreen
