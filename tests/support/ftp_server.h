#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kx::test
{

// A real FTP server on this machine (python3-pyftpdlib) with one user whose root is root(), for as long
// as the object lives. stopAfter > 0 makes it go away after that many completed uploads.
class LocalFtpServer
{
public:
    explicit LocalFtpServer(int stopAfter = 0);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    bool running() const { return m_port > 0; }
    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(m_port); }
    QString root() const { return m_dir.path() + QStringLiteral("/root/"); }
    QString log() const; // the server's own log of the conversation
    static QString user() { return QStringLiteral("partner"); }
    static QString password() { return QStringLiteral("Pw-81x3-secret"); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A port that takes connections and never says a word, as a hung server does.
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    QString url() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(m_port); }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace kx::test
