/*
 * Moves the receivables of customer 12 to customer 30, by calling transferReceivables and by
 * driving the windows that lead to it, and compares row counts, messages and the log file with
 * fixed expectations. The fixture seeds three tables of the main database and one of a separate
 * archive; counts() turns all four into strings that are held against the lists before and moved.
 * Away from a server the archive is written after the main tables are committed, so two tests
 * interrupt a move at that point and check that reopening finishes it.
 */
#include "platform/files.h"
#include "receivables/transfer.h"
#include "receivables/ui/ARLookupXfer.h"
#include "receivables/ui/AcctRec.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

class TransferTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // Customer 12 starts with two entries and customer 30 with one of its own, so a complete
        // move must read 12:0 30:3: the two arrive beside the one already there.
        entry(1, "I", 100, 0, 12, "2024-03-01", 501);
        entry(2, "C", -40, 0, 12);
        entry(3, "I", 70, 0, 30, "2024-03-02", 601);
        for (const char* table : {"AR_Log", "AR_Updated"})
            w.main().insert(QString::fromLatin1(table),
                            {{QStringLiteral("P_Number"), 2}, {QStringLiteral("C_Number"), 12}});
        archive()->insert(QStringLiteral("AR_Details"),
                          {{QStringLiteral("P_Number"), 2}, {QStringLiteral("C_Number"), 12}});
    }
    // Opens a new handle at each call, owned by the caller. Used as a temporary, as in SetUp, it
    // closes at the end of the statement.
    std::unique_ptr<db::Database> archive() const
    {
        return db::Database::open(w.dataFolder() + arArchiveFileName());
    }
    // How many rows of customer 12 and of 30 each table holds: "Table 12:n 30:m".
    QStringList counts()
    {
        QStringList out;
        // The table name has to go into the SQL text because a name cannot be a bound parameter;
        // the customer number is bound.
        const auto count = [](db::Database& db, const char* table, int customer) {
            return db
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_Number = :c").arg(QLatin1String(table)),
                    {{QStringLiteral(":c"), customer}})
                .toInt();
        };
        for (const char* table : {"Cust_Receivables", "AR_Log", "AR_Updated"})
            out << QStringLiteral("%1 12:%2 30:%3")
                       .arg(QLatin1String(table))
                       .arg(count(w.main(), table, 12))
                       .arg(count(w.main(), table, 30));
        // Read after the w.main() calls above. Following a restart, opening the main database puts
        // waiting history into the archive, so an earlier count could still miss it.
        const auto a = archive();
        out << QStringLiteral("AR_Details 12:%1 30:%2")
                   .arg(count(*a, "AR_Details", 12))
                   .arg(count(*a, "AR_Details", 30));
        return out;
    }
    // The fixed start makes the log predictable: 15 March 2024 at 14:30:05 gives the name
    // AR_XFER20240315143005.txt and the heading 03/15/2024  14:30:05.
    ReceivableTransfer transfer(int destination) const
    {
        return {12, destination, w.dataFolder(), w.dataFolder() + arArchiveFileName(),
                QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5))};
    }
    QStringList logs() const
    {
        return QDir(w.dataFolder()).entryList({QStringLiteral("AR_XFER*.txt")}, QDir::Files);
    }
    // Both lists must match counts() letter for letter and in its table order, and follow from the
    // rows seeded in SetUp; a change to the seed has to be carried into them.
    const QStringList moved = {QStringLiteral("Cust_Receivables 12:0 30:3"), QStringLiteral("AR_Log 12:0 30:1"),
                               QStringLiteral("AR_Updated 12:0 30:1"), QStringLiteral("AR_Details 12:0 30:1")};
    const QStringList before = {QStringLiteral("Cust_Receivables 12:2 30:1"),
                                QStringLiteral("AR_Log 12:1 30:0"), QStringLiteral("AR_Updated 12:1 30:0"),
                                QStringLiteral("AR_Details 12:1 30:0")};
};

TEST_F(TransferTest, EveryTableMovesAndTheLogIsNamedByTheStartOfTheRun)
{
    EXPECT_EQ(counts(), before);
    QStringList progress;
    EXPECT_EQ(transferReceivables(w.main(), transfer(30), [&](const QString& t) { progress << t; }),
              TransferOutcome::Moved);
    EXPECT_EQ(counts(),
              (QStringList{QStringLiteral("Cust_Receivables 12:0 30:3"), QStringLiteral("AR_Log 12:0 30:1"),
                           QStringLiteral("AR_Updated 12:0 30:1"), QStringLiteral("AR_Details 12:0 30:1")}));
    EXPECT_EQ(progress,
              (QStringList{QStringLiteral("Updating Customer Receivables"),
                           QStringLiteral("Updating Payment Log"), QStringLiteral("Updating Payment History"),
                           QStringLiteral("Updating Transction Detail")}));
    // The ASSERT guards the logs()[0] below: without exactly this one file the test ends here
    // instead of indexing an empty list.
    ASSERT_EQ(logs(), QStringList{QStringLiteral("AR_XFER20240315143005.txt")});
    QFile log(w.dataFolder() + logs()[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
              QByteArray("03/15/2024  14:30:05\r\nCustomer Source=12\r\nCustomer Destination=30\r\n"
                         "Begin Transfer.\r\nProcess Complete.\r\n"));
}

TEST_F(TransferTest, NoDestinationOrALockedOneMovesNothing)
{
    EXPECT_EQ(transferReceivables(w.main(), transfer(0)), TransferOutcome::NothingChosen);
    // The lock lasts as long as holder lives, so it has to stay in scope during the transfer. The
    // checks below cover both refusals: neither one changes a row or gets as far as creating a
    // log.
    auto holder = holdReceivables(30);
    EXPECT_EQ(transferReceivables(w.main(), transfer(30)), TransferOutcome::DestinationLocked);
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(logs().isEmpty());
}

// The history goes into the archive after the main tables' commit: a failure there is told, the
// history waits, and it follows once the archive can take it; the log never says the move is complete
// before then.
TEST_F(TransferTest, AFailureAtTheHistoryIsToldAndTheHistoryFollowsOnceTheArchiveTakesIt)
{
    // The condition 1 = 1 makes an UPDATE of any AR_Details row fail. The block is set through a
    // handle that is gone after this statement, yet it stops the transfer's own connection and
    // stays until allowWrites.
    test::failWrites(*archive(), QStringLiteral("AR_Details"), QStringLiteral("UPDATE"),
                     QStringLiteral("1 = 1"));
    EXPECT_THROW(transferReceivables(w.main(), transfer(30)), Error);
    ASSERT_EQ(logs().size(), 1);
    const QString text = files::readTextAsNamed(w.dataFolder() + logs()[0]);
    // Ending at "Begin Transfer." shows that the completion line is written after the history
    // step, not before it.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Begin Transfer.\r\n"))) << text.toStdString();
    EXPECT_EQ(lockRows(30), 0); // the destination is let go again
    if (w.main().onServer()) {
        // One transaction over both schemas: nothing moved.
        EXPECT_EQ(counts(), before);
        return;
    }
    EXPECT_EQ(counts(),
              (QStringList{QStringLiteral("Cust_Receivables 12:0 30:3"), QStringLiteral("AR_Log 12:0 30:1"),
                           QStringLiteral("AR_Updated 12:0 30:1"), QStringLiteral("AR_Details 12:1 30:0")}));
    // Another transfer while the history waits would leave it behind: refused, nothing moved.
    EXPECT_THROW(transferReceivables(w.main(), {30, 12, w.dataFolder(), w.dataFolder() + arArchiveFileName(),
                                                QDateTime(QDate(2024, 3, 15), QTime(14, 31, 0))}),
                 Error);
    // The block has to go before the restart, since the reopened database retries the waiting
    // history and would run into it again.
    test::allowWrites(*archive());
    w.restart();
    EXPECT_EQ(counts(), moved);
}

TEST_F(TransferTest, KilledBeforeTheHistoryGoesInTheNextOpenMovesItAndNothingStaysBehind)
{
    // This process lets go of the main database first, so the opening after the kill is the one
    // that finds the unfinished move.
    w.session->closeMainDb();
    QProcess child;
    child.start(test::helperProgram(), {QStringLiteral("transfer-receivables"), w.dataFolder(),
                                        QStringLiteral("12"), QStringLiteral("30")});
    ASSERT_TRUE(child.waitForReadyRead(30000));
    // The child's line tells how far it got, and the kill waits for it so that it lands at a known
    // point. On a server one transaction covers both parts, so there is no halfway state and the
    // child reports "done".
    EXPECT_EQ(child.readLine().trimmed(), test::onServer() ? QByteArray("done") : QByteArray("side"));
    child.kill();
    // The child has to be gone before the restart, or it could still hold the database.
    child.waitForFinished();
    w.restart();
    w.main(); // the next open puts in what waits
    EXPECT_EQ(counts(), moved);
}

TEST_F(TransferTest, TheWindowMovesOnlyToTheCustomerChosenInTheList)
{
    ARLookupXfer window(*w.session, 12);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TRANSFER / CONSOLIDATE ACCOUNTS RECEIVABLE"));
    // Opening the window puts the list on the source customer, but that row does not count as a
    // destination: the click below moves nothing.
    EXPECT_EQ(window.DBList1->currentItem()->text(), QStringLiteral("CORNER SHOP"));
    w.ui.answer(Answer::Yes);
    window.Command1->click(); // nothing chosen yet
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(logs().isEmpty());

    window.DBList1->setCurrentRow(0); // BIG STORE, first by name
    // Selecting a row is not enough here; this call takes the current row over as
    // destinationCustomer and fills the labels.
    window.showCustomerDetails();
    EXPECT_EQ(window.destinationCustomer, 30);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("BIG STORE"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral(" ")); // no address
    EXPECT_EQ(window.Label5->text(), QStringLiteral("30"));
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    const auto shown = w.ui.messages();
    // The first message comes from the click without a destination, the second is the question and
    // the third the completion.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(
        shown[1].text,
        QStringLiteral("Transfer all Accounts Receivable to:\r\n\r\n30 BIG STORE\r\n\r\nOK to proceed ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Transfer AR"));
    EXPECT_EQ(shown[1].defaultAnswer, Answer::Yes);
    EXPECT_EQ(shown[2].text, QStringLiteral("Process complete.  Receivables transferred to customer: 30"));
    // The label keeps the last progress text, the one for the archive step.
    EXPECT_EQ(window.Label7->text(), QStringLiteral("Updating Transction Detail"));
    EXPECT_TRUE(window.moved);
    EXPECT_EQ(counts()[0], QStringLiteral("Cust_Receivables 12:0 30:3"));
}

TEST_F(TransferTest, TheScreensConsolidateEntryMovesTheAccountAndShowsItEmptied)
{
    w.session->settings.arConsolidateChain = true;
    AcctRec screen(*w.session);
    ASSERT_EQ(screen.context().currentCustomer, 12);
    // Customer 12 has two entries, of which this grid lists one; both grids must be empty after
    // the move.
    EXPECT_EQ(screen.DBGrid1->rowCount(), 1);
    ASSERT_TRUE(screen.mnuConsole->isEnabled());
    w.ui.answer(Answer::Yes);
    // Plays the user while mnuConsole has its window open, so it must be installed before the
    // trigger. The cast holds because that entry opens an ARLookupXfer.
    w.ui.onDialog([](QObject& d) {
        auto& window = static_cast<ARLookupXfer&>(d);
        window.DBList1->setCurrentRow(0);
        window.showCustomerDetails();
        window.Command1->click();
        window.Command2->click();
        return window.result();
    });
    screen.mnuConsole->trigger();
    EXPECT_EQ(counts()[0], QStringLiteral("Cust_Receivables 12:0 30:3"));
    EXPECT_EQ(screen.DBGrid1->rowCount(), 0);
    EXPECT_EQ(screen.DBGrid2->rowCount(), 0);
    EXPECT_EQ(screen.context().currentCustomer, 12);
}

TEST_F(TransferTest, TheWindowRefusesWhileAnotherHoldsTheDestination)
{
    auto holder = holdReceivables(30);
    ARLookupXfer window(*w.session, 12);
    window.DBList1->setCurrentRow(0);
    window.showCustomerDetails();
    // The question is asked before the lock is tried, so a Yes is needed to reach the refusal;
    // hence two messages, with the refusal second.
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Receivables for customer number: 30 are locked by another user.\r"
                             "View-Mode only: No changes allowed."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Record Locked Elsewhere"));
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(window.moved);
}

} // namespace
} // namespace kx::receivables
