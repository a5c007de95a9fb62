#include "platform/ftp.h"
#include "support/ftp_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

// What the client reported for one command, in order.
struct Heard {
    QStringList events;
    int code = 0;
    QString text;
};

class Listener
{
public:
    explicit Listener(ftp::FtpClient& client)
    {
        QObject::connect(&client, &ftp::FtpClient::connected, [this] { m_heard.events << "connected"; });
        QObject::connect(&client, &ftp::FtpClient::disconnected,
                         [this] { m_heard.events << "disconnected"; });
        QObject::connect(&client, &ftp::FtpClient::completed, [this] {
            m_heard.events << "completed";
            m_done = true;
        });
        QObject::connect(&client, &ftp::FtpClient::failed, [this](int code, const QString& text) {
            m_heard.events << "failed";
            m_heard.code = code;
            m_heard.text = text;
            m_done = true;
        });
    }
    // Waits for the end of the command just issued.
    Heard next(int ms = 20000)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Heard out = m_heard;
        m_heard = {};
        m_done = false;
        return out;
    }

private:
    Heard m_heard;
    bool m_done = false;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::unique_ptr<ftp::FtpClient> clientFor(const QString& url, int timeout = 20)
{
    auto client = ftp::makeCurlClient(timeout);
    client->setUrl(url);
    client->setUserName(test::LocalFtpServer::user());
    client->setPassword(test::LocalFtpServer::password());
    return client;
}

TEST(FtpClient, ChangesFolderUploadsIntoItAndCloses)
{
    test::LocalFtpServer server;
    ASSERT_TRUE(server.running());
    QDir().mkpath(server.root() + "in/810");
    QTemporaryDir local;
    writeFile(local.filePath("a b.XEI"), "ISA*00~");
    auto client = clientFor(server.url());
    Listener heard(*client);

    ASSERT_TRUE(client->changeFolder("in/810"));
    EXPECT_FALSE(client->upload(local.filePath("a b.XEI"), "x.XEI")) << "one command at a time";
    EXPECT_FALSE(client->refusal().isEmpty());
    EXPECT_EQ(heard.next().events, (QStringList{"connected", "completed"}));
    ASSERT_TRUE(client->upload(local.filePath("a b.XEI"), "a b.XEI"));
    EXPECT_EQ(heard.next().events, (QStringList{"completed"}));
    ASSERT_TRUE(client->close());
    EXPECT_EQ(heard.next().events, (QStringList{"disconnected", "completed"}));
    QFile sent(server.root() + "in/810/a b.XEI");
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), QByteArray("ISA*00~"));
}

TEST(FtpClient, FailuresCarryTheirCodeAndNeverThePassword)
{
    test::LocalFtpServer server;
    ASSERT_TRUE(server.running());
    test::SilentServer silent;
    QTemporaryDir local;
    writeFile(local.filePath("f.XEI"), "x");
    struct Case {
        const char* what;
        QString url;
        QString password;
        int timeout;
        QString folder;
        int code;
    } cases[] = {
        {"refused folder", server.url(), test::LocalFtpServer::password(), 20, "missing", 550},
        {"wrong password", server.url(), "Wrong-Pw-77", 20, "", 530},
        {"silent server", silent.url(), test::LocalFtpServer::password(), 1, "", ftp::kTimedOut},
    };
    for (const Case& c : cases) {
        auto client = clientFor(c.url, c.timeout);
        client->setPassword(c.password);
        Listener heard(*client);
        ASSERT_TRUE(client->changeFolder(c.folder)) << c.what;
        const Heard h = heard.next();
        EXPECT_EQ(h.events, (QStringList{"failed"})) << c.what;
        EXPECT_EQ(h.code, c.code) << c.what << " " << h.text.toStdString();
        EXPECT_FALSE(h.text.isEmpty()) << c.what;
        EXPECT_FALSE(h.text.contains(c.password)) << c.what;
    }
    EXPECT_FALSE(server.log().contains(test::LocalFtpServer::password()));
}

TEST(FtpClient, CancelEndsAWaitingCommand)
{
    test::SilentServer silent;
    auto client = clientFor(silent.url(), 60);
    Listener heard(*client);
    ASSERT_TRUE(client->changeFolder(""));
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(client->busy());
    client->cancel();
    const Heard h = heard.next(5000);
    EXPECT_EQ(h.events, (QStringList{"failed"}));
    EXPECT_EQ(h.code, ftp::kCancelled);
    EXPECT_FALSE(client->busy());
}

TEST(FtpClient, APasswordWrittenIntoTheAddressIsShownMasked)
{
    EXPECT_EQ(ftp::shownUrl("ftp://edi:Se-cr3t@host.example:2121/in"),
              "ftp://edi:" + ftp::passwordMask() + "@host.example:2121/in");
    EXPECT_EQ(ftp::shownUrl("ftp://host.example"), "ftp://host.example");
    EXPECT_EQ(ftp::shownUrl("host.example"), "host.example");
}

} // namespace
} // namespace kx
