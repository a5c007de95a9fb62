/*
 * Drives the handheld links from the far end and checks what they store, send and report. The
 * upload and the loader run over a pseudo-terminal, where the peer plays the handheld and
 * waitUntil allows time for the bytes to arrive. The Dolphin transfer gets its states and progress
 * from a scripted receiver instead, so no port is involved. In all three the outcome arrives as a
 * signal, which must be connected before the first data or state is sent.
 */
#include "common/handheld/wand_link.h"
#include "support/pty_peer.h"
#include "support/scripted_receiver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// The order of the members matters: peer comes before port and dir before path, since the later
// ones use the earlier ones. The port lambda ignores the port number and returns the peer's
// device, so listen(1) reaches the pseudo-terminal. It captures this, so a PtyLink must stay where
// it was built.
struct PtyLink {
    test::PtyPeer peer;
    std::unique_ptr<serial::Port> port = serial::systemPort([this](int) { return peer.deviceName(); });
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("mwinput.txt"));
};

TEST(RawUpload, PiecesAreJoinedUntilEtxIsTheLastByte)
{
    PtyLink link;
    ASSERT_TRUE(link.peer.ok());
    EtxUpload upload(*link.port, link.path, link.dir.path());
    int completed = 0;
    QObject::connect(&upload, &EtxUpload::complete, [&] { ++completed; });
    upload.listen(1);
    link.peer.send("Begin Data\r\nTop of order\r\n");
    // The literal is closed after \x03 because a hex escape takes in all the hex digits that
    // follow it; joined, the 100 would become part of the escape.
    link.peer.send("5\r\n\x03"
                   "100\r\n"); // an ETX inside a piece does not end it
    // No piece has ended in ETX so far, so there must be neither a signal nor a file that a reader
    // could take for a finished upload.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(QFile::exists(link.path));
    link.peer.send("2\r\nEnd of Data\r\n\x03");
    ASSERT_TRUE(test::waitUntil([&] { return completed == 1; }));
    EXPECT_EQ(test::fileBytes(link.path), QByteArray("Begin Data\r\nTop of order\r\n5\r\n\x03"
                                                     "100\r\n2\r\nEnd of Data\r\n\x03"));
    EXPECT_FALSE(link.port->isOpen());
}

TEST(RawUpload, AShortUploadAfterALongOneLeavesNoTail)
{
    PtyLink link;
    ASSERT_TRUE(link.peer.ok());
    QFile old(link.path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The new upload is 6 bytes long. Written over these 500 without truncation, it would leave
    // 494 X behind it.
    old.write(QByteArray(500, 'X'));
    old.close();
    EtxUpload upload(*link.port, link.path, link.dir.path());
    bool done = false;
    QObject::connect(&upload, &EtxUpload::complete, [&] { done = true; });
    upload.listen(1);
    link.peer.send("short\x03");
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(test::fileBytes(link.path), QByteArray("short\x03"));
}

TEST(RawUpload, ALeftoverFileGoesAtTheFirstEventWhenAsked)
{
    PtyLink link;
    ASSERT_TRUE(link.peer.ok());
    QFile old(link.path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // The last argument asks for the old file to be removed as soon as data arrive. "Da" has no
    // ETX, so the upload is still running and the two bytes stay in its buffer.
    EtxUpload upload(*link.port, link.path, link.dir.path(), true);
    upload.listen(1);
    link.peer.send("Da");
    ASSERT_TRUE(test::waitUntil([&] { return !QFile::exists(link.path); }));
    EXPECT_EQ(upload.buffer(), QByteArray("Da"));
}

// A program of 100 bytes whose first record ends at byte 40; the last record has no CR.
QByteArray program()
{
    QByteArray p = "xx:" + QByteArray(36, 'A') + "\r\n"; // 41 bytes: the record's CR is byte 40
    p += ":" + QByteArray(20, 'B') + "\r\n";             // 64 bytes
    p += ":" + QByteArray(35, 'C');                      // 100 bytes, no CR
    return p;
}

TEST(WandLoader, WaitsForTheAnnouncementThenSendsTheRecordsPacedByTheDrainedOutput)
{
    PtyLink link;
    ASSERT_TRUE(link.peer.ok());
    ASSERT_EQ(program().size(), 100);
    WandLoader loader(*link.port);
    QStringList progress;
    bool installed = false;
    QObject::connect(&loader, &WandLoader::progress, [&](qint64 read, qint64 length) {
        progress << QStringLiteral("%1/%2").arg(read).arg(length);
    });
    QObject::connect(&loader, &WandLoader::installed, [&] { installed = true; });
    loader.start(1, program());

    // The announcement has to stand at the end of everything received so far. The Z after the ETX
    // spoils that, and nothing may be sent until a second announcement arrives.
    link.peer.send("<MICRO-WAND IIIE>\x03Z"); // not the very end: not recognised
    EXPECT_TRUE(link.peer.received().isEmpty());
    link.peer.send("<MICRO-WAND IIIE>\x03");
    ASSERT_TRUE(test::waitUntil([&] { return installed; }));
    // Each record goes out from its colon to its CR: the "xx" before the first colon and the line
    // feeds are left out, and the last record, having no CR, is not sent. The progress figures are
    // the positions of the two CRs, 40 and 41 + 1 + 20 + 1 = 63.
    EXPECT_EQ(link.peer.received(),
              "LOADPROG 0 1\r:" + QByteArray(36, 'A') + "\r:" + QByteArray(20, 'B') + "\r");
    EXPECT_EQ(progress, QStringList({QStringLiteral("40/100"), QStringLiteral("63/100")}));
    EXPECT_EQ(loader.replies(), QByteArray("<MICRO-WAND IIIE>\x03Z<MICRO-WAND IIIE>\x03"));
    EXPECT_FALSE(link.port->isOpen());
}

TEST(DolphinTransfer, EndsByTheLastStateBeforeZero)
{
    // State 0 ends a transfer that has begun, and the state just before it decides the result. A
    // timeout (9) in the middle is therefore forgotten when 7 comes last. The row with 42 shows
    // that a state other than 7 can also end as received.
    const struct {
        std::vector<int> states;
        const char* lastText;
        bool received;
    } cases[] = {
        {{1, 3, 4, 7, 0}, "Transfer Successful!", true},
        {{1, 4, 9, 0}, "Timeout", false},
        {{1, -1, 0}, "Transfer Aborted", false},
        {{1, 8, 0}, "Lost Carrier", false},
        {{1, 6, 0}, "Abort", false},
        {{1, 9, 10, 4, 7, 0}, "Transfer Successful!", true},
        {{0, 1, 42, 0}, "Transfer Successful!", true}, // a 0 before the start does not end it
    };
    for (const auto& c : cases) {
        test::ScriptedReceiver receiver;
        DolphinTransfer transfer(receiver);
        QStringList shown;
        std::optional<bool> received;
        QObject::connect(&transfer, &DolphinTransfer::status, [&](const QString& t) { shown << t; });
        QObject::connect(&transfer, &DolphinTransfer::finished, [&](bool r) { received = r; });
        transfer.start(QStringLiteral("mwicount.txt"));
        for (int s : c.states)
            receiver.step(s);
        // There is no waiting here, so finished must have been signalled by the time the last step
        // returns.
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(*received, c.received) << c.lastText;
        EXPECT_EQ(shown.last(), QString::fromLatin1(c.lastText));
        // The first status is empty, so the display is cleared before a new transfer reports
        // anything.
        EXPECT_EQ(shown.first(), QString());
    }
    EXPECT_EQ(transferStateText(4), QStringLiteral("Transfering"));
    EXPECT_EQ(transferStateText(1), QStringLiteral("Waiting."));
    EXPECT_EQ(transferStateText(11), QString());
}

} // namespace
} // namespace kx::common

namespace kx::common
{
namespace
{

// Data arrive in pieces of well under a millisecond; the display hears of them a few times a
// second, the announcement and the first data at once, the newest figure at the end.
TEST(DolphinTransfer, ReportsProgressAFewTimesASecond)
{
    test::ScriptedReceiver receiver;
    DolphinTransfer transfer(receiver);
    std::vector<qint64> shown;
    QObject::connect(&transfer, &DolphinTransfer::progress, [&](qint64 received, qint64) {
        shown.push_back(received);
    });
    transfer.start(QStringLiteral("mwicount.txt"));
    receiver.step(1);
    // The length makes 1000 pieces of 1024 bytes. With at least 700 microseconds of sleep for
    // each, the loop lasts 0.7 seconds or more and spans enough time for the limit to show.
    const qint64 length = 1000 * 1024;
    emit receiver.progress(0, length);
    QElapsedTimer clock;
    clock.start();
    qint64 received = 0;
    while (received < length) {
        received += 1024;
        emit receiver.progress(received, length);
        // Lets timers run between the pieces, so that a figure held back can be delivered during
        // the loop.
        QCoreApplication::processEvents();
        QThread::usleep(700);
    }
    const qint64 ms = clock.elapsed();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 1024);
    // Allows the two immediate reports, one for each full interval that has passed, and one more
    // for the interval in progress.
    EXPECT_LE(qint64(shown.size()), 2 + ms / DolphinTransfer::kProgressIntervalMs + 1);
    // The last piece may fall inside an interval and be held back, so its figure is given up to a
    // second to appear.
    ASSERT_TRUE(test::waitUntil([&] { return shown.back() == length; }, 1000)) << "the last figure is never shown";
    receiver.step(7);
    receiver.step(0);
    const size_t atEnd = shown.size();
    emit receiver.progress(length, length);
    EXPECT_EQ(shown.size(), atEnd) << "nothing after the end";
}

} // namespace
} // namespace kx::common
