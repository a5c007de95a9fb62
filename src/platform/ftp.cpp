#include "platform/ftp.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <unistd.h>

namespace kx::ftp
{

QString passwordMask()
{
    return QStringLiteral("********");
}

QString shownUrl(const QString& url)
{
    QUrl parsed(url.trimmed());
    if (!parsed.isValid() || parsed.password().isEmpty()) return url;
    parsed.setPassword(passwordMask());
    return parsed.toString(QUrl::PrettyDecoded);
}

QString stepText(Step step)
{
    switch (step) {
    case Step::Resolving:
        return QStringLiteral("Resolving Host");
    case Step::Resolved:
        return QStringLiteral("Host Resolved");
    case Step::Connecting:
        return QStringLiteral("Connecting");
    case Step::Connected:
        return QStringLiteral("Connected");
    case Step::Requesting:
        return QStringLiteral("Requesting");
    case Step::RequestSent:
        return QStringLiteral("Request Sent");
    case Step::ReceivingResponse:
        return QStringLiteral("Receiving Response");
    case Step::ResponseReceived:
        return QStringLiteral("Response Received");
    }
    return QString();
}

namespace
{

struct Command {
    enum Kind { ChangeFolder, Upload, Close } kind = Close;
    QString url;
    QString user;
    QString password;
    QString folder;
    QString localPath;
    QString remoteName;
};

struct Outcome {
    bool ok = false;
    bool opened = false; // this command opened the connection
    bool closed = false; // ... or ended it
    int code = 0;
    QString text;
};

QString serverRoot(QString url)
{
    url = url.trimmed();
    if (!url.contains(QStringLiteral("://"))) url.prepend(QStringLiteral("ftp://"));
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

// The folder as URL path segments: an absolute folder keeps its root ("%2F"), since a plain path
// in an FTP URL is taken from the log-in folder.
QString folderPath(const QString& folder)
{
    QString path;
    const QString f = folder.trimmed();
    if (f.startsWith(QLatin1Char('/'))) path += QStringLiteral("/%2F");
    for (const QString& part : f.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part));
    return path + QLatin1Char('/');
}

// Runs on the client's own thread; the curl handle never leaves it.
class Worker : public QObject
{
public:
    Worker(int timeoutSeconds, std::atomic<bool>& cancelled, std::function<void(Step)> stepped)
        : m_timeoutMs(static_cast<long>(timeoutSeconds) * 1000), m_cancelled(cancelled),
          m_stepped(std::move(stepped))
    {
    }
    ~Worker() override { drop(); }

    Outcome run(const Command& c)
    {
        Outcome out;
        if (c.kind == Command::Close) {
            out.closed = m_handle != nullptr && m_open;
            drop();
            out.ok = true;
            return out;
        }
        if (!m_handle) m_handle = curl_easy_init();
        CURL* h = m_handle;
        curl_easy_reset(h);
        const QString root = serverRoot(c.url);
        QString target;
        FILE* file = nullptr;
        if (c.kind == Command::ChangeFolder) {
            target = root + folderPath(c.folder);
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            // Opened through its folder held open: a link out of the folder, or a pipe that would hold
            // the upload, is refused in words and nothing of it is sent.
            try {
                const auto opened = files::openToReadIfThereAsNamed(c.localPath);
                const int fd = opened ? ::fcntl(opened->fd(), F_DUPFD_CLOEXEC, 0) : -1;
                file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
                if (fd >= 0 && !file) ::close(fd);
            } catch (const Error& e) {
                out.code = e.number();
                out.text = e.description();
                return out;
            }
            if (!file) {
                out.code = 53;
                out.text = QStringLiteral("File not found: ") + c.localPath;
                return out;
            }
            std::fseek(file, 0, SEEK_END);
            const long size = std::ftell(file);
            std::fseek(file, 0, SEEK_SET);
            target = root + folderPath(m_folder) + QString::fromLatin1(QUrl::toPercentEncoding(c.remoteName));
            curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(h, CURLOPT_READDATA, file);
            curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        }
        const QByteArray url = target.toUtf8();
        const QByteArray user = c.user.toUtf8();
        const QByteArray password = c.password.toUtf8();
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_timeoutMs);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, m_timeoutMs / 1000));
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &m_cancelled);
        // The steps come from libcurl's own reports: the start of a name look-up, its connection
        // attempts, and the command lines sent and the replies read (their text is never passed on: a
        // log-in line holds the password).
        m_said = {};
        curl_easy_setopt(h, CURLOPT_RESOLVER_START_FUNCTION, &Worker::resolving);
        curl_easy_setopt(h, CURLOPT_RESOLVER_START_DATA, this);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Worker::debug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        const CURLcode result = curl_easy_perform(h);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
        if (file) std::fclose(file);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
        long reply = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply);
        if (result == CURLE_OK) {
            out.ok = true;
            out.opened = !m_open;
            m_open = true;
            if (c.kind == Command::ChangeFolder) m_folder = c.folder;
            return out;
        }
        out.code = result == CURLE_OPERATION_TIMEDOUT || result == CURLE_ABORTED_BY_CALLBACK || reply == 0
                       ? static_cast<int>(result)
                       : static_cast<int>(reply);
        out.text = error[0] ? QString::fromLocal8Bit(error).trimmed()
                            : QString::fromLatin1(curl_easy_strerror(result));
        return out;
    }

private:
    struct Said {
        bool resolving = false;
        bool connecting = false;
        bool connected = false;
        int direction = 0; // 1 a command line was sent last, 2 a reply line read
    };

    void step(Step s)
    {
        if (m_stepped) m_stepped(s);
    }

    static int resolving(void*, void*, void* self)
    {
        auto* w = static_cast<Worker*>(self);
        if (w->m_said.connected) return 0; // the data connection's address
        w->m_said.resolving = true;
        w->step(Step::Resolving);
        return 0;
    }

    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* w = static_cast<Worker*>(self);
        Said& said = w->m_said;
        if (type == CURLINFO_TEXT) {
            const QByteArray text = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
            // A command on the open connection, or the data connection of a transfer: nothing to tell.
            if (text.startsWith("Re-using existing connection")) said.connected = true;
            if (!said.connected && !said.connecting && text.startsWith("Trying ")) {
                said.connecting = true;
                if (!said.resolving) w->step(Step::Resolving); // a name libcurl already knew
                said.resolving = true;
                w->step(Step::Resolved);
                w->step(Step::Connecting);
            } else if (!said.connected && text.startsWith("Connected to ")) {
                said.connected = true;
                w->step(Step::Connected);
            }
        } else if (type == CURLINFO_HEADER_OUT && said.direction != 1) {
            said.direction = 1;
            w->step(Step::Requesting);
            w->step(Step::RequestSent);
        } else if (type == CURLINFO_HEADER_IN && said.direction != 2) {
            said.direction = 2;
            w->step(Step::ReceivingResponse);
            w->step(Step::ResponseReceived);
        }
        return 0;
    }

    static int progress(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
    }

    void drop()
    {
        if (m_handle) curl_easy_cleanup(m_handle);
        m_handle = nullptr;
        m_open = false;
        m_folder.clear();
    }

    long m_timeoutMs;
    std::atomic<bool>& m_cancelled;
    std::function<void(Step)> m_stepped;
    Said m_said;
    CURL* m_handle = nullptr;
    bool m_open = false;
    QString m_folder;
};

class CurlClient : public FtpClient
{
public:
    CurlClient(int timeoutSeconds, QObject* parent) : FtpClient(parent)
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // A step is told on this thread, in order with the command's end, which follows it.
        m_worker = new Worker(timeoutSeconds, m_cancelled, [this](Step s) {
            QMetaObject::invokeMethod(
                this, [this, s] { emit stepped(s); }, Qt::QueuedConnection);
        });
        m_worker->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    ~CurlClient() override
    {
        cancel();
        m_thread.quit();
        m_thread.wait();
    }

    void setUrl(const QString& url) override { m_url = url; }
    void setUserName(const QString& user) override { m_user = user; }
    void setPassword(const QString& password) override { m_password = password; }
    QString url() const override { return m_url; }
    QString userName() const override { return m_user; }

    bool changeFolder(const QString& folder) override
    {
        Command c = command(Command::ChangeFolder);
        c.folder = folder;
        return start(c);
    }
    bool upload(const QString& localPath, const QString& remoteName) override
    {
        Command c = command(Command::Upload);
        c.localPath = localPath;
        c.remoteName = remoteName;
        return start(c);
    }
    bool close() override { return start(command(Command::Close)); }
    void cancel() override
    {
        if (m_busy) m_cancelled = true;
    }
    bool busy() const override { return m_busy; }
    QString refusal() const override { return m_refusal; }

private:
    Command command(Command::Kind kind) const
    {
        Command c;
        c.kind = kind;
        c.url = m_url;
        c.user = m_user;
        c.password = m_password;
        return c;
    }

    bool start(const Command& c)
    {
        if (m_busy) {
            m_refusal = QStringLiteral("Another FTP command is still running.");
            return false;
        }
        if (c.kind != Command::Close && c.url.trimmed().isEmpty()) {
            m_refusal = QStringLiteral("No FTP host is set.");
            return false;
        }
        m_refusal.clear();
        m_busy = true;
        m_cancelled = false;
        QMetaObject::invokeMethod(
            m_worker,
            [this, worker = m_worker, c] {
                const Outcome out = worker->run(c);
                QMetaObject::invokeMethod(
                    this, [this, out] { finish(out); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return true;
    }

    void finish(const Outcome& out)
    {
        m_busy = false;
        if (out.opened) emit connected();
        if (out.closed) emit disconnected();
        if (out.ok)
            emit completed();
        else
            emit failed(out.code, out.text);
    }

    QThread m_thread;
    Worker* m_worker = nullptr;
    std::atomic<bool> m_cancelled{false};
    bool m_busy = false;
    QString m_refusal;
    QString m_url;
    QString m_user;
    QString m_password;
};

} // namespace

std::unique_ptr<FtpClient> makeCurlClient(int timeoutSeconds, QObject* parent)
{
    return std::make_unique<CurlClient>(timeoutSeconds, parent);
}

} // namespace kx::ftp
