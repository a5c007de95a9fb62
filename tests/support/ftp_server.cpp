/*
 * Gives transfer tests two local peers: a Python FTP server run as a child process, and a
 * listening socket whose connections are never accepted or answered. Both constructors report
 * failure only by leaving m_port at 0, so running() must be checked before url() of the FTP server
 * is used.
 */
#include "support/ftp_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kx::test
{

LocalFtpServer::LocalFtpServer(int stopAfter)
{
    QDir().mkpath(root());
    const QString portFile = m_dir.path() + QStringLiteral("/port");
    QStringList args{QStringLiteral(KX_TEST_SUPPORT_DIR "/ftp_stand_in.py"),
                     QStringLiteral("--root"),
                     root(),
                     QStringLiteral("--user"),
                     user(),
                     QStringLiteral("--password"),
                     password(),
                     QStringLiteral("--port-file"),
                     portFile,
                     QStringLiteral("--log"),
                     m_dir.path() + QStringLiteral("/server.log")};
    if (stopAfter > 0) args << QStringLiteral("--stop-after") << QString::number(stopAfter);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own interpreter, which has the server package, whatever else is first on PATH.
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(5000)) return;
    const QDeadlineTimer deadline(10000);
    // Ends when the port file can be opened, the child exits or ten seconds pass; the last two
    // leave m_port at 0.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QFile f(portFile);
        if (f.open(QIODevice::ReadOnly)) {
            m_port = f.readAll().trimmed().toInt();
            return;
        }
        QThread::msleep(20);
    }
}

LocalFtpServer::~LocalFtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The child is ended here because m_dir, which holds its root and log, is removed after
        // this body.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString LocalFtpServer::log() const
{
    QFile f(m_dir.path() + QStringLiteral("/server.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

SilentServer::SilentServer()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    ::listen(m_socket, 4);
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    // The kernel completes connections from the listen queue, so a client connects and then waits
    // for a greeting.
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_socket >= 0) ::close(m_socket);
}

} // namespace kx::test
