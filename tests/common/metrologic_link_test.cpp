/*
 * Drives the cradle search against a fake port and the record exchange against a scripted peer on
 * a pseudo-terminal. A run begins with the search, which sends 0x0F at one speed after another
 * until the same byte comes back; then the receiver sends READ and answers records until OVER or a
 * timeout ends the run. Results arrive as signals from the event loop, so the tests wait with
 * waitUntil after start before they look at them.
 */
#include "common/handheld/metrologic_link.h"
#include "platform/files.h"
#include "support/pty_peer.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// A cradle that answers SI only at one speed, and remembers at which speed each byte was sent.
class FakeCradle : public serial::Port
{
public:
    explicit FakeCradle(int answersAt) : m_answersAt(answersAt) {}
    void open(int, const QString& lineSettings) override
    {
        m_open = true;
        setLineSettings(lineSettings);
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override
    {
        sent.push_back({m_speed, bytes});
        // The answer is queued for the event loop, so readyRead does not fire inside write and the
        // caller has finished sending before it has to read.
        if (bytes == "\x0f" && m_speed == m_answersAt)
            QTimer::singleShot(0, this, [this] {
                m_waiting += '\x0f';
                emit readyRead();
            });
    }
    QByteArray readAll() override { return std::exchange(m_waiting, {}); }
    void setLineSettings(const QString& lineSettings) override
    {
        // Line settings such as "57600,n,8,1" begin with the speed, and that number tags the
        // writes that follow.
        m_speed = lineSettings.section(QLatin1Char(','), 0, 0).toInt();
    }

    std::vector<std::pair<int, QByteArray>> sent;

private:
    int m_answersAt;
    int m_speed = 0;
    bool m_open = false;
    QByteArray m_waiting;
};

constexpr CradleTimings kFast{1, 30, 1, 400};

// Takes the fifth word of the status lines that begin with "Attempting", so the tests depend on
// the wording of that message.
QStringList attempts(const QString& status)
{
    QStringList out;
    for (const QString& line : status.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("Attempting"))) out << line.section(QLatin1Char(' '), 4, 4);
    return out;
}

struct SearchRun {
    QString status;
    bool done = false;
    bool found = false;
};

// The connections hold a reference to run, so it has to stay alive until the last signal of the
// search.
void follow(CradleSearch& search, SearchRun& run)
{
    QObject::connect(&search, &CradleSearch::statusCleared, [&run] { run.status.clear(); });
    QObject::connect(&search, &CradleSearch::statusAppended, [&run](const QString& t) { run.status += t; });
    QObject::connect(&search, &CradleSearch::finished, [&run](bool found) {
        run.done = true;
        run.found = found;
    });
}

TEST(CradleSearch, ACradleAnsweringAt9600IsToldTheChosenSpeedThere)
{
    FakeCradle cradle(9600);
    CradleSearch search(cradle, kFast);
    SearchRun run;
    follow(search, run);
    ASSERT_TRUE(search.start({QStringLiteral("1"), 3, 0}));
    EXPECT_FALSE(search.start({QStringLiteral("1"), 3, 0})); // refused while it runs
    ASSERT_TRUE(test::waitUntil([&] { return run.done; }));
    EXPECT_TRUE(run.found);
    // Speed 3 is 57600 and goes first; the search stops at 9600, where the answer comes. The
    // chosen speed is then sent as '5' while the port is still at 9600, the speed at which the
    // cradle answered.
    EXPECT_EQ(attempts(run.status), (QStringList{"57600", "115200", "9600"}));
    EXPECT_TRUE(run.status.endsWith(QLatin1String("Cradle responds.\r\nCradle baud rate set: 57600\r\n")));
    ASSERT_GE(cradle.sent.size(), 3u);
    const auto n = cradle.sent.size();
    EXPECT_EQ(cradle.sent[n - 3], std::make_pair(9600, QByteArray("\x07")));
    EXPECT_EQ(cradle.sent[n - 2], std::make_pair(9600, QByteArray("5")));
    EXPECT_EQ(cradle.sent[n - 1], std::make_pair(9600, QByteArray("Q")));
    EXPECT_FALSE(cradle.isOpen());
}

TEST(CradleSearch, SilentAtAllFiveSpeeds)
{
    // The search makes no attempt at speed 0, so this cradle stays silent. The chosen 57600 is
    // tried first and not repeated among the others.
    FakeCradle cradle(0);
    CradleSearch search(cradle, kFast);
    SearchRun run;
    follow(search, run);
    ASSERT_TRUE(search.start({QStringLiteral("1"), 3, 0}));
    ASSERT_TRUE(test::waitUntil([&] { return run.done; }));
    EXPECT_FALSE(run.found);
    EXPECT_EQ(attempts(run.status), (QStringList{"57600", "115200", "9600", "19200", "38400"}));
    EXPECT_TRUE(run.status.endsWith(QLatin1String("Cradle not found.\r\n")));
    EXPECT_FALSE(cradle.isOpen());
}

TEST(RecordCheck, SumOfTheTextPositionsAndTheTraceLine)
{
    // With the check off, one character still fails and two pass. With it on, the last character
    // but one must equal the sum of those before it: 65 + 98 = 163 for "Ab", while '!' is only 33.
    EXPECT_FALSE(verifyRecord("A", false));
    EXPECT_TRUE(verifyRecord("AB", false));
    const QByteArray good = QByteArray("Ab") + char(('A' + 'b') % 256) + 'Z';
    EXPECT_TRUE(verifyRecord(good, true));
    EXPECT_FALSE(verifyRecord("Ab!Z", true));
    EXPECT_TRUE(verifyRecord("Ab!Z", false));
    EXPECT_EQ(recordTraceLine("Ab!Z"), QByteArray("s:Ab!Z ocs:33Hex: A/41 b/62 ccs:163"));
}

// ---- The exchange with a scripted terminal on a pseudo-terminal

// A data record as the terminal forms it: a lead character, the text, the check character, a trail.
QByteArray record(const QByteArray& text, bool goodCheck = true)
{
    QByteArray r = "L" + text;
    // Two filler characters stand for the check character and the trail, which the sum leaves out.
    // For "111,1" the lead L and the text add up to 316, which is 60 in one byte.
    const int sum = recordCheckSum(r + "xx");
    EXPECT_NE(sum, 13) << "a check character of CR would end the message";
    // A wrong check character is one too high, or two where one more would make it CR.
    r += goodCheck ? char(sum) : char(sum + 1 == 13 ? sum + 2 : sum + 1);
    return r + "T\r";
}

// The order of the members matters: port asks peer for its device name and receive is built on
// port, so each must be declared after what it uses.
struct Exchange {
    test::PtyPeer peer;
    std::unique_ptr<serial::Port> port = serial::systemPort([this](int) { return peer.deviceName(); });
    QTemporaryDir dir;
    MetrologicReceive receive{*port, kFast};
    int completed = 0;
    bool ended = false;

    Exchange()
    {
        QObject::connect(&receive, &MetrologicReceive::completed, [this](int n) { completed = n; });
        QObject::connect(&receive, &MetrologicReceive::ended, [this] { ended = true; });
    }
    MetrologicReceive::Setup setup(const QString& port = QStringLiteral("1"))
    {
        MetrologicReceive::Setup s;
        s.programFolder = dir.path() + QLatin1Char('/');
        s.dataFolder = s.programFolder;
        s.link = {port, 0, 0};
        return s;
    }
    // Starts, answers the cradle search and waits for the terminal's READ.
    bool startAndConnect()
    {
        if (receive.start(setup()) != MetrologicReceive::Start::Started) return false;
        if (!test::waitUntil([&] { return peer.received().contains('\x0f'); })) return false;
        peer.send("\x0f");
        return test::waitUntil([&] { return peer.received().endsWith("READ\r"); });
    }
    // What the port sent after READ.
    QByteArray answers() { return peer.received().mid(peer.received().indexOf("READ\r") + 5); }
};

TEST(MetrologicExchange, RecordsAreAnsweredAndWrittenOnce)
{
    Exchange x;
    ASSERT_TRUE(x.peer.ok());
    ASSERT_TRUE(x.startAndConnect());
    x.peer.send(record("111,1", false)); // the first record fails: READ again
    x.peer.send(record("111,1"));
    x.peer.send(record("111,1")); // repeated after a lost ACK
    x.peer.send(record("222,2", false));
    x.peer.send(record("222,2"));
    x.peer.send(record("333,3"));
    x.peer.send("OVER\r");
    ASSERT_TRUE(test::waitUntil([&] { return x.completed == 3; }));
    // answers() cuts off the first READ, so the one here replies to the bad first record; a later
    // bad record gets NAK. The repeated 111,1 is acknowledged again but neither written nor
    // counted, which leaves three records.
    EXPECT_EQ(x.answers(), QByteArray("READ\rACK\rACK\rNAK\rACK\rACK\rDONE\r"));
    EXPECT_EQ(x.receive.status(), QStringLiteral("Upload complete. Records received: 3\r\n\r\n"));
    EXPECT_EQ(test::fileBytes(x.dir.filePath(QStringLiteral("ML_INPUT.txt"))),
              QByteArray("111,1\r\n222,2\r\n333,3\r\n"));
    EXPECT_EQ(test::fileBytes(x.dir.filePath(QStringLiteral("settings.txt"))), QByteArray("1\r\n0\r\n0\r\n"));
    EXPECT_FALSE(x.port->isOpen());
    EXPECT_FALSE(x.receive.busy());
}

TEST(MetrologicExchange, SilenceGetsOneRetryThenTimesOut)
{
    Exchange x;
    ASSERT_TRUE(x.peer.ok());
    ASSERT_TRUE(x.startAndConnect());
    ASSERT_TRUE(test::waitUntil([&] { return x.ended; }));
    // The retry shows as this second READ, since the first is already cut off.
    EXPECT_EQ(x.answers(), QByteArray("READ\r"));
    EXPECT_TRUE(
        x.receive.status().endsWith(QLatin1String("No response from terminal.  Trying again.\r\nTimeout!")));
    EXPECT_FALSE(x.port->isOpen());
}

TEST(MetrologicExchange, AnAckUsesUpTheRetryAndElevenNaksTimeOut)
{
    {
        Exchange x;
        ASSERT_TRUE(x.peer.ok());
        ASSERT_TRUE(x.startAndConnect());
        // An ACK in place of a record uses up the one retry, so the silence after it ends the run
        // at once with a timeout.
        x.peer.send("ACK\r");
        ASSERT_TRUE(test::waitUntil([&] { return x.ended; }));
        EXPECT_TRUE(x.receive.status().endsWith(QLatin1String("Timeout!")));
        EXPECT_FALSE(x.receive.status().contains(QLatin1String("Trying again")));
    }
    {
        Exchange x;
        ASSERT_TRUE(x.peer.ok());
        ASSERT_TRUE(x.startAndConnect());
        // All eleven NAKs are answered with READ, and the run then times out without the retry
        // that silence alone would get.
        for (int i = 0; i < 11; ++i)
            x.peer.send("NAK\r");
        ASSERT_TRUE(test::waitUntil([&] { return x.ended; }));
        EXPECT_EQ(x.answers(), QByteArray("READ\r").repeated(11));
        EXPECT_TRUE(x.receive.status().endsWith(QLatin1String("Timeout!")));
        EXPECT_FALSE(x.receive.status().contains(QLatin1String("Trying again")));
    }
}

TEST(MetrologicExchange, RefusedStarts)
{
    Exchange x;
    ASSERT_TRUE(x.peer.ok());
    EXPECT_EQ(x.receive.start(x.setup(QStringLiteral("17"))), MetrologicReceive::Start::Refused);
    EXPECT_EQ(x.receive.status(), QStringLiteral("COM port must be between 1 and 16\r\n"));
    // A refused start leaves the receiver idle, so this one succeeds and the next finds it busy.
    // The closing stop() ends the run before the members are destroyed.
    EXPECT_EQ(x.receive.start(x.setup()), MetrologicReceive::Start::Started);
    EXPECT_EQ(x.receive.start(x.setup()), MetrologicReceive::Start::Busy);
    x.receive.stop();
}

} // namespace
} // namespace kx::common
