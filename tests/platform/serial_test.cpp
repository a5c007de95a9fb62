#include "platform/error.h"
#include "platform/serial/serial.h"
#include "support/pty_peer.h"

#include <QSocketNotifier>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx::serial
{
namespace
{

TEST(SerialPort, ReadsWhatArrivesAndSendsQueuedBytes)
{
    test::PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    int asked = 0;
    auto port = systemPort([&](int n) {
        asked = n;
        return peer.deviceName();
    });
    int arrivals = 0, sent = 0;
    QObject::connect(port.get(), &Port::readyRead, [&] { ++arrivals; });
    QObject::connect(port.get(), &Port::bytesWritten, [&] { ++sent; });
    port->open(7, QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(asked, 7);
    EXPECT_TRUE(port->isOpen());
    peer.send("AB\x03");
    ASSERT_TRUE(test::waitUntil([&] { return arrivals > 0; }));
    EXPECT_EQ(port->readAll(), QByteArray("AB\x03"));
    port->send("LOAD\r");
    EXPECT_GT(port->bytesToWrite(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return sent > 0 && port->bytesToWrite() == 0; }));
    ASSERT_TRUE(test::waitUntil([&] { return peer.received() == QByteArray("LOAD\r"); }));
    port->write("X");
    // Out of the port when write() returns; the pseudo-terminal hands it to its far end a moment later.
    EXPECT_EQ(port->bytesToWrite(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return peer.received() == QByteArray("LOAD\rX"); }))
        << peer.received().toStdString();
    port->close();
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->readAll().isEmpty());
}

// A wake-up with nothing to read is not a lost line; a hang-up is, and is told once. A second reader
// of the same device, woken first, takes the bytes and leaves the port such an empty read.
TEST(SerialPort, AnEmptyReadKeepsTheLineAndAHangUpLosesIt)
{
    test::PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    const int other = ::open(peer.deviceName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    QByteArray taken;
    QSocketNotifier first(other, QSocketNotifier::Read);
    QObject::connect(&first, &QSocketNotifier::activated, [&] {
        char buffer[64];
        for (ssize_t n; (n = ::read(other, buffer, sizeof buffer)) > 0;)
            taken.append(buffer, n);
        first.setEnabled(false);
    });
    auto port = systemPort([&](int) { return peer.deviceName(); });
    int lost = 0;
    QByteArray arrived;
    QObject::connect(port.get(), &Port::lost, [&] { ++lost; });
    QObject::connect(port.get(), &Port::readyRead, [&] { arrived += port->readAll(); });
    port->open(1, QStringLiteral("9600,N,8,1"));
    peer.send("AB");
    ASSERT_TRUE(test::waitUntil([&] { return taken == "AB"; }));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(port->isOpen());
    peer.send("CD");
    EXPECT_TRUE(test::waitUntil([&] { return arrived == "CD"; })) << arrived.toStdString();
    ::close(other);
    peer.hangUp();
    EXPECT_TRUE(test::waitUntil([&] { return lost > 0; }));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(port->isOpen());
}

TEST(SerialPort, RefusesANumberBelowOneAndADeviceThatIsNotThere)
{
    auto port = systemPort([](int) { return QStringLiteral("/nonexistent/ttyKX"); });
    try {
        port->open(0, QStringLiteral("9600,N,8,1"));
        FAIL() << "opened port 0";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 8002);
    }
    try {
        port->open(1, QStringLiteral("9600,N,8,1"));
        FAIL() << "opened a missing device";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 8002);
    }
    EXPECT_THROW(port->send("X"), Error);
}

// What opening the device gives, as number and text; in a child under the unprivileged account
// `nobody` when asked (the superuser opens any device whatever its permissions).
std::optional<std::pair<int, QString>> openFailure(const QString& device, bool asNobody)
{
    const auto attempt = [&]() -> std::pair<int, QString> {
        auto port = systemPort([&](int) { return device; });
        try {
            port->open(1, QStringLiteral("9600,N,8,1"));
        } catch (const Error& e) {
            return {e.number(), e.description()};
        }
        return {0, QString()};
    };
    if (!asNobody) return attempt();
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const auto [number, text] = attempt();
        const QByteArray told = QByteArray::number(number) + '\n' + text.toUtf8();
        (void)::write(out[1], told.constData(), size_t(told.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray told;
    char buffer[512];
    pollfd p{out[0], POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&p, 1, 10000)) > 0) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        told.append(buffer, n);
    }
    ::close(out[0]);
    // A child that never answered (forked from a process with threads, it may be stuck) is not
    // waited for without end.
    if (ready <= 0) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const qsizetype line = told.indexOf('\n');
    if (line < 0) return std::nullopt;
    return std::pair{told.left(line).toInt(), QString::fromUtf8(told.mid(line + 1))};
}

// Another process holds the device open through its own port until the pipe closes.
class Holder
{
public:
    explicit Holder(const QString& device)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            auto port = systemPort([&](int) { return device; });
            try {
                port->open(1, QStringLiteral("9600,N,8,1"));
            } catch (const Error&) {
                ::_exit(1);
            }
            (void)::write(ready[1], "held", 4);
            char c;
            while (::read(release[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char buffer[4];
        pollfd p{ready[0], POLLIN, 0};
        m_holding = ::poll(&p, 1, 10000) > 0 && ::read(ready[0], buffer, 4) == 4;
        ::close(ready[0]);
    }
    ~Holder()
    {
        if (m_release >= 0) ::close(m_release);
        // Only a holder that said it holds the port is sure to end when let go.
        if (m_pid > 0 && !m_holding) ::kill(m_pid, SIGKILL);
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    bool holding() const { return m_holding; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};

// Each reason a port will not open is told in its own words, with the port's name.
TEST(SerialPort, TellsWhyAPortWillNotOpen)
{
    test::PtyPeer held, forbidden;
    ASSERT_TRUE(held.ok() && forbidden.ok());
    Holder holder(held.deviceName());
    ASSERT_TRUE(holder.holding()) << "the other process could not open the port";
    const QString noAccess = forbidden.deviceName();
    ASSERT_EQ(::chmod(QFile::encodeName(noAccess).constData(), 0), 0);
    const struct {
        const char* name;
        QString device;
        bool asNobody;
        int number;
        QString words;
    } cases[] = {
        {"no such device", QStringLiteral("/dev/kx-no-such-port"), false, 8002, QStringLiteral("Port not found")},
        {"held by another program", held.deviceName(), false, 8005,
         QStringLiteral("Port already open: %1 is in use by another program").arg(held.deviceName())},
        {"no permission", noAccess, ::geteuid() == 0, 70, QStringLiteral("Permission denied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = openFailure(c.device, c.asNobody);
        ASSERT_TRUE(failure.has_value()) << "no answer from the unprivileged child";
        EXPECT_EQ(failure->first, c.number) << failure->second.toStdString();
        EXPECT_TRUE(failure->second.startsWith(c.words)) << failure->second.toStdString();
        EXPECT_TRUE(failure->second.contains(c.device)) << failure->second.toStdString();
    }
}

} // namespace
} // namespace kx::serial
