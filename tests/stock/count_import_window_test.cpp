/*
 * Runs the two count import windows from receiving a count to updating stock. The count arrives
 * over a pseudo-terminal or a scripted receiver, or already lies in the count file; the window
 * verifies it, shows a report and enables the update, which changes stock, writes movements and
 * removes the file. Message boxes are answered and recorded by the test world, so the tests queue
 * an answer before the click that asks and then check the recorded messages by position.
 */
#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "platform/files.h"
#include "stock/ui/WandInv.h"
#include "stock_fixture.h"
#include "support/pty_peer.h"
#include "support/scripted_receiver.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// Items 100 and 300 exist and 999 does not, which is what the verification reports turn on.
struct CountWindowWorld : test::TestWorld {
    CountWindowWorld()
    {
        test::addStockItem(*this, 100,
                           {{QStringLiteral("Inventory_Onhand"), 10}, {QStringLiteral("NetCost"), 2}});
        test::addStockItem(*this, 300);
        session->settings.wandComPort = 2;
    }
    QString countFile() const { return programFolder() + QString::fromUtf16(common::kHandheldCountFile); }
    test::PtyPeer peer;
    // Whatever port number the window asks for, it gets the peer's device. The lambda keeps a
    // pointer to this world, so the world must outlive the port and the window that owns it.
    std::unique_ptr<serial::Port> port()
    {
        return serial::systemPort([this](int) { return peer.deviceName(); });
    }
};

// After the location come pairs of lines, item number and quantity. The stream ends with an 0x03
// byte, which the count files written directly in the tests below do without.
const QByteArray kCount =
    "Data\r\nNew Location\r\nA\r\n100\r\n5\r\n999\r\n1\r\n300\r\n3\r\nEnd of Data\r\n\x03";

// Sends a real mouse event, so a disabled button does not react, as it would not for a user.
void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST(WandInvWindow, ReceivesVerifiesAndAppliesTheCount)
{
    CountWindowWorld w;
    ASSERT_TRUE(w.peer.ok());
    // An old file must not be mixed with the new count.
    files::replaceFileAsNamed(w.countFile(), "Data\r\nleft over from an earlier count\r\n");
    WandInv window(*w.session, {}, w.port());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wand Inventory Import"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Using ComPort: 2"));
    EXPECT_TRUE(window.Label1->isVisible());
    EXPECT_FALSE(window.Text2->isVisible());
    EXPECT_FALSE(window.Option2->isEnabled());
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_FALSE(window.mnurewrite->isEnabled());
    // The cut falls between the CR and the LF after the quantity 5 (6 + 14 + 3 + 5 + 2 = 30
    // bytes), so the receiving side has to join a line that arrives in two pieces.
    w.peer.send(kCount.left(30));
    EXPECT_FALSE(QFile::exists(w.countFile())) << "the leftover goes at the first event";
    w.peer.send(kCount.mid(30));
    ASSERT_TRUE(test::waitUntil([&] { return window.Text2->isVisible(); }));
    EXPECT_TRUE(window.processW);
    EXPECT_FALSE(window.Frame5->isVisible());
    // Item 999 is a warning and is left out of the total, which counts 100 and 300. Warnings do
    // not block the update.
    EXPECT_EQ(window.Text2->toPlainText(),
              QStringLiteral(
                  "A : New Location\n999 * WARNING: Item Number Not Found *\nWarnings: 1 Total Items: 2\n"));
    EXPECT_EQ(window.Label3->text(),
              QStringLiteral("Data Verified: No Serious Errors ... some warnings issued."));
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(window.Command4->isEnabled());
    test::saveShot(window, QStringLiteral("WandInv"));

    window.Text3->setText(QStringLiteral("  AISLES  "));
    // Declining must leave the stock alone and keep the button usable for the second click.
    w.ui.answer(Answer::No);
    click(window.Command1);
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 10);
    w.ui.answer(Answer::Yes);
    click(window.Command1);
    const auto shown = w.ui.messages();
    // The question declined, the question accepted, and the result.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("OK to adjust/update 'ON HAND' Inventory ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Inventory Adjustments"));
    // 5 + 3 units; the 1 counted for the unknown item 999 is not applied.
    EXPECT_EQ(shown[2].text, QStringLiteral("Total Items Processed: 2\rTotal Units: 8"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Update On-Hand Inventory From Wand"));
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 15);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 5);
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 2u);
    // The reference is trimmed before it is stored.
    EXPECT_EQ(rows[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("AISLES"));
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("NetCost")).toDouble(), 2);
    EXPECT_FALSE(QFile::exists(w.countFile()));
    // With the file gone and the button disabled, the same count cannot be applied a second time
    // from this window.
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Frame1->isEnabled());
    EXPECT_FALSE(window.processW);
}

TEST(WandInvWindow, AFileReceivedBeforeOpeningIsVerifiedAtOnceAndAMissingOneIsTold)
{
    CountWindowWorld w;
    // With these options the window does not wait for the port but looks for the count file on
    // opening, and it preselects the counted stock.
    CountImportOptions options{true, true, true};
    {
        WandInv window(*w.session, options, w.port());
        window.show();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("The input file received from the wand was not\r"
                                                          " found or the process was cancelled.  Please\r"
                                                          "try re-transmitting your order(s) again."));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Wand File Not Found: ") + w.countFile());
        EXPECT_FALSE(window.Command1->isEnabled());
        EXPECT_TRUE(window.Command4->isEnabled());
    }
    // Drops the first window's message, so that positions start again at 0.
    w.ui.clear();
    files::replaceFileAsNamed(w.countFile(),
                              "Data\r\nNew Location\r\nA\r\n100\r\n1\r\n300\r\n2\r\nEnd of Data\r\n");
    WandInv window(*w.session, options, w.port());
    window.show();
    EXPECT_TRUE(window.Option2->isEnabled());
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_FALSE(window.Label2->isVisible());
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Data Verified: No errors or warnings."));
    EXPECT_EQ(window.Text2->toPlainText(),
              QStringLiteral("A : New Location\nNo Warnings - Total Items: 2\n\n"));
    window.mnuProcess->trigger();
    // Processing again adds a second report below the first instead of replacing it.
    EXPECT_EQ(window.Text2->toPlainText().count(QStringLiteral("New Location")), 2);
    w.ui.answer(Answer::Yes);
    click(window.Command1);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("OK to adjust/update 'COUNTED' Inventory ?"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Update Counted Inventory From Wand"));
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Counted"), 1);
    // A count into the counted stock is not a receipt, unlike the on-hand update in the test
    // above.
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 0);
}

TEST(WandInvDolphinWindow, ATimeoutVerifiesNothingAndAReceivedCountAsksBeforeLeaving)
{
    CountWindowWorld w;
    auto receiver = std::make_unique<test::ScriptedReceiver>();
    // The window takes ownership of the receiver. The plain pointer lets the test go on driving it
    // and stays valid as long as the window keeps it.
    auto* r = receiver.get();
    WandInvDolphin window(*w.session, {}, std::move(receiver));
    window.show();
    EXPECT_EQ(window.Command5->text(), QStringLiteral("Receive Data From Dolphin"));
    EXPECT_TRUE(r->opened);
    EXPECT_EQ(r->port, 2);
    EXPECT_EQ(window.Label1->text(), QString());
    click(window.Command5);
    EXPECT_EQ(r->receiving, w.countFile());
    r->step(1);
    r->step(4);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Transfering"));
    r->step(9);
    r->step(0);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Timeout"));
    // After a timeout there is no report and no message box, and the receive button can be used
    // again.
    EXPECT_FALSE(window.Text2->isVisible());
    EXPECT_TRUE(w.ui.messages().empty());

    click(window.Command5);
    // Blank lines and the 0x1d byte are dropped, so item 100 is read, while 0x81 stays and makes
    // the last item number non-numeric. The literals are split after the hex escapes because an
    // escape would otherwise take in the digits that follow.
    r->transfer("\r\nData\r\n\r\nNew Location\r\nA\r\n\x1d"
                "100\r\n5\r\n\x81"
                "300\r\n1\r\nEnd of Data\r\n");
    ASSERT_TRUE(window.Text2->isVisible());
    EXPECT_EQ(window.Text2->toPlainText(),
              QStringLiteral("A : New Location\n\u0081300 * WARNING: Non-numeric Item Number *\nWarnings: 1 "
                             "Total Items: 1\n"));
    EXPECT_TRUE(window.readyToUpdate);
    // The receiver is closed once a count has arrived.
    EXPECT_FALSE(r->opened);

    // Leaving with a verified but unapplied count asks first, and No keeps the window open.
    w.ui.answer(Answer::No);
    click(window.Command3);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral(
            "WARNING: Downloaded inventory has not been updated.  Are you sure that you want to exit ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Data not updated"));
    EXPECT_TRUE(window.isVisible());

    click(window.Command1);
    EXPECT_EQ(w.ui.messages().size(), 2u) << "no question before the update";
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Total Items Processed: 1\rTotal Units: 5"));
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 1u);
    // This window records no net cost, although item 100 has one of 2; the wand window above does
    // record it.
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("NetCost")).toDouble(), 0);
    EXPECT_FALSE(QFile::exists(w.countFile()));
    click(window.Command3);
    EXPECT_FALSE(window.isVisible());
    // Once the update is done there is nothing to lose, so closing asks no question.
    EXPECT_EQ(w.ui.messages().size(), 2u);
}

// A count file cut short once the window has opened it (the wand's program writing it anew) is refused
// in a message box; nothing is offered to apply.
TEST(WandInvWindow, ACountFileCutWhileReadIsToldInABox)
{
    CountWindowWorld w;
    files::replaceFileAsNamed(w.countFile(),
                              "Data\r\nNew Location\r\nA\r\n100\r\n1\r\n300\r\n2\r\nEnd of Data\r\n");
    // Runs when the import has opened a file. Cutting it to 12 bytes leaves "Data", its line end
    // and "New Lo", so the rest vanishes while the window is reading.
    common::setImportOpenedHook([&](const QString& at) {
        if (at == w.countFile()) QFile::resize(at, 12);
    });
    WandInv window(*w.session, CountImportOptions{true, true, true}, w.port());
    window.show();
    // The hook refers to the local world, so it is taken out before that goes out of scope and
    // before another import can run it.
    common::setImportOpenedHook({});
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("MWICOUNT.TXT shrank while it was read")))
        << w.ui.messages()[0].text.toStdString();
    EXPECT_FALSE(window.Command1->isEnabled());
}

} // namespace
} // namespace kx::stock
