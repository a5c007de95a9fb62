#pragma once

#include <QObject>
#include <QString>
#include <memory>

// FTP uploads, one command at a time, reported back on the thread that owns the client. Windows hold an
// FtpClient and follow its signals; they never wait on it, so a slow or silent server only ever keeps a
// command pending until its time-out.
namespace kx::ftp
{

// What labels, messages and logs show in place of an FTP password.
QString passwordMask();
// A server address as it may be shown: a password written into it ("ftp://user:secret@host") is masked.
QString shownUrl(const QString& url);

// The steps of a conversation the client reports as they happen, numbered as the log's states are.
// Connected is told as it happens; connected() follows once the command that opened it has ended.
enum class Step {
    Resolving = 1,
    Resolved = 2,
    Connecting = 3,
    Connected = 4,
    Requesting = 5,
    RequestSent = 6,
    ReceivingResponse = 7,
    ResponseReceived = 8,
};
// The line a verbose log shows for the step ("Resolving Host", "Request Sent", ...).
QString stepText(Step step);

// The error code a command that ran past its time-out reports (libcurl's own).
constexpr int kTimedOut = 28;
// ... and one that was cancelled.
constexpr int kCancelled = 42;

class FtpClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~FtpClient() override = default;

    // The server as an ftp:// URL (a bare host name is taken as one), and the log-in. Set before a
    // conversation; a change applies to the next connection.
    virtual void setUrl(const QString& url) = 0;
    virtual void setUserName(const QString& user) = 0;
    virtual void setPassword(const QString& password) = 0;
    virtual QString url() const = 0;
    virtual QString userName() const = 0;

    // Each command is refused (false, with the reason in refusal()) while another is running; otherwise
    // it ends in exactly one completed() or failed(). The first command opens the connection.
    virtual bool changeFolder(const QString& folder) = 0;
    virtual bool upload(const QString& localPath, const QString& remoteName) = 0;
    virtual bool close() = 0;
    // Ends the running command; it then reports failed(kCancelled, ...). Nothing runs: does nothing.
    virtual void cancel() = 0;
    virtual bool busy() const = 0;
    virtual QString refusal() const = 0;

signals:
    // A step of the running command, before its completed() or failed().
    void stepped(kx::ftp::Step step);
    void connected();
    void disconnected();
    void completed();
    // code: the server's reply code when it gave one, else the transfer library's error number.
    void failed(int code, const QString& text);
};

// The libcurl client: every command runs on a thread of its own client, with the given time-out for
// connecting and for each command as a whole. Destroying it cancels a running command and waits for it.
std::unique_ptr<FtpClient> makeCurlClient(int timeoutSeconds, QObject* parent = nullptr);

} // namespace kx::ftp
