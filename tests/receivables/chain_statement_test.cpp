/*
 * Checks how the receivables of a chain account become the rows its statement is printed from.
 * Plain helper functions and the workstation setup that creates the work database are tested
 * first, without the fixture. The fixture then creates that database itself, opens it beside the
 * main one and seeds customers 40 and 41. A build reads entries from the main database and writes
 * rows stamped with a run code to the work database, and the tests count by that code. The last
 * test leaves the building to two helper processes, so it closes the fixture's own connections
 * first.
 */
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "receivables/chain_statement.h"
#include "receivables_fixture.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx::receivables
{
namespace
{

TEST(ChainStatements, MemberNumbersComeFromRefAndANumberOnly)
{
    // The prefix is matched by case and the whole remainder must be a number: "Ref 12a" gives
    // kNoMember, not 12. A null variant is accepted as input and gives kNoMember too.
    const struct {
        QVariant ref;
        std::int32_t member;
    } cases[] = {{QStringLiteral("Ref 1234"), 1234},
                 {QStringLiteral("REF 1234"), kNoMember},
                 {QStringLiteral("Ref 12a"), kNoMember},
                 {QStringLiteral("CHK 55"), kNoMember},
                 {QVariant(), kNoMember}};
    for (const auto& c : cases)
        EXPECT_EQ(chainMemberNumber(c.ref), c.member) << c.ref.toString().toStdString();
    // Each part of the time is padded with zeros, so 9:05:07 becomes 090507. The number after the
    // dash keeps two codes apart when they are made in the same second.
    EXPECT_EQ(chainRunCode(QDateTime(QDate(2015, 2, 28), QTime(9, 5, 7)), 3),
              QStringLiteral("20150228090507-3"));
    // The first date is the upper bound and the second the lower, and both days are included.
    // Month and day are written without padding. The text is compared whole, so the mixed "AND"
    // and "And" count as well.
    EXPECT_EQ(chainSelection(QDate(2015, 2, 28), QDate(2015, 1, 15), true, QStringLiteral("R")),
              QStringLiteral("{CHAIN_Cust_Receivables.AR_Date} <= Date (2015,2,28) AND "
                             "{CHAIN_Cust_Receivables.AR_Date} >= Date (2015,1,15) And "
                             "{CHAIN_Cust_Receivables.Amount} <> {CHAIN_Cust_Receivables.Applied} And "
                             "{CHAIN_Cust_Receivables.statementCode} = 'R'"));
}

TEST(ChainStatements, KestrixInitMakesTheWorkDatabaseOnlyOnRequest)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain/");
    const QString chain = dir.path() + QStringLiteral("/chain/");
    // The two setups differ, apart from their folders, only in the list of requested files at the
    // end of the second call.
    app::initWorkstation(dir.path() + QStringLiteral("/p1"), plain, std::nullopt, admin::drawStartingCodes,
                         false);
    app::initWorkstation(dir.path() + QStringLiteral("/p2"), chain, std::nullopt, admin::drawStartingCodes,
                         false, {chainStatementFileName()});
    EXPECT_FALSE(chainStatementDbPath(plain));
    const auto path = chainStatementDbPath(chain);
    // Ends the test here when there is no path, because the next line dereferences it.
    ASSERT_TRUE(path);
    auto work = db::Database::open(*path);
    for (const char* t :
         {"chain_cust_receivables", "chain_customer", "chain_customerMain", "chain_distributor"})
        EXPECT_TRUE(work->hasTable(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(QFile::exists(chain + chainStatementReport()));
}

class ChainTest : public ReceivablesTest
{
protected:
    // The helper processes are told only the data folder, so the work database has to lie there
    // under its standard name.
    QString workPath() const { return w.dataFolder() + chainStatementFileName(); }
    // Held by pointer so that a test can close the connection with reset() before other processes
    // build.
    std::unique_ptr<db::Database> work;
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        data::Catalogue c;
        registerChainStatementData(c);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // work database.
        ASSERT_EQ(c.sides.size(), 1u);
        EXPECT_TRUE(c.sides[0].onRequest);
        data::createSideDatabase(c.sides[0], workPath());
        work = db::Database::open(workPath());
        test::nameSalesperson(w.main(), 4, QStringLiteral("DORA"));
        test::addCustomerRow(
            w, 40,
            {{QStringLiteral("C_Name"), QStringLiteral("CHAIN HQ")}, {QStringLiteral("C_Salesman"), 4}});
        test::addCustomerRow(
            w, 41, {{QStringLiteral("C_Name"), QStringLiteral("BRANCH")}, {QStringLiteral("C_Salesman"), 4}});
    }
    // The reference is set afterwards by P_Number, so p has to be new within a test; a repeated
    // number would also change the earlier entry's reference.
    void chainEntry(int p, int account, const char* ref, double amount = 10)
    {
        entry(p, "I", amount, 0, account, "2015-02-01", p);
        w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET AR_Ref = :r WHERE P_Number = :p"),
                         {{QStringLiteral(":r"), QString::fromLatin1(ref)}, {QStringLiteral(":p"), p}});
    }
    // The table name is joined into the text because SQL cannot bind a name; the code is bound.
    int count(const char* table, const QString& code)
    {
        return work
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) +
                         QStringLiteral(" WHERE statementCode = :c"),
                     {{QStringLiteral(":c"), code}})
            .toInt();
    }
};

TEST_F(ChainTest, ABuildListsEveryEntryWithItsMemberOncePerMember)
{
    chainEntry(1, 40, "Ref 41");
    chainEntry(2, 40, "Ref 41");
    chainEntry(3, 40, "Ref 77"); // a member since deleted
    chainEntry(4, 40, "CHK 9", -5);
    chainEntry(5, 12, "Ref 41"); // another account's
    // Entries 1 to 4 belong to account 40, entry 5 does not. They name members 41, 41 and 77, and
    // "CHK 9" names none, which makes four entries but two members.
    const ChainBuild b = buildChainStatement(w.main(), *work, 40, QStringLiteral("A-1"), 1);
    EXPECT_EQ(b.entries, 4);
    EXPECT_EQ(b.members, 2);
    EXPECT_EQ(count("chain_cust_receivables", QStringLiteral("A-1")), 4);
    EXPECT_EQ(work->scalar(QStringLiteral("SELECT COUNT(*) FROM chain_cust_receivables WHERE C_Number2 = 41"))
                  .toInt(),
              2);
    // Entry 4 is the only one with a negative amount, so the condition picks out the row without a
    // member.
    EXPECT_EQ(
        work->scalar(QStringLiteral("SELECT C_Number2 FROM chain_cust_receivables WHERE Amount < 0")).toInt(),
        kNoMember);
    const auto branch = work->first(QStringLiteral("SELECT * FROM chain_customer WHERE C_Number2 = 41"));
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->value(QStringLiteral("S_Desc")).toString(), QStringLiteral("DORA"));
    const auto gone = work->first(QStringLiteral("SELECT * FROM chain_customer WHERE C_Number2 = 77"));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->value(QStringLiteral("C_Name")).toString(), QStringLiteral("N/A"));
    EXPECT_EQ(gone->value(QStringLiteral("C_Salesman")).toInt(), 1);
    EXPECT_EQ(gone->value(QStringLiteral("S_Desc")).toString(), QString());
    EXPECT_EQ(count("chain_customerMain", QStringLiteral("A-1")), 1);
    EXPECT_EQ(count("chain_distributor", QStringLiteral("A-1")), 1);
}

TEST_F(ChainTest, BuildsOfTwoWorkstationsKeepTheirOwnRows)
{
    chainEntry(1, 40, "Ref 41");
    chainEntry(2, 12, "Ref 30");
    buildChainStatement(w.main(), *work, 40, QStringLiteral("A-1"), 1);
    buildChainStatement(w.main(), *work, 12, QStringLiteral("B-2"), 2);
    // A later build of the first workstation replaces its own rows only.
    buildChainStatement(w.main(), *work, 40, QStringLiteral("C-1"), 1);
    // "A-1" and "C-1" are different codes, so the old rows are found through workstation 1 and not
    // through an equal code.
    EXPECT_EQ(count("chain_cust_receivables", QStringLiteral("A-1")), 0);
    EXPECT_EQ(count("chain_cust_receivables", QStringLiteral("B-2")), 1);
    EXPECT_EQ(count("chain_cust_receivables", QStringLiteral("C-1")), 1);
    EXPECT_EQ(work->scalar(QStringLiteral(
                               "SELECT C_Number FROM chain_cust_receivables WHERE statementCode = 'B-2'"))
                  .toInt(),
              12);
}

TEST_F(ChainTest, TwoBuildsAtOnceFromTwoProcessesEachPrintOnlyTheirOwnAccount)
{
    chainEntry(1, 40, "Ref 41");
    chainEntry(2, 40, "Ref 41");
    chainEntry(3, 12, "Ref 30");
    w.session.reset(); // the builds are the helpers'
    work.reset();
    QProcess first;
    QProcess second;
    for (auto [p, account, workstation] : {std::tuple{&first, 40, 1}, {&second, 12, 2}}) {
        p->start(test::helperProgram(), {QStringLiteral("chain-statement"), w.dataFolder(),
                                         QString::number(account), QString::number(workstation)});
        // Each helper reports "ready" and then waits for a line of input. Both are brought to this
        // point before either is released, so that their builds can overlap.
        ASSERT_TRUE(p->waitForReadyRead(10000));
        ASSERT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    }
    first.write("go\n");
    second.write("go\n");
    for (auto [p, rows, account] : {std::tuple{&first, "2", "40"}, {&second, "1", "12"}}) {
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // The "ready" line has already been read, which leaves the number of rows and the account:
        // 2 and 40 for the first helper, 1 and 12 for the second.
        const QList<QByteArray> said = p->readAllStandardOutput().trimmed().split('\n');
        EXPECT_EQ(said, (QList<QByteArray>{rows, account}));
    }
}

} // namespace
} // namespace kx::receivables
