#pragma once

#include "db/db.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace kx::test
{

// The PostgreSQL cluster the suite runs against when KX_TEST_SERVER names one (scripts/with-pg-cluster
// sets it); otherwise every database of the suite is an SQLite file.
std::optional<db::ServerConnection> testServer();
inline bool onServer()
{
    return testServer().has_value();
}

// Ends db's session on the server as a restart of the server ends it, and waits until the server has
// let go of it, so that db's next statement meets what a restarted server leaves.
void endServerSession(db::Database& db);
// Another session on the server database of a data folder, run in a thread of its own: it runs hold
// (statements that take locks, in a transaction it keeps open) before the constructor returns; once the
// session pid waits on a lock (a minute at most) it ends that session as an administrator does, waits
// until the server has let go of it, and rolls its own transaction back. So a statement of pid's the
// test runs meanwhile waits and is cut there.
class CutWhileWaiting
{
public:
    CutWhileWaiting(const QString& folder, const QString& schema, const QStringList& hold, long long pid);
    ~CutWhileWaiting();
    CutWhileWaiting(const CutWhileWaiting&) = delete;
    CutWhileWaiting& operator=(const CutWhileWaiting&) = delete;
    // Waits for the thread; whether it ended the session.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// Lets the server database of a data folder take new sessions, or refuses them as a server that is
// down does (the sessions it has go on).
void takeServerSessions(const QString& folder, bool take);

// Waits (a minute at most) until no session of the server database of a data folder is left: a
// workstation killed in the middle of a statement holds its locks until the server notices it is gone.
// Nothing on SQLite, whose locks go with the process.
void awaitNoServerSessions(const QString& folder);

// A database of the test cluster for one test, dropped (with whatever is still connected) when it goes.
// On SQLite it does nothing.
class ServerDatabase
{
public:
    ServerDatabase() = default;
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // Puts the connection file of a new, empty server database into folder.
    void useEmpty(const QString& folder);
    // The same, with a new data folder's main database and default report files in it (copied from a
    // template the first test of the run makes, so each test pays for a copy only).
    void useWithMain(const QString& folder);
    const QString& name() const { return m_name; }

private:
    void make(const QString& folder, const QString& templateName);
    QString m_name;
};

} // namespace kx::test

// Skips a test that cannot run on the server, saying why; the same test runs on SQLite.
#define KX_SKIP_ON_SERVER(why)                                                                               \
    do {                                                                                                     \
        if (::kx::test::onServer()) GTEST_SKIP() << "not on a server: " << (why);                            \
    } while (false)
