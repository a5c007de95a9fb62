#pragma once

#include "support/file_bytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cerrno>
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
        sendNow(bytes);
        waitUntil([] { return false; }, 60);
    }
    // Sends all of the bytes at once, running the events while the line is full.
    void sendNow(const QByteArray& bytes)
    {
        QElapsedTimer stuck;
        stuck.start();
        for (qsizetype done = 0; done < bytes.size() && m_fd >= 0;) {
            const auto n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
                stuck.restart();
            } else if ((n < 0 && errno != EAGAIN) || stuck.elapsed() > 10000) {
                break; // nobody takes it any more
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
    }
    // The terminal leaves the line, as a cradle pulled out does.
    void hangUp()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    // Everything the port has sent so far.
    QByteArray received()
    {
        char buffer[4096];
        while (m_fd >= 0) {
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
