#pragma once

#include "db/db.h"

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
    // Called while the engine works on the query, every tenth of a second or so; false asks it to
    // stop (the query then fails with 3059).
    std::function<bool()> keepWaiting;
    int timeLimitMs = defaultTimeLimitMs; // on a server, for each statement of the query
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
// What no check can see is a site's own function's body.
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

    bool next();
    Row row() const;
    const std::vector<ResultColumn>& columns() const { return m_columns; }
    // Lets go of the rows not read yet (SQLite's read lock, the server's connection).
    void finish();

    class ServerRows;

private:
    void knowSqliteColumns();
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

} // namespace kx::db
