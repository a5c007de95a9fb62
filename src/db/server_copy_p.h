#pragma once

// A copy of rows left running on a server connection, and the hooks that take its outcome before the
// connection's next command.

#include <QSqlDatabase>
#include <QString>

#include <optional>

typedef struct pg_conn PGconn;

namespace kx::db::detail
{

namespace servercopy
{

// A command a server works through while the program goes on: a copy of a few thousand rows costs
// the server as long as the program takes to make the next ones, so the program sends it and does
// not wait. Its outcome is taken before the next command on the same connection, which the server
// would refuse while one is still running. One at a time per connection.
struct Refusal {
    QString state; // SQLSTATE
    QString text;
    QString sql;
};

// After the command's last data went (PQputCopyEnd): its results are left to come.
void leaveRunning(PGconn* conn, const QString& sql);
// Waits for what the command left running and gives its refusal, once; none when it went in or
// nothing runs.
std::optional<Refusal> settle(PGconn* conn);
// Waits for it and keeps a refusal for the next settle: where nothing may be thrown.
void drain(PGconn* conn);
// Waits for it and forgets how it ended: its transaction is being rolled back.
void forget(PGconn* conn);
// Whether any connection has a command left running or a refusal not taken: a check that costs
// nothing, for the paths every statement takes.
bool anyRunning();

} // namespace servercopy

// The server session of a connection; none for any other.
PGconn* pgHandle(QSqlDatabase& db);
// A copy left running on a server connection ends before the connection's next command; its refusal
// is thrown then (numbered as when waited for), or forgotten when the transaction is rolled back.
void settleRunning(QSqlDatabase& db, bool discard = false);

} // namespace kx::db::detail
