/*
 * Tests the window that writes a purchase order to a file in the vendor's layout and uploads it by
 * FTP. Some tests build the window directly; others start it from the order screen's menu, which
 * also covers the warning for an order already sent and the stamps left by an upload. Uploads talk
 * to a local server, and the send runs on the Qt event loop, so the tests must pump events for it
 * to advance. Answers and dialog handlers are queued before the action that asks for them.
 */
#include "common/stored_secret.h"
#include "po_fixture.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/ftpFormSend.h"
#include "support/ftp_server.h"
#include "support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kx::purchasing
{
namespace
{

using test::LocalFtpServer;

// PO 42 of vendor 12 with one line (item 12, vendor item 12345, 5 cases); the vendor's layout and FTP
// host as each test needs.
struct SendWorld : test::POWorld {
    // Vendor 12 already exists from the base fixture, so it is updated, not inserted. The password
    // is stored sealed, using the data folder, and not as plain text.
    SendWorld(int format, const QString& host)
    {
        session->settings.distributorName = QStringLiteral("NORTHSIDE WHOLESALE");
        addPO(42, 0);
        addLine(42, 1, 12,
                {{QStringLiteral("Quantity_Ordered"), 5},
                 {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("12345")},
                 {QStringLiteral("Description"), QStringLiteral("COLA 12PK")}});
        main().execute(
            QStringLiteral("UPDATE Vendor SET V_PO_Format = :f, FTP_Host = :h, FTP_User = :u, "
                           "FTP_Password = :p, FTP_Directory = 'in' WHERE Primary_Vendor = 12"),
            {{QStringLiteral(":f"), format},
             {QStringLiteral(":h"), host},
             {QStringLiteral(":u"), LocalFtpServer::user()},
             {QStringLiteral(":p"), common::sealSecret(dataFolder(), LocalFtpServer::password())}});
    }
    PoSendInput input() const { return {42, 12, QStringLiteral("ACME SUPPLY : 12")}; }
    QStringList titled() const
    {
        QStringList out;
        for (const auto& m : ui.messages())
            out << m.title + QStringLiteral(" | ") + m.text;
        return out;
    }
};

TEST(PoFtpSendWindow, TheDateBoxFollowsTheLayout)
{
    const struct {
        int format;
        bool empty;
        bool hidden;
    } cases[] = {{0, true, false}, {1, false, false}, {3, false, true}, {4, false, true}, {6, false, false}};
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Layout 0 starts with an empty date that the user must type; the others tested start with
    // today. Layouts 3 and 4 hide the box but still fill it. Nothing is clicked, so no upload is
    // started.
    for (const auto& c : cases) {
        SendWorld w(c.format, QStringLiteral("ftp://127.0.0.1:9"));
        ftpFormSend window(*w.session, w.input());
        EXPECT_EQ(window.Text3->text(), c.empty ? QString() : today) << c.format;
        EXPECT_EQ(window.Text3->isHidden(), c.hidden) << c.format;
        EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("Vendor PO Format %1").arg(c.format));
        EXPECT_EQ(window.Combo1->itemText(1), QStringLiteral("Kestrix Generic Format"));
        EXPECT_TRUE(w.ui.messages().empty());
    }
}

TEST(PoFtpSendWindow, AnUnknownVendorLeavesNothingToSend)
{
    SendWorld w(1, QString());
    // No vendor 404 exists, so the window reports it while being built and comes up with sending
    // disabled.
    ftpFormSend window(*w.session, {42, 404, QString()});
    EXPECT_EQ(w.titled(), QStringList{QStringLiteral("FTP Vendor PO | Vendor not found")});
    EXPECT_FALSE(window.Command4->isEnabled());
    EXPECT_TRUE(window.Combo1->isHidden());
}

TEST(PoFtpSendWindow, LayoutZeroRefusesUntilADateIsTyped)
{
    SendWorld w(0, QStringLiteral("ftp://127.0.0.1:9"));
    ftpFormSend window(*w.session, w.input());
    window.Command4->click();
    // The date is checked before the file is written: the one message is the request for a date,
    // and no .po file may be left in the data folder.
    EXPECT_EQ(w.titled(),
              QStringList{QStringLiteral("Delivery Date | Please Enter 'Requested Delivery Date'")});
    EXPECT_TRUE(QDir(w.dataFolder()).entryList({QStringLiteral("*.po")}, QDir::Files).isEmpty());
}

TEST(PoFtpSendWindow, WithoutAHostTheFileIsOnlyWritten)
{
    SendWorld w(5, QString());
    ftpFormSend window(*w.session, w.input());
    EXPECT_EQ(window.Command4->text(), QStringLiteral("Create File"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Purchase Order - Create File Only"));
    window.Command4->click();
    const QString path = w.dataFolder() + QStringLiteral("_PO000042.txt");
    // An empty host isn't an error: the user is told first that just a file will be made, then
    // where it went.
    EXPECT_EQ(w.titled(), (QStringList{QStringLiteral("FTP Vendor PO | No FTP Vendor Settings Were Found - "
                                                      "Create File Only"),
                                       QStringLiteral("PO File Create | File: ") + path +
                                           QStringLiteral(" was created.")}));
    EXPECT_TRUE(QFile::exists(path));
}

TEST(PoFtpSendWindow, ARefusedLineStopsTheFileAndTheUpload)
{
    SendWorld w(6, QStringLiteral("ftp://127.0.0.1:9"));
    // Layout 6 refuses a quantity of 120. Exactly one message means that no upload question
    // followed the refusal, and the order file must not exist either.
    w.main().execute(QStringLiteral("UPDATE PO_Detail SET Quantity_Ordered = 120"));
    ftpFormSend window(*w.session, w.input());
    window.Command4->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("PO File Create"));
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("120")));
    EXPECT_FALSE(QFile::exists(w.dataFolder() + QStringLiteral("Order.00042.dat")));
    EXPECT_TRUE(window.Frame1->isHidden());
}

// The PO screen's entry, the window over it run to the end of its conversation, and what the order shows.
struct ScreenSend {
    SendWorld& w;
    QString log;
    bool verbose = false;
    // Queues the answers and the dialog handler, then triggers the menu entry; the handler plays
    // the user inside the window until the upload ends, and keeps the log for the test to read
    // afterwards.
    void run(bool upload)
    {
        frmPOEntry screen(*w.session, nullptr);
        screen.state().currentOrder = 42;
        screen.state().currentVendor = 12;
        // The state is filled by hand, without loading the order, so the entry is enabled by hand
        // too; an explicitly disabled QAction ignores trigger().
        screen.entry(QStringLiteral("mnuFTP"))->setEnabled(true);
        if (upload) {
            w.ui.answer(Answer::Yes); // OK to upload via FTP ?
            w.ui.answer(Answer::Yes); // about to FTP
        }
        w.ui.onDialog([&](QObject& d) {
            auto& window = dynamic_cast<ftpFormSend&>(d);
            window.Text3->setText(QStringLiteral("03/05/2024"));
            if (verbose) window.mnuVM->trigger();
            window.Command4->click();
            const QDeadlineTimer deadline(30000);
            // Three ways out besides the 30 second limit: the send button comes back, the log
            // reports success, or it reports a failure. Without processEvents the upload would not
            // advance.
            while (!window.Command4->isEnabled() && !deadline.hasExpired() &&
                   !window.Text2->toPlainText().contains(QStringLiteral("Upload complete.")) &&
                   !window.Text2->toPlainText().contains(QStringLiteral("Failed!")))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Let the closing after the upload run too: it must not add to the log.
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            log = window.Text2->toPlainText();
            test::saveShot(window, QStringLiteral("ftpFormSend"));
            window.Command1->click();
            return 0;
        });
        screen.entry(QStringLiteral("mnuFTP"))->trigger();
    }
};

TEST(PoFtpSendWindow, AnUploadStampsTheOrderAndAFailedFolderChangeDoesNot)
{
    LocalFtpServer server;
    ASSERT_TRUE(server.running());
    // The server is shared by both rounds, so the first one's folder is still there and must be
    // removed for the second. The first round has to find the file under vendor and order number
    // padded to six digits, 000012_000042.po; the second must leave the order unstamped.
    for (bool folderThere : {true, false}) {
        SendWorld w(1, server.url());
        if (folderThere)
            QDir().mkpath(server.root() + QStringLiteral("in"));
        else
            QDir(server.root() + QStringLiteral("in")).removeRecursively();
        ScreenSend s{w, {}};
        s.run(true);
        const PoSentStamps stamps = poSentStamps(w.main(), 42);
        if (folderThere) {
            EXPECT_TRUE(s.log.endsWith(QStringLiteral("Upload complete."))) << s.log.toStdString();
            EXPECT_TRUE(QFile::exists(server.root() + QStringLiteral("in/000012_000042.po")));
            EXPECT_TRUE(stamps.sent);
            EXPECT_EQ(stamps.date, QDate::currentDate());
            // The date typed as 03/05/2024 is read month first: 5 March 2024.
            EXPECT_EQ(stamps.requested, QDate(2024, 3, 5));
        } else {
            EXPECT_TRUE(s.log.contains(QStringLiteral("Directory Change Failed!"))) << s.log.toStdString();
            EXPECT_FALSE(stamps.sent);
            EXPECT_FALSE(stamps.date.isValid());
        }
        // The password must stay out of the window's log and the messages, in the failed round
        // too.
        EXPECT_FALSE(s.log.contains(LocalFtpServer::password()));
        for (const auto& m : w.ui.transcript())
            EXPECT_FALSE(m.text.contains(LocalFtpServer::password()));
    }
    EXPECT_FALSE(server.log().contains(LocalFtpServer::password()));
}

// In verbose mode the log names the steps of the real conversation as they happen, each after its dot.
TEST(PoFtpSendWindow, VerboseModeShowsResolvingConnectingAndSendingAsTheyHappen)
{
    LocalFtpServer server;
    ASSERT_TRUE(server.running());
    SendWorld w(1, server.url());
    QDir().mkpath(server.root() + QStringLiteral("in"));
    ScreenSend s{w, {}, true};
    s.run(true);
    const QStringList lines = QString(s.log).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // Index of the line matched last. Each step is sought after it, so a step listed twice, such
    // as Requesting, has to appear on two different lines, the second after PUT.
    qsizetype at = -1;
    for (const char* step : {"Resolving Host", "Host Resolved", "Connecting", "Connected", "Requesting",
                             "Request Sent", "Receiving Response", "Response Received", "PUT ", "Requesting",
                             "Request Sent", "Receiving Response", "Response Received", "Upload complete."}) {
        qsizetype found = -1;
        for (qsizetype i = at + 1; i < lines.size() && found < 0; ++i)
            if (lines[i].startsWith(QLatin1String(step))) found = i;
        EXPECT_GT(found, at) << step << " after line " << at << " of\n" << s.log.toStdString();
        if (found < 0) break;
        at = found;
    }
    EXPECT_EQ(s.log.count(QStringLiteral("Resolving Host")), 1) << "the data connection tells no look-up";
    EXPECT_TRUE(QString(s.log).remove(QLatin1Char('\r')).contains(QStringLiteral(".\nResolving Host")));
    EXPECT_FALSE(s.log.contains(LocalFtpServer::password()));
    EXPECT_TRUE(poSentStamps(w.main(), 42).sent);
}

TEST(PoFtpSendWindow, ExitWhileTheServerIsSilentEndsTheSendUnsent)
{
    test::SilentServer server;
    SendWorld w(1, server.url());
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    ftpFormSend window(*w.session, w.input());
    window.Command4->click();
    // A disabled send button shows that the upload is under way before Exit is clicked.
    EXPECT_FALSE(window.Command4->isEnabled());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    QElapsedTimer clock;
    clock.start();
    // Exit has to abort the pending conversation, not wait for a reply that won't come; five
    // seconds is the limit allowed.
    window.Command1->click();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(window.uploaded());
    EXPECT_FALSE(poSentStamps(w.main(), 42).sent);
}

TEST(PoFtpSendWindow, AnOrderAlreadySentAsksWithBothDatesAndNoLeavesIt)
{
    SendWorld w(1, QString());
    // Marks the order as sent; it is the one order in this world, so no WHERE is needed.
    w.main().execute(QStringLiteral("UPDATE PO_Header SET FTP_Sent = -1, FTP_Date = :d, FTP_REQ_Date = :r"),
                     {{QStringLiteral(":d"), QDate(2024, 3, 1)}, {QStringLiteral(":r"), QDate(2024, 3, 5)}});
    frmPOEntry screen(*w.session, nullptr);
    screen.state().currentOrder = 42;
    screen.state().currentVendor = 12;
    screen.entry(QStringLiteral("mnuFTP"))->setEnabled(true);
    // No must end the action before the window opens: no dialog handler is registered, and the
    // transcript may hold just this question.
    w.ui.answer(Answer::No);
    screen.entry(QStringLiteral("mnuFTP"))->trigger();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    const auto& asked = w.ui.transcript()[0];
    EXPECT_EQ(asked.title, QStringLiteral("FTP Purchase Order"));
    EXPECT_EQ(asked.text, QStringLiteral("WARNING - This PO has already been sent via FTP\r\n\r\nDate sent:  "
                                         "03-01-2024\r\n\r\nRequested Delivery Date:  03-05-2024\r\n\r\n"
                                         "Do you wish to proceed ?"));
    // No is the default, so a stray Enter doesn't send the order twice.
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
}

} // namespace
} // namespace kx::purchasing
