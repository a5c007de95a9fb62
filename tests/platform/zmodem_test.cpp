/*
 * Runs the Receiver against the sz program over a pseudo-terminal and compares the saved file, the
 * recorded states and the folder with what each kind of ending allows. The first test walks a
 * table of transfers; for those broken off midway, the progress handler acts once 256 KB have
 * arrived, so the break falls inside the file. The second lets NoisyLine damage the stream and
 * expects the receiver to recover. In both, receive() is called before the sender starts, and
 * waitUntil then waits for the receiver to stop.
 */
#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"
#include "support/file_bytes.h"
#include "support/noisy_line.h"
#include "support/zmodem_sender.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <thread>

#include <sys/stat.h>

namespace kx::zmodem
{
namespace
{

// An unreadable file gives a text of its own instead of empty bytes; otherwise a missing target
// would pass for the empty file that one row expects.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// ASSERT_TRUE returns from this helper alone: a failed open marks the test as failed, but the
// caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives the permission bits; a failed stat gives 0, which matches neither mode the tests expect.
unsigned modeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

enum class Sender { Whole, KilledLineHeld, KilledLineDropped, CancelledThere, None, CancelledHere };

// One receive over a pseudo-terminal with `sz` at the far end, for every way a transfer goes and
// ends. The received file always lands under the name asked for; a transfer that does not end
// whole leaves the old file as it was and nothing else in the folder.
TEST(ZmodemReceiver, SavesTheFileWholeOrLeavesTheOldOneAsItWas)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    struct Case {
        const char* name;
        QByteArray content;
        QStringList options;
        Sender sender;
        int last; // the state before Idle
    };
    const QByteArray text = "Data\r\nNew Location\r\nUSER 1\r\n123456\r\n5\r\nEnd of Data\r\n";
    const QByteArray mega = test::randomBytes(1024 * 1024, 7);
    const QByteArray every = [] {
        QByteArray b;
        for (int round = 0; round < 4; ++round)
            for (int c = 0; c < 256; ++c)
                b += char(c);
        // Makes 4 * 256 + 80 = 1104 bytes, a little more than the 1024-byte window one row asks of
        // sz. In the run of forty 0x18, five that went out without their escapes would read as a
        // cancel.
        return b + QByteArray(40, '\x18') + QByteArray(40, '*');
    }();
    const Case cases[] = {
        {"text file", text, {}, Sender::Whole, Finished},
        {"1 MB of every byte value", mega, {}, Sender::Whole, Finished},
        {"16-bit checks", every, {QStringLiteral("-o")}, Sender::Whole, Finished},
        {"all controls escaped, acknowledged window",
         every,
         {QStringLiteral("-e"), QStringLiteral("-w"), QStringLiteral("1024")},
         Sender::Whole,
         Finished},
        {"empty file", QByteArray(), {}, Sender::Whole, Finished},
        {"sender killed, line still there", mega, {}, Sender::KilledLineHeld, Timeout},
        {"sender killed, line dropped", mega, {}, Sender::KilledLineDropped, LostCarrier},
        {"the terminal cancels", mega, {}, Sender::CancelledThere, Abort},
        {"no sender", text, {}, Sender::None, Timeout},
        {"cancelled here", mega, {}, Sender::CancelledHere, Aborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("upload.dat"));
        writeBytes(source, c.content);
        QDir(dir.path()).mkdir(QStringLiteral("in"));
        const QString target = dir.filePath(QStringLiteral("in/mwicount.txt"));
        const QByteArray old = "the previous count\r\n";
        // The old file gets mode 0600, which differs from the 0660 a newly made file has in the
        // test below, so a receive that replaced it without carrying the mode over would show.
        writeBytes(target, old);
        ::chmod(QFile::encodeName(target).constData(), 0600);

        test::ZmodemSender line;
        ASSERT_TRUE(line.ok());
        auto port = serial::systemPort([&](int) { return line.deviceName(); });
        port->open(1, QStringLiteral("9600,N,8,1"));
        // Short waits only where the test waits for them to run out.
        const bool timesOut = c.last == Timeout;
        Receiver receiver(*port, timesOut ? Timeouts{1000, 1000, 400} : Timeouts{15000, 15000, 2000});
        std::vector<int> states;
        QObject::connect(&receiver, &Receiver::stateChanged, [&](int s) { states.push_back(s); });
        // Starts at -1, so the expected 0 for an empty file proves that progress was reported at
        // least once.
        qint64 lastProgress = -1;
        QObject::connect(&receiver, &Receiver::progress, [&](qint64 got, qint64 length) {
            lastProgress = got;
            EXPECT_EQ(length, c.content.size());
            // Of the contents in the table only the 1 MB one gets this far, so the small files
            // pass through untouched: 262144 of 1048576 bytes is a quarter.
            if (got < 256 * 1024) return;
            // Mid-file, the far end stops.
            if (c.sender == Sender::KilledLineHeld || c.sender == Sender::KilledLineDropped)
                line.kill(SIGKILL);
            else if (c.sender == Sender::CancelledThere) {
                // sz is silenced first, so that the cancel bytes written in its place are not
                // followed by more of its output. SIGKILL cannot be caught, so sz sends no cancel
                // itself.
                line.kill(SIGKILL);
                line.write(QByteArray(10, '\x18') + QByteArray(10, '\b'));
            }
            else if (c.sender == Sender::CancelledHere && receiver.running())
                receiver.cancel();
        });
        receiver.receive(target);
        if (c.sender != Sender::None) { ASSERT_TRUE(line.start(c.options + QStringList{source})); }
        if (c.sender == Sender::KilledLineDropped) line.hangUp();
        ASSERT_TRUE(test::waitUntil([&] { return !receiver.running(); }, 20000));

        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states.front(), Waiting);
        EXPECT_EQ(states.back(), Idle);
        EXPECT_EQ(states[states.size() - 2], c.last);
        EXPECT_EQ(receiver.state(), Idle);
        // Hidden files are listed too, so a partial file left under a dotted name fails the row.
        const QStringList left = QDir(dir.filePath(QStringLiteral("in")))
                                     .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList{QStringLiteral("mwicount.txt")});
        if (c.last == Finished) {
            EXPECT_EQ(fileBytes(target), c.content);
            EXPECT_EQ(lastProgress, c.content.isEmpty() ? 0 : c.content.size());
            // The sender has to be satisfied as well: exit code 0 means that sz counts the file as
            // sent.
            EXPECT_EQ(line.exitCode(), std::optional<int>(0));
            // The exact order, with no Resume in it: on an undisturbed line nothing is asked for
            // twice. The empty file is not held to this list.
            const std::vector<int> whole{Waiting, FileReady, FileStart, Transferring, Finished, Idle};
            if (!c.content.isEmpty()) { EXPECT_EQ(states, whole); }
        } else {
            EXPECT_EQ(fileBytes(target), old);
            if (c.sender == Sender::CancelledHere) {
                port->close();
                const std::optional<int> code = line.exitCodeOnOpenLine();
                EXPECT_TRUE(code && *code != 0) << "the terminal hears of the cancel";
            }
        }
        // A file that was there keeps its mode.
        EXPECT_EQ(modeOf(target), 0600);
    }
}

} // namespace
} // namespace kx::zmodem

namespace kx::zmodem
{
namespace
{

using test::NoisyLine;

// A damaged subpacket is asked for again from the last good byte, and the file still arrives whole.
TEST(ZmodemReceiver, GoesOnFromTheLastGoodByteAfterDamagedData)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    QTemporaryDir dir;
    const QByteArray content = test::randomBytes(300 * 1024, 11);
    const QString source = dir.filePath(QStringLiteral("upload.dat"));
    writeBytes(source, content);
    const QString target = dir.filePath(QStringLiteral("mwinput.txt"));

    NoisyLine line(150 * 1024);
    auto port = serial::systemPort([&](int) { return line.portName(); });
    port->open(1, QStringLiteral("9600,N,8,1"));
    Receiver receiver(*port, {15000, 15000, 2000});
    std::vector<int> states;
    QObject::connect(&receiver, &Receiver::stateChanged, [&](int s) { states.push_back(s); });
    receiver.receive(target);
    ASSERT_TRUE(line.startSender(source));
    ASSERT_TRUE(test::waitUntil([&] { return !receiver.running(); }, 20000));
    // Shows that the line did its part, so a missing Resume below is the receiver's doing.
    EXPECT_TRUE(line.damaged());
    EXPECT_NE(std::find(states.begin(), states.end(), Resume), states.end());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], Finished);
    EXPECT_EQ(fileBytes(target), content);
    EXPECT_EQ(modeOf(target), 0660u) << "a new file is for the program's account and its group";
}

} // namespace
} // namespace kx::zmodem
