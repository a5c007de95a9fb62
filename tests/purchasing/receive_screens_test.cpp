/*
 * Drives the two handheld receive screens from the start button to the written file and checks
 * panels, messages and exchange files. MetroWorld plays cradle and terminal over a
 * pseudo-terminal, so its uploads are real byte exchanges with waits, while OpticonWorld hands the
 * screen a scripted terminal. Both put settings in place before they build the window; a test then
 * adds its database rows, uploads or plants a data file, and clicks Command4 to process it.
 * Results are read back from the program folder, and received() tells whether the screen counts as
 * having delivered data.
 */
#include "common/handheld/metrologic_link.h"
#include "common/handheld/opticon_link.h"
#include "platform/files.h"
#include "purchasing/ui/purchasing_windows.h"
#include "purchasing/ui/receiveMetro.h"
#include "purchasing/ui/receiveOpticon.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/pty_peer.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx::purchasing
{
namespace
{

constexpr common::CradleTimings kFastCradle{1, 30, 1, 300};

// Splits on CR LF alone, so a file with bare LF would come back as one entry. Blank lines are
// dropped, the one after the final CR LF included, so positions count non-blank lines.
QStringList exchangeFileLines(const QString& path)
{
    return files::readTextAsNamed(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Reads the property, not the displayed text. A property that is not set reads as an empty string,
// so the checks on it fail instead of crashing.
template <typename Window> QString statusOf(const Window& w)
{
    return w.txtOut->property("statusText").toString();
}

// One upload record as the terminal frames it: "L", the text, its check character, "T", CR.
QByteArray framedRecord(const QByteArray& text)
{
    QByteArray r = "L" + text;
    // The two filler bytes hold the places of the check character and the T. For 55,2 the function
    // is given the 7 bytes L55,2xx, and the finished frame has 8, CR included.
    return r + char(common::recordCheckSum(r + "xx")) + "T\r";
}

// The Metrologic screen over a pseudo-terminal that plays the cradle and the terminal.
struct MetroWorld {
    // Declaration order matters: members are destroyed in reverse, so the window goes first, while
    // the session and the peer it was built on still exist.
    test::TestWorld w;
    test::PtyPeer peer;
    std::unique_ptr<receiveMetro> window;

    explicit MetroWorld(const QString& fromWhere, const QString& type = QStringLiteral("METROLOGIC"))
    {
        // The settings go in before the window is built, since its caption follows the handheld
        // type. The 999 is the first field that marks a customer record, so 999,101 in an upload
        // names customer 101.
        w.session->settings.workstationHandheldType = type;
        w.session->settings.handheldCustomerCheck = 999;
        common::saveSettings(w.programFolder(), {QStringLiteral("1"), 0, 0});
        // The port number is ignored: whichever port the settings name, the window opens the
        // peer's device. The lambda keeps this, so the fixture must stay at the address where it
        // was built.
        window = std::make_unique<receiveMetro>(*w.session, fromWhere,
                                                serial::systemPort([this](int) { return peer.deviceName(); }),
                                                nullptr, nullptr, kFastCradle);
    }
    // "Receive File", the cradle's answer and the terminal's records, up to OVER.
    bool upload(const std::vector<QByteArray>& records)
    {
        // Each step waits for the screen's bytes before it answers. The first wait that runs out
        // returns false, so a broken handshake shows here and not as wrong panels later.
        window->cmdStart->click();
        if (!test::waitUntil([&] { return peer.received().contains('\x0f'); })) return false;
        peer.send("\x0f");
        if (!test::waitUntil([&] { return peer.received().endsWith("READ\r"); })) return false;
        for (const QByteArray& r : records)
            peer.send(framedRecord(r));
        peer.send("OVER\r");
        // Callers look at the panels straight after this, with no wait of their own, so they count
        // on the screen having moved on once DONE is seen.
        return test::waitUntil([&] { return peer.received().endsWith("DONE\r"); });
    }
    // The name is appended directly, so programFolder() has to end with its separator.
    QString orderFile() const { return w.programFolder() + QStringLiteral("MWINPUT.TXT"); }
};

TEST(ReceiveMetro, CaptionAndTheSettingsFrame)
{
    struct Case {
        const char* type;
        const char* caption;
    };
    for (const Case c :
         {Case{"METROLOGICX", "Receive Data From Metrologic Handheld  (with 'DET' validation)"},
          Case{"METROLOGIC2", "Receive Data From Metrologic Handheld"}}) {
        MetroWorld mw(QStringLiteral("ORDERS"), QString::fromLatin1(c.type));
        EXPECT_EQ(mw.window->windowTitle(), QString::fromLatin1(c.caption));
    }
    MetroWorld mw(QStringLiteral("ORDERS"));
    receiveMetro& r = *mw.window;
    // The window is never shown here, so isVisible() would be false for each child whatever its
    // state. isHidden() reports whether the frame itself was hidden.
    EXPECT_TRUE(r.Frame1->isHidden());
    EXPECT_TRUE(r.Frame4->isHidden());
    EXPECT_FALSE(r.Command2->isEnabled());
    EXPECT_TRUE(r.cmdStart->isDefault());
    EXPECT_FALSE(r.mnuDebug->isEnabled());
    EXPECT_EQ(r.Label3->text(), QStringLiteral("Output Path = ") + mw.w.programFolder());
    r.mnuView->trigger();
    EXPECT_FALSE(r.Frame1->isHidden());
    r.mnuView->trigger();
    EXPECT_TRUE(r.Frame1->isHidden());
    EXPECT_TRUE(mw.w.ui.messages().empty());
}

// After an upload the file modes offer "Process Data" without the UPC options; the number frame
// shows only when the upload does not settle the customer.
TEST(ReceiveMetro, OrdersAfterAnUpload)
{
    struct Case {
        std::vector<QByteArray> records;
        bool numberFrame;
    };
    // Only customer 101 is added below. The number frame stays away when a single marker names a
    // known customer; a second 999,101 brings it up even though the number is the same.
    const Case cases[] = {
        {{"999,101", "55,2"}, false},
        {{"55,2"}, true},                       // missing
        {{"999,101", "55,2", "999,101"}, true}, // repeated
        {{"999,4321", "55,2"}, true},           // unknown
    };
    for (const Case& c : cases) {
        MetroWorld mw(QStringLiteral("ORDERS"));
        ASSERT_TRUE(mw.peer.ok());
        test::addCustomer(mw.w.main(), 101, QStringLiteral("Corner Store"));
        receiveMetro& r = *mw.window;
        ASSERT_TRUE(mw.upload(c.records));
        EXPECT_FALSE(r.Frame4->isHidden());
        EXPECT_TRUE(r.Frame5->isHidden());
        EXPECT_TRUE(r.Command4->isDefault());
        EXPECT_FALSE(r.cmdStart->isEnabled());
        EXPECT_TRUE(r.Frame6->isHidden());
        // The first click decides: with the customer settled it writes the file and the screen
        // counts as received, otherwise it opens the number frame and waits for a second click.
        r.Command4->click();
        EXPECT_EQ(r.Frame6->isHidden(), !c.numberFrame) << c.records.size();
        EXPECT_EQ(r.received(), !c.numberFrame);
        if (!c.numberFrame) {
            // The marker record is not copied; its customer number becomes the third line. An item
            // record gives two lines, so 55,2 ends as 55 and then 2.
            EXPECT_EQ(exchangeFileLines(mw.orderFile()),
                      (QStringList{"Begin Data", "Top of order", "101", "55", "2", "End of Data"}));
            continue;
        }
        ASSERT_FALSE(mw.w.ui.messages().empty());
        EXPECT_EQ(mw.w.ui.messages().back().title, QStringLiteral("Customer Number"));
        // The number typed in the frame settles it.
        r.Text1->setText(QStringLiteral("101"));
        r.Command4->click();
        EXPECT_TRUE(r.received());
        EXPECT_EQ(exchangeFileLines(mw.orderFile()).value(2), QStringLiteral("101"));
    }
}

TEST(ReceiveMetro, UpcListingEnablesPrintAndAnotherReceive)
{
    MetroWorld mw(QStringLiteral("MAINUPCCONFIRM"));
    ASSERT_TRUE(mw.peer.ok());
    test::addItem(mw.w.main(), 11, QStringLiteral("Cola"), {{"Upc_Number", 12345}});
    receiveMetro& r = *mw.window;
    ASSERT_TRUE(mw.upload({"12345,1", "777,1"}));
    EXPECT_TRUE(r.Frame4->isHidden());
    EXPECT_TRUE(r.Command2->isEnabled());
    EXPECT_TRUE(r.cmdStart->isEnabled());
    EXPECT_TRUE(r.cmdCancel->isEnabled());
    EXPECT_TRUE(statusOf(r).startsWith(QLatin1String("Upload complete. Records received: 2")));
    EXPECT_TRUE(statusOf(r).contains(QLatin1String("Item Not Found.  UPC: 777 1")));
    EXPECT_TRUE(statusOf(r).contains(QLatin1String("Confirmation Complete.  Items Not Found: 1")));
    EXPECT_FALSE(r.received());

    // "Print" prints the listing on the workstation's default printer of start-up.
    mw.w.session->settings.defaultPrinterName = QStringLiteral("Office Laser");
    mw.w.printers.clearJobs();
    r.Command2->click();
    ASSERT_EQ(mw.w.printers.jobs().size(), 1u);
    // The printer name was set after the window was built, so it is read from the session at the
    // click.
    EXPECT_EQ(mw.w.printers.jobs()[0].deviceName, QStringLiteral("Office Laser"));
}

// "MAINUPC": the preview, then "Process Data" asks before it writes the chosen code field.
TEST(ReceiveMetro, UpcUpdateAsksThenWrites)
{
    MetroWorld mw(QStringLiteral("MAINUPC"));
    ASSERT_TRUE(mw.peer.ok());
    test::addItem(mw.w.main(), 11, QStringLiteral("Cola"));
    receiveMetro& r = *mw.window;
    // The first field is the UPC and the second the item number: 12345 is meant for item 11.
    ASSERT_TRUE(mw.upload({"12345,11"}));
    EXPECT_FALSE(r.Frame4->isHidden());
    EXPECT_FALSE(r.Frame5->isHidden());
    EXPECT_TRUE(statusOf(r).contains(QLatin1String("Process Complete.  Items Processed: 1")));
    // Queries afresh on each call. The row is dereferenced unchecked, which relies on item 11
    // having been added.
    const auto upc = [&] {
        return mw.w.main()
            .first(QStringLiteral("SELECT CaseUPC FROM Inventory WHERE Item_Number = 11"))
            ->value(QStringLiteral("CaseUPC"));
    };
    r.Option2->setChecked(true);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it. Cancel must leave the field unwritten and the panel ready for the second click.
    mw.w.ui.answer(Answer::Cancel);
    r.Command4->click();
    EXPECT_EQ(mw.w.ui.messages().back().title, QStringLiteral("UPC Update"));
    EXPECT_NE(upc().toString(), QStringLiteral("12345"));
    mw.w.ui.answer(Answer::Ok);
    r.Command4->click();
    EXPECT_EQ(upc().toString(), QStringLiteral("12345"));
    EXPECT_TRUE(statusOf(r).startsWith(QLatin1String("Updating UPC Numbers ... \r\n\r\n")));
    EXPECT_FALSE(r.received());
    EXPECT_FALSE(r.cmdStart->isEnabled());
}

// The count options' mode writes the count file and closes as received.
TEST(ReceiveMetro, CountModeWritesTheCountFile)
{
    MetroWorld mw(QStringLiteral("INVADJ"));
    ASSERT_TRUE(mw.peer.ok());
    mw.w.session->settings.signedOnUserNumber = 5;
    ASSERT_TRUE(mw.upload({"0123,4"}));
    EXPECT_TRUE(mw.window->Frame5->isHidden());
    mw.window->Command4->click();
    EXPECT_TRUE(mw.window->received());
    const QStringList lines = exchangeFileLines(mw.w.programFolder() + QStringLiteral("MWICOUNT.TXT"));
    // The seven characters include the blank after the number, so user 50 would not match. The
    // rest of the line is left unchecked.
    EXPECT_EQ(lines.value(2).left(7), QStringLiteral("USER 5 "));
    // 0123 keeps its leading zero, so the code has to travel as text and not as a number.
    EXPECT_EQ(lines.mid(3), (QStringList{"0123", "4", "End of Data"}));
}

// A silent terminal times out; "Cancel / Exit" then answers "not received" and leaves the earlier
// order file as it was.
TEST(ReceiveMetro, ATimeOutThenCancelReceivesNothing)
{
    MetroWorld mw(QStringLiteral("ORDERS"));
    ASSERT_TRUE(mw.peer.ok());
    files::writeLinesAsNamed(mw.orderFile(), {QStringLiteral("earlier")});
    receiveMetro& r = *mw.window;
    r.cmdStart->click();
    ASSERT_TRUE(test::waitUntil([&] { return mw.peer.received().contains('\x0f'); }));
    // The cradle's answer is given but no record follows, so the time-out falls in the wait after
    // the handshake.
    mw.peer.send("\x0f");
    ASSERT_TRUE(test::waitUntil([&] { return statusOf(r).endsWith(QLatin1String("Timeout!")); }));
    EXPECT_TRUE(r.Frame4->isHidden());
    EXPECT_TRUE(r.cmdCancel->isEnabled());
    r.cmdCancel->click();
    EXPECT_FALSE(r.received());
    EXPECT_EQ(r.result(), QDialog::Rejected);
    EXPECT_EQ(exchangeFileLines(mw.orderFile()), QStringList{"earlier"});
}

// ---- The Opticon screen

struct OpticonWorld {
    test::TestWorld w;
    common::ScriptedOpticonTerminal terminal;
    std::unique_ptr<receiveOpticon> window;

    explicit OpticonWorld(const QString& fromWhere, std::int32_t number = 0,
                          const char* settings = "3\r\n4\r\n0\r\n")
    {
        // A null leaves settings.txt unwritten. In the default text the first line is the COM
        // port, 3, and the second the index in the baud rate list, 4.
        if (settings) files::replaceFileAsNamed(w.programFolder() + QStringLiteral("settings.txt"), settings);
        window = std::make_unique<receiveOpticon>(*w.session, common::OpticonReceiveInput{fromWhere, number},
                                                  terminal);
    }
    void upload(const QByteArray& data)
    {
        terminal.upload = data;
        terminal.script = {{true, 1, {}, 0, 4}, {false, 1000, QStringLiteral("Files received"), 1, 0}};
    }
};

TEST(ReceiveOpticon, AnUploadOpensTheProcessPanelAndWritesTheOrderFile)
{
    OpticonWorld ow(QStringLiteral("ORDERS"));
    test::addCustomer(ow.w.main(), 123, QStringLiteral("Corner Store"));
    receiveOpticon& r = *ow.window;
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Receive Data From Handheld - OPTICON"));
    EXPECT_EQ(r.Combo2->currentText(), QStringLiteral("Opticon 9728"));
    // The first record names the customer, and its zero-padded 000000123 reaches the order file as
    // 123. Of the item record only 55 and 2 get there.
    ow.upload("000000123,1,x,y\r\n55,2,x,y\r\n");
    r.txtComPort->setText(QStringLiteral("5")); // edited after opening: not used
    r.cmdStart->click();
    EXPECT_EQ(r.cmdStart->text(), QStringLiteral("&Stop Com"));
    ASSERT_EQ(ow.terminal.propertiesSet.size(), 1u);
    EXPECT_EQ(ow.terminal.propertiesSet[0].COMport, 3);
    // The scripted steps run on after the click has returned, so the panel has to be waited for.
    ASSERT_TRUE(test::waitUntil([&] { return !r.Frame4->isHidden(); }));
    EXPECT_EQ(r.cmdStart->text(), QStringLiteral("Receive File"));
    EXPECT_TRUE(r.cmdStart->isHidden());
    EXPECT_TRUE(r.cmdCancel->isHidden());
    EXPECT_TRUE(r.Frame5->isHidden());
    EXPECT_TRUE(r.Command4->isDefault());
    EXPECT_EQ(statusOf(r), QStringLiteral("Waiting for files .\r\nFiles received\r\n"));
    r.Command4->click();
    EXPECT_TRUE(r.received());
    EXPECT_EQ(exchangeFileLines(ow.w.programFolder() + QStringLiteral("MWINPUT.TXT")),
              (QStringList{"Begin Data", "Top of order", "123", "55", "2", "End of Data"}));
    EXPECT_TRUE(ow.w.ui.messages().empty());
}

TEST(ReceiveOpticon, TwoMarkersAskForTheCustomerWithTheFirstInTheBox)
{
    OpticonWorld ow(QStringLiteral("ORDERS"));
    test::addCustomer(ow.w.main(), 123, QStringLiteral("Corner Store"));
    files::replaceFileAsNamed(ow.w.programFolder() + QStringLiteral("DATA.txt"),
                              "000000123,1,x,y\r\n000000456,1,x,y\r\n55,2,x,y\r\n");
    receiveOpticon& r = *ow.window;
    r.mnuProcessInput->trigger();
    r.Command4->click();
    ASSERT_EQ(ow.w.ui.messages().size(), 1u);
    EXPECT_EQ(
        ow.w.ui.messages()[0].text,
        QStringLiteral(
            "More than one customer number received in data.\r\nPlease enter correct customer number."));
    EXPECT_EQ(ow.w.ui.messages()[0].title, QStringLiteral("Customer Number"));
    EXPECT_FALSE(r.Frame6->isHidden());
    EXPECT_EQ(r.Text1->text(), QStringLiteral("123"));
    EXPECT_FALSE(r.received());
    // The offered 123 is left as it stands; the second click accepts it although the data names
    // two customers.
    r.Command4->click();
    EXPECT_TRUE(r.received());
}

TEST(ReceiveOpticon, ConfirmationWritesTheOrderNumberPassed)
{
    OpticonWorld ow(QStringLiteral("ORDERSCONFIRM"), 5005);
    // The data holds no customer marker, yet no number is asked for: the 5005 given at opening
    // takes the customer's place on the third line.
    files::replaceFileAsNamed(ow.w.programFolder() + QStringLiteral("DATA.txt"), "55,2,x,y\r\n");
    ow.window->mnuProcessInput->trigger();
    ow.window->Command4->click();
    EXPECT_TRUE(ow.window->received());
    EXPECT_TRUE(ow.window->Frame6->isHidden());
    EXPECT_EQ(exchangeFileLines(ow.w.programFolder() + QStringLiteral("MWINPUT.TXT")).value(2),
              QStringLiteral("5005"));
}

TEST(ReceiveOpticon, RefusedStartAndMissingUploadFile)
{
    OpticonWorld ow(QStringLiteral("PO"));
    receiveOpticon& r = *ow.window;
    ow.terminal.downloadStatus = -3;
    r.cmdStart->click();
    ASSERT_EQ(ow.w.ui.messages().size(), 1u);
    EXPECT_EQ(ow.w.ui.messages()[0].text, QStringLiteral("Path not set"));
    EXPECT_EQ(ow.w.ui.messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(r.cmdStart->text(), QStringLiteral("Receive File"));

    const QString missing =
        QStringLiteral("Input File Was Not Found - ") + ow.w.programFolder() + QStringLiteral("DATA.txt");
    for (QAction* entry : {r.mnuViewRecords, r.mnuProcessInput}) {
        ow.w.ui.clear();
        entry->trigger();
        ASSERT_EQ(ow.w.ui.messages().size(), 1u);
        EXPECT_EQ(ow.w.ui.messages()[0].text, missing);
        EXPECT_EQ(ow.w.ui.messages()[0].title, QStringLiteral("Process Input File"));
    }
    EXPECT_TRUE(r.Frame4->isHidden());

    // "Save" writes the boxes as they are; a list with nothing chosen as -1.
    r.cboBaudRate->setCurrentIndex(-1);
    // The port box still holds the 3 read at opening, and the deselected list gives -1, its
    // current index.
    r.Command1->click();
    EXPECT_EQ(test::fileBytes(ow.w.programFolder() + QStringLiteral("settings.txt")),
              QByteArray("3\r\n-1\r\n0\r\n"));
}

TEST(ReceiveOpticon, ClosingStopsTheTerminalAndLeavesTheScannerOption)
{
    test::TestWorld w;
    w.session->settings.scannerOption = 10;
    common::ScriptedOpticonTerminal terminal;
    {
        // The inner block ends the window's life while the terminal and the session go on, so the
        // stop count can be read after the destructor has run.
        receiveOpticon window(*w.session, {QStringLiteral("ORDERS")}, terminal);
        ASSERT_EQ(w.ui.messages().size(), 1u); // no settings file yet
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Retrieve Settings"));
        EXPECT_EQ(window.txtComPort->text(), QStringLiteral("1"));
        EXPECT_EQ(window.cboBaudRate->currentText(), QStringLiteral("115200"));
        window.cmdCancel->click();
        EXPECT_FALSE(window.received());
    }
    // A lower bound: what counts is that the terminal was stopped by the time the window is gone,
    // not how often.
    EXPECT_GE(terminal.stops, 1);
    EXPECT_EQ(w.session->settings.scannerOption, 10);
}

// The openers in other areas find the screens by name and by their input and result types.
TEST(ReceiveScreens, RegisteredForTheOpeners)
{
    common::WindowRegistry registry;
    registerPurchasingWindows(registry);
    EXPECT_TRUE(bool(registry.dialog<QString, bool>(QStringLiteral("receiveMetro"))));
    EXPECT_TRUE(bool(registry.dialog<common::OpticonReceiveInput, bool>(QStringLiteral("receiveOpticon"))));
    EXPECT_TRUE(bool(registry.handler(QStringLiteral("mnuUpUPC"))));
    EXPECT_TRUE(bool(registry.handler(QStringLiteral("mnuConf"))));
}

} // namespace
} // namespace kx::purchasing
