#pragma once

#include "support/pty_peer.h"
#include "support/spawn_on_line.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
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

// Debian's `sz` (lrzsz) playing the handheld terminal on the master side of a pseudo-terminal; the
// port under test opens deviceName(). The test keeps its own hold on the line until hangUp(), so a
// sender that dies without it leaves a silent line, and one that dies after it drops the line.
class ZmodemSender
{
public:
    ZmodemSender()
    {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0) return;
        m_name = QString::fromLocal8Bit(::ptsname(m_fd));
        termios t{};
        ::tcgetattr(m_fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    ~ZmodemSender()
    {
        kill(SIGKILL);
        exitCode(2000);
        hangUp();
    }
    ZmodemSender(const ZmodemSender&) = delete;
    ZmodemSender& operator=(const ZmodemSender&) = delete;

    static bool available() { return ::access("/usr/bin/sz", X_OK) == 0; }
    bool ok() const { return !m_name.isEmpty(); }
    QString deviceName() const { return m_name; }

    // Starts `sz` with these arguments (options and files), its input and output on the line.
    bool start(const QStringList& arguments)
    {
        // KX_SZ_LOG names a file for the sender's own account of the transfer.
        m_pid = spawnOnLine("/usr/bin/sz", arguments, m_fd, ::getenv("KX_SZ_LOG"));
        return m_pid > 0;
    }
    void kill(int signal)
    {
        if (m_pid > 0) ::kill(m_pid, signal);
    }
    // Whether the port under test has the line open.
    bool portOpen() const
    {
        pollfd p{m_fd, POLLIN, 0};
        return m_fd >= 0 && ::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP);
    }
    // The sender's exit status once it has ended, with the line taking what it sends meanwhile as a
    // serial line does (a pseudo-terminal nobody reads stops its writer); for after the port closed.
    std::optional<int> exitCodeOnOpenLine(int milliseconds = 5000)
    {
        const int line = ::open(m_name.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        std::optional<int> code;
        waitUntil(
            [&] {
                char buffer[4096];
                while (line >= 0 && ::read(line, buffer, sizeof buffer) > 0) {
                }
                code = exitCode(0);
                return code.has_value();
            },
            milliseconds);
        if (line >= 0) ::close(line);
        return code;
    }
    // What the terminal sends besides the sender; returns at once. The line takes bytes only as the
    // port under test reads them, which the test's own thread does (often the very signal handler
    // that calls this), so a thread of the line's own writes them, a byte at a time as there is room.
    void write(const QByteArray& bytes)
    {
        if (m_fd < 0) return;
        {
            const std::lock_guard lock(m_feedMutex);
            m_pending += bytes;
        }
        m_feedWake.notify_one();
        if (!m_feeder.joinable()) m_feeder = std::thread([this, fd = m_fd] { feed(fd); });
    }
    // Lets go of the test's hold on the line; what write() had not got onto it by now is dropped.
    void hangUp()
    {
        if (m_feeder.joinable()) {
            {
                const std::lock_guard lock(m_feedMutex);
                m_stopFeeding = true;
            }
            m_feedWake.notify_one();
            m_feeder.join();
        }
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    // The sender's exit status once it has ended (a signal counts as 128 + its number); nothing when
    // it is still running after the time given. Runs the event loop meanwhile.
    std::optional<int> exitCode(int milliseconds = 5000)
    {
        if (m_pid <= 0) return m_status;
        int status = 0;
        bool ended = false;
        waitUntil(
            [&] {
                ended = ended || ::waitpid(m_pid, &status, WNOHANG) == m_pid;
                return ended;
            },
            milliseconds);
        if (!ended) return std::nullopt;
        m_pid = -1;
        m_status = exitStatus(status);
        return m_status;
    }

private:
    // Writes one byte at a time, and only when poll() says the line has room for it: with the sender
    // gone the write never waits, so hangUp() finds the thread ready to stop. The lock is never held
    // over the line, so write() never waits either.
    void feed(int fd)
    {
        std::unique_lock lock(m_feedMutex);
        while (!m_stopFeeding) {
            if (m_pending.isEmpty()) {
                m_feedWake.wait(lock);
                continue;
            }
            const char byte = m_pending.front();
            lock.unlock();
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, 10);
            bool gone = ready > 0 && (p.revents & (POLLHUP | POLLERR));
            ssize_t n = 0;
            if (ready > 0 && !gone && (p.revents & POLLOUT)) {
                n = ::write(fd, &byte, 1);
                gone = n < 0 && errno != EAGAIN && errno != EINTR;
            }
            lock.lock();
            if (gone)
                m_pending.clear(); // the port let go of the line: nobody would read them
            else if (n == 1)
                m_pending.remove(0, 1);
        }
    }

    int m_fd = -1;
    std::thread m_feeder;
    std::mutex m_feedMutex;
    std::condition_variable m_feedWake;
    QByteArray m_pending;
    bool m_stopFeeding = false;
    pid_t m_pid = -1;
    std::optional<int> m_status;
    QString m_name;
};

} // namespace kx::test
