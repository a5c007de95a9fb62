/*
 * Sends three small EDI files to a test FTP server and checks where they end up, what the user is
 * told and what is logged. SendFixture writes the files into a partner folder, sets up the client
 * and builds an EInvoiceSend on it; run() starts the send and turns the Qt event loop until the
 * finished signal has stored a result. The tests then compare the partner folder, its SENT
 * subfolder and the logs after a full success, after three kinds of failure and after a start that
 * is refused.
 */
#include "einvoice/einvoice_send.h"
#include "platform/ftp.h"
#include "support/einvoice_folders.h"
#include "support/ftp_server.h"
#include "support/test_world.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <gtest/gtest.h>

namespace kx::einvoice
{
namespace
{

using test::EInvoiceFolders;
using test::LocalFtpServer;

// A partner folder of three files and the send of all three through the libcurl client.
struct SendFixture {
    explicit SendFixture(const QString& url, int timeout = 20) : edi(w), client(ftp::makeCurlClient(timeout))
    {
        // The contents run from "ISA*1~" to "ISA*3~", so an upload stored under another file's
        // name would show in its bytes.
        for (int i = 1; i <= 3; ++i) {
            names << EInvoiceFolders::name(1234, 560 + i);
            EInvoiceFolders::write(edi.partner, names.back(), "ISA*" + QByteArray::number(i) + "~");
        }
        client->setUrl(url);
        client->setUserName(LocalFtpServer::user());
        client->setPassword(LocalFtpServer::password());
        send = std::make_unique<EInvoiceSend>(*client, w.ui);
        // The result stays empty until finished arrives, which lets run() tell a send that failed
        // (false) from one that has not ended.
        QObject::connect(send.get(), &EInvoiceSend::finished, [this](bool ok) { result = ok; });
    }
    // Runs the send to its end and until the client has nothing more to do.
    void run(const QString& remote = QStringLiteral("in"))
    {
        // A failed ASSERT here leaves run() but not the test that called it, so the callers
        // compare the result themselves afterwards.
        ASSERT_TRUE(send->start({edi.partner, names, remote, edi.root}));
        const QDeadlineTimer deadline(30000);
        // The finished signal alone does not end the wait, because the client may still have work
        // in hand, such as closing the connection. The 30 seconds keep a stuck send from hanging
        // the test run.
        while ((!result || client->busy()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(result.has_value()) << "the send never ended";
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.title + QStringLiteral(" | ") + m.text;
        return out;
    }
    void expectNoPassword(const QString& serverLog)
    {
        for (const auto& m : w.ui.transcript())
            EXPECT_FALSE((m.text + m.title).contains(LocalFtpServer::password()));
        EXPECT_FALSE(send->log().contains(LocalFtpServer::password()));
        EXPECT_FALSE(serverLog.contains(LocalFtpServer::password()));
    }

    test::TestWorld w;
    EInvoiceFolders edi;
    // The client is declared before the send built on it, so the send is destroyed first.
    std::unique_ptr<ftp::FtpClient> client;
    std::unique_ptr<EInvoiceSend> send;
    QStringList names;
    std::optional<bool> result;
};

TEST(EInvoiceSend, UploadsInListOrderAndFilesEachIntoSentOnItsOwnCompletion)
{
    LocalFtpServer server;
    ASSERT_TRUE(server.running());
    QDir().mkpath(server.root() + QStringLiteral("in"));
    SendFixture f(server.url());
    // Each file is still in the folder when its own message comes and in SENT before the next upload.
    QStringList seenAtMessage;
    QObject::connect(f.send.get(), &EInvoiceSend::fileMoved, [&] {
        for (const QString& n : f.names)
            seenAtMessage << QString::number(
                EInvoiceFolders::has(f.edi.partner + QStringLiteral("SENT/"), n));
        seenAtMessage << QStringLiteral("|");
    });
    f.run();
    EXPECT_EQ(f.result, true);
    EXPECT_EQ(f.texts(), (QStringList{"File Send | Process Complete ... 1 Files Were Sent.",
                                      "File Send | Process Complete ... 2 Files Were Sent.",
                                      "File Send | Process Complete ... 3 Files Were Sent."}));
    // One group per moved file, one digit per name, 1 meaning it is in SENT: "110" says that at
    // the second signal the first two files had been moved and the third had not.
    EXPECT_EQ(seenAtMessage.join(QString()), QStringLiteral("100|110|111|"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(EInvoiceFolders::has(f.edi.partner, f.names[i]));
        QFile remote(server.root() + QStringLiteral("in/") + f.names[i]);
        ASSERT_TRUE(remote.open(QIODevice::ReadOnly));
        EXPECT_EQ(remote.readAll(), "ISA*" + QByteArray::number(i + 1) + "~");
    }
    const QString log = server.log();
    const qsizetype first = log.indexOf(f.names[0]), second = log.indexOf(f.names[1]),
                    third = log.indexOf(f.names[2]);
    // indexOf gives -1 for a name that is missing, so first >= 0 with the two strict comparisons
    // proves that all three names are logged, as well as their order.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << log.toStdString();
    EXPECT_FALSE(f.client->busy());
    EXPECT_FALSE(f.send->connected()) << "closed after the last file";
    f.expectNoPassword(log);
}

TEST(EInvoiceSend, FailuresLeaveEveryUnconfirmedFileWhereARerunFindsIt)
{
    struct Case {
        const char* what;
        int stopAfter; // the server goes after that many uploads (0: never)
        bool silent;   // a server that never answers
        const char* remote;
        int sent; // files in SENT afterwards
        bool folderRefused;
        const char* errorLine;
    } cases[] = {
        {"refused folder", 0, false, "nowhere", 0, true, "FTP Error 550:"},
        {"server goes after the first file", 1, false, "in", 1, false, "FTP Error "},
        {"silent server", 0, true, "in", 0, true, "FTP Error 28:"},
    };
    for (const Case& c : cases) {
        LocalFtpServer server(c.stopAfter);
        test::SilentServer silent;
        ASSERT_TRUE(server.running());
        QDir().mkpath(server.root() + QStringLiteral("in"));
        // The silent server is met with a limit of one second instead of 20, since that case lasts
        // until the client gives up.
        SendFixture f(c.silent ? silent.url() : server.url(), c.silent ? 1 : 20);
        f.run(QString::fromLatin1(c.remote));
        EXPECT_EQ(f.result, false) << c.what;
        const QStringList texts = f.texts();
        EXPECT_EQ(texts.contains(QStringLiteral(" | Directory Change Failed!")), c.folderRefused)
            << c.what << " " << texts.join(QStringLiteral(" / ")).toStdString();
        for (int i = 0; i < 3; ++i) {
            // Files go up in list order, so the sent ones are the first of the list: with sent =
            // 1, file 0 must be in SENT and files 1 and 2 in the partner folder. The two checks
            // together rule out a file in both places or in neither.
            const bool inSent = i < c.sent;
            EXPECT_EQ(EInvoiceFolders::has(f.edi.partner + QStringLiteral("SENT/"), f.names[i]), inSent)
                << c.what;
            EXPECT_EQ(EInvoiceFolders::has(f.edi.partner, f.names[i]), !inSent) << c.what;
        }
        EXPECT_TRUE(f.send->log().contains(QString::fromLatin1(c.errorLine)))
            << c.what << f.send->log().toStdString();
        EXPECT_TRUE(f.send->log().endsWith(QStringLiteral("\r\n\r\nPlease check your Internet connection.")))
            << c.what;
        f.expectNoPassword(server.log());
    }
}

TEST(EInvoiceSend, AFolderThatCannotBeAskedForShowsTheSettingsWithTheMask)
{
    // Braces are needed: with parentheses, f(QString()) would declare a function instead of
    // building the fixture.
    SendFixture f{QString()};
    f.client->setUrl(QString());
    EXPECT_FALSE(f.send->start({f.edi.partner, f.names, QStringLiteral("in"), f.edi.root}));
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    // The message repeats the settings one per line, with the mask standing where the password
    // would be and the remote folder last.
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("No FTP host is set.\r\n\r\n\r\npartner\r\n") +
                                             ftp::passwordMask() + QStringLiteral("\r\nin"));
    EXPECT_TRUE(f.w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
    f.expectNoPassword(QString());
}

} // namespace
} // namespace kx::einvoice
