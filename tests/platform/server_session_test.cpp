// A workstation's connection to the server when the server ends its session (a restart, an
// administrator) or cannot be reached for a while, and statements the server stops.

#include "db/db.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QTemporaryDir>

#include <optional>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using db::Database;
using db::LockMode;
using db::OpenMode;

const QString kTable = QStringLiteral("Customer");

class ServerSessionTest : public ::testing::Test
{
protected:
    test::ServerDatabase server;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> mine;  // the workstation under test
    std::unique_ptr<Database> other; // another workstation, which also plays the administrator

    void SetUp() override
    {
        if (!test::onServer()) GTEST_SKIP() << "a session that a server ends is a server's";
        server.useEmpty(dir.path());
        path = dir.path() + QStringLiteral("/t.mdb");
        {
            auto d = Database::create(path);
            d->createTable(
                db::TableDef{kTable,
                             {{QStringLiteral("C_Number"), db::FieldType::Long},
                              {QStringLiteral("C_Name"), db::FieldType::Text, 40}},
                             {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
            d->insert(kTable,
                      {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("ONE")}});
        }
        mine = Database::open(path);
        other = Database::open(path);
    }
    void TearDown() override
    {
        if (test::onServer()) allowConnections(true);
    }

    void endMySession() { test::endServerSession(*mine); }
    void allowConnections(bool allow) { test::takeServerSessions(dir.path(), allow); }
    QString name(Database& d, int number)
    {
        return d
            .scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n"),
                    {{QStringLiteral(":n"), number}})
            .toString();
    }
};

Error thrownBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    return Error(0, QString());
}

// A server's failures as the engine's numbers, whichever engine the suite runs on: a lost connection
// (with or without the server's state) is 3024 without the program's SQL, a stopped statement is told
// as stopped, and only a lock's own states are 3260.
TEST(ServerFailures, ALostConnectionAndAStoppedStatementAreToldInTheirOwnWords)
{
    const QString sql = QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n");
    struct Case {
        const char* what;
        QString driverText;
        QString text;
        QString state;
        int number;
    };
    const QString driver = QStringLiteral("QPSQL: Unable to create query");
    const Case cases[] = {
        {"no connection, no state", driver, QStringLiteral("no connection to the server\n"), QString(),
         err::DbFileNotFound},
        {"closed unexpectedly", driver, QStringLiteral("server closed the connection unexpectedly"),
         QString(), err::DbFileNotFound},
        {"ended by an administrator", driver,
         QStringLiteral("FATAL:  terminating connection due to administrator command"),
         QStringLiteral("57P01"), err::DbFileNotFound},
        {"a broken connection", driver, QStringLiteral("could not receive data from server"),
         QStringLiteral("08006"), err::DbFileNotFound},
        {"cancelled or timed out", driver,
         QStringLiteral("ERROR:  canceling statement due to statement timeout"), QStringLiteral("57014"),
         err::DatabaseGeneric},
        {"a lock not had in time", driver, QStringLiteral("ERROR:  canceling statement due to lock timeout"),
         QStringLiteral("55P03"), err::RecordLocked},
        {"a deadlock", driver, QStringLiteral("ERROR:  deadlock detected"), QStringLiteral("40P01"),
         err::RecordLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Error e =
            Database::mapError(QSqlError(c.driverText, c.text, QSqlError::StatementError, c.state), sql);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_FALSE(e.description().contains(QStringLiteral("SELECT"))) << e.description().toStdString();
        if (c.number == err::DbFileNotFound) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Could not reach the database server")));
        }
        if (c.number == err::DatabaseGeneric) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The server stopped the statement: it was "
                                                                  "cancelled, or ran longer than the server "
                                                                  "allows.")));
        }
    }
}

// Restarted between two statements of a workstation that held neither the database alone nor a record:
// the next one runs on a new session that holds what the old one held (its share of the database, the
// lock timeout), and statements prepared on the old session run again.
TEST_F(ServerSessionTest, AfterARestartTheNextStatementRunsOnANewSessionHoldingWhatTheOldOneHeld)
{
    mine->setBusyTimeout(1234);
    auto table = mine->lockTable(kTable, LockMode::Shared); // a window showing it
    EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE")); // prepared, and kept, on the first session

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Step> steps{
        {"a read prepared before", [&] { EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE")); }},
        {"a write",
         [&] {
             EXPECT_EQ(mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'UNO' WHERE C_Number = 1")),
                       1);
         }},
        {"an insert by the row helpers",
         [&] {
             mine->insert(kTable, {{QStringLiteral("C_Number"), 2},
                                   {QStringLiteral("C_Name"), QStringLiteral("TWO")}});
         }},
        {"a transaction",
         [&] {
             db::Transaction tx(*mine);
             mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'DOS' WHERE C_Number = 2"));
             tx.commit();
         }},
        {"a record lock", [&] { EXPECT_TRUE(mine->lockRecord(kTable, QStringLiteral("9")).held()); }},
        {"a table held shared",
         [&] { EXPECT_TRUE(mine->lockTable(QStringLiteral("Items"), LockMode::Shared).held()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        endMySession();
        EXPECT_NO_THROW(step.run());
        // The new session holds what the old one did.
        EXPECT_EQ(thrownBy([&] { Database::open(path, OpenMode::Exclusive); }).number(),
                  err::ExclusiveImpossible);
        EXPECT_EQ(thrownBy([&] { other->lockTable(kTable, LockMode::Exclusive); }).number(),
                  err::ExclusiveImpossible);
        EXPECT_EQ(mine->scalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(),
                  QStringLiteral("1234ms"));
    }
    table.release();
    EXPECT_TRUE(other->lockTable(kTable, LockMode::Exclusive).held());
    EXPECT_EQ(name(*other, 1), QStringLiteral("UNO"));
    EXPECT_EQ(name(*other, 2), QStringLiteral("DOS"));
    EXPECT_TRUE(other->lockRecord(kTable, QStringLiteral("1")).held());
    EXPECT_TRUE(other->lockRecord(kTable, QStringLiteral("9")).held());
}

// A table held shared (a window showing it) that another took alone while the session was gone is
// told once; the statements after it run.
TEST_F(ServerSessionTest, ATableHeldSharedThatAnotherTookAloneMeanwhileIsToldOnce)
{
    auto table = mine->lockTable(kTable, LockMode::Shared);
    endMySession();
    auto alone = other->lockTable(kTable, LockMode::Exclusive);
    ASSERT_TRUE(alone.held());
    const Error e = thrownBy([&] { name(*mine, 1); });
    EXPECT_EQ(e.number(), err::RecordLocked);
    EXPECT_TRUE(e.description().contains(QStringLiteral("another workstation took alone a table this one "
                                                        "was showing")))
        << e.description().toStdString();
    EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE"));
    table.release();
    EXPECT_EQ(thrownBy([&] { mine->lockTable(kTable, LockMode::Shared); }).number(), err::FileInUse);
}

// A store that compares with what was read keeps its check across a restart: a workstation that held
// nothing goes on, and another's change made while its session was gone is told, not written over.
TEST_F(ServerSessionTest, AStoreAsReadAfterARestartStillFindsAnothersChange)
{
    const db::Row key{{QStringLiteral("C_Number"), 1}};
    const db::Row asRead{{QStringLiteral("C_Name"), QStringLiteral("ONE")}};
    endMySession();
    other->update(kTable, key, {{QStringLiteral("C_Name"), QStringLiteral("OTHER")}});
    const Error e = thrownBy(
        [&] { mine->updateAsRead(kTable, key, asRead, {{QStringLiteral("C_Name"), QStringLiteral("MINE")}}); });
    EXPECT_EQ(e.number(), err::RecordLocked) << e.description().toStdString();
    EXPECT_EQ(name(*mine, 1), QStringLiteral("OTHER"));
}

// Sole use lost with its session: another workstation may have opened the database and written in the
// gap, so the step that had it alone goes on over nothing. Its next statement is refused in the words
// of a server that cannot be reached, saying why, and so is every one after until the database is
// opened again.
TEST_F(ServerSessionTest, SoleUseLostWithItsSessionIsRefusedUntilTheDatabaseIsOpenedAgain)
{
    mine.reset();
    other.reset();
    const QString lead = QStringLiteral("Could not reach the database server (");
    const QString alone = QStringLiteral("the server ended the session in which this step had the database "
                                         "alone");
    const QString since = QStringLiteral("Other workstations may have worked in the database since, so what "
                                         "this step read may no longer hold. Nothing more is done on it here "
                                         "until it is closed and opened again; then start the step again.");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "between transactions");
        auto sole = Database::open(path, OpenMode::Exclusive);
        EXPECT_EQ(name(*sole, 1), QStringLiteral("ONE"));
        std::optional<db::Transaction> tx;
        if (inTransaction) {
            tx.emplace(*sole);
            sole->execute(QStringLiteral("UPDATE Customer SET C_Name = 'SOLE' WHERE C_Number = 1"));
        }
        test::endServerSession(*sole);
        {
            auto another = Database::open(path);
            another->insert(kTable, {{QStringLiteral("C_Number"), 7}, {QStringLiteral("C_Name"),
                                                                        QStringLiteral("WHILE GONE")}});
        }
        const Error first = thrownBy([&] { name(*sole, 7); });
        EXPECT_EQ(first.number(), err::DbFileNotFound);
        EXPECT_TRUE(first.description().startsWith(lead)) << first.description().toStdString();
        EXPECT_TRUE(first.description().contains(alone)) << first.description().toStdString();
        EXPECT_TRUE(first.description().endsWith(since)) << first.description().toStdString();
        if (inTransaction) {
            EXPECT_TRUE(first.description().contains(
                QStringLiteral("None of the changes of its transaction were stored.")));
        }
        tx.reset();
        // Refused on: nothing is taken alone again without a word.
        for (const auto& step : std::vector<std::function<void()>>{
                 [&] { name(*sole, 1); },
                 [&] { sole->execute(QStringLiteral("DELETE FROM Customer WHERE C_Number = 7")); },
                 [&] { db::Transaction again(*sole); },
                 [&] { sole->lockRecord(kTable, QStringLiteral("1")); }}) {
            const Error e = thrownBy(step);
            EXPECT_EQ(e.number(), err::DbFileNotFound);
            EXPECT_TRUE(e.description().contains(alone)) << e.description().toStdString();
        }
        {
            auto another = Database::open(path);
            EXPECT_EQ(name(*another, 1), QStringLiteral("ONE"));
            EXPECT_EQ(name(*another, 7), QStringLiteral("WHILE GONE"));
            another->execute(QStringLiteral("DELETE FROM Customer WHERE C_Number = 7"));
        }
        // Opened again, the step starts on what is there now.
        sole.reset();
        sole = Database::open(path, OpenMode::Exclusive);
        EXPECT_EQ(name(*sole, 1), QStringLiteral("ONE"));
        EXPECT_EQ(thrownBy([&] { Database::open(path); }).number(), err::FileInUse);
    }
}

// The same when the session ends under a statement of the step (one waiting on a lock): not run again
// on a new session that would take the database alone anew.
TEST_F(ServerSessionTest, SoleUseLostUnderARunningStatementIsRefusedAlike)
{
    mine.reset();
    other.reset();
    const QString alone = QStringLiteral("the server ended the session in which this step had the database "
                                         "alone");
    auto sole = Database::open(path, OpenMode::Exclusive);
    const QVariant pid = sole->scalar(QStringLiteral("SELECT pg_backend_pid()"));
    test::CutWhileWaiting cut(dir.path(), QStringLiteral("t"),
                              {QStringLiteral("UPDATE customer SET c_name = 'THEIRS' WHERE c_number = 1")},
                              pid.toLongLong());
    const Error e =
        thrownBy([&] { sole->execute(QStringLiteral("UPDATE Customer SET C_Name = 'SOLE' WHERE C_Number = 1")); });
    EXPECT_TRUE(cut.finish());
    EXPECT_EQ(e.number(), err::DbFileNotFound);
    EXPECT_TRUE(e.description().contains(alone)) << e.description().toStdString();
    for (const char* never : {"CONTEXT", "while updating", "UPDATE", "ustomer"})
        EXPECT_FALSE(e.description().contains(QLatin1String(never))) << never;
    const Error after = thrownBy([&] { name(*sole, 1); });
    EXPECT_TRUE(after.description().contains(alone)) << after.description().toStdString();
    sole.reset();
    EXPECT_EQ(name(*Database::open(path), 1), QStringLiteral("ONE"));
}

// Record locks lost with their session: another workstation may have taken the record, written and let
// go in the gap. The next statement is refused saying so, and so is every one until the lost lock's
// owner has let it go (a window told closes); then the workstation goes on, and reads the record anew.
TEST_F(ServerSessionTest, ARecordLockLostWithItsSessionIsRefusedUntilItsOwnerLetsItGo)
{
    const QString held = QStringLiteral("the server ended the session in which this step had a record "
                                        "locked to change it");
    struct Case {
        const char* what;
        std::function<db::RecordLock()> take;
        std::function<db::RecordLock()> takeThere;
    };
    const Case cases[] = {
        {"a record", [&] { return mine->lockRecord(kTable, QStringLiteral("1")); },
         [&] { return other->lockRecord(kTable, QStringLiteral("1")); }},
        {"a table held alone", [&] { return mine->lockTable(kTable, LockMode::Exclusive); },
         [&] { return other->lockTable(kTable, LockMode::Exclusive); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString changed = QStringLiteral("CHANGED %1").arg(++n);
        db::RecordLock lock = c.take();
        const QVariant pid = mine->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        endMySession();
        {
            db::RecordLock there = c.takeThere();
            ASSERT_TRUE(there.held());
            other->update(kTable, {{QStringLiteral("C_Number"), 1}}, {{QStringLiteral("C_Name"), changed}});
        }
        for (const auto& step : std::vector<std::function<void()>>{
                 [&] { name(*mine, 1); },
                 [&] { mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'MINE' WHERE C_Number = 1")); },
                 [&] { mine->lockRecord(kTable, QStringLiteral("2")); }}) {
            const Error e = thrownBy(step);
            EXPECT_EQ(e.number(), err::DbFileNotFound);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Could not reach the database server (")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(held)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("Other workstations may have changed the "
                                                                "record since")))
                << e.description().toStdString();
        }
        EXPECT_EQ(name(*other, 1), changed);
        lock.release();
        // Let go: a new session, the record read anew and taken again.
        EXPECT_EQ(name(*mine, 1), changed);
        EXPECT_NE(mine->scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
        db::RecordLock again = c.take();
        EXPECT_TRUE(again.held());
        EXPECT_NE(thrownBy([&] { c.takeThere(); }).number(), 0);
    }
}

// Restarted inside a transaction: the transaction is lost, told so in the words of a server that
// cannot be reached, with nothing of it stored and every statement of it refused alike; the next
// statement after it runs on a new session.
TEST_F(ServerSessionTest, ATransactionWhoseSessionEndedIsToldLostAndTheNextStatementRuns)
{
    struct Case {
        const char* where;
        bool atCommit;
    };
    for (const Case c : {Case{"before a statement of it", false}, Case{"before its commit", true}}) {
        SCOPED_TRACE(c.where);
        Error lost(0, QString());
        {
            db::Transaction tx(*mine);
            mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'LOST' WHERE C_Number = 1"));
            endMySession();
            lost = thrownBy([&] {
                if (!c.atCommit) mine->insert(kTable, {{QStringLiteral("C_Number"), 3}});
                tx.commit();
            });
            if (!c.atCommit) {
                const Error again = thrownBy([&] { name(*mine, 1); });
                EXPECT_EQ(again.number(), err::DbFileNotFound);
                EXPECT_FALSE(again.description().contains(QStringLiteral("SELECT")));
            }
        }
        EXPECT_EQ(lost.number(), err::DbFileNotFound);
        const QString& text = lost.description();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Could not reach the database server (")))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("None of the changes of this step were stored; it may be done "
                                         "again once the server can be reached.")))
            << text.toStdString();
        for (const char* sql : {"UPDATE", "INSERT", "COMMIT", "Customer"})
            EXPECT_FALSE(text.contains(QLatin1String(sql))) << text.toStdString();
        EXPECT_EQ(mine->transactionDepth(), 0);
        EXPECT_EQ(db::openWriteTransactions(), 0);
        EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE"));
        EXPECT_EQ(mine->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
    }
}

// A copy of rows cut by the end of its session, while it waited for the table or for another's row of
// the same key: told as every other statement is (the server cannot be reached, what was not stored),
// never with the program's statement or a row's data; nothing of it was kept.
TEST_F(ServerSessionTest, ACopyCutByTheEndOfItsSessionIsToldWithoutItsStatementOrItsRows)
{
    const std::vector<QVariantList> rows{{4, QStringLiteral("FOUR SECRET")},
                                         {5, QStringLiteral("FIVE SECRET")},
                                         {6, QStringLiteral("SIX SECRET")}};
    struct Case {
        const char* what;
        QString hold;
    };
    const Case cases[] = {
        {"waiting for the table", QStringLiteral("LOCK TABLE customer IN EXCLUSIVE MODE")},
        {"waiting on a row's key", QStringLiteral("INSERT INTO customer (c_number, c_name) VALUES (5, 'THEIRS')")},
    };
    for (const Case& c : cases)
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", inside a transaction" : ""));
            const QVariant pid = mine->scalar(QStringLiteral("SELECT pg_backend_pid()"));
            test::CutWhileWaiting cut(dir.path(), QStringLiteral("t"), {c.hold}, pid.toLongLong());
            Error e(0, QString());
            {
                std::optional<db::Transaction> tx;
                if (inTransaction) tx.emplace(*mine);
                e = thrownBy([&] {
                    mine->insertMany(kTable, {QStringLiteral("C_Number"), QStringLiteral("C_Name")}, rows);
                });
            }
            EXPECT_TRUE(cut.finish());
            EXPECT_EQ(e.number(), err::DbFileNotFound) << e.description().toStdString();
            const QString& text = e.description();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Could not reach the database server (")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(inTransaction
                                          ? QStringLiteral("None of the changes of this step were stored")
                                          : QStringLiteral("Nothing of this step was stored")))
                << text.toStdString();
            for (const char* never : {"COPY", "STDIN", "SECRET", "CONTEXT", "ustomer", "may or may not"})
                EXPECT_FALSE(text.contains(QLatin1String(never))) << never << ": " << text.toStdString();
            EXPECT_EQ(mine->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
        }
}

// A write cut by the end of its session while it waited on another's lock: the server answered it by
// ending the session and rolled it back, so it was not stored. Inside a transaction that is said,
// without the server's context lines; outside one the write runs again on a new session, once.
TEST_F(ServerSessionTest, AWriteCutWhileItWaitedOnALockIsToldAsNotStored)
{
    const QString hold = QStringLiteral("UPDATE customer SET c_name = 'THEIRS' WHERE c_number = 1");
    const QString write = QStringLiteral("UPDATE Customer SET C_Name = 'MINE' WHERE C_Number = 1");
    {
        SCOPED_TRACE("inside a transaction");
        const QVariant pid = mine->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        test::CutWhileWaiting cut(dir.path(), QStringLiteral("t"), {hold}, pid.toLongLong());
        Error e(0, QString());
        {
            db::Transaction tx(*mine);
            e = thrownBy([&] { mine->execute(write); });
        }
        EXPECT_TRUE(cut.finish());
        EXPECT_EQ(e.number(), err::DbFileNotFound);
        const QString& text = e.description();
        EXPECT_TRUE(text.contains(QStringLiteral("None of the changes of this step were stored")))
            << text.toStdString();
        for (const char* never : {"CONTEXT", "while updating", "may or may not", "UPDATE", "ustomer"})
            EXPECT_FALSE(text.contains(QLatin1String(never))) << never << ": " << text.toStdString();
        EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE"));
    }
    {
        SCOPED_TRACE("outside a transaction");
        const QVariant pid = mine->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        test::CutWhileWaiting cut(dir.path(), QStringLiteral("t"), {hold}, pid.toLongLong());
        int changed = 0;
        const Error e = thrownBy([&] { changed = mine->execute(write); });
        EXPECT_TRUE(cut.finish());
        EXPECT_EQ(e.number(), 0) << e.description().toStdString();
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(name(*other, 1), QStringLiteral("MINE"));
        EXPECT_NE(mine->scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
    }
}

// While the server takes no session every statement says so, in the words of a server that cannot be
// reached: never a lock, a table held alone, another failure or the program's SQL. Once it is back the
// next statement runs.
TEST_F(ServerSessionTest, WhileTheServerCannotBeReachedEveryStatementSaysSo)
{
    allowConnections(false);
    endMySession();
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Step> steps{
        {"a read", [&] { name(*mine, 1); }},
        {"a new read",
         [&] {
             mine->rows(QStringLiteral("SELECT * FROM Customer WHERE C_Name = :n"),
                        {{QStringLiteral(":n"), 1}});
         }},
        {"a write",
         [&] { mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'X' WHERE C_Number = 1")); }},
        {"a row helper",
         [&] {
             mine->update(kTable, {{QStringLiteral("C_Number"), 1}},
                          {{QStringLiteral("C_Name"), QStringLiteral("Y")}});
         }},
        {"a transaction", [&] { db::Transaction tx(*mine); }},
        {"a record lock", [&] { mine->lockRecord(kTable, QStringLiteral("2")); }},
        {"a table held shared", [&] { mine->lockTable(kTable, LockMode::Shared); }},
        {"the same read again", [&] { name(*mine, 1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Error e = thrownBy(step.run);
        EXPECT_EQ(e.number(), err::DbFileNotFound);
        const QString& text = e.description();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Could not reach the database server (")))
            << text.toStdString();
        EXPECT_TRUE(
            text.endsWith(QStringLiteral("Nothing of this step was stored; it may be done again once the "
                                         "server can be reached.")))
            << text.toStdString();
        for (const char* sql : {"SELECT", "UPDATE", "BEGIN", "advisory", "Customer"})
            EXPECT_FALSE(text.contains(QLatin1String(sql))) << text.toStdString();
    }
    allowConnections(true);
    EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE"));
    EXPECT_EQ(thrownBy([&] { Database::open(path, OpenMode::Exclusive); }).number(), err::ExclusiveImpossible);
}

// A statement the server stops (cancelled, or past its time limit) is told as that: not as a lock.
TEST_F(ServerSessionTest, AStatementTheServerStopsIsToldAsStoppedNotAsALock)
{
    struct Case {
        const char* what;
        const char* setting;
        const char* sql;
    };
    for (const Case c : {Case{"past the time limit", "SET statement_timeout = 20", "SELECT pg_sleep(5)"},
                         Case{"cancelled", "SET statement_timeout = 0",
                              "SELECT pg_cancel_backend(pg_backend_pid()), pg_sleep(5)"}}) {
        SCOPED_TRACE(c.what);
        mine->execute(QLatin1String(c.setting));
        const Error e = thrownBy([&] { mine->scalar(QLatin1String(c.sql)); });
        EXPECT_EQ(e.number(), err::DatabaseGeneric);
        EXPECT_EQ(e.description(),
                  QStringLiteral("The server stopped the statement: it was cancelled, or ran "
                                 "longer than the server allows. Nothing of it was stored; it "
                                 "may be done again."));
        mine->execute(QStringLiteral("SET statement_timeout = 0"));
        EXPECT_EQ(name(*mine, 1), QStringLiteral("ONE"));
    }
}

// A cluster of the test's own, which it stops and starts as a site's server is stopped for a while
// and started again: made by the same programs as the suite's (scripts/with-pg-cluster), as the
// unprivileged user "nobody" when the test runs as root.
class OwnCluster
{
public:
    OwnCluster()
    {
        const QStringList found =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (found.isEmpty()) return;
        m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(found.last());
        if (::getuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody ||
                ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
                return;
            m_asOwner = {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
        }
        m_ready = run(QStringLiteral("initdb"),
                      {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("kx"),
                       QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                       QStringLiteral("--locale=C.UTF-8")}) &&
                  startOnAFreePort();
    }
    ~OwnCluster()
    {
        if (m_ready)
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                           QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool ready() const { return m_ready; }
    // A port another cluster of the machine has taken is tried no more.
    bool startOnAFreePort()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = 20000 + int(QRandomGenerator::global()->bounded(40000));
            if (start(attempt < 4)) return true;
        }
        return false;
    }
    bool start(bool quietly = false)
    {
        return run(
            quietly, QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
             QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
             QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -c port=%2 -c fsync=off")
                 .arg(m_dir.path())
                 .arg(m_port),
             QStringLiteral("start")});
    }
    // As an administrator stops it: every session is told that it ends.
    bool stop()
    {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("fast"),
                    QStringLiteral("-w"), QStringLiteral("stop")});
    }
    db::ServerConnection connection() const
    {
        db::ServerConnection c;
        c.host = m_dir.path();
        c.port = m_port;
        c.database = QStringLiteral("postgres");
        c.user = QStringLiteral("kx");
        return c;
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    bool run(const QString& program, const QStringList& arguments) { return run(false, program, arguments); }
    bool run(bool quietly, const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (m_asOwner.isEmpty())
            p.start(m_bin + program, arguments);
        else
            p.start(QStringLiteral("runuser"), m_asOwner + QStringList{m_bin + program} + arguments);
        const bool ok =
            p.waitForFinished(90000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok && !quietly) ADD_FAILURE() << program.toStdString() << ": " << p.readAll().toStdString();
        return ok;
    }
    QTemporaryDir m_dir{QStringLiteral("/tmp/kx-own-pg.XXXXXX")};
    QString m_bin;
    QStringList m_asOwner;
    int m_port = 0;
    bool m_ready = false;
};

// The server stopped for a while and started again: meanwhile every statement says so in the words
// of a server that cannot be reached; once it is back the workstation goes on, holding its share of
// the database again, without being started again.
TEST(ServerStopped, WhileTheServerIsDownEachStatementSaysSoAndOnceItIsBackTheWorkstationGoesOn)
{
    if (!test::onServer()) GTEST_SKIP() << "a server that is stopped is a server's";
    OwnCluster cluster;
    ASSERT_TRUE(cluster.ready());
    QTemporaryDir folder;
    {
        QFile f(folder.filePath(db::serverFileName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cluster.connection().fileText().toUtf8());
    }
    const QString path = folder.filePath(QStringLiteral("t.mdb"));
    {
        auto d = Database::create(path);
        d->createTable(
            db::TableDef{kTable,
                         {{QStringLiteral("C_Number"), db::FieldType::Long},
                          {QStringLiteral("C_Name"), db::FieldType::Text, 40}},
                         {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
        d->insert(kTable,
                  {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("ONE")}});
    }
    auto mine = Database::open(path);
    const auto read = [&] {
        return mine->scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 1")).toString();
    };
    EXPECT_EQ(read(), QStringLiteral("ONE"));

    ASSERT_TRUE(cluster.stop());
    for (const auto& step : std::vector<std::function<void()>>{
             [&] { read(); },
             [&] { mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'X' WHERE C_Number = 1")); },
             [&] { mine->lockRecord(kTable, QStringLiteral("1")); }, [&] { read(); }}) {
        const Error e = thrownBy(step);
        EXPECT_EQ(e.number(), err::DbFileNotFound);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Could not reach the database server (")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("Nothing of this step was stored; it may be done "
                                                            "again once the server can be reached.")))
            << e.description().toStdString();
    }

    ASSERT_TRUE(cluster.start());
    EXPECT_EQ(read(), QStringLiteral("ONE"));
    EXPECT_EQ(mine->execute(QStringLiteral("UPDATE Customer SET C_Name = 'UNO' WHERE C_Number = 1")), 1);
    EXPECT_EQ(thrownBy([&] { Database::open(path, OpenMode::Exclusive); }).number(),
              err::ExclusiveImpossible);
    mine.reset();
    EXPECT_EQ(Database::open(path)
                  ->scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 1"))
                  .toString(),
              QStringLiteral("UNO"));
}

} // namespace
} // namespace kx
