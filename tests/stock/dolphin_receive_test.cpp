/*
 * Drives real receives over a pseudo-terminal and compares what the windows show with what lands
 * on disk and in stock. Two kinds of terminal stand at the far end: sz run as a process, and a
 * scripted peer that sends hand-built ZMODEM frames to break the protocol at a chosen point. A
 * receiver whose port lookup gives the pseudo-terminal's device name is handed to a window, start
 * is clicked before the terminal sends, and the test waits until the window closes or its label
 * shows a final text. The port failure test needs no terminal, since its lookup names a device
 * that is not there.
 */
#include "common/handheld/handheld_files.h"
#include "common/ui/handheld_windows.h"
#include "platform/files.h"
#include "stock/ui/WandInv.h"
#include "stock_fixture.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"
#include "support/zmodem_peer.h"
#include "support/zmodem_sender.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The Dolphin terminal's file transfer through both of its windows, with `sz` playing the terminal
// on a pseudo-terminal: the count import (WandInvDolphin) and the order receive (frmDolphinReceive).

namespace kx::stock::dolphin_transfer
{
namespace
{

// Gives a count of items 100, 999 and 300 one result of each kind. Item 100 starts at 10 on hand,
// so an added 5 shows as 15; item 300 exists with no stock set here; item 999 is not added and so
// brings the "Item Number Not Found" warning.
struct DolphinWorld : test::TestWorld {
    DolphinWorld()
    {
        test::addStockItem(*this, 100,
                           {{QStringLiteral("Inventory_Onhand"), 10}, {QStringLiteral("NetCost"), 2}});
        test::addStockItem(*this, 300);
        session->settings.wandComPort = 2;
    }
    // Folder and name are joined without a separator, so programFolder() has to end with one.
    QString file(const char16_t* name) const { return programFolder() + QString::fromUtf16(name); }
};

// Sixty bytes: the header line, one location named A, and three pairs of item and quantity. The
// broken-terminal cases cut it by byte offset, so a change here moves those cuts; its first 30
// bytes end between the CR and the LF after the quantity 5.
const QByteArray kCount = "Data\r\nNew Location\r\nA\r\n100\r\n5\r\n999\r\n1\r\n300\r\n3\r\nEnd of Data\r\n";

// A count file of over 1 MB: stray lines before the first location are read past.
QByteArray megabyteCount()
{
    // The header must stay the first line, so it is written here and mid(6) drops the 6 bytes of
    // "Data\r\n" from kCount before the rest is joined on.
    QByteArray bytes = "Data\r\n";
    // The loop watches the size, so it stops less than one line past 1,048,576 bytes. The stray
    // lines carry bytes that are awkward for ZMODEM: 0x18 is its escape, 0x11 and 0x13 are flow
    // control, and * opens a header. One of them lost or left escaped on the way makes the byte
    // comparison of the saved file fail.
    for (int i = 0; bytes.size() < 1024 * 1024; ++i)
        bytes += "stray line " + QByteArray::number(i) + " \x18\x11\x13*\x7f\xff\r\n";
    return bytes + kCount.mid(6);
}

void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

enum class Window { Count, Orders };
// LineCut and SenderKilled both kill sz mid-file and differ only in hangUp(): with it the window
// is expected to tell "Lost Carrier", without it "Timeout".
enum class Ending { Whole, LineCut, SenderKilled, NoSender, Cancelled };

struct Outcome {
    QString status;        // the window's status label at the end
    bool open = false;     // the window still shows
    bool verified = false; // the count window switched to its results
    bool barShown = false; // the progress bar showed data arriving mid-file
    qint64 reached = 0;    // the most bytes the receiver told of
};

// Compared as whole strings with the status label to decide that a receive is over. With an end
// text missing from this list, a window that stays open would hold the test until the wait's own
// limit.
const QStringList kEndTexts{QStringLiteral("Transfer Successful!"), QStringLiteral("Timeout"),
                            QStringLiteral("Lost Carrier"), QStringLiteral("Abort"),
                            QStringLiteral("Transfer Aborted")};

// One receive through a window: the window opens the port, "Receive Data From Dolphin" starts the
// receive, `sz` sends `source`, and the transfer ends as `ending` says.
template <typename W>
Outcome receiveThrough(W& window, QLabel* status, QAbstractButton* start, QAbstractButton* cancel,
                       common::HandheldFileReceiver& receiver, test::ZmodemSender& line, const QString& source,
                       Ending ending)
{
    Outcome out;
    bool stopped = false;
    // The slot refers to this call's out and stopped, so no progress may come once the call has
    // returned. Past the first report of 256 KiB or more it only keeps reached up to date. The 60
    // bytes of kCount do not get that far, while the megabyte file still has about three quarters
    // to come, so a kill or a cancel lands mid-file.
    QObject::connect(&receiver, &common::HandheldFileReceiver::progress, &window,
                     [&](qint64 received, qint64) {
                         out.reached = qMax(out.reached, received);
                         if (received < 256 * 1024 || stopped) return;
                         stopped = true;
                         // The bar is read before the kill or the cancel below, while the transfer
                         // is still running.
                         out.barShown = window.ProgressBar1->isVisible() && window.ProgressBar1->value() > 0;
                         if (ending == Ending::Whole) test::saveShot(window, window.objectName() + QStringLiteral("_receiving"));
                         // SIGKILL leaves sz no chance to send a cancel of its own, so the
                         // receiver has to find out from the silence or from the lost line.
                         if (ending == Ending::LineCut || ending == Ending::SenderKilled) line.kill(SIGKILL);
                         // The user's click comes between two events.
                         if (ending == Ending::Cancelled) QTimer::singleShot(0, cancel, [cancel] { click(cancel); });
                     });
    window.show();
    EXPECT_TRUE(line.portOpen()) << "the window opens the port";
    // Start is clicked before sz runs, so the receive has been asked for when the first bytes
    // come. With NoSender nothing follows the click and the receiver's own timeout has to end it.
    click(start);
    if (ending != Ending::NoSender) { EXPECT_TRUE(line.start({source})); }
    // The data must still reach the 256 KiB mark after this call, because that is where sz is
    // killed and where the bar is looked at.
    if (ending == Ending::LineCut) line.hangUp();
    // The limit of 20000 stays above the 15000 of the long timeouts, so a receiver that gives up
    // by itself can show its text before the test stops waiting.
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible() || kEndTexts.contains(status->text()); },
                                20000));
    out.status = status->text();
    out.open = window.isVisible();
    // Only the count window has Text2. The requires test drops this line at compile time for the
    // order window, whose verified therefore stays false.
    if constexpr (requires { window.Text2; }) out.verified = window.Text2->isVisible();
    // Comparing with an optional makes a sender that has no exit code fail the check too, instead
    // of passing for 0.
    if (ending == Ending::Whole) { EXPECT_EQ(line.exitCode(), std::optional<int>(0)); }
    if (ending == Ending::Cancelled) {
        EXPECT_FALSE(line.portOpen());
        // There must be a code and it must not be 0: a sender ending with 0 would report a file
        // delivered that the window has thrown away.
        const std::optional<int> code = line.exitCodeOnOpenLine();
        EXPECT_TRUE(code && *code != 0) << "the terminal hears of the cancel";
    }
    if (ending != Ending::LineCut) {
        EXPECT_FALSE(line.portOpen()) << "the port is closed after every outcome";
    }
    return out;
}

// Builds the receiver and the chosen window and runs the template above on them. Both live only
// for this call, so a second receive on the same line starts with a new window and a new receiver.
Outcome receiveThrough(Window which, DolphinWorld& w, test::ZmodemSender& line, const QString& source,
                       Ending ending)
{
    // Short waits only where the test waits for them to run out.
    const bool timesOut = ending == Ending::NoSender || ending == Ending::SenderKilled;
    // The two endings expected to show "Timeout" get the short values. The others get the long
    // ones, so that a slow run of sz is not mistaken for silence.
    const zmodem::Timeouts timeouts = timesOut ? zmodem::Timeouts{1000, 1000, 400} : zmodem::Timeouts{15000, 15000, 2000};
    // The lookup ignores the port number and gives the pseudo-terminal's name for whichever port
    // the window asks. It holds line by reference, so line must outlive the receiver.
    auto receiver = common::systemFileReceiver([&](int) { return line.deviceName(); }, timeouts);
    // Taken before the move, since receiver is empty afterwards. The object then belongs to the
    // window, so r may be used only while the window exists.
    auto& r = *receiver;
    if (which == Window::Count) {
        WandInvDolphin window(*w.session, {}, std::move(receiver));
        return receiveThrough(window, window.Label1, window.Command5, window.Command2, r, line, source, ending);
    }
    common::frmDolphinReceive window(*w.session, w.session->settings.wandComPort, std::move(receiver));
    Outcome out =
        receiveThrough(window, window.Label1, window.Command1, window.Command2, r, line, source, ending);
    // A closed order window is judged by outcome(): Received after a whole file, Cancelled after
    // the click on cancel. Nothing is asked of one that is still open.
    if (!out.open) {
        EXPECT_EQ(window.outcome(), ending == Ending::Whole ? common::WandReceiveResult::Received
                                                            : common::WandReceiveResult::Cancelled);
    }
    return out;
}

// Every way a transfer ends, through both windows. A whole file replaces the exchange file whole
// (also when it was there before, and whatever name the terminal gives it); any other ending leaves
// the previous file as it was, nothing part-written beside it, and the window tells which ending it
// was and stays open; the port is closed after every outcome.
TEST(DolphinTransferWindows, SaveAWholeFileOrKeepThePreviousOneAndTellWhy)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    struct Case {
        const char* name;
        QByteArray content;
        Ending ending;
        QString status; // empty: the window closed
        QByteArray before = {}; // a first whole transfer of the same file
    };
    const QByteArray mega = megabyteCount();
    const QByteArray previous = "Data\r\nthe previous file\r\n";
    const Case cases[] = {
        {"a whole file", kCount, Ending::Whole, QStringLiteral("Transfer Successful!")},
        {"a file of 1 MB", mega, Ending::Whole, QStringLiteral("Transfer Successful!")},
        {"the sender killed mid-file, the line cut", mega, Ending::LineCut, QStringLiteral("Lost Carrier")},
        {"the sender killed mid-file, the line still there", mega, Ending::SenderKilled,
         QStringLiteral("Timeout")},
        {"no sender", kCount, Ending::NoSender, QStringLiteral("Timeout")},
        {"the same file twice", kCount, Ending::Whole, QStringLiteral("Transfer Successful!"), mega},
        {"cancelled from the window", mega, Ending::Cancelled, QString()},
    };
    for (const Window which : {Window::Count, Window::Orders}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (which == Window::Count ? "count: " : "orders: ") << c.name);
            // World, terminal folder and line are new for each case, so neither files nor stock
            // carry over from one ending to the next.
            DolphinWorld w;
            const QString target = which == Window::Count ? w.file(common::kHandheldCountFile)
                                                          : w.file(common::kHandheldOrderFile);
            files::replaceFileAsNamed(target, previous);
            QTemporaryDir terminal;
            // The terminal's own name for the file.
            const QString source = terminal.filePath(QStringLiteral("DATA.DAT"));
            test::ZmodemSender line;
            ASSERT_TRUE(line.ok());
            // The megabyte file goes first and the 60 bytes second, so a target written over from
            // its start instead of replaced would show the longer file's tail.
            if (!c.before.isEmpty()) {
                files::replaceFileAsNamed(source, c.before);
                const Outcome first = receiveThrough(which, w, line, source, Ending::Whole);
                EXPECT_EQ(first.status, QStringLiteral("Transfer Successful!"));
                // A failed ASSERT leaves the whole test, not just this case: without a known first
                // file in place the second transfer would prove nothing.
                ASSERT_EQ(test::fileBytes(target), c.before);
            }
            files::replaceFileAsNamed(source, c.content);
            const Outcome out = receiveThrough(which, w, line, source, c.ending);

            const bool whole = c.ending == Ending::Whole;
            EXPECT_EQ(test::fileBytes(target), whole ? c.content : previous);
            // The two patterns find a part-written file named after the target with something
            // added behind, or hidden behind a leading dot, for which QDir::Hidden is needed. The
            // target's own name must be the whole list.
            const QStringList left =
                QDir(w.programFolder())
                    .entryList({QStringLiteral("*.TXT*"), QStringLiteral(".*.TXT*")}, QDir::Files | QDir::Hidden);
            EXPECT_EQ(left, QStringList{QFileInfo(target).fileName()});
            // Qt reports the current user's rights next to the owner's, so ReadUser and WriteUser
            // are masked off. What is left must be read and write for owner and group and nothing
            // for others.
            EXPECT_EQ(QFileInfo(target).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
                      QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup))
                << "0660";
            // The cancelled case has to stop here: the check below expects a window to stay open
            // after a transfer that was not whole, but a cancel closes both windows.
            if (c.status.isEmpty()) {
                EXPECT_FALSE(out.open);
                continue;
            }
            // The count window goes on to its results; the order window closes for its opener.
            EXPECT_EQ(out.open, !whole || which == Window::Count);
            if (out.open) { EXPECT_EQ(out.status, c.status); }
            EXPECT_EQ(out.verified, whole && which == Window::Count);
            // barShown can turn true only at 256 KiB, so it is asked only of the megabyte cases,
            // and not where nothing is sent.
            if (c.content.size() > 256 * 1024 && c.ending != Ending::NoSender) {
                EXPECT_TRUE(out.barShown) << "the bytes so far show while the data arrive (" << out.reached
                                          << " bytes told of)";
            }
            for (const auto& m : w.ui.messages())
                ADD_FAILURE() << "unexpected message: " << m.title.toStdString();
        }
    }
}

// A count received from the terminal is checked and applied as the same file is by "&Manually
// Process Data": the same list, the same stock, the same movement rows, and the file gone after.
TEST(DolphinTransferWindows, AReceivedCountIsAppliedAsTheManualPathAppliesIt)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    struct Applied {
        QString list, verdict;
        QStringList messages{};
        double onHand100 = 0, onHand300 = 0, receipts100 = 0;
        QStringList movements{};
    };
    // The list and the verdict are read before Command1 is clicked, so they show the verification;
    // messages, stock, receipts and movement rows are read after it and show the update. The
    // "SHELF 4" typed into Text3 comes back as the Reference of the movement rows.
    const auto apply = [](DolphinWorld& w, WandInvDolphin& window) {
        EXPECT_TRUE(window.readyToUpdate);
        Applied a{window.Text2->toPlainText(), window.Label3->text()};
        window.Text3->setText(QStringLiteral("SHELF 4"));
        click(window.Command1);
        for (const auto& m : w.ui.messages())
            a.messages << m.title + QStringLiteral(": ") + m.text;
        a.onHand100 = test::itemNumber(w, 100, "Inventory_Onhand");
        a.onHand300 = test::itemNumber(w, 300, "Inventory_Onhand");
        a.receipts100 = test::monthReceipts(w, 100);
        for (const db::Row& r : test::movements(w))
            a.movements << QStringLiteral("%1 %2 %3 %4")
                               .arg(r.value(QStringLiteral("Item_Number")).toString(),
                                    r.value(QStringLiteral("Units_Received")).toString(),
                                    r.value(QStringLiteral("Reference")).toString(),
                                    r.value(QStringLiteral("Receiving_Code")).toString());
        EXPECT_FALSE(QFile::exists(w.file(common::kHandheldCountFile)));
        return a;
    };

    DolphinWorld received;
    QTemporaryDir terminal;
    const QString source = terminal.filePath(QStringLiteral("mwicount.txt"));
    files::replaceFileAsNamed(source, kCount);
    test::ZmodemSender line;
    ASSERT_TRUE(line.ok());
    auto receiver = common::systemFileReceiver([&](int) { return line.deviceName(); });
    auto& r = *receiver;
    WandInvDolphin fromTerminal(*received.session, {}, std::move(receiver));
    // The template is called directly because the window must outlive the receive: apply() still
    // has to press its update button.
    const Outcome out = receiveThrough(fromTerminal, fromTerminal.Label1, fromTerminal.Command5,
                                       fromTerminal.Command2, r, line, source, Ending::Whole);
    ASSERT_TRUE(out.verified);
    test::saveShot(fromTerminal, QStringLiteral("WandInvDolphin_received"));
    const Applied viaTerminal = apply(received, fromTerminal);

    DolphinWorld manual;
    files::replaceFileAsNamed(manual.file(common::kHandheldCountFile), kCount);
    // This window gets a receiver too, but its start button is not clicked. The file already lies
    // in the program folder and mnuProcess takes it from there.
    WandInvDolphin byHand(*manual.session, {}, common::systemFileReceiver([&](int) { return line.deviceName(); }));
    byHand.show();
    byHand.mnuProcess->trigger();
    const Applied viaManualPath = apply(manual, byHand);

    EXPECT_EQ(viaTerminal.list, viaManualPath.list);
    // Item 999 gives the one warning and is left out of the total, so items 100 and 300 make 2.
    EXPECT_EQ(viaTerminal.list, QStringLiteral("A : New Location\n999 * WARNING: Item Number Not Found *\n"
                                               "Warnings: 1 Total Items: 2\n"));
    EXPECT_EQ(viaTerminal.verdict, viaManualPath.verdict);
    EXPECT_EQ(viaTerminal.messages, viaManualPath.messages);
    EXPECT_EQ(viaTerminal.onHand100, 15);
    EXPECT_EQ(viaTerminal.onHand100, viaManualPath.onHand100);
    EXPECT_EQ(viaTerminal.onHand300, viaManualPath.onHand300);
    EXPECT_EQ(viaTerminal.receipts100, 5);
    EXPECT_EQ(viaTerminal.receipts100, viaManualPath.receipts100);
    // Item, units, reference and receiving code, in the order of the file's lines; item 999 leaves
    // no row.
    EXPECT_EQ(viaTerminal.movements, (QStringList{"100 5 SHELF 4 W", "300 3 SHELF 4 W"}));
    EXPECT_EQ(viaTerminal.movements, viaManualPath.movements);
}

// A terminal that breaks the protocol, through both windows: only a file that arrived whole is
// taken, and it is the file the terminal finished; anything else leaves the previous file, the
// stock and the movement rows as they were and tells why.
TEST(DolphinTransferWindows, ABrokenTerminalChangesNothing)
{
    namespace zwire = test::zwire;
    const qint64 size = kCount.size();
    // Names only item 300, so it differs from kCount both in its bytes and in what it does to the
    // stock of item 100.
    const QByteArray other = "Data\r\nNew Location\r\nB\r\n300\r\n4\r\nEnd of Data\r\n";
    struct Case {
        const char* name;
        std::function<void(test::ZmodemPeer&)> terminal;
        QString status;
        std::optional<QByteArray> saved; // nothing: the previous file kept
    };
    const Case cases[] = {
        {"a damaged subpacket is sent again",
         [&](test::ZmodemPeer& p) {
             p.begin("MWICOUNT.TXT", size);
             // The two sends differ only in the fifth argument, 3 and then -1. The ZEOF behind the
             // damaged data must not end the file: the receiver has to ask for offset 0 first, and
             // then gets all 60 bytes again.
             p.send(zwire::data(kCount, 0, size, true, 3, 16) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRPOS, 0);
             p.send(zwire::data(kCount, 0, size, true, -1, 16) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.goodbye();
         },
         QStringLiteral("Transfer Successful!"), kCount},
        {"the file ends short of its offered length",
         [&](test::ZmodemPeer& p) {
             p.begin("MWICOUNT.TXT", size);
             // The ZEOF offset agrees with the 30 bytes sent, so only the offered length of 60
             // shows that the file is short.
             p.send(zwire::data(kCount, 0, 30) + zwire::binary(zwire::ZEOF, 30));
         },
         QStringLiteral("Transfer Aborted"), std::nullopt},
        {"another file offered mid-file",
         [&](test::ZmodemPeer& p) {
             p.begin("MWICOUNT.TXT", size);
             // Waiting for the ZACK at 30 makes sure that the receiver holds half of the first
             // file before the next offer comes. Those 30 bytes must not turn up in what is saved.
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::subpacket(kCount.left(30), zwire::kEndFrameAck));
             p.await(zwire::ZACK, 30);
             p.send(zwire::offer("MWICOUNT.TXT", other.size()));
             p.await(zwire::ZRPOS);
             // Sent from the position kept in p.heard after the ZRPOS, not from an assumed 0.
             p.send(zwire::data(other, p.heard, other.size()) +
                    zwire::binary(zwire::ZEOF, quint32(other.size())));
             p.goodbye();
         },
         QStringLiteral("Transfer Successful!"), other},
        {"a second file after the first",
         [&](test::ZmodemPeer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::data(kCount, 0, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRINIT);
             p.send(zwire::offer("MWINPUT.TXT", other.size()));
             p.await(zwire::ZSKIP);
             // The data follow although the receiver answered ZSKIP, so this terminal ignores the
             // refusal. Its bytes must not reach the saved file, and the closing ZFIN must still
             // be answered.
             p.send(zwire::data(other, 0, other.size()) + zwire::binary(zwire::ZEOF, quint32(other.size())));
             p.send(zwire::hex(zwire::ZFIN));
             p.await(zwire::ZFIN);
             p.send("OO");
         },
         QStringLiteral("Transfer Successful!"), kCount},
        {"the terminal cancels",
         [&](test::ZmodemPeer& p) {
             p.begin("MWICOUNT.TXT", size);
             // ZMODEM takes five or more of this character in a row as a cancel, and eight are
             // sent. The text is then "Abort", not the "Transfer Aborted" of a refused file.
             p.send(zwire::binary(zwire::ZDATA, 0) + kCount.left(20) + QByteArray(8, zwire::kZdle));
         },
         QStringLiteral("Abort"), std::nullopt},
    };
    // A complete count in its own right, with 7 for item 100. Applied by mistake it would bring
    // the stock to 17, which neither accepted file does.
    const QByteArray previous = "Data\r\nNew Location\r\nA\r\n100\r\n7\r\nEnd of Data\r\n";
    for (const Window which : {Window::Count, Window::Orders}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (which == Window::Count ? "count: " : "orders: ") << c.name);
            DolphinWorld w;
            const QString target = which == Window::Count ? w.file(common::kHandheldCountFile)
                                                          : w.file(common::kHandheldOrderFile);
            files::replaceFileAsNamed(target, previous);
            test::PtyPeer line;
            ASSERT_TRUE(line.ok());
            auto receiver =
                common::systemFileReceiver([&](int) { return line.deviceName(); }, {5000, 5000, 2000});
            test::ZmodemPeer peer{line};
            QString status;
            bool open = false, verified = false;
            // Works for both window types. Status and open are copied out because the window is
            // gone by the time the common checks run.
            const auto run = [&](auto& window, QLabel* label, QAbstractButton* start) {
                window.show();
                click(start);
                c.terminal(peer);
                EXPECT_TRUE(test::waitUntil(
                    [&] { return !window.isVisible() || kEndTexts.contains(label->text()); }, 10000));
                status = label->text();
                open = window.isVisible();
                if (open && c.status == QStringLiteral("Transfer Aborted"))
                    test::saveShot(window, window.objectName() + QStringLiteral("_refused"));
            };
            if (which == Window::Count) {
                WandInvDolphin window(*w.session, {}, std::move(receiver));
                run(window, window.Label1, window.Command5);
                verified = window.Text2->isVisible();
                EXPECT_EQ(window.readyToUpdate, c.saved.has_value());
                // Applying the count removes the target, which is why the byte comparison further
                // down leaves out the count window after a whole file.
                if (verified) {
                    click(window.Command1);
                    EXPECT_FALSE(QFile::exists(target)) << "applied, the count file goes";
                }
            } else {
                common::frmDolphinReceive window(*w.session, w.session->settings.wandComPort,
                                                 std::move(receiver));
                run(window, window.Label1, window.Command1);
                if (!open) { EXPECT_EQ(window.outcome(), common::WandReceiveResult::Received); }
            }
            const bool whole = c.saved.has_value();
            EXPECT_EQ(verified, whole && which == Window::Count);
            // The order window closes for its opener after a whole file; a failure stays shown.
            EXPECT_EQ(open, !whole || which == Window::Count);
            if (open) { EXPECT_EQ(status, c.status); }
            if (which == Window::Orders || !whole) {
                EXPECT_EQ(test::fileBytes(target), c.saved.value_or(previous));
            }
            // Stock moves only by the counts of the file the terminal finished.
            const bool counted = which == Window::Count && whole;
            // Testing counted first keeps an empty c.saved from being read. kCount adds 5 to item
            // 100 and logs items 100 and 300, giving 15 and 2 rows; the other file counts item 300
            // alone, so item 100 stays at 10 and there is 1 row.
            const bool second = counted && *c.saved == other;
            EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), counted && !second ? 15 : 10);
            EXPECT_EQ(test::movements(w).size(), counted ? (second ? 1u : 2u) : 0u);
            for (const auto& m : w.ui.messages())
                if (m.title != QStringLiteral("Update On-Hand Inventory From Wand"))
                    ADD_FAILURE() << "unexpected message: " << m.title.toStdString() << ": "
                                  << m.text.toStdString();
        }
    }
}

// A port that will not open is told when the window opens and at every "Receive Data From Dolphin",
// each of which tries it again.
TEST(DolphinTransferWindows, APortThatWillNotOpenIsToldEachTime)
{
    DolphinWorld w;
    const auto missing = [](int) { return QStringLiteral("/dev/kx-no-such-port"); };
    WandInvDolphin count(*w.session, {}, common::systemFileReceiver(missing));
    count.show();
    common::frmDolphinReceive orders(*w.session, 2, common::systemFileReceiver(missing));
    orders.show();
    click(count.Command5);
    click(count.Command5);
    click(orders.Command1);
    // Two messages come from the two show() calls, two from the clicks on the count window and one
    // from the click on the order window: 5.
    ASSERT_EQ(w.ui.messages().size(), 5u);
    for (const auto& m : w.ui.messages())
        EXPECT_EQ(m.title, QStringLiteral("Error: 8002"));
    EXPECT_EQ(count.Label1->text(), QString());
    EXPECT_TRUE(count.isVisible());
    EXPECT_TRUE(orders.isVisible());
}

} // namespace
} // namespace kx::stock::dolphin_transfer
