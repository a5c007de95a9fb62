#pragma once

#include "support/spawn_on_line.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace kx::test
{

// What the line does to the sender's stream on its way to the receiver.
struct LineNoise {
    std::vector<qint64> damageAt; // offsets in the sender's stream of bytes changed
    bool thenNextDataHeader = false; // after the last of them, the sender's next data header too
    int oneIn = 0;                // besides, one byte in this many changed (0: none), ...
    quint32 seed = 1;             // ... at places drawn from this seed
    qint64 pauseAt = -1;          // once this many bytes have passed, ...
    int pauseMs = 0;              // ... the sender's bytes are held this long
};

// A pseudo-terminal pair with a relay between: the port under test (or `rz`) opens portName(), `sz`
// runs on the other slave, and the relay passes the bytes both ways, changing bytes of the sender's
// stream as line noise would and holding them as a paused terminal does.
class NoisyLine
{
public:
    explicit NoisyLine(qint64 damageAt) : NoisyLine(LineNoise{{damageAt}}) {}
    explicit NoisyLine(LineNoise noise) : m_noise(std::move(noise)), m_random(m_noise.seed)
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
        drawNext(0);
        m_relay = std::thread([this] { relay(); });
    }
    ~NoisyLine()
    {
        for (pid_t pid : {m_sender, m_receiver})
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        m_stop = true;
        m_relay.join();
        ::close(m_senderSide);
        for (int fd : m_master)
            ::close(fd);
    }
    NoisyLine(const NoisyLine&) = delete;
    NoisyLine& operator=(const NoisyLine&) = delete;

    QString portName() const { return m_portName; }
    bool startSender(const QString& file) { return spawn("/usr/bin/sz", {file}, m_senderSide, {}, m_sender); }
    // `rz` on the port's side, saving into the folder.
    bool startReceiver(const QString& folder)
    {
        const int fd = ::open(::ptsname(m_master[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        const bool ok = spawn("/usr/bin/rz", {}, fd, folder, m_receiver);
        ::close(fd);
        return ok;
    }
    // The exit status of `rz` or `sz` once it has ended; nothing while it runs.
    std::optional<int> receiverExit() { return exited(m_receiver, m_receiverStatus); }
    std::optional<int> senderExit() { return exited(m_sender, m_senderStatus); }

    // Whether the first change has been made.
    bool damaged() const { return !m_noise.damageAt.empty() && m_passed > m_noise.damageAt.front(); }
    bool dataHeaderDamaged() const { return m_headerDamaged; }
    int damages() const { return m_damages; }
    bool paused() const { return m_paused; }

private:
    static bool spawn(const char* program, const QStringList& arguments, int line, const QString& folder,
                      pid_t& pid)
    {
        pid = spawnOnLine(program, arguments, line, nullptr, folder);
        return pid > 0;
    }
    static std::optional<int> exited(pid_t& pid, std::optional<int>& status)
    {
        int s = 0;
        if (pid > 0 && ::waitpid(pid, &s, WNOHANG) == pid) {
            pid = -1;
            status = exitStatus(s);
        }
        return status;
    }

    void drawNext(qint64 from)
    {
        if (m_noise.oneIn > 0)
            m_nextRandom = from + 1 + std::geometric_distribution<qint64>(1.0 / m_noise.oneIn)(m_random);
    }
    void change(char& byte)
    {
        byte = char(byte ^ 0x04);
        ++m_damages;
    }
    // The sender's bytes as they pass, at stream offset `at`.
    void noise(char* bytes, ssize_t n, qint64 at)
    {
        for (ssize_t i = 0; i < n; ++i, ++at) {
            for (qint64 d : m_noise.damageAt)
                if (d == at) change(bytes[i]);
            if (m_noise.oneIn > 0 && at == m_nextRandom) {
                change(bytes[i]);
                drawNext(at);
            }
            if (!m_noise.thenNextDataHeader || m_headerDamaged || m_noise.damageAt.empty() ||
                at <= m_noise.damageAt.back())
                continue;
            // A binary data header: pad, escape, format, then its type; the byte after is changed.
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            static const unsigned char dataHeader[] = {'*', 0x18, 0, 0x0a};
            if (m_headerSeen == 4) {
                change(bytes[i]);
                m_headerDamaged = true;
            } else if (m_headerSeen == 2 ? (c == 'A' || c == 'C') : c == dataHeader[m_headerSeen]) {
                ++m_headerSeen;
            } else {
                m_headerSeen = c == '*' ? 1 : 0;
            }
        }
    }
    void relay()
    {
        char buffer[4096];
        using Clock = std::chrono::steady_clock;
        Clock::time_point holdUntil{};
        while (!m_stop) {
            const bool holding = Clock::now() < holdUntil;
            pollfd p[2] = {{m_master[0], POLLIN, 0}, {m_master[1], short(holding ? 0 : POLLIN), 0}};
            if (::poll(p, 2, 20) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & POLLIN)) continue;
                const ssize_t n = ::read(m_master[i], buffer, sizeof buffer);
                if (n <= 0) continue;
                if (i == 1) {
                    noise(buffer, n, m_passed);
                    m_passed += n;
                    if (!m_paused && m_noise.pauseAt >= 0 && m_passed >= m_noise.pauseAt) {
                        m_paused = true;
                        holdUntil = Clock::now() + std::chrono::milliseconds(m_noise.pauseMs);
                    }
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

    LineNoise m_noise;
    std::mt19937_64 m_random;
    qint64 m_nextRandom = -1;
    int m_headerSeen = 0;
    int m_master[2] = {-1, -1};
    int m_senderSide = -1;
    QString m_portName;
    pid_t m_sender = -1;
    pid_t m_receiver = -1;
    std::optional<int> m_senderStatus;
    std::optional<int> m_receiverStatus;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_passed{0};
    std::atomic<bool> m_headerDamaged{false};
    std::atomic<int> m_damages{0};
    std::atomic<bool> m_paused{false};
    std::thread m_relay;
};

} // namespace kx::test
