#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"
#include "support/file_bytes.h"
#include "support/zmodem_sender.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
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

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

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
    const QByteArray mega = randomBytes(1024 * 1024, 7);
    const QByteArray every = [] {
        QByteArray b;
        for (int round = 0; round < 4; ++round)
            for (int c = 0; c < 256; ++c)
                b += char(c);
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
        qint64 lastProgress = -1;
        QObject::connect(&receiver, &Receiver::progress, [&](qint64 got, qint64 length) {
            lastProgress = got;
            EXPECT_EQ(length, c.content.size());
            if (got < 256 * 1024) return;
            // Mid-file, the far end stops.
            if (c.sender == Sender::KilledLineHeld || c.sender == Sender::KilledLineDropped)
                line.kill(SIGKILL);
            else if (c.sender == Sender::CancelledThere) {
                line.kill(SIGKILL);
                line.write(QByteArray(10, '\x18') + QByteArray(10, '\b'));
            }
            else if (c.sender == Sender::CancelledHere && receiver.running())
                receiver.cancel();
        });
        receiver.receive(target);
        if (c.sender != Sender::None) ASSERT_TRUE(line.start(c.options + QStringList{source}));
        if (c.sender == Sender::KilledLineDropped) line.hangUp();
        ASSERT_TRUE(test::waitUntil([&] { return !receiver.running(); }, 20000));

        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states.front(), Waiting);
        EXPECT_EQ(states.back(), Idle);
        EXPECT_EQ(states[states.size() - 2], c.last);
        EXPECT_EQ(receiver.state(), Idle);
        const QStringList left = QDir(dir.filePath(QStringLiteral("in")))
                                     .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList{QStringLiteral("mwicount.txt")});
        if (c.last == Finished) {
            EXPECT_EQ(fileBytes(target), c.content);
            EXPECT_EQ(lastProgress, c.content.isEmpty() ? 0 : c.content.size());
            EXPECT_EQ(line.exitCode(), std::optional<int>(0));
            const std::vector<int> whole{Waiting, FileReady, FileStart, Transferring, Finished, Idle};
            if (!c.content.isEmpty()) EXPECT_EQ(states, whole);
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

// A pseudo-terminal pair with a relay between: the port under test opens portName(), `sz` runs on
// the other slave, and the relay passes the bytes both ways, changing one byte of the sender's
// stream as line noise would.
class NoisyLine
{
public:
    NoisyLine(qint64 damageAt) : m_damageAt(damageAt)
    {
        for (int i = 0; i < 2; ++i) {
            m_master[i] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            ::grantpt(m_master[i]);
            ::unlockpt(m_master[i]);
            termios t{};
            ::tcgetattr(m_master[i], &t);
            ::cfmakeraw(&t);
            ::tcsetattr(m_master[i], TCSANOW, &t);
            ::fcntl(m_master[i], F_SETFL, ::fcntl(m_master[i], F_GETFL) | O_NONBLOCK);
        }
        m_portName = QString::fromLocal8Bit(::ptsname(m_master[0]));
        m_senderSide = ::open(::ptsname(m_master[1]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        m_relay = std::thread([this] { relay(); });
    }
    ~NoisyLine()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_stop = true;
        m_relay.join();
        ::close(m_senderSide);
        for (int fd : m_master)
            ::close(fd);
    }
    QString portName() const { return m_portName; }
    bool startSender(const QString& file)
    {
        const QByteArray path = file.toLocal8Bit();
        char* argv[] = {const_cast<char*>("sz"), const_cast<char*>(path.constData()), nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, m_senderSide, 0);
        ::posix_spawn_file_actions_adddup2(&actions, m_senderSide, 1);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = ::posix_spawn(&m_pid, "/usr/bin/sz", &actions, nullptr, argv, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    }
    bool damaged() const { return m_passed > m_damageAt; }

private:
    void relay()
    {
        char buffer[4096];
        while (!m_stop) {
            pollfd p[2] = {{m_master[0], POLLIN, 0}, {m_master[1], POLLIN, 0}};
            if (::poll(p, 2, 20) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & POLLIN)) continue;
                const ssize_t n = ::read(m_master[i], buffer, sizeof buffer);
                if (n <= 0) continue;
                if (i == 1) {
                    if (m_passed <= m_damageAt && m_damageAt < m_passed + n) buffer[m_damageAt - m_passed] ^= 0x04;
                    m_passed += n;
                }
                // The far side takes bytes only as its reader reads them (the port, on the test's
                // thread, or `sz`): wait for room with an eye on m_stop, never in a write.
                for (ssize_t done = 0; done < n && !m_stop;) {
                    const ssize_t w = ::write(m_master[1 - i], buffer + done, size_t(n - done));
                    if (w > 0)
                        done += w;
                    else if (w < 0 && errno != EAGAIN && errno != EINTR)
                        break;
                    else {
                        pollfd out{m_master[1 - i], POLLOUT, 0};
                        ::poll(&out, 1, 20);
                    }
                }
            }
        }
    }

    qint64 m_damageAt;
    int m_master[2] = {-1, -1};
    int m_senderSide = -1;
    QString m_portName;
    pid_t m_pid = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_passed{0};
    std::thread m_relay;
};

// A damaged subpacket is asked for again from the last good byte, and the file still arrives whole.
TEST(ZmodemReceiver, GoesOnFromTheLastGoodByteAfterDamagedData)
{
    ASSERT_TRUE(test::ZmodemSender::available()) << "sz is missing: scripts/install-deps installs lrzsz";
    QTemporaryDir dir;
    const QByteArray content = randomBytes(300 * 1024, 11);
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
    EXPECT_TRUE(line.damaged());
    EXPECT_NE(std::find(states.begin(), states.end(), Resume), states.end());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], Finished);
    EXPECT_EQ(fileBytes(target), content);
    EXPECT_EQ(modeOf(target), 0660u) << "a new file is for the program's account and its group";
}

} // namespace
} // namespace kx::zmodem
