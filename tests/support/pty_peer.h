#pragma once

#include "support/file_bytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <functional>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kx::test
{

// Runs the event loop until the condition holds or the time is up; whether it holds.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// A pseudo-terminal whose far end plays the handheld terminal: the port under test opens deviceName(),
// the test sends and reads through the master side.
class PtyPeer
{
public:
    PtyPeer()
    {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0) return;
        m_name = QString::fromLocal8Bit(::ptsname(m_fd));
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        termios t{};
        ::tcgetattr(m_fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    ~PtyPeer()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    bool ok() const { return !m_name.isEmpty(); }
    QString deviceName() const { return m_name; }

    // What the terminal sends; the events run a little after it so the port sees it as one piece.
    void send(const QByteArray& bytes)
    {
        const auto written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
        (void)written;
        waitUntil([] { return false; }, 60);
    }
    // Everything the port has sent so far.
    QByteArray received()
    {
        char buffer[4096];
        for (;;) {
            const auto n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            m_received.append(buffer, n);
        }
        return m_received;
    }

private:
    int m_fd = -1;
    QString m_name;
    QByteArray m_received;
};

} // namespace kx::test
