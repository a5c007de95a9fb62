/*
 * Drives the EDI settings window and the e-invoice copy and send window by clicking their widgets,
 * then checks the messages shown, the database, the folders on disk and the FTP commands issued.
 * Tests build their own world; most sending tests share a fixture whose scripted client answers
 * commands from replies queued beforehand, so replies and the Yes answer must be in place before
 * the send button is clicked. Sending runs through the Qt event loop, so results are read after
 * waiting for the window to settle. One test swaps in the curl client and a local server to
 * exercise the whole conversation.
 */
#include "common/stored_secret.h"
#include "einvoice/ui/EDI_Def.h"
#include "einvoice/ui/eInvoices.h"
#include "einvoice/ui/einvoice_windows.h"
#include "platform/ftp.h"
#include "support/builders.h"
#include "support/einvoice_folders.h"
#include "support/ftp_server.h"
#include "support/screenshots.h"
#include "support/scripted_ftp_client.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::einvoice
{
namespace
{

using test::EInvoiceFolders;
using test::ScriptedFtpClient;

// Pumps Qt events in slices of up to 10 ms until the condition holds or the time runs out. A
// timeout is not reported, so callers have to check the condition, or something that follows from
// it, afterwards. A condition that already holds returns without processing any events.
void waitFor(const std::function<bool()>& done, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(EdiDefWindow, AddsPartnersAndTakesANewPasswordOverTheMask)
{
    test::TestWorld w;
    EDI_Def window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("EDI Definitions"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("810"));
    window.Text3->setText(QStringLiteral("8101"));
    window.Text4->setText(QStringLiteral("DISTRIBUTOR ONE"));
    window.Text11->setText(QStringLiteral("PARTNER"));
    window.Command3->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_TRUE(window.Text3->text().isEmpty());
    EXPECT_TRUE(window.Text4->text().isEmpty());
    // Two of the entry fields are emptied after a successful add, while this one keeps its value
    // so that several partners can be entered in a row.
    EXPECT_EQ(window.Text11->text(), QStringLiteral("PARTNER")) << "kept for the next partner";

    // A null text means that just the title is checked. 8101 was added above, so it is refused as
    // a duplicate key by the database error, while 81A and the blank entry get the window's own
    // wording.
    const struct {
        const char* number;
        const char* text;
        const char* title;
    } refused[] = {{"8101", nullptr, "Error: 3022"},
                   {"81A", "Please enter a unique EDI number", "Invalid Entry - Non Numeric Data"},
                   {"  ", "Please enter a unique EDI number", "Invalid Entry"}};
    for (const auto& r : refused) {
        // Emptying the recorded messages here keeps the count of one valid on every pass.
        w.ui.clear();
        window.Text3->setText(QString::fromLatin1(r.number));
        window.Command3->click();
        ASSERT_EQ(w.ui.messages().size(), 1u) << r.number;
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(r.title));
        if (r.text) {
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(r.text));
        }
    }
    // 810 is added after 8101 yet has to land in row 0, so the grid follows the number and not the
    // order of entry. Two rows also show that the three refused entries left nothing behind.
    window.Text3->setText(QStringLiteral("810"));
    window.Command3->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("810")) << "in EDI_Number order";
    EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(21)->text(), QStringLiteral("FTP Password"));
    EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(23)->text(), QStringLiteral("Allow Credits"));
    EXPECT_EQ(window.DBGrid1->item(1, 23)->text(), QStringLiteral("No"));

    // Changing the item's text stands in for a user's edit: the window saves it at once, which is
    // why the next query can already read the result from the table.
    window.DBGrid1->item(1, 21)->setText(QStringLiteral("Typed-Pw-9"));
    const QString stored = w.main()
                               .scalar(QStringLiteral("SELECT FTP_Password FROM EDI810_Settings "
                                                      "WHERE EDI_Number = 8101"))
                               .toString();
    EXPECT_NE(stored, QStringLiteral("Typed-Pw-9"));
    // The column holds a protected form that opens again with the world's data folder, and the
    // grid cell returns to the mask as soon as the password is stored.
    EXPECT_EQ(common::openSecret(w.dataFolder(), stored), QStringLiteral("Typed-Pw-9"));
    EXPECT_EQ(window.DBGrid1->item(1, 21)->text(), ftp::passwordMask());
    // The mask left standing changes nothing.
    window.DBGrid1->item(1, 21)->setText(ftp::passwordMask());
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT FTP_Password FROM EDI810_Settings WHERE EDI_Number = 8101")),
        stored);

    // A cell the table refuses is told and shows the stored value again; a new number keeps the row's
    // later edits on the row.
    w.ui.clear();
    window.DBGrid1->item(1, 6)->setText(QStringLiteral("x"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 13"));
    // The old value may come back only after control returns to the event loop, so the test waits
    // before checking the cell.
    waitFor([&] { return window.DBGrid1->item(1, 6)->text() == QStringLiteral("1"); });
    EXPECT_EQ(window.DBGrid1->item(1, 6)->text(), QStringLiteral("1"));
    // The number is the key the row is found by. After 8101 becomes 8102, the next edit must use
    // 8102; an update still looking for 8101 would match no row and the user name would be lost.
    window.DBGrid1->item(1, 0)->setText(QStringLiteral("8102"));
    window.DBGrid1->item(1, 20)->setText(QStringLiteral("edi-user"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT FTP_User FROM EDI810_Settings WHERE EDI_Number = 8102")),
              QVariant(QStringLiteral("edi-user")));
    test::saveShot(window, QStringLiteral("EDI_Def"));
}

// The window on a partner folder of three files, sending through a scripted client.
struct WindowFixture {
    WindowFixture() : edi(w)
    {
        // The customer exists but no invoices are added, which is why the window can show the
        // customer's name and still report invoice 561 as not found. The loop makes files for
        // invoices 561, 562 and 563 at indexes 0, 1 and 2 of names.
        test::addCustomer(w.main(), 1234, QStringLiteral("CORNER MARKET"));
        for (int i = 1; i <= 3; ++i) {
            names << EInvoiceFolders::name(1234, 560 + i);
            EInvoiceFolders::write(edi.partner, names.back());
        }
        auto scripted = std::make_unique<ScriptedFtpClient>();
        // The plain pointer has to be taken before the move, because the window receives ownership
        // and the local pointer is empty afterwards. It must not be used once the window has let
        // go of its client.
        client = scripted.get();
        window = std::make_unique<eInvoices>(*w.session, nullptr, std::move(scripted));
        window->setPath(edi.partner);
    }
    void send()
    {
        // The answer is queued first because the click on Command4 asks for confirmation before
        // anything is sent.
        w.ui.answer(Answer::Yes);
        window->mnuAll->trigger();
        window->Command4->click();
        // Both conditions are needed: the window must accept input again and the client must have
        // no command running, otherwise a test could read a half-finished command list.
        waitFor([this] { return window->Command1->isEnabled() && !client->busy(); });
    }
    // Takes indexes into names, not invoice numbers: puts({0, 2}) gives the commands for invoices
    // 561 and 563. The local path is quoted and the remote name follows bare.
    QStringList puts(std::initializer_list<int> files) const
    {
        QStringList out;
        for (int i : files)
            out << QStringLiteral("PUT \"") + edi.partner + names[i] + QStringLiteral("\" ") + names[i];
        return out;
    }

    // Declaration order matters: the world is built before the folders that use it, and the
    // window, declared last, is destroyed first while the world's session still exists.
    test::TestWorld w;
    EInvoiceFolders edi;
    QStringList names;
    ScriptedFtpClient* client = nullptr;
    std::unique_ptr<eInvoices> window;
};

TEST(EInvoicesWindow, APartnerFolderShowsItsSettingsMaskedAndTheFolderItselfSendsNothing)
{
    WindowFixture f;
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Copy / Purge eInvoices"));
    ASSERT_EQ(f.window->List1->count(), 3);
    EXPECT_EQ(f.window->List1->item(0)->text(), QStringLiteral("561 : CORNER MARKET"));
    EXPECT_EQ(f.window->Label1->text(), QStringLiteral("File: ") + f.names[0]);
    EXPECT_EQ(f.window->Label2->text(), QStringLiteral("Host: ftp://127.0.0.1:1"));
    EXPECT_EQ(f.window->Label3->text(), QStringLiteral("User: partner"));
    EXPECT_EQ(f.window->Label4->text(), QStringLiteral("Password: ") + ftp::passwordMask());
    EXPECT_EQ(f.window->Label5->text(), QStringLiteral("Directory: in"));
    EXPECT_EQ(f.window->Label6->text(), QStringLiteral("Invoice 561  *INVOICE NOT FOUND*"));
    EXPECT_TRUE(f.window->Label6->styleSheet().contains(QStringLiteral("255, 128, 128")));
    EXPECT_TRUE(f.window->Label7->styleSheet().isEmpty()) << "the customer has no store ID to differ from";
    // The client gets the real password although the label shows the mask.
    EXPECT_EQ(f.client->password(), QStringLiteral("Pw-81x3-secret"));
    EXPECT_TRUE(f.window->Command4->isEnabled());
    EXPECT_FALSE(f.window->mnuRestore->isEnabled());
    test::saveShot(*f.window, QStringLiteral("eInvoices"));

    EInvoiceFolders::write(f.edi.root, EInvoiceFolders::name(1234, 570));
    // A folder linked out of the e-invoice folder is not offered.
    ASSERT_TRUE(QFile::link(f.w.root(), f.edi.root + QStringLiteral("OUT")));
    f.window->setPath(f.edi.root);
    QStringList offered;
    for (int i = 0; i < f.window->Dir1->count(); ++i)
        offered << f.window->Dir1->item(i)->text();
    // The folder itself comes first without its trailing slash, then its subfolder indented by
    // four spaces. The link named OUT must be missing from this list.
    EXPECT_EQ(offered, (QStringList{f.edi.root.chopped(1), QStringLiteral("    PARTNER")}));
    EXPECT_EQ(f.window->List1->count(), 1);
    EXPECT_TRUE(f.window->Command2->isEnabled());
    // Sending needs a partner folder, so at the top level the copy button works while the send
    // button is off, even though a file is listed.
    EXPECT_FALSE(f.window->Command4->isEnabled());
    EXPECT_TRUE(f.window->mnuRestore->isEnabled());
    EXPECT_TRUE(f.window->Label2->text().isEmpty());
    EXPECT_TRUE(f.window->Label4->text().isEmpty());
    for (const auto& m : f.w.ui.transcript())
        EXPECT_FALSE(m.text.contains(QStringLiteral("Pw-81x3-secret")));
}

TEST(EInvoicesWindow, SendsTheSelectionCommandByCommandAndFilesEachIntoSent)
{
    WindowFixture f;
    f.client->replyOk(5); // CD, three PUTs, CLOSE
    f.send();
    EXPECT_EQ(f.client->commands(), QStringList{QStringLiteral("CD in")} + f.puts({0, 1, 2}) +
                                        QStringList{QStringLiteral("CLOSE")});
    const auto messages = f.w.ui.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, QStringLiteral("You are about to FTP the selected invoices to your host's "
                                               "server.\r\n\r\nFTP Site:Host: ftp://127.0.0.1:1\r\n\r\nOK to "
                                               "proceed ?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Upload File(s)"));
    // Message 0 is the confirmation, so message i is the report after the i-th file and carries
    // the running count, not the total.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(messages[i].text, QStringLiteral("Process Complete ... %1 Files Were Sent.").arg(i));
        EXPECT_EQ(messages[i].title, QStringLiteral("File Send"));
    }
    for (const QString& n : f.names)
        EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner + QStringLiteral("SENT/"), n));
    EXPECT_EQ(f.window->List1->count(), 0);
    // The fixture never shows the window, so a plain visibility test would be false whatever the
    // frame's state. Asking relative to the window tells whether the frame itself is hidden.
    EXPECT_FALSE(f.window->Frame7->isVisibleTo(f.window.get()));
}

TEST(EInvoicesWindow, AnErrorEndsTheSendAndTheNextOneClosesFirstThenWaitsForEachCommand)
{
    WindowFixture f;
    f.client->reply();                                                      // CD
    f.client->reply();                                                      // first PUT
    f.client->reply(ftp::kTimedOut, QStringLiteral("Timeout was reached")); // second PUT
    f.send();
    // The failed second PUT ends the run, so no command for the third file and no CLOSE follow.
    // Just the first file, whose PUT succeeded, has moved to SENT.
    EXPECT_EQ(f.client->commands(), QStringList{QStringLiteral("CD in")} + f.puts({0, 1}));
    EXPECT_TRUE(f.window->Text2->toPlainText().contains(QStringLiteral("FTP Error 28:Timeout was reached")));
    EXPECT_TRUE(f.window->Frame7->isVisibleTo(f.window.get())) << "the error stays shown";
    EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner + QStringLiteral("SENT/"), f.names[0]));
    EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner, f.names[1]));
    EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner, f.names[2]));
    EXPECT_TRUE(f.window->Command4->isEnabled());

    // The connection the error left open is closed first; the change of folder follows its completion
    // (the scripted client refuses a command while one is running).
    f.w.ui.clear();
    f.client->replyOk(4); // CLOSE, CD, two PUTs, then the last CLOSE has no reply yet
    f.client->reply();
    f.send();
    // The first three commands belong to the failed run (CD and two PUTs) and are skipped. The
    // remaining two files are sent again, starting with the one that failed.
    EXPECT_EQ(f.client->commands().mid(3), QStringList({QStringLiteral("CLOSE"), QStringLiteral("CD in")}) +
                                               f.puts({1, 2}) + QStringList{QStringLiteral("CLOSE")});
    EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner + QStringLiteral("SENT/"), f.names[2]));
}

TEST(EInvoicesWindow, VerboseModeNamesEveryStateAndARefusedFolderMovesNothing)
{
    WindowFixture f;
    f.window->mnuVM->trigger();
    // The single reply refuses the change of folder, so no PUT is reached and the files stay where
    // they were.
    f.client->reply(550, QStringLiteral("No such file or directory."));
    f.send();
    const QString log = f.window->Text2->toPlainText().remove(QLatin1Char('\r'));
    EXPECT_EQ(log, QStringLiteral(".\nicError\nFTP Error 550:No such file or directory.\n\nPlease check your "
                                  "Internet connection."));
    ASSERT_FALSE(f.w.ui.messages().empty());
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("Directory Change Failed!"));
    EXPECT_TRUE(f.w.ui.messages().back().title.isEmpty());
    for (const QString& n : f.names)
        EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner, n));
}

// On a real server verbose mode names the conversation's steps from the transfer's own reports.
TEST(EInvoicesWindow, VerboseModeShowsResolvingConnectingAndSendingFromTheRealClient)
{
    test::LocalFtpServer server;
    ASSERT_TRUE(server.running());
    // The server needs this folder before the send, as the window changes into it first.
    QDir().mkpath(server.root() + QStringLiteral("in"));
    test::TestWorld w;
    EInvoiceFolders edi(w);
    edi.setFtp(server.url(), QStringLiteral("in"));
    test::addCustomer(w.main(), 1234, QStringLiteral("CORNER MARKET"));
    const QString name = EInvoiceFolders::name(1234, 561);
    EInvoiceFolders::write(edi.partner, name);
    eInvoices window(*w.session, nullptr, ftp::makeCurlClient(20));
    window.setPath(edi.partner);
    window.show();
    window.mnuVM->trigger();
    w.ui.answer(Answer::Yes);
    window.mnuAll->trigger();
    window.Command4->click();
    waitFor([&] { return EInvoiceFolders::has(edi.partner + QStringLiteral("SENT/"), name); }, 30000);
    waitFor([&] { return window.Command4->isEnabled(); });
    const QString log = window.Text2->toPlainText().remove(QLatin1Char('\r'));
    const QStringList lines = log.split(QLatin1Char('\n'));
    qsizetype at = -1;
    for (const char* step : {"Resolving Host", "Host Resolved", "Connecting", "Connected", "Requesting",
                             "Request Sent", "Receiving Response", "Response Received", "Upload complete."}) {
        qsizetype found = -1;
        for (qsizetype i = at + 1; i < lines.size() && found < 0; ++i)
            if (lines[i].startsWith(QLatin1String(step))) found = i;
        EXPECT_GT(found, at) << step << " in\n" << log.toStdString();
        // A missing step leaves found at -1 and has already failed the check; stopping here avoids
        // a misleading failure for each later step.
        if (found < 0) break;
        at = found;
    }
    EXPECT_FALSE(log.contains(test::LocalFtpServer::password()));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Process Complete ... 1 Files Were Sent."));
    test::saveShot(window, QStringLiteral("eInvoices-verbose"));
}

TEST(EInvoicesWindow, ClosingTheWindowCancelsAWaitingCommand)
{
    WindowFixture f;
    // The fixture's send is not used, because with no reply queued it would wait out its full time
    // limit.
    f.w.ui.answer(Answer::Yes);
    f.window->mnuAll->trigger();
    f.window->Command4->click(); // the change of folder gets no answer
    EXPECT_TRUE(f.client->busy());
    EXPECT_FALSE(f.window->Command1->isEnabled());
    f.window->close();
    waitFor([&] { return !f.client->busy(); });
    EXPECT_FALSE(f.client->busy());
    // Closing hides the window but the fixture still owns it, so its log can be read. 42 is curl's
    // code for a transfer aborted by a callback.
    EXPECT_TRUE(f.window->Text2->toPlainText().contains(QStringLiteral("FTP Error 42:")));
    for (const QString& n : f.names)
        EXPECT_TRUE(EInvoiceFolders::has(f.edi.partner, n));
}

TEST(EInvoicesWindow, CopyModeAndTheCopyToATargetWithItsPurge)
{
    WindowFixture f;
    const QString copy = f.w.root() + QStringLiteral("outbox/");
    QDir().mkpath(copy);
    // The path is set after the window was built, so it is looked up at the time of the click.
    // With it set, the send button copies files and the FTP client stays idle.
    f.w.session->settings.eInvoiceCopyPath = copy;
    f.w.ui.answer(Answer::Yes);
    f.window->List1->item(0)->setSelected(true);
    f.window->List1->item(2)->setSelected(true);
    f.window->Command4->click();
    const auto messages = f.w.ui.messages();
    // Copying gives one confirmation and one report for the whole batch, unlike sending, which
    // reports after each file.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Copy File(s)"));
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Process Complete ... 2 Files Were Copied (For Upload).\r\n\r\n"
                             "You must now FTP/Send using your external application."));
    EXPECT_EQ(messages[1].title, QStringLiteral("File Copy For Upload"));
    EXPECT_TRUE(f.client->commands().isEmpty());
    EXPECT_TRUE(EInvoiceFolders::has(copy, f.names[0]));
    EXPECT_TRUE(EInvoiceFolders::has(copy, f.names[2]));
    ASSERT_EQ(f.window->List1->count(), 1);

    // The one left goes to the export folder, and is purged on Yes.
    f.w.ui.clear();
    f.w.ui.answer(Answer::Yes);
    // The last entry of the drive list selects the export folder as the target.
    f.window->Drive1->setCurrentIndex(f.window->Drive1->count() - 1);
    f.window->mnuAll->trigger();
    f.window->Command2->click();
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Purge file"));
    EXPECT_EQ(f.window->List1->count(), 0);
    EXPECT_FALSE(f.window->Command2->isEnabled());
    EXPECT_TRUE(EInvoiceFolders::has(exportFolder(f.w.dataFolder()), f.names[1]));
}

TEST(EInvoicesWindow, OpensOnTheEInvoiceFolderOrSaysItIsNotThere)
{
    test::TestWorld w;
    w.session->settings.eInvoicePath = w.root() + QStringLiteral("nowhere/");
    openEInvoiceFiles(nullptr, *w.session);
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text,
              QStringLiteral("EDI Path Not Found.\r\n\r\n") + w.root() + QStringLiteral("nowhere/"));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("EDI Send"));

    w.ui.clear();
    EInvoiceFolders edi(w);
    QString shownPath;
    // The handler runs in place of a user while the dialog is open, so the path is copied out here
    // and compared after the call returns.
    w.ui.onDialog([&](QObject& dialog) {
        shownPath = qobject_cast<eInvoices*>(&dialog)->path();
        return 0;
    });
    openEInvoiceFiles(nullptr, *w.session);
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(shownPath, edi.root);
}

} // namespace
} // namespace kx::einvoice
