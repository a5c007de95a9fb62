/*
 * Checks how a handheld terminal's text file becomes orders, and what is left in the file, the
 * database and the message boxes when a run ends early. The first tests write the file and call
 * createHandheldOrders() directly through a shared fixture; the later ones go through the order
 * screen's "mnuWand" entry, with receive and verification dialogs answered by queued handlers. The
 * file doubles as the list of work still to do: finished orders are cut out of it, and a complete
 * run removes it. Handlers, answers and registered dialogs therefore have to be in place before
 * the run starts.
 */
#include "common/counters.h"
#include "common/handheld/opticon_files.h"
#include "common/ui/handheld_windows.h"
#include "orderimport/handheld_import.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "platform/window_guard.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// Gives a test its own world with customers, one item, a known order counter and the path of the
// handheld file, so order numbers and row counts can be predicted exactly.
struct HandheldOrdersWorld {
    test::TestWorld w;
    QString path;

    HandheldOrdersWorld()
    {
        // The counter starts at 500, so the first order made takes 501 and the second 502. Tests
        // that plant a colliding row rely on these numbers.
        test::writeCounter(w, common::Counter::Order, "500    ");
        // Customer 103 is left out on purpose: tests use it as the unknown customer.
        for (int c : {101, 102, 104, 105})
            test::addCustomer(w.main(), c, QStringLiteral("CUSTOMER %1").arg(c));
        test::addItem(w.main(), 11, QStringLiteral("ITEM 11"),
                      {{QStringLiteral("Price1"), 5.00},
                       {QStringLiteral("Pack"), 1},
                       {QStringLiteral("CaseCount"), 24}});
        path = common::handheldFilePath(w.session->programFolder(), common::handheldOrderFileName(QString()));
    }

    // Uses the pricing option of the order session's own configuration; the longer overload lets a
    // test put in another one.
    std::int32_t run(OrderSession& order, const QStringList& lines)
    {
        return run(order, lines, order.config().pricingOption);
    }
    // Overwrites the file with the given lines, reads it back and makes the orders, returning how
    // many were created. A failure while saving comes out as an exception, and the file then shows
    // what was still to do.
    std::int32_t run(OrderSession& order, const QStringList& lines, const QString& pricingOption)
    {
        files::writeLinesAsNamed(path, lines);
        const auto source = common::OpenedImport::open(path, w.dataFolder());
        const auto orders = common::readHandheldOrders(source.readAll());
        return createHandheldOrders(w.main(), w.ui, w.session->settings, pricingOption, order, path,
                                    w.session->programFolder(), source.fileRead(), orders);
    }
    // The file's current lines without their line ends, in a form run() takes again. Empty lines
    // are dropped, and a file that cannot be opened gives an empty list, so use QFile::exists() to
    // tell a removed file from an empty one.
    QStringList fileLines()
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    int count(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)).toInt(); }
};

} // namespace

// The file holds five orders of four lines each between its first and last line, 22 lines in all.
// Orders 101 and 102 are made before 103 stops the run.
TEST(HandheldOrders, AFatalCustomerErrorLeavesOnlyTheOrdersStillToMake)
{
    HandheldOrdersWorld hw;
    OrderSession order(*hw.w.session, {}, hw.w.root());
    QStringList lines{"Begin Data"};
    for (const char* c : {"101", "102", "103", "104", "105"})
        lines << "Top of order" << c << "11"
              << "2";
    lines << "End of Data";

    EXPECT_EQ(hw.run(order, lines), 2);
    ASSERT_EQ(hw.w.ui.messages().size(), 1u);
    EXPECT_EQ(hw.w.ui.messages()[0].text,
              QStringLiteral("FATAL CUSTOMER ERROR: Customer 103 not found. Data cannot be processed."));
    EXPECT_EQ(hw.w.ui.messages()[0].title, QStringLiteral("Wand Order Error"));
    // Two frame lines plus the four lines each of customers 103, 104 and 105 remain: 14 of the 22.
    // The failing order stays in the file, so it can be made once its customer exists.
    EXPECT_EQ(hw.fileLines().size(), 2 + 3 * 4);

    test::addCustomer(hw.w.main(), 103, QStringLiteral("CUSTOMER 103"));
    hw.w.ui.clear();
    // Running what is left makes the other three orders. Five headers for five distinct customers
    // then show that 101 and 102 were not made twice.
    EXPECT_EQ(hw.run(order, hw.fileLines()), 3);
    EXPECT_EQ(hw.w.ui.messages().back().text, QStringLiteral("Total Orders Created: 3"));
    EXPECT_EQ(hw.w.ui.messages().back().title, QStringLiteral("Create Wand Orders"));
    EXPECT_FALSE(QFile::exists(hw.path));
    EXPECT_EQ(hw.count("SELECT COUNT(DISTINCT C_Number) FROM Order_Header WHERE Wand_Order <> 0"), 5);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 5);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 5);
}

// A complete run takes the file only while its name still leads to the file read: its folder exchanged
// for a link out, or another file put at its name, before the removal, is left, told, and the file is
// not marked as done.
TEST(HandheldOrders, ACompleteRunTakesOnlyTheFileRead)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, run again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        HandheldOrdersWorld hw;
        OrderSession order(*hw.w.session, {}, hw.w.root());
        files::writeLinesAsNamed(hw.path, {"Begin Data", "Top of order", "101", "11", "2", "End of Data"});
        test::RemovalMoment at(moment, hw.path, hw.w.root() + QStringLiteral("outside/"));
        // The total is told after the orders are made and before the file is removed, so acting on
        // that message puts the exchange exactly between the two.
        hw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.startsWith(QLatin1String("Total Orders Created:"))) at.now();
        });
        const auto source = common::OpenedImport::open(hw.path, hw.w.dataFolder());
        const auto orders = common::readHandheldOrders(source.readAll());
        EXPECT_EQ(createHandheldOrders(hw.w.main(), hw.w.ui, hw.w.session->settings,
                                       order.config().pricingOption, order, hw.path, hw.w.session->programFolder(),
                                       source.fileRead(), orders),
                  1);
        at.expectOnlyTheFileReadGone({});
        // Only the moment at which nothing is disturbed lets the removal go through. Then there is
        // no "Files not Purged" box and one row with File_Order -1 marks the file as done; at the
        // other moments it is the reverse.
        const bool kept = moment != test::BeforeRemoval::Nothing;
        EXPECT_EQ(hw.w.ui.messages().back().title == QStringLiteral("Files not Purged"), kept);
        EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order = -1"), kept ? 0 : 1);
    }
}

TEST(HandheldOrders, LinesTakeTheirQuantities)
{
    HandheldOrdersWorld hw;
    test::addItem(hw.w.main(), 21, QStringLiteral("ITEM 21"),
                  {{QStringLiteral("Price1"), 1.00}, {QStringLiteral("CaseCount"), 24}});
    hw.w.main().execute(QStringLiteral("UPDATE Inventory SET CaseUPC = 777777777 WHERE Item_Number = 21"));
    hw.w.session->settings.caseUpcScan = true;
    OrderSession order(*hw.w.session, {}, hw.w.root());
    // A trailing item line with no quantity line adds nothing.
    EXPECT_EQ(hw.run(order, {"Begin Data", "Top of order", "101", "11", "12.", "ABC", "5", "11", "1.234",
                             "777777777", "3", "11"}),
              1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 3);
    EXPECT_EQ(
        hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Delivery_Code = 'U' AND Quantity_Ordered = 12"), 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE ABS(Quantity_Ordered - 1.23) < 0.001"), 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 21 AND Quantity_Ordered = 72"),
              1);
}

TEST(HandheldOrders, ACashOrderOnlyUnderBarAndTheExactStartLine)
{
    struct Case {
        const char* pricingOption;
        const char* start;
        int cash;
    };
    // Both conditions are matched exactly, case and spaces included. The near misses still make an
    // order, which run() returning 1 proves; it is just not flagged as cash.
    for (const Case c :
         {Case{"BAR", "Top of orderC", 1}, Case{"BAR", "TOP OF ORDERC", 0}, Case{"BAR", "Top of order C", 0},
          Case{"bar", "Top of orderC", 0}, Case{"STD", "Top of orderC", 0}}) {
        SCOPED_TRACE(testing::Message() << c.pricingOption << " / " << c.start);
        HandheldOrdersWorld hw;
        OrderSession order(*hw.w.session, {}, hw.w.root());
        EXPECT_EQ(hw.run(order, {"Begin Data", c.start, "101", "11", "1", "End of Data"},
                         QString::fromLatin1(c.pricingOption)),
                  1);
        EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header WHERE CashFlag <> 0"), c.cash);
    }
}

// A counter that gives no number stops the run before anything of the order is written; the file
// keeps every order still to make.
TEST(HandheldOrders, NoOrderNumberStopsTheRunWithNothingWritten)
{
    HandheldOrdersWorld hw;
    test::writeCounter(hw.w, common::Counter::Order, "9999999");
    OrderSession order(*hw.w.session, {}, hw.w.root());
    const QStringList lines{"Begin Data",   "Top of order", "101", "11", "2",
                            "Top of order", "102",          "11",  "1",  "End of Data"};
    EXPECT_EQ(hw.run(order, lines), 0);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 0);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 0);
    EXPECT_EQ(hw.fileLines(), lines);
    // The box with this title reports the orders created, so it must not appear after a run that
    // made none.
    for (const auto& m : hw.w.ui.messages())
        EXPECT_NE(m.title, QStringLiteral("Create Wand Orders"));
}

// Header and lines of an order are saved together: a failure on a line leaves none of that order,
// the file keeps it, and the next run makes it once.
TEST(HandheldOrders, AnOrderThatFailsHalfwayLeavesNoneOfIt)
{
    HandheldOrdersWorld hw;
    test::addItem(hw.w.main(), 12, QStringLiteral("ITEM 12"), {{QStringLiteral("Price1"), 1.00}});
    // A stray line where the second order's second line will go makes that line fail.
    hw.w.main().execute(QStringLiteral(
        "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number) VALUES (502, 2, 99)"));
    OrderSession order(*hw.w.session, {}, hw.w.root());
    const QStringList lines{"Begin Data", "Top of order", "101", "11",         "2", "Top of order",
                            "102",        "11",           "1",   "12",         "1", "Top of order",
                            "104",        "11",           "3",   "End of Data"};
    EXPECT_THROW(hw.run(order, lines), Error);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number <> 99"), 1);
    // The first order's four lines are cut out, while "Begin Data" and everything from the second
    // order on remain.
    EXPECT_EQ(hw.fileLines(), lines.mid(0, 1) + lines.mid(5));

    // The planted row is still there, so this run succeeds only because the retried order gets a
    // number other than 502. The line count ends at 1 + 2 + 1 = 4.
    EXPECT_EQ(hw.run(order, hw.fileLines()), 2);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 3);
    EXPECT_EQ(hw.count("SELECT COUNT(DISTINCT C_Number) FROM Order_Header"), 3);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number <> 99"), 4);
}

// Nothing is shown while an order is being saved: a credit's question comes before, line creation's
// notices after.
TEST(HandheldOrders, QuestionsComeBeforeAndNoticesAfterTheSave)
{
    HandheldOrdersWorld hw;
    int shownInside = 0;
    // Called when a window would open inside a transaction. The handler captures a local of this
    // test, so the previous one is put back below before that local goes away.
    const auto previous = setWindowInTransactionReport([&](const QString& message) {
        ++shownInside;
        ADD_FAILURE() << message.toStdString();
    });
    test::addItem(hw.w.main(), 13, QStringLiteral("ITEM 13"), {{QStringLiteral("Price1"), 0.0}});
    hw.w.session->settings.zeroPriceWarning = true;
    OrderSession order(*hw.w.session, {}, hw.w.root());
    hw.w.ui.answer(Answer::Yes);
    // The negative quantity makes the line a credit, which asks about stock; the price of 0.0
    // together with zeroPriceWarning brings the price notice. One order thus has a question before
    // its save and a notice after it.
    EXPECT_EQ(hw.run(order, {"Begin Data", "Top of order", "101", "13", "-2", "End of Data"}), 1);
    setWindowInTransactionReport(previous);
    EXPECT_EQ(shownInside, 0);
    const auto shown = hw.w.ui.messages();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front().text, QStringLiteral("Return to stock ?"));
    EXPECT_EQ(shown.front().title, QStringLiteral("Credit Item"));
    // Counted from the end, because the price notice comes just before the closing total; the size
    // check above keeps this index valid.
    EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("Price <= 0"));
    EXPECT_EQ(shown.back().text, QStringLiteral("Total Orders Created: 1"));
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Credit_ReturnToStock <> 0 "
                       "AND Quantity_Ordered = -2"),
              1);
}

} // namespace kx::orderscreen

namespace kx::orderscreen
{

// The menu entry: the terminal's receive screen, then the verification window, then the orders.
TEST(HandheldOrders, TheMenuEntryReceivesVerifiesAndCreates)
{
    HandheldOrdersWorld hw;
    // The type need not equal one fixed name: "MetrologicX" here and "METROLOGIC" in a later test
    // both lead to the "receiveMetro" dialog.
    hw.w.session->settings.workstationHandheldType = QStringLiteral("MetrologicX");
    common::WindowRegistry registry;
    int received = 0;
    // Plays the terminal: it writes the file as a transfer would and answers true for received.
    // The name and the template types form the contract with the screen that opens it.
    registry.addDialog<QString, bool>(
        QStringLiteral("receiveMetro"), [&](QWidget*, Session&, const QString& fromWhere) {
            ++received;
            EXPECT_EQ(fromWhere, QStringLiteral("ORDERS"));
            files::writeLinesAsNamed(hw.path,
                                     {"Begin Data", "Top of order", "101", "11", "2", "End of Data"});
            return std::optional(true);
        });
    frmOrderEntry window(*hw.w.session, &registry);
    QString log;
    // Answers the verification window, keeping its log and then pressing the button that creates
    // the orders.
    hw.w.ui.onDialog([&](QObject& dialog) {
        auto& input = dynamic_cast<common::WandOrderInput&>(dialog);
        log = input.Text1->toPlainText();
        input.Command2->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_EQ(received, 1);
    // The customer number is padded to six digits, and "Total Items" counts item lines, not
    // pieces: the one line with quantity 2 gives 1.
    EXPECT_EQ(log, QStringLiteral("000101 : CUSTOMER 101\nNo Warnings - Total Items: 1\n\n"));
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 1);
    EXPECT_EQ(hw.w.ui.messages().back().text, QStringLiteral("Total Orders Created: 1"));
    // No order stays open on the screen once the run is over.
    EXPECT_EQ(window.context().order.currentOrder, 0);

    // A file with an unknown customer cannot be made into orders: "Create &Orders" is off.
    files::writeLinesAsNamed(hw.path, {"Begin Data", "Top of order", "103", "11", "2", "End of Data"});
    bool createEnabled = true;
    hw.w.ui.onDialog([&](QObject& dialog) {
        auto& input = dynamic_cast<common::WandOrderInput&>(dialog);
        createEnabled = input.Command2->isEnabled();
        return 0;
    });
    // Registering the same name again replaces the first dialog. Otherwise the file would be
    // rewritten for customer 101 and the received count checked further down would be 2.
    registry.addDialog<QString, bool>(
        QStringLiteral("receiveMetro"), [](QWidget*, Session&, const QString&) {
            return std::optional(true);
        });
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_FALSE(createEnabled);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header WHERE C_Number = 103"), 0);

    // An Opticon workstation gets the Opticon screen in mode "ORDERS"; when it answers "not received"
    // the file that is there is not read.
    hw.w.session->settings.workstationHandheldType = QStringLiteral("OPTICON 9728");
    hw.w.ui.clear();
    int opticon = 0;
    registry.addDialog<common::OpticonReceiveInput, bool>(
        QStringLiteral("receiveOpticon"), [&](QWidget*, Session&, const common::OpticonReceiveInput& input) {
            ++opticon;
            EXPECT_EQ(input.fromWhere, QStringLiteral("ORDERS"));
            return std::optional(false);
        });
    // Taken just before the third run, since the first run has already left an order in this
    // world; only a change from here on would count.
    const int orders = hw.count("SELECT COUNT(*) FROM Order_Header");
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_TRUE(hw.w.ui.messages().empty());
    EXPECT_EQ(received, 1);
    EXPECT_EQ(opticon, 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), orders);
}

} // namespace kx::orderscreen

namespace kx::orderscreen
{

// A run that a failure stops tells it and leaves the screen empty with its grid shown.
TEST(HandheldOrders, AFailedRunIsToldAndLeavesTheScreenCleared)
{
    HandheldOrdersWorld hw;
    test::addItem(hw.w.main(), 12, QStringLiteral("ITEM 12"), {{QStringLiteral("Price1"), 1.00}});
    // The screen's first order takes 501, so its second line meets this row and the save fails.
    hw.w.main().execute(QStringLiteral(
        "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number) VALUES (501, 2, 99)"));
    hw.w.session->settings.workstationHandheldType = QStringLiteral("METROLOGIC");
    common::WindowRegistry registry;
    registry.addDialog<QString, bool>(QStringLiteral("receiveMetro"), [&](QWidget*, Session&,
                                                                          const QString&) {
        files::writeLinesAsNamed(hw.path,
                                 {"Begin Data", "Top of order", "101", "11", "2", "12", "1", "End of Data"});
        return std::optional(true);
    });
    frmOrderEntry window(*hw.w.session, &registry);
    hw.w.ui.onDialog([&](QObject& dialog) {
        dynamic_cast<common::WandOrderInput&>(dialog).Command2->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuWand"))->trigger();
    ASSERT_FALSE(hw.w.ui.messages().empty());
    // Through the menu entry the failure ends in a message box with the error number in its title,
    // whereas the direct call in run() lets the exception through.
    EXPECT_EQ(hw.w.ui.messages().back().title, QStringLiteral("Error: %1").arg(err::DuplicateKey));
    EXPECT_EQ(window.context().order.currentOrder, 0);
    // The window is never shown in this test, so isVisible() would be false regardless;
    // isVisibleTo() tells whether the grid itself is hidden within it.
    EXPECT_TRUE(window.controls().DBGrid1->isVisibleTo(&window));
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 0);
    EXPECT_TRUE(QFile::exists(hw.path));
}

// A cancelled or failed receive on the raw wand or Dolphin screens leaves an old file unread; "Process
// Wand File" reads the file that is there.
TEST(HandheldOrders, OnlyAFileReceivedNowOrAskedForIsRead)
{
    struct Case {
        bool dolphin;
        bool processPresentFile;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.dolphin << c.processPresentFile);
        HandheldOrdersWorld hw;
        hw.w.session->settings.dolphinHandheld = c.dolphin;
        const QStringList old{"Begin Data", "Top of order", "101", "11", "2", "End of Data"};
        // The old file is complete and would make an order, so an unchanged database proves that
        // it was not read.
        files::writeLinesAsNamed(hw.path, old);
        common::WindowRegistry registry;
        frmOrderEntry window(*hw.w.session, &registry);
        // Answers whichever receive window opens: on the Dolphin one, and on the wand one unless
        // the present file is asked for, Command2 leaves without a file.
        hw.w.ui.onDialog([&](QObject& dialog) {
            if (auto* dolphin = qobject_cast<common::frmDolphinReceive*>(&dialog))
                dolphin->Command2->click();
            else if (auto* wand = qobject_cast<common::frmWandReceive*>(&dialog);
                     wand && c.processPresentFile)
                wand->mnuW->trigger();
            else if (wand)
                wand->Command2->click();
            return 0;
        });
        bool verified = false;
        // Queued for the verification window, which comes up only if a file is read. After a
        // cancelled receive this handler is not reached and the flag stays false.
        hw.w.ui.onDialog([&](QObject& dialog) {
            verified = true;
            dynamic_cast<common::WandOrderInput&>(dialog).Command2->click();
            return 1;
        });
        window.entry(QStringLiteral("mnuWand"))->trigger();
        EXPECT_EQ(verified, c.processPresentFile);
        EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), c.processPresentFile ? 1 : 0);
        // A processed file is removed after its order is made; an unread one stays.
        EXPECT_EQ(QFile::exists(hw.path), !c.processPresentFile);
        for (const auto& m : hw.w.ui.messages())
            EXPECT_NE(m.title, QStringLiteral("Wand File Not Found"));
    }
}

} // namespace kx::orderscreen

#include "support/zmodem_sender.h"

#include <QTemporaryDir>

namespace kx::orderscreen
{

// An order file from a Dolphin terminal (`sz` on a pseudo-terminal) through the Dolphin order
// window lands as the handheld order file, which the order screen then makes into orders as it
// does a file that is there ("Process Wand File").
TEST(HandheldOrders, AFileFromTheDolphinTerminalIsMadeIntoOrders)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    HandheldOrdersWorld hw;
    // Leaves other content at the target first, so the comparison after the transfer shows that
    // the upload replaced it and was not appended.
    files::writeLinesAsNamed(hw.path, {"Begin Data", "an earlier upload"});
    QTemporaryDir terminal;
    const QString upload = terminal.filePath(QStringLiteral("orders.dat"));
    files::writeLinesAsNamed(upload, {"Begin Data", "Top of order", "101", "11", "2", "Top of order", "102",
                                      "11", "3", "End of Data"});
    test::ZmodemSender line;
    ASSERT_TRUE(line.ok());
    // Drives the transfer from inside the dialog: the window is shown and its Command1 pressed
    // before the sender starts, then events run until the window closes itself, for at most 20
    // seconds. Its own result is passed on, so receive() reports what really happened.
    hw.w.ui.onDialog([&](QObject& dialog) {
        auto& d = dynamic_cast<common::frmDolphinReceive&>(dialog);
        d.show();
        d.Command1->click();
        EXPECT_TRUE(line.start({upload}));
        EXPECT_TRUE(test::waitUntil([&] { return !d.isVisible(); }, 20000));
        return d.result();
    });
    // The lambda ignores the number it is given and returns the pseudo-terminal's device name, so
    // the 3 does not pick a real port here.
    EXPECT_EQ(common::frmDolphinReceive::receive(
                  *hw.w.session, nullptr, 3, common::systemFileReceiver([&](int) { return line.deviceName(); })),
              common::WandReceiveResult::Received);
    EXPECT_EQ(hw.fileLines(), (QStringList{"Begin Data", "Top of order", "101", "11", "2", "Top of order", "102",
                                           "11", "3", "End of Data"}));

    common::WindowRegistry registry;
    frmOrderEntry window(*hw.w.session, &registry);
    // Queued ahead of the verification handler because the receive window opens first. It asks for
    // the file already there, so no second transfer is needed.
    hw.w.ui.onDialog([&](QObject& dialog) {
        dynamic_cast<common::frmWandReceive&>(dialog).mnuW->trigger();
        return 0;
    });
    QString log;
    hw.w.ui.onDialog([&](QObject& dialog) {
        auto& input = dynamic_cast<common::WandOrderInput&>(dialog);
        log = input.Text1->toPlainText();
        input.Command2->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_EQ(log, QStringLiteral("000101 : CUSTOMER 101\nNo Warnings - Total Items: 1\n\n"
                                  "000102 : CUSTOMER 102\nNo Warnings - Total Items: 1\n\n"));
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 2);
    // Quantities 2 and 3 from the uploaded file add up to 5, which shows both orders kept their
    // lines intact through the transfer.
    EXPECT_EQ(hw.count("SELECT SUM(Quantity_Ordered) FROM Order_Detail"), 5);
    EXPECT_EQ(hw.w.ui.messages().back().text, QStringLiteral("Total Orders Created: 2"));
    EXPECT_FALSE(QFile::exists(hw.path));
}

} // namespace kx::orderscreen
