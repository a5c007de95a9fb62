/*
 * Drives the handheld windows as a user would and checks their answers, their texts and the files
 * they leave. For a window opened by receive() or ask(), the script is handed to onDialog first,
 * because the call returns only when the window is done. The far end of the transfer is a serial
 * peer or a scripted receiver, which the script feeds while the window is up. Windows that need no
 * answer are built and shown directly in the test body.
 */
#include "common/handheld/handheld_files.h"
#include "common/ui/handheld_windows.h"
#include "dialog_test.h"
#include "platform/files.h"
#include "support/pty_peer.h"
#include "support/scripted_receiver.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// Joins a serial peer to the test world, with helpers for files in the program folder.
struct HandheldWorld : test::TestWorld {
    test::PtyPeer peer;
    std::unique_ptr<serial::Port> port()
    {
        // The port number asked for is ignored: any number opens the peer's device. The function
        // holds this world's address, so the port must not outlive the world.
        return serial::systemPort([this](int) { return peer.deviceName(); });
    }
    // Joined without a separator, so programFolder() has to end in one.
    QString file(const char* name) { return programFolder() + QString::fromLatin1(name); }
    void put(const char* name, const QByteArray& bytes) { files::replaceFileAsNamed(file(name), bytes); }
};

const WandReceiveInput orders{QString(), QStringLiteral("Receive Order Data From Wand"), 3};

TEST(WandReceiveWindow, AnUploadInPiecesReplacesTheFileAndIsToBeProcessed)
{
    HandheldWorld w;
    ASSERT_TRUE(w.peer.ok());
    // Longer than the upload and named in lower case: left-over X bytes would show up in the
    // comparison at the end, and the upload must land in this file although its name differs in
    // case.
    w.put("mwinput.txt", QByteArray(300, 'X'));
    onDialog<frmWandReceive>(w.ui, [&](frmWandReceive& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Receive Order Data From Wand"));
        EXPECT_TRUE(d.Label1->isVisible());
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Waiting for wand input ..."));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("Using ComPort: 3"));
        EXPECT_EQ(d.mnuW->text(), QStringLiteral("Process Wand File"));
        snapshot(d, QStringLiteral("frmWandReceive"));
        w.peer.send("Begin Data\r\nTop of order\r\n");
        // A \x03 with more data after it does not end the upload and is kept in the file; the one
        // after the last line does end it. So the window must still be open here.
        w.peer.send("5\r\n\x03"
                    "100\r\n");
        EXPECT_TRUE(d.isVisible());
        w.peer.send("2\r\nEnd of Data\r\n\x03");
        // The script has to wait for the window to close itself, since onDialog takes the result
        // code as soon as the script returns.
        EXPECT_TRUE(test::waitUntil([&] { return !d.isVisible(); }));
    });
    EXPECT_EQ(frmWandReceive::receive(*w.session, nullptr, orders, w.port()), WandReceiveResult::Received);
    EXPECT_EQ(test::fileBytes(w.file("mwinput.txt")), QByteArray("Begin Data\r\nTop of order\r\n5\r\n\x03"
                                                                 "100\r\n2\r\nEnd of Data\r\n\x03"));
}

TEST(WandReceiveWindow, CancelAndProcessWandFileWriteNothing)
{
    HandheldWorld w;
    ASSERT_TRUE(w.peer.ok());
    w.put("MWINPUTPO.TXT", "old");
    onDialog<frmWandReceive>(w.ui, [&](frmWandReceive& d) {
        // Part of an upload has been sent when the user cancels; it must not reach the file, which
        // still reads "old" below.
        w.peer.send("Begin");
        click(d.Command2);
    });
    const WandReceiveInput po{QStringLiteral("PO"), QStringLiteral("Receive PO Data From Wand"), 3};
    EXPECT_EQ(frmWandReceive::receive(*w.session, nullptr, po, w.port()), WandReceiveResult::Cancelled);
    onDialog<frmWandReceive>(w.ui, [&](frmWandReceive& d) { d.mnuW->trigger(); });
    EXPECT_EQ(frmWandReceive::receive(*w.session, nullptr, po, w.port()),
              WandReceiveResult::ProcessPresentFile);
    EXPECT_EQ(test::fileBytes(w.file("MWINPUTPO.TXT")), QByteArray("old"));

    // An upload for the PO screen goes to the PO file.
    onDialog<frmWandReceive>(w.ui, [&](frmWandReceive& d) {
        w.peer.send("new\x03");
        test::waitUntil([&] { return !d.isVisible(); });
    });
    EXPECT_EQ(frmWandReceive::receive(*w.session, nullptr, po, w.port()), WandReceiveResult::Received);
    EXPECT_EQ(test::fileBytes(w.file("MWINPUTPO.TXT")), QByteArray("new\x03"));
    EXPECT_FALSE(QFile::exists(w.file("MWINPUT.TXT")));
}

TEST(DolphinReceiveWindow, ClosesOnASuccessfulTransferAndShowsAFailure)
{
    HandheldWorld w;
    auto receiver = std::make_unique<test::ScriptedReceiver>();
    // The receiver is moved into the window, so this pointer is good only while that window lives
    // and is used only inside the scripts. They capture it by reference, which is why it is set
    // again before the second run.
    auto* r = receiver.get();
    onDialog<frmDolphinReceive>(w.ui, [&](frmDolphinReceive& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Receive Inventory From Dolphin"));
        EXPECT_EQ(d.Frame1->title(), QStringLiteral("Status"));
        EXPECT_TRUE(r->opened);
        EXPECT_EQ(r->port, 4);
        click(d.Command1);
        EXPECT_EQ(r->receiving, w.file("MWINPUT.TXT"));
        r->step(1);
        // After -1 the transfer counts as failed, and the 0 that follows must not close the window
        // as a success. A second click on Command1 then starts a new attempt in the same window,
        // and that one succeeds.
        r->step(-1);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Transfer Aborted"));
        r->step(0);
        EXPECT_TRUE(d.isVisible()) << "a failed transfer processes nothing";
        click(d.Command1);
        r->step(4);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Transfering"));
        r->transfer("Begin Data\r\n", {7, 0});
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Transfer Successful!"));
    });
    EXPECT_EQ(frmDolphinReceive::receive(*w.session, nullptr, 4, std::move(receiver)),
              WandReceiveResult::Received);
    EXPECT_EQ(test::fileBytes(w.file("MWINPUT.TXT")), QByteArray("Begin Data\r\n"));

    auto second = std::make_unique<test::ScriptedReceiver>();
    r = second.get();
    onDialog<frmDolphinReceive>(w.ui, [&](frmDolphinReceive& d) {
        click(d.Command1);
        r->step(9);
        click(d.Command2);
        // Asked here: the window owns the receiver and it goes with the window.
        EXPECT_TRUE(r->cancelled);
    });
    EXPECT_EQ(frmDolphinReceive::receive(*w.session, nullptr, 4, std::move(second)),
              WandReceiveResult::Cancelled);
}

TEST(WandOrderInputDialog, CaptionsPerOpener)
{
    const struct {
        WandOrderUse use;
        const char* caption;
        const char* create;
        bool createShown;
        const char* cancel;
    } cases[] = {
        {WandOrderUse::Orders, "Receive Orders from Wand", "Create &Orders", true, "&Cancel"},
        {WandOrderUse::OrderConfirmation, "ORDER CONFIRMATION FROM WAND", "", false, "Exit"},
        {WandOrderUse::CreatePo, "Create PO From Wand", "Create PO", true, "&Cancel"},
        {WandOrderUse::ReceivePo, "Verify/Receive PO From Wand", "Receive to PO", true, "&Cancel"},
    };
    test::TestWorld w;
    for (const auto& c : cases) {
        WandOrderInput d(*w.session,
                         {c.use, QStringLiteral("No Warnings - Total Items: 3"), QStringLiteral("ok")});
        // Needed before the visibility checks: a child widget counts as visible only once its
        // window is shown.
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.caption));
        // A hidden button's text does not matter, so it is compared only where the button shows.
        if (c.createShown) { EXPECT_EQ(d.Command2->text(), QString::fromLatin1(c.create)); }
        EXPECT_EQ(d.Command2->isVisible(), c.createShown) << c.caption;
        EXPECT_EQ(d.Command1->text(), QString::fromLatin1(c.cancel));
        EXPECT_EQ(d.Command4->text(), QStringLiteral("&Print Warnings"));
        EXPECT_EQ(d.Frame1->title(), QStringLiteral("Status"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("ok"));
    }
}

TEST(WandOrderInputDialog, CancelDeletesTheOpenersFileTheCloseBoxKeepsIt)
{
    HandheldWorld w;
    // Both files are put in place so that each cancel can be seen to delete one and spare the
    // other: ReceivePo removes MWINPUTPO.TXT, OrderConfirmation removes MWINPUT.TXT.
    w.put("MWINPUT.TXT", "orders");
    w.put("MWINPUTPO.TXT", "po");
    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) { d.close(); });
    // The close box has an answer of its own, Closed, so the caller can tell it from Cancel.
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr, {WandOrderUse::CreatePo, {}, {}}),
              WandOrderAnswer::Closed);
    EXPECT_TRUE(QFile::exists(w.file("MWINPUTPO.TXT")));

    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) { click(d.Command1); });
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr, {WandOrderUse::ReceivePo, {}, {}}),
              WandOrderAnswer::Cancelled);
    EXPECT_FALSE(QFile::exists(w.file("MWINPUTPO.TXT")));
    EXPECT_TRUE(QFile::exists(w.file("MWINPUT.TXT")));

    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) { click(d.Command1); });
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr, {WandOrderUse::OrderConfirmation, {}, {}}),
              WandOrderAnswer::Cancelled);
    EXPECT_FALSE(QFile::exists(w.file("MWINPUT.TXT")));
    // A file already gone is no error.
    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) { click(d.Command1); });
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr, {}), WandOrderAnswer::Cancelled);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(WandOrderInputDialog, DataThatCannotBeProcessedLeavesPrintingAndCancel)
{
    HandheldWorld w;
    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) {
        EXPECT_FALSE(d.Command2->isEnabled());
        // The text was handed over with CR LF and reads back from the edit with a single LF.
        EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed\n"));
        snapshot(d, QStringLiteral("WandOrderInput"));
        // Printing leaves the window open and can be repeated; each click makes a job of its own
        // under the same document name.
        click(d.Command4);
        click(d.Command4);
        EXPECT_TRUE(d.isVisible());
        click(d.Command1);
    });
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr,
                                  {WandOrderUse::Orders,
                                   QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed\r\n"),
                                   QStringLiteral("Data Cannot Be Processed."), false}),
              WandOrderAnswer::Cancelled);
    ASSERT_EQ(w.printers.jobs().size(), 2u);
    EXPECT_EQ(w.printers.jobs()[0].documentName, w.printers.jobs()[1].documentName);

    // A click on a disabled button does nothing, so the answer Create also shows that the button
    // is enabled unless the input says otherwise.
    onDialog<WandOrderInput>(w.ui, [](WandOrderInput& d) { click(d.Command2); });
    EXPECT_EQ(WandOrderInput::ask(*w.session, nullptr, {}), WandOrderAnswer::Create);
}

TEST(WandLoadWindow, LoadsTheChosenProgramOnceTheWandAnnouncesItself)
{
    HandheldWorld w;
    ASSERT_TRUE(w.peer.ok());
    w.session->settings.wandComPort = 2;
    w.main().execute(
        QStringLiteral("UPDATE Settings SET WandOrderEntry = 'ORDERS', WandInventory = 'COUNT'"));
    // One record ending at byte 40 of 100; the tail has no CR and is never sent.
    files::replaceFileAsNamed(w.dataFolder() + QStringLiteral("COUNT.pc1"),
                              "xx:" + QByteArray(36, 'A') + "\r\n" + ":" + QByteArray(58, 'B'));
    // Declared after the world and so destroyed before it, which keeps the peer alive as long as
    // the port.
    WandLoad d(*w.session, w.port());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Load Program into Wand"));
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Order Entry"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Select program then click 'Load'"));
    // The second entry stands for WandInventory, here 'COUNT', and so leads to COUNT.pc1.
    d.Combo1->setCurrentIndex(1);
    click(d.Command1);
    EXPECT_EQ(d.sendFileName, w.dataFolder() + QStringLiteral("COUNT.pc1"));
    EXPECT_EQ(d.Label3->text(), QStringLiteral("File: %1  ComPort=2").arg(d.sendFileName));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Waiting for wand response ..."));
    EXPECT_FALSE(d.Combo1->isEnabled());
    EXPECT_FALSE(d.Command1->isEnabled());
    w.peer.send("<MICRO-WAND IIIE>\x03");
    ASSERT_TRUE(test::waitUntil([&] { return d.Label2->text() == QStringLiteral("PROGRAM INSTALLED"); }));
    // The count is the place reached in the file, not the bytes sent: "xx:", 36 letters and the CR
    // make 40, while the record goes out as 38 bytes.
    EXPECT_EQ(d.Label1_1->text(), QStringLiteral("Transferred 40 of 100Bytes"));
    EXPECT_FALSE(d.Label1_1->isVisible());
    EXPECT_EQ(d.Command2->text(), QStringLiteral("Exit"));
    // The two bytes before the colon and the LF after the CR are left out.
    EXPECT_EQ(w.peer.received(), "LOADPROG 0 1\r:" + QByteArray(36, 'A') + "\r");
    EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("<MICRO-WAND IIIE>\x03"));
}

} // namespace
} // namespace kx::common
