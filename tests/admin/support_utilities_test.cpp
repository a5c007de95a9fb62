/*
 * Covers the support utilities: deleting an invoice with its receivable, starting a support
 * program from the data folder, and turning a chosen entry plus a typed code into a window to
 * open. The tests work on real rows and files in a throwaway world and look at the effects, that
 * is, the rows left, the log file, the boxes shown and the starts recorded by a fake player
 * script. Questions are answered in advance through ui.answer, so the answer has to be queued
 * before the call that asks. The last test needs root and is skipped otherwise.
 */
#include "admin/installation_secrets.h"
#include "admin/support_utilities.h"
#include "support/fake_player.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace kx
{
namespace
{

// A log that is missing or cannot be opened reads as empty, so a test that expects text fails on
// the comparison instead of stopping here.
QByteArray slog(test::TestWorld& w)
{
    QFile f(w.dataFolder() + QStringLiteral("slog.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int count(test::TestWorld& w, const char* table)
{
    // A table name cannot be a bound parameter and has to go into the SQL text. Callers pass only
    // literals.
    return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Plants one row in each table, tied by invoice 1234, customer 55, the date and the amount 125.5.
// With one row each, the counts below can only be 0 or 1.
void addInvoiceAndReceivable(test::TestWorld& w)
{
    w.main().execute(
        QStringLiteral("INSERT INTO Invoices (Invoice_Number, C_Number, Invoice_Date, Invoice_Total)"
                       " VALUES (1234, 55, '2024-03-16', 125.5)"));
    w.main().execute(
        QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, Invoice_Number, AR_Date,"
                       " Amount) VALUES (1, 55, 1234, '2024-03-16', 125.5)"));
}

TEST(SupportDeletion, DeletesWhatIsCheckedAndLogsIt)
{
    // A fixed time makes the log line predictable to the second, including the padded "09:05:07".
    const QDateTime when(QDate(2024, 3, 17), QTime(9, 5, 7));
    // "125.50" and "125.5" both match the stored 125.5, and the log repeats the amount as it was
    // typed. "125.501" is not rounded to fit, so it finds nothing and nothing is logged.
    const struct {
        const char* why;
        bool invoice, receivable;
        const char* amount;
        int invoicesLeft, receivablesLeft;
        const char* logged; // after the earlier line, which must stay whole
    } cases[] = {
        {"both", true, true, "125.50", 0, 0,
         "03-17-2024|09:05:07 | c_list: Inv 1234 | 03/16/2024 | 125.50| Cust: 55 Select Inv/AR: 1/1\r\n"},
        {"receivable only leaves the invoice", false, true, "125.5", 1, 0,
         "03-17-2024|09:05:07 | c_list: Inv 1234 | 03/16/2024 | 125.5| Cust: 55 Select Inv/AR: 0/1\r\n"},
        {"more decimals than stored match nothing", true, true, "125.501", 1, 1, ""},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        addInvoiceAndReceivable(w);
        // The existing log stops without a line end, so the new entry must first supply one or it
        // would run into the earlier line.
        w.touch(QStringLiteral("slog.txt"), QStringLiteral("earlier line without its end"));
        const admin::SupportDeletion d{QStringLiteral("1234"),
                                       QStringLiteral("03/16/2024"),
                                       QString::fromLatin1(c.amount),
                                       QStringLiteral("55"),
                                       c.invoice,
                                       c.receivable};
        const auto n = admin::deleteInvoiceRecords(*w.session, d, QStringLiteral("c_list"), when);
        // One row was planted, so the number deleted is 1 less what is left.
        EXPECT_EQ(n.invoices, 1 - c.invoicesLeft) << c.why;
        EXPECT_EQ(n.receivables, 1 - c.receivablesLeft) << c.why;
        EXPECT_EQ(count(w, "Invoices"), c.invoicesLeft) << c.why;
        EXPECT_EQ(count(w, "Cust_Receivables"), c.receivablesLeft) << c.why;
        // When nothing matched, the file must stay as it was, without even the missing line end
        // added.
        const QByteArray earlier =
            *c.logged ? "earlier line without its end\r\n" : "earlier line without its end";
        EXPECT_EQ(slog(w), earlier + QByteArray(c.logged)) << c.why;
    }
}

TEST(SupportDeletion, SaysHowManyRowsWentOrThatNoneMatched)
{
    const struct {
        const char* amount;
        const char* said;
    } cases[] = {
        {"125.50", "Process complete\r\n\r\nInvoices deleted: 1\r\nReceivables deleted: 1"},
        {"99", "No matching invoice or receivable was found.  Nothing was deleted."},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        addInvoiceAndReceivable(w);
        // processDeletion asks before it deletes. Its question is message 0 and the outcome
        // message 1, hence the two boxes expected below.
        w.ui.answer(Answer::Yes);
        admin::processDeletion(*w.session,
                               {QStringLiteral("1234"), QStringLiteral("03/16/2024"),
                                QString::fromLatin1(c.amount), QStringLiteral("55"), true, true},
                               QStringLiteral("x"));
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.ui.messages()[1].text, QString::fromLatin1(c.said));
        EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Delete Record"));
    }
}

TEST(SupportProgram, OnlyAPlainFileOfTheDataFolderStarts)
{
    // Only a bare file name is accepted. The refused names hold path separators or shell
    // characters, or name a missing file, a folder or nothing at all.
    const struct {
        const char* name;
        bool starts;
    } cases[] = {
        {"player", true},       {"../data/player", false}, {"sub/player", false}, {"..\\player", false},
        {"player;true", false}, {"player|true", false},    {"$(player)", false},  {"player&", false},
        {"`player`", false},    {"missing", false},        {"sub", false},        {"", false},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        test::writeFakePlayer(w.dataFolder());
        QDir(w.dataFolder()).mkdir(QStringLiteral("sub"));
        // A working script also stands in the subfolder, so "sub/player" is refused for its form
        // and not because the file is absent.
        test::writeFakePlayer(w.dataFolder() + QStringLiteral("sub"));
        w.ui.answer(Answer::Yes);
        EXPECT_EQ(admin::launchSupport(*w.session, QString::fromLatin1(c.name)), c.starts) << c.name;
        EXPECT_EQ(w.ui.messages().back().title,
                  c.starts ? QStringLiteral("Support Utilities") : QStringLiteral("Error"))
            << c.name;
        // The fake writes a line for each start; a refused name starts nothing anywhere.
        EXPECT_EQ(test::playedByFakePlayer(w.dataFolder(), c.starts ? 1 : 0).isEmpty(), !c.starts) << c.name;
        // Checked for every name, the accepted one included: the script in the subfolder must
        // never have run.
        EXPECT_TRUE(test::playedByFakePlayer(w.dataFolder() + QStringLiteral("sub"), 0).isEmpty()) << c.name;
    }
}

TEST(SupportDispatch, TheAccessCodeOpensTheManualReceivableEntriesAndNothingElse)
{
    using Kind = admin::SupportDispatch::Kind;
    // The access code is matched without regard to case and opens the manual receivable entries
    // alone: for the other keys it gives Nothing. The longer word opens both windows, and does so
    // for the manual entries even when no code is set.
    const struct {
        bool codeSet;
        const char* key;
        const char* typed;
        Kind kind;
        const char* target;
    } cases[] = {
        {true, "Manual AR Entries", "qx", Kind::Window, "manualAR"},
        {true, "Manual AR Entries", "%qert", Kind::Window, "manualAR"},
        {true, "Manual AR Entries", "QY", Kind::Nothing, ""},
        {true, "Manual AR Entries", "", Kind::Nothing, ""},
        {true, "AR Verify Invoice", "QX", Kind::Nothing, ""},
        {true, "AR Verify Invoice", "%QERT", Kind::Window, "AR_Verify"},
        {true, "kxdbview", "QX", Kind::Nothing, ""},
        {true, "player", "QX", Kind::Nothing, ""},
        // Unset, the code matches nothing, however little is typed.
        {false, "Manual AR Entries", "", Kind::Nothing, ""},
        {false, "Manual AR Entries", "%QERT", Kind::Window, "manualAR"},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        // These settings are local and not the session's: supportDispatch decides from the
        // settings and the two texts it is given.
        Settings s;
        if (c.codeSet)
            admin::setInstallationSecret(s, w.main(), admin::Secret::ManualArAccessCode,
                                         QStringLiteral("QX"));
        // Loading happens in every case, so the unset code is tested in the form a load from a
        // database without one leaves it.
        admin::loadInstallationSecrets(s, w.main());
        const admin::SupportDispatch d =
            admin::supportDispatch(s, QString::fromLatin1(c.key), QString::fromLatin1(c.typed));
        EXPECT_EQ(d.kind, c.kind) << c.key << " / " << c.typed;
        EXPECT_EQ(d.target, QString::fromLatin1(c.target)) << c.key;
    }
}

// What another account of the group can put at a support program's name is not started as this
// account: the box names the file and what is wrong with it, and nothing runs, here or outside.
TEST(SupportProgram, AProgramAnotherAccountCouldHavePutThereIsNotStarted)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    using test::Deciding;
    // The words are a piece of the refusal expected in the box, so each case proves it was turned
    // down for its own reason. The last case is the counterpart that has to start.
    const struct {
        const char* what;
        std::optional<Deciding> put; // none: this account's own script, 0755
        const char* words;           // "": starts
    } cases[] = {
        {"another account's script", Deciding::Nobodys, "belongs to nobody (65534)"},
        {"own script its group may write", Deciding::GroupWritable, "(mode 0775)"},
        {"a link to an outside script", Deciding::LinkTo, "is a link, which is not followed"},
        {"a dangling link", Deciding::Dangling, "is a link, which is not followed"},
        {"a named pipe", Deciding::Fifo, "it is a named pipe"},
        {"own script, 0755", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        // Holds the script that a link can point to, and is removed with its contents at the end
        // of each round.
        QTemporaryDir outside;
        const QString name = QStringLiteral("player");
        const QString path = w.dataFolder() + name;
        test::writeFakePlayer(outside.path());
        // These cases begin with a real script at the name, which plantDeciding then alters. For
        // the links and the pipe the name is left free.
        if (!c.put || *c.put == Deciding::Nobodys || *c.put == Deciding::GroupWritable) {
            test::writeFakePlayer(w.dataFolder());
            // Sets the mode outright, so that the umask of the account running the tests cannot
            // change what is being tested.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        }
        if (c.put) test::plantDeciding(*c.put, path, outside.path() + QStringLiteral("/player"));
        const bool starts = !*c.words;
        w.ui.answer(Answer::Yes);
        EXPECT_EQ(admin::launchSupport(*w.session, name), starts) << c.what;
        const auto& box = w.ui.messages().back();
        if (!starts) {
            EXPECT_EQ(box.title, QStringLiteral("Error")) << c.what;
            // The box has to give the bare name, the full path and the reason, so that a user can
            // find the file and put it right.
            EXPECT_TRUE(
                box.text.startsWith(QStringLiteral("The support application could not be started: player")))
                << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QString::fromLatin1(c.words))) << box.text.toStdString();
        }
        // Says how many starts to expect: 1 for the accepted script and 0 for a refused one, whose
        // folder must show no trace of a run.
        EXPECT_EQ(test::playedByFakePlayer(w.dataFolder(), starts ? 1 : 0).isEmpty(), !starts) << c.what;
        // Matters most for the link to a working script: had it been followed, the script out
        // there would have left its line.
        EXPECT_TRUE(test::playedByFakePlayer(outside.path(), 0).isEmpty()) << c.what;
    }
}

} // namespace
} // namespace kx
