/*
 * Tracks server connections whose last command still has unread results, in one process-wide map
 * keyed by the libpq handle and guarded by g_lock. leaveRunning adds an entry; settle, drain and
 * forget read the results to their end and hand over, keep or drop the refusal. settleRunning ties
 * this to a QSqlDatabase: it has to run before the connection's next command, and it turns a kept
 * refusal into a thrown error.
 */
#include "db/server_copy_p.h"

#include "db/connection_p.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <atomic>
#include <map>
#include <mutex>

namespace kx::db::detail
{

namespace servercopy
{

namespace
{
struct Running {
    QString sql;
    bool finished = false;
    std::optional<Refusal> refusal;
};

std::mutex g_lock;
std::map<PGconn*, Running> g_running;
std::atomic<int> g_count{0};

// Reads every result the command left; the first refusal is kept.
void finish(PGconn* conn, Running& r)
{
    // After a drain that kept a refusal the results are already read; settle then only collects
    // it.
    if (r.finished) return;
    r.finished = true;
    // libpq takes no new command on the connection until PQgetResult has returned null, so the
    // loop goes on past a refusal.
    while (PGresult* result = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(result);
        if (!r.refusal && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            r.refusal = Refusal{QString::fromLatin1(state ? state : ""),
                                QString::fromUtf8(PQresultErrorMessage(result)).trimmed(), r.sql};
        }
        PQclear(result);
    }
}
} // namespace

void leaveRunning(PGconn* conn, const QString& sql)
{
    const std::lock_guard guard(g_lock);
    // An entry already there is left as it is and not counted again, so g_count stays equal to the
    // map's size.
    if (g_running.emplace(conn, Running{sql, false, {}}).second) ++g_count;
}

std::optional<Refusal> settle(PGconn* conn)
{
    const std::lock_guard guard(g_lock);
    const auto found = g_running.find(conn);
    if (found == g_running.end()) return std::nullopt;
    finish(conn, found->second);
    std::optional<Refusal> refusal = std::move(found->second.refusal);
    g_running.erase(found);
    --g_count;
    return refusal;
}

void drain(PGconn* conn)
{
    const std::lock_guard guard(g_lock);
    const auto found = g_running.find(conn);
    if (found == g_running.end()) return;
    finish(conn, found->second);
    // The entry stays and still counts, so anyRunning holds true until settle takes the refusal.
    if (found->second.refusal) return;
    g_running.erase(found);
    --g_count;
}

void forget(PGconn* conn)
{
    settle(conn);
}

bool anyRunning()
{
    return g_count.load(std::memory_order_relaxed) > 0;
}

} // namespace servercopy

PGconn* pgHandle(QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QPSQL")) return nullptr;
    // The driver's handle is a QVariant holding a PGconn*, so constData points to that pointer.
    return *static_cast<PGconn* const*>(db.driver()->handle().constData());
}

void settleRunning(QSqlDatabase& db, bool discard)
{
    if (!servercopy::anyRunning() || !db.isOpen()) return;
    PGconn* conn = pgHandle(db);
    if (!conn) return;
    if (discard) {
        servercopy::forget(conn);
        return;
    }
    if (const auto refusal = servercopy::settle(conn)) {
        if (auto e = serverError(refusal->state, refusal->text, refusal->sql)) throw *e;
        throw Error(err::DatabaseGeneric, QStringLiteral("%1 [%2]").arg(refusal->text, refusal->sql));
    }
}

} // namespace kx::db::detail
