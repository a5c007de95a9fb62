#pragma once

#include "db/db.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx::db
{

// A server function that a query typed only to be looked at calls while a read-only transaction does
// not stop it, and what it would do.
struct ReachingCall {
    QString name;  // the function's name
    QString reach; // "takes or lets go of a lock ...", completing "which ..."
};
// Whether a function of the server's own (or of an extension installed on it) of that name is one of
// those: session locks, signals to other sessions, files, large objects, settings, other connections,
// waits, texts run as queries, the server's own records.
std::optional<ReachingCall> reachingFunction(const QString& name);

// Where a result column's values come from: the table and field of the database when the column is
// a plain column of that table (not an expression, a renamed expression, a view's or a server
// catalogue's column), else empty.
struct ResultColumn {
    QString name;
    QString table;
    QString field;
};

// How a ReadOnlyQuery runs.
struct ReadOnlyQueryOptions {
    static constexpr int defaultTimeLimitMs = 120000;
    static constexpr int defaultHoldLimitMs = 60000;
    static constexpr int defaultTempFileLimitMb = 1024;
    // Called while the engine works on the query and between the rows read, every tenth of a second
    // or so; false asks it to stop (the query then fails with 3059).
    std::function<bool()> keepWaiting;
    int timeLimitMs = defaultTimeLimitMs; // on a server, for each statement of the query
    // How long rows not read yet are held while nothing reads them: past it the query lets them go
    // (its transaction, its snapshot and its locks; on a server the server ends it too) and a read
    // fails with resultLetGo().
    int holdLimitMs = defaultHoldLimitMs;
    // On a server, the temporary files the query's sorts, hashes and CTEs may write, where the role may
    // set it (a lower limit the administrator set for the role stays).
    int tempFileLimitMb = defaultTempFileLimitMb;
};

// A SELECT a user typed to look at rows (the database view), run so that it changes nothing and
// keeps nothing once it ends.
//
// On SQLite a single SELECT cannot write: it runs as any statement, its rows read as they are asked
// for. On a server the program's role may do far more than read. There the query gets a connection
// of its own, which goes when the query is finished (or the program ends), taking whatever the query
// took with it; the server is told to end a statement that runs longer than the time limit, or whose
// client has gone. The server reads the text first, as a view it makes inside a transaction; every
// function that reading calls (in the select list, conditions, subqueries, CTEs, functions in FROM,
// operators, aggregates, and through the views it reads) is looked up, and a text that calls one that
// a read-only transaction lets through (reachingFunction) is refused before anything runs (3000,
// naming it). The rows are then read through a cursor in a read-only transaction, a page at a time.
// The domains of the types it uses are read too (their CHECK runs on every value cast to one), and a
// foreign table is refused, as what its wrapper runs is out of sight. What no check can see is a site's
// own function's body. Its session runs with a limit on its temporary files.
//
// On SQLite the connection's unsafe switches are off while the query lives: fts3_tokenizer (which
// shows or sets the address of the engine's own code) is refused, the connection is defensive and
// trusts no function its schema names.
//
// Rows not read yet are held only for holdLimitMs while nothing reads them.
// It must not outlive the Database it is given.
class ReadOnlyQuery
{
public:
    using Options = ReadOnlyQueryOptions;
    static constexpr int defaultTimeLimitMs = Options::defaultTimeLimitMs;

    ReadOnlyQuery(Database& db, const QString& sql, Options options = {});
    ~ReadOnlyQuery();
    ReadOnlyQuery(const ReadOnlyQuery&) = delete;
    ReadOnlyQuery& operator=(const ReadOnlyQuery&) = delete;

    // kx::Error 3059 when the caller said to stop (asked between rows as well), resultLetGo() when the
    // rows were held past the hold limit.
    bool next();
    Row row() const;
    const std::vector<ResultColumn>& columns() const { return m_columns; }
    // Lets go of the rows not read yet (SQLite's read lock, the server's connection).
    void finish();
    // Whether the rows not read were let go, held past the hold limit.
    bool letGo() const { return m_letGo; }

    class ServerRows;

    class SqliteSwitches;

private:
    void knowSqliteColumns(Database& db, const QString& sql);
    // Asks the caller (at most every tenth of a second) whether to go on; throws 3059 when not.
    void askBetweenRows();
    std::unique_ptr<SqliteSwitches> m_switches;
    int m_holdLimitMs = Options::defaultHoldLimitMs;
    bool m_letGo = false;
    QElapsedTimer m_sinceRead;
    QElapsedTimer m_sinceAsked;
    // A step of the SQLite statement, with the caller asked meanwhile.
    bool stepOnSqlite(const std::function<bool()>& step);
    std::function<bool()> m_keepWaiting;
    bool m_cancelled = false;
    std::unique_ptr<Statement> m_rows; // on SQLite
    std::unique_ptr<ServerRows> m_server;
    std::vector<ResultColumn> m_columns;
};

// The words of a query stopped at the user's request (3059).
Error queryCancelled();
// The words of a read after the rows not read yet were let go, held past the hold limit (3000).
Error resultLetGo(int holdLimitMs);

} // namespace kx::db
