#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"
#include "support/file_bytes.h"
#include "support/noisy_line.h"
#include "support/pty_peer.h"
#include "support/zmodem_sender.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The receiver against `sz` on a line that is not perfect: damage that hits the sender's answer as
// well, and a terminal that stops sending for a while.

namespace kx::zmodem
{
namespace
{

struct Receipt {
    std::vector<int> states;
    qint64 ms = 0; // from the sender's start to the end of the receive
};

// One receive of `content` by `sz` over the line; the old file "previous" is at the target before.
Receipt receiveOver(test::NoisyLine& line, const QByteArray& content, Timeouts timeouts, const QTemporaryDir& dir)
{
    const QString source = dir.filePath(QStringLiteral("upload.dat"));
    {
        QFile f(source);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    {
        QFile f(dir.filePath(QStringLiteral("mwinput.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    auto port = serial::systemPort([&](int) { return line.portName(); });
    port->open(1, QStringLiteral("9600,N,8,1"));
    Receiver receiver(*port, timeouts);
    Receipt run;
    QObject::connect(&receiver, &Receiver::stateChanged, [&](int s) { run.states.push_back(s); });
    receiver.receive(dir.filePath(QStringLiteral("mwinput.txt")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(line.startSender(source));
    EXPECT_TRUE(test::waitUntil([&] { return !receiver.running(); }, 60000)) << "the receive never ended";
    run.ms = clock.elapsed();
    return run;
}

int lastState(const Receipt& run)
{
    return run.states.size() >= 2 ? run.states[run.states.size() - 2] : Idle;
}

// When the sender's answer to a request is damaged too, the request goes out again at once: the
// file is whole long before the retry wait would have asked again.
TEST(ZmodemReceiverOnANoisyLine, AsksAgainAtOnceWhenTheAnswerIsDamagedToo)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    QTemporaryDir dir;
    const QByteArray content = test::randomBytes(300 * 1024, 5);
    test::LineNoise noise;
    noise.damageAt = {100 * 1024};
    noise.thenNextDataHeader = true;
    test::NoisyLine line(noise);
    const Timeouts timeouts{15000, 15000, 10000};
    const Receipt run = receiveOver(line, content, timeouts, dir);
    EXPECT_TRUE(line.damaged());
    EXPECT_TRUE(line.dataHeaderDamaged()) << "the sender's answer went through untouched";
    EXPECT_EQ(lastState(run), Finished);
    EXPECT_NE(std::find(run.states.begin(), run.states.end(), Resume), run.states.end());
    EXPECT_EQ(test::fileBytes(dir.filePath(QStringLiteral("mwinput.txt"))), content);
    EXPECT_LT(run.ms, timeouts.retryMs / 3) << "the receive waited for the retry";
}

// A terminal that stops mid-file (held by flow control, busy) keeps its transfer until no good
// frame has come for the whole idle limit, the requests going out meanwhile; only then "Timeout".
TEST(ZmodemReceiverOnANoisyLine, APauseMidFileIsWaitedOutUpToTheIdleLimit)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    const struct {
        const char* name;
        int pauseMs;
        Timeouts timeouts;
        int last;
    } cases[] = {
        {"15 s under the usual waits", 15000, Timeouts{}, Finished},
        {"a tenth of it under a tenth of the limit", 1500, {60000, 6000, 300}, Finished},
        {"longer than the limit", 3000, {60000, 1500, 300}, Timeout},
    };
    const QByteArray content = test::randomBytes(300 * 1024, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::LineNoise noise;
        noise.pauseAt = 100 * 1024;
        noise.pauseMs = c.pauseMs;
        test::NoisyLine line(noise);
        const Receipt run = receiveOver(line, content, c.timeouts, dir);
        EXPECT_TRUE(line.paused());
        EXPECT_EQ(lastState(run), c.last);
        const QByteArray saved = test::fileBytes(dir.filePath(QStringLiteral("mwinput.txt")));
        if (c.last == Finished) {
            EXPECT_TRUE(saved == content) << "the file holds " << saved.size() << " bytes";
            EXPECT_GE(run.ms, c.pauseMs);
            EXPECT_NE(std::find(run.states.begin(), run.states.end(), Resume), run.states.end())
                << "asked again during the pause";
        } else {
            EXPECT_EQ(saved, QByteArray("previous"));
            EXPECT_GE(run.ms, c.timeouts.idleMs);
            EXPECT_LT(run.ms, c.pauseMs) << "waited beyond the limit";
        }
    }
}

} // namespace
} // namespace kx::zmodem
