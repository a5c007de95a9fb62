/*
 * Plays a scripted terminal against a Receiver over a pseudo-terminal, one table row at a time,
 * and compares how the receive ended with what the row expects. A row's function sends frames
 * through a Peer and awaits the receiver's answers, while the state changes are recorded in a
 * list. The loop then waits for the receiver to stop and takes the verdict from the recorded
 * states, the bytes the terminal heard, and the folder on disk. The target holds old contents
 * before the receive starts, so a failing one has something to spoil.
 */
#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"
#include "support/zmodem_peer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

// The receiver against a terminal that says exactly what each case needs, right or wrong: line
// noise, damaged frames, offers and offsets that do not fit, a sender that goes away. Whatever the
// terminal does, the receive ends, tells how, and saves the file only when it arrived whole.

namespace kx::zmodem
{
namespace
{

namespace zwire = test::zwire;

// Aggregate built as {{line}, receiver}: the inner braces initialise the base, the second value
// this reference. With the receiver at hand, a script that sends on and on can stop once the
// receive is over.
struct Peer : test::ZmodemPeer {
    Receiver& receiver;
};

// A count file with bytes the line escapes, of a few kilobytes.
QByteArray countFile()
{
    QByteArray file = "Data\r\nNew Location\r\nA\r\n";
    for (int i = 0; file.size() < 5000; ++i)
        file += QByteArray::number(100000 + i) + "\r\n" + QByteArray::number(i % 17) + "\r\n";
    file += "\x18\x11\x13\x10\x90\x91\x93\x7f\xff*\r\n";
    return file + "End of Data\r\n";
}

TEST(ZmodemReceiverAgainstABrokenTerminal, EndsClearlyAndSavesOnlyAWholeFile)
{
    const QByteArray file = countFile();
    const qint64 size = file.size();
    // Both replacements keep the length, and 1000 turns into 2000 in the counts from 100000 to
    // 100099. The two files therefore differ in content alone, and a mix of them cannot be told by
    // its size.
    const QByteArray other = QByteArray(file).replace("New Location", "Old Location").replace("1000", "2000");
    const QByteArray cancels = QByteArray(8, zwire::kZdle) + QByteArray(8, '\b');
    const QByteArray noise = [] {
        // Begins like hex, binary and CRC-32 headers that come to nothing. The literal is split
        // after \x18 because B, A and C are hex digits and would be swallowed by the escape. The
        // run of four 0x18 stays one short of the five that cancel a ZMODEM transfer.
        QByteArray b = "login: \r\n**\x18"
                       "B0z*\x18"
                       "A\x01\x02\x18\x18\x18\x18*\x18"
                       "Cxyz";
        for (int c = 0; c < 256; ++c)
            if (c != 0x18) b += char(c);
        return b;
    }();

    struct Case {
        const char* name;
        std::function<void(Peer&)> terminal;
        // Abort and Aborted are different states: a cancel sent by the terminal ends in Abort,
        // while a receive given up on this side ends in Aborted.
        int last;                       // the state before Idle
        std::optional<QByteArray> kept; // what the file holds after; nothing: the old file as it was
        // Compared with whether the state Resume was seen, not with whether ZRPOS was sent: the
        // row with wrong offsets awaits ZRPOS twice for refused data and still expects false.
        bool resumed = false;           // the receiver asked again from the last good byte
        // Read from the wire: true when five 0x18 in a row reached the terminal. False is checked
        // as strictly, so a cancel sent where none is due fails the row.
        bool stopped = false;           // the receiver told the terminal to stop
        Timeouts timeouts = {3000, 3000, 1000};
    };
    const Case cases[] = {
        {"line noise before, between and after the frames",
         [&](Peer& p) {
             p.await(zwire::ZRINIT);
             p.send(noise + zwire::offer("MWICOUNT.TXT", size) + noise);
             p.await(zwire::ZRPOS, 0);
             p.send(zwire::data(file, 0, size) + noise + zwire::binary(zwire::ZEOF, quint32(size)) + noise);
             p.goodbye();
         },
         Finished, file, true},
        {"chatter and never a frame",
         [&](Peer& p) {
             // Holds no '*', so no header can begin in it. A wait that restarted with each byte
             // received would go on for as long as the chatter does.
             const QByteArray chatter = QByteArray("SCANNER READY 0123456789\r\n\x18\x11\x13").repeated(8);
             QElapsedTimer waited;
             waited.start();
             while (p.receiver.running() && waited.elapsed() < 10000)
                 p.send(chatter);
             EXPECT_FALSE(p.receiver.running()) << "the chatter kept the wait going";
         },
         Timeout, std::nullopt, false, true},
        {"noise mid-file that never stops",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::data(file, 0, 2048));
             QElapsedTimer waited;
             waited.start();
             while (p.receiver.running() && waited.elapsed() < 15000)
                 p.send(noise);
             EXPECT_FALSE(p.receiver.running()) << "the noise kept the transfer going";
         },
         Timeout,
         std::nullopt,
         true,
         true,
         {1000, 1000, 400}},
        {"headers with a bad check are refused and sent again",
         [&](Peer& p) {
             p.await(zwire::ZRINIT);
             // The last argument spoils the check. Before a file is under way the receiver answers
             // a damaged header with ZNAK; after the data it answers a damaged ZEOF with ZRPOS at
             // the bytes it holds.
             p.send(zwire::hex(zwire::ZRQINIT, 0, true));
             p.await(zwire::ZNAK);
             p.send(zwire::binary(zwire::ZFILE, 0, true, true) +
                    zwire::subpacket("BAD.TXT\0", zwire::kEndFrameAck));
             p.await(zwire::ZNAK);
             p.send(zwire::offer("MWICOUNT.TXT", size));
             p.await(zwire::ZRPOS, 0);
             p.send(zwire::data(file, 0, size) + zwire::binary(zwire::ZEOF, quint32(size), true, true));
             p.await(zwire::ZRPOS, quint32(size)); // the damaged end is asked for again
             p.send(zwire::binary(zwire::ZEOF, quint32(size)));
             p.goodbye();
         },
         Finished, file, true},
        {"a damaged subpacket (CRC-32) is asked for again from the last good byte",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             // Byte 2500 lies in the block that starts at 2048, so what came before 2048 is kept.
             // The rest of the frame and its ZEOF still arrive and have to be dropped.
             p.send(zwire::data(file, 0, size, true, 2500) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRPOS, 2048);
             p.send(zwire::data(file, 2048, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.goodbye();
         },
         Finished, file, true},
        {"a damaged subpacket (CRC-16) is asked for again from the last good byte",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size, false);
             p.send(zwire::data(file, 0, size, false, 10) + zwire::binary(zwire::ZEOF, quint32(size), false));
             p.await(zwire::ZRPOS, 0);
             p.send(zwire::data(file, 0, size, false) + zwire::binary(zwire::ZEOF, quint32(size), false));
             p.goodbye();
         },
         Finished, file, true},
        {"data at a wrong offset are not taken",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             // A frame that starts at 1024 while nothing is held would leave a gap, so its bytes
             // are refused although they are undamaged. After 1024 good bytes the same goes for
             // the frame at 3072.
             p.send(zwire::data(file, 1024, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRPOS, 0);
             p.send(zwire::data(file, 0, 1024));
             p.send(zwire::data(file, 3072, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRPOS, 1024);
             p.send(zwire::data(file, 1024, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.goodbye();
         },
         Finished, file},
        {"a subpacket cut short, then the terminal goes on from where it is asked to",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             // The first 1024 bytes end in a check and count; the 500 after them have neither end
             // nor check and are thrown away. Nothing more is sent, so it is the receiver's own
             // wait running out that brings ZRPOS 1024.
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::subpacket(file.left(1024), zwire::kGoOn) +
                    zwire::escaped(file.mid(1024, 500)));
             p.await(zwire::ZRPOS, 1024);
             p.send(zwire::data(file, 1024, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.goodbye();
         },
         Finished, file, true},
        {"the terminal falls silent mid-file",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::subpacket(file.left(1024), zwire::kGoOn) +
                    zwire::escaped(file.mid(1024, 500)));
         },
         Timeout, std::nullopt, true, true},
        {"the terminal says goodbye mid-file",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::data(file, 0, 2048) + zwire::hex(zwire::ZFIN));
         },
         Aborted, std::nullopt},
        {"the terminal ends the file short of its announced length",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             // The 2048 in ZEOF agrees with the bytes received, so the position gives nothing
             // away; it is the length in the offer that shows the file is not whole.
             p.send(zwire::data(file, 0, 2048) + zwire::binary(zwire::ZEOF, 2048));
         },
         Aborted, std::nullopt, false, true},
        {"the terminal sends more than it announced",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", 2048);
             p.send(zwire::data(file, 0, size) + zwire::binary(zwire::ZEOF, quint32(size)));
         },
         Aborted, std::nullopt, false, true},
        {"the terminal cancels mid-subpacket",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             // The cancel arrives inside a subpacket, where 0x18 otherwise introduces an escaped
             // byte, so the run has to be noticed while escapes are being undone.
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::escaped(file.left(700)) + cancels);
         },
         Abort, std::nullopt},
        {"the terminal cancels between frames",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::data(file, 0, 2048) + zwire::hex(zwire::ZCAN));
         },
         Abort, std::nullopt},
        {"the cradle is pulled out mid-file",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::subpacket(file.left(1024), zwire::kGoOn));
             p.line.hangUp();
         },
         LostCarrier, std::nullopt},
        {"escapes split across reads",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             const QByteArray stream =
                 zwire::data(file, 0, size, true, -1, 512) + zwire::binary(zwire::ZEOF, quint32(size));
             // Cuts the stream right behind each 0x18, so the byte it escapes comes in a later
             // piece. With a 0x18 at index 1, the first piece is bytes 0 and 1 and the next begins
             // at 2. When none is left, the rest goes in one piece.
             for (qsizetype at = 0; at < stream.size();) {
                 const qsizetype zdle = stream.indexOf(zwire::kZdle, at);
                 const qsizetype end = zdle < 0 ? stream.size() : zdle + 1;
                 p.line.sendNow(stream.mid(at, end - at));
                 // The condition is never true, so this is a plain pause of 3 ms that helps keep
                 // adjacent pieces from being read as one.
                 test::waitUntil([] { return false; }, 3);
                 at = end;
             }
             p.goodbye();
         },
         Finished, file},
        {"every header in hex without XON, the file beginning with blank lines",
         [&](Peer& p) {
             // The file's own first bytes are line ends. A receiver that skipped as many CR and LF
             // as it found after a hex header would eat them, and the saved file would be four
             // bytes short.
             const QByteArray blank = "\r\n\r\n" + file;
             const auto hexFrame = [&](qint64 from) {
                 // Takes a 16-bit frame apart: the binary ZDATA header is measured and cut off,
                 // and a hex one put before the same subpackets. Data behind a hex header is
                 // checked with CRC-16, hence the false.
                 const QByteArray frame = zwire::data(blank, from, blank.size(), false);
                 // The line end after a hex header, without the XON that may follow it.
                 return zwire::hex(zwire::ZDATA, quint32(from)).chopped(1) +
                        frame.mid(zwire::binary(zwire::ZDATA, quint32(from), false).size());
             };
             p.await(zwire::ZRINIT);
             p.send(zwire::hex(zwire::ZFILE) + zwire::subpacket(QByteArray("MWICOUNT.TXT\0", 13) +
                                                                    QByteArray::number(blank.size()) + '\0',
                                                                zwire::kEndFrameAck, false));
             p.await(zwire::ZRPOS, 0);
             p.send(hexFrame(0) + zwire::hex(zwire::ZEOF, quint32(blank.size())));
             p.goodbye();
         },
         Finished, "\r\n\r\n" + file},
        {"a name that climbs out of the folder", [&](Peer& p) { p.whole(file, "../../kx-zmodem-climbed"); },
         Finished, file},
        {"an absolute name", [&](Peer& p) { p.whole(file, "/tmp/kx-zmodem-absolute"); }, Finished, file},
        {"a name with a NUL in it", [&](Peer& p) { p.whole(file, QByteArray("MWI\0../x", 8)); }, Finished,
         file},
        {"a name with control characters", [&](Peer& p) { p.whole(file, "\x1b[2J\r\n\x07x\x7f"); }, Finished,
         file},
        {"a second file after the first is declined",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::data(file, 0, size) + zwire::binary(zwire::ZEOF, quint32(size)));
             p.await(zwire::ZRINIT);
             p.send(zwire::offer("MWINPUT.TXT", other.size()));
             p.await(zwire::ZSKIP);
             // The terminal sends it all the same.
             p.send(zwire::data(other, 0, other.size()) + zwire::binary(zwire::ZEOF, quint32(other.size())));
             p.send(zwire::hex(zwire::ZFIN));
             p.await(zwire::ZFIN);
             p.send("OO");
         },
         Finished, file},
        {"another file offered mid-file starts over",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", size);
             p.send(zwire::binary(zwire::ZDATA, 0) + zwire::subpacket(file.left(2048), zwire::kEndFrameAck));
             p.await(zwire::ZACK, 2048);
             // The terminal was restarted and sends another file.
             p.send(zwire::offer("OTHER.TXT", other.size()));
             p.await(zwire::ZRPOS);
             // Sends from the position the receiver asked for, whatever it is. Had it kept the
             // 2048 bytes of the first file, the saved file would have the right length but begin
             // with New Location and fail the comparison.
             p.send(zwire::data(other, p.heard, other.size()) +
                    zwire::binary(zwire::ZEOF, quint32(other.size())));
             p.goodbye();
         },
         Finished, other},
        {"a file larger than any upload",
         [&](Peer& p) {
             p.begin("MWICOUNT.TXT", -1);
             const QByteArray lines = QByteArray("123456\r\n").repeated(1024);
             const QByteArray piece = zwire::subpacket(lines, zwire::kGoOn);
             p.send(zwire::binary(zwire::ZDATA, 0));
             // The encoded piece of 8192 bytes can be sent over and over because a subpacket's
             // check does not cover its position. The bound lies past kMaxFileSize, so the
             // receiver has the chance to end it first.
             for (qint64 sent = 0; sent <= kMaxFileSize + lines.size() && p.receiver.running();
                  sent += lines.size())
                 p.line.sendNow(piece);
         },
         Aborted, std::nullopt, false, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("in")));
        const QString target = dir.filePath(QStringLiteral("in/mwicount.txt"));
        const QByteArray old = "Data\r\nthe previous count\r\n";
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        test::PtyPeer line;
        ASSERT_TRUE(line.ok());
        auto port = serial::systemPort([&](int) { return line.deviceName(); });
        port->open(1, QStringLiteral("9600,N,8,1"));
        Receiver receiver(*port, c.timeouts);
        std::vector<int> states;
        QObject::connect(&receiver, &Receiver::stateChanged, [&](int s) { states.push_back(s); });
        receiver.receive(target);
        Peer peer{{line}, receiver};
        c.terminal(peer);
        // Some functions return while the receive is still going, as the silent terminal does, so
        // its end is awaited here.
        ASSERT_TRUE(test::waitUntil([&] { return !receiver.running(); }, 20000)) << "the receive never ended";

        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states.back(), Idle);
        EXPECT_EQ(states[states.size() - 2], c.last);
        EXPECT_EQ(std::count(states.begin(), states.end(), int(Resume)) > 0, c.resumed);
        EXPECT_EQ(line.received().contains(QByteArray(5, zwire::kZdle)), c.stopped);
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray got = saved.readAll();
        const QByteArray want = c.kept.value_or(old);
        EXPECT_TRUE(got == want) << "the file holds " << got.size() << " bytes beginning \""
                                 << got.left(24).toStdString() << "\", not the " << want.size()
                                 << " beginning \"" << want.left(24).toStdString() << "\"";
        // Nothing else anywhere the terminal's name could lead to.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("in")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("mwicount.txt")});
        // One level up there may be nothing but the folder in. Hidden is part of the filter, so a
        // temporary file with a leading dot would show too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("in")});
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kx-zmodem-absolute")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("../../kx-zmodem-climbed")));
    }
}

} // namespace
} // namespace kx::zmodem
