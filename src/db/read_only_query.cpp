#include "db/read_only_query.h"

#include "db/connection_p.h"
#include "db/server_copy_p.h"
#include "db/statements_p.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QThread>

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace kx::db
{

namespace
{

// What a read-only transaction lets a function do beyond the rows it reads, completing "which ...".
enum class Reach { Lock, Signal, File, LargeObject, Setting, Connection, Wait, Query, Record, Engine };

QString reachText(Reach reach)
{
    switch (reach) {
    case Reach::Lock:
        return QStringLiteral("takes or lets go of a lock on the server, which can outlast the query or hold "
                              "up other workstations (their record locks are such locks)");
    case Reach::Signal:
        return QStringLiteral("signals other connections to the server, or the server itself");
    case Reach::File:
        return QStringLiteral("reads or writes the server's own files");
    case Reach::LargeObject:
        return QStringLiteral("works on the server's large objects, and through them on its files");
    case Reach::Setting:
        return QStringLiteral("changes a setting of the connection");
    case Reach::Connection:
        return QStringLiteral("works through a connection of its own, outside the query's transaction");
    case Reach::Wait:
        return QStringLiteral("keeps the query, and what it holds, waiting");
    case Reach::Query:
        return QStringLiteral("runs a text of its own as a query");
    case Reach::Record:
        return QStringLiteral("writes the server's own records (transaction numbers, snapshots, its log, "
                              "replication or statistics)");
    case Reach::Engine:
        return QStringLiteral("shows or sets the address of the database engine's own code");
    }
    return {};
}

// The families by their names (a name ending in "_" stands for every name it begins), matched
// against the functions the server's reading of a text calls, never against the text's words.
const struct {
    const char* name;
    Reach reach;
} kReaching[] = {
    {"pg_advisory_", Reach::Lock},
    {"pg_try_advisory_", Reach::Lock},
    {"pg_terminate_backend", Reach::Signal},
    {"pg_cancel_backend", Reach::Signal},
    {"pg_signal_backend", Reach::Signal},
    {"pg_reload_conf", Reach::Signal},
    {"pg_rotate_logfile", Reach::Signal},
    {"pg_log_backend_memory_contexts", Reach::Signal},
    {"pg_promote", Reach::Signal},
    {"pg_notify", Reach::Signal},
    {"pg_wal_replay_", Reach::Signal},
    {"pg_read_", Reach::File},
    {"pg_ls_", Reach::File},
    {"pg_stat_file", Reach::File},
    {"pg_file_", Reach::File},
    {"pg_logdir_ls", Reach::File},
    {"lo_", Reach::LargeObject},
    {"loread", Reach::LargeObject},
    {"lowrite", Reach::LargeObject},
    {"set_config", Reach::Setting},
    {"dblink", Reach::Connection},
    {"dblink_", Reach::Connection},
    {"pg_background_", Reach::Connection},
    {"pg_sleep", Reach::Wait},
    {"pg_sleep_", Reach::Wait},
    {"query_to_xml", Reach::Query},
    {"query_to_xml_", Reach::Query},
    {"query_to_xmlschema", Reach::Query},
    {"cursor_to_xml", Reach::Query},
    {"cursor_to_xmlschema", Reach::Query},
    {"ts_stat", Reach::Query},
    {"ts_rewrite", Reach::Query},
    // These read a table or schema named as text, through whatever views it holds.
    {"table_to_xml", Reach::Query},
    {"table_to_xml_", Reach::Query},
    {"table_to_xmlschema", Reach::Query},
    {"schema_to_xml", Reach::Query},
    {"schema_to_xml_", Reach::Query},
    {"schema_to_xmlschema", Reach::Query},
    {"database_to_xml", Reach::Query},
    {"database_to_xml_", Reach::Query},
    {"database_to_xmlschema", Reach::Query},
    // Extensions' functions that run a text given them as a query (tablefunc, xml2).
    {"crosstab", Reach::Query},
    {"crosstab2", Reach::Query},
    {"crosstab3", Reach::Query},
    {"connectby", Reach::Query},
    {"xpath_table", Reach::Query},
    {"txid_current", Reach::Record},
    {"pg_current_xact_id", Reach::Record},
    {"pg_export_snapshot", Reach::Record},
    {"pg_logical_", Reach::Record},
    {"pg_replication_", Reach::Record},
    {"pg_create_", Reach::Record},
    {"pg_drop_replication_slot", Reach::Record},
    {"pg_copy_", Reach::Record},
    {"pg_switch_wal", Reach::Record},
    {"pg_backup_", Reach::Record},
    {"pg_start_backup", Reach::Record},
    {"pg_stop_backup", Reach::Record},
    {"pg_stat_reset", Reach::Record},
    {"pg_stat_reset_", Reach::Record},
    {"pg_stat_statements_reset", Reach::Record},
};

std::optional<ReachingCall> reaching(const QString& name)
{
    const QString lower = name.toLower();
    for (const auto& r : kReaching) {
        const QLatin1String known(r.name);
        if (known.endsWith(QLatin1Char('_')) ? lower.startsWith(known) : lower == known)
            return ReachingCall{name, reachText(r.reach)};
    }
    return std::nullopt;
}

Error refusal(const ReachingCall& call)
{
    return Error(err::DatabaseGeneric,
                 QStringLiteral("The query names %1, which %2. The Database View runs a "
                                "query only to show what it reads, so nothing was run.")
                     .arg(call.name, call.reach));
}

} // namespace

std::optional<ReachingCall> reachingFunction(const QString& name)
{
    return reaching(name);
}

Error queryCancelled()
{
    return Error(3059, QStringLiteral("Operation canceled by user."));
}

Error resultLetGo(int holdLimitMs)
{
    return Error(err::DatabaseGeneric,
                 QStringLiteral("The rest of the result was let go after %1 s without being read, so that it "
                                "holds nothing on the database; the rows read stay shown. Run the query "
                                "again to read on.")
                     .arg(QString::number(holdLimitMs / 1000.0)));
}

// ---- On a server

class ReadOnlyQuery::ServerRows
{
public:
    ServerRows(Database& db, const QString& sql, const Options& options)
        : m_db(db), m_keepWaiting(options.keepWaiting)
    {
        const std::optional<QString> body = detail::statementBody(sql);
        if (!body)
            throw Error(err::DatabaseGeneric,
                        QStringLiteral("Unable to execute multiple statements at a time [%1]").arg(sql));
        m_sql = sql;
        m_timeLimitMs = options.timeLimitMs;
        m_conn = detail::connectTo(*db.m_server, db.m_schema);
        m_pg = detail::pgHandle(m_conn->db);
        m_cancel = PQgetCancel(m_pg);
        // A statement runs within the time limit, and ends on the server soon after this program has
        // gone (however it went), rather than when it next writes to it.
        run(QStringLiteral("SET statement_timeout = %1").arg(std::max(1, m_timeLimitMs)));
        run(QStringLiteral("SET client_connection_check_interval = 2000"));
        // A result left unread ends on the server too, should this program stop reading it without
        // a word (a workstation that hangs): its transaction holds a snapshot and a lock on every
        // table read.
        m_holdLimitMs = options.holdLimitMs;
        if (m_holdLimitMs > 0)
            run(QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(m_holdLimitMs + 2000));
        limitTemporaryFiles(options.tempFileLimitMb);

        // The result's names and where its columns come from, as the server describes the text.
        const QByteArray text = body->toUtf8();
        PQclear(wait(PQsendPrepare(m_pg, "kx_typed", text.constData(), 0, nullptr)));
        PGresult* described = wait(PQsendDescribePrepared(m_pg, "kx_typed"));
        QStringList names;
        std::vector<std::pair<Oid, int>> origins;
        for (int i = 0; i < PQnfields(described); ++i) {
            names << QString::fromUtf8(PQfname(described, i));
            origins.emplace_back(PQftable(described, i), PQftablecol(described, i));
        }
        PQclear(described);
        run(QStringLiteral("DEALLOCATE kx_typed"));
        m_names = std::make_unique<RowNames>(names);

        run(QStringLiteral("BEGIN"));
        // The server's own reading of the text, kept as a view whose definition holds every function,
        // operator and relation the text calls or reads; a subquery, so that columns of any type or
        // name will do. The view goes with the transaction, or with the connection.
        run(QStringLiteral("CREATE TEMPORARY VIEW kx_typed AS SELECT 1 AS kx FROM (\n") + *body +
            QStringLiteral("\n) AS kx_typed"));
        checkCalls();
        knowOrigins(names, origins);
        // Read-only from here on: the server refuses a write to any table or sequence.
        run(QStringLiteral("SET TRANSACTION READ ONLY"));
        run(QStringLiteral("DECLARE kx_rows NO SCROLL CURSOR FOR\n") + *body + QStringLiteral("\n"));
    }

    ~ServerRows() { close(); }

    bool next()
    {
        if (m_page && m_row + 1 < PQntuples(m_page)) {
            ++m_row;
            return true;
        }
        if (m_done) return false;
        if (m_page) PQclear(m_page);
        m_page = nullptr;
        m_page = wait(PQsendQuery(m_pg, "FETCH 500 FROM kx_rows"));
        m_row = 0;
        // A session lock the page's reading took (in a site's own function) is gone before the page
        // is shown; the connection holds none of its own.
        run(QStringLiteral("SELECT pg_catalog.pg_advisory_unlock_all()"));
        if (PQntuples(m_page) == 0) {
            m_done = true;
            close();
            return false;
        }
        return true;
    }

    Row row() const
    {
        QVariantList values;
        if (!m_page) return m_names->row(values);
        const int n = PQnfields(m_page);
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << detail::serverResultValue(m_page, m_row, i);
        return m_names->row(std::move(values));
    }

    const std::vector<ResultColumn>& columns() const { return m_columns; }

    // The connection goes, and with it the transaction, the cursor and whatever the query took.
    // The server ends its session a moment after the connection has gone: it is waited for (a few
    // seconds at most), so that once the query has ended nothing of it is left on the server.
    void close()
    {
        if (m_page) PQclear(m_page);
        m_page = nullptr;
        m_done = true;
        if (m_cancel) PQfreeCancel(m_cancel);
        m_cancel = nullptr;
        const int pid = m_pg ? PQbackendPID(m_pg) : 0;
        m_pg = nullptr;
        m_conn.reset();
        if (!pid) return;
        QElapsedTimer waited;
        waited.start();
        try {
            while (
                waited.elapsed() < 3000 &&
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_stat_activity WHERE pid = :p"),
                            {{QStringLiteral(":p"), pid}})
                        .toInt() > 0)
                QThread::msleep(2);
        } catch (const Error&) {
            // The workstation's connection cannot ask now; the session ends by itself all the same.
        }
    }

private:
    // Waits for the server's answer to what was sent, giving the caller its turns meanwhile, and
    // returns the last result (the caller clears it); a refusal is thrown, mapped, and ends the query
    // (unless refusalEnds is false: then it gives nothing, outside a transaction only).
    PGresult* wait(int sent, bool refusalEnds = true)
    {
        if (!m_pg) throw Error(err::DatabaseGeneric, QStringLiteral("The query has ended."));
        if (!sent) {
            const Error e = failure(nullptr);
            close();
            throw e;
        }
        bool asked = false;
        while (PQisBusy(m_pg)) {
            pollfd p{PQsocket(m_pg), POLLIN, 0};
            ::poll(&p, 1, 100);
            if (!PQconsumeInput(m_pg)) break;
            if (!asked && PQisBusy(m_pg) && m_keepWaiting && !m_keepWaiting()) {
                asked = true;
                m_userCancelled = true;
                char why[256];
                PQcancel(m_cancel, why, sizeof why);
            }
        }
        PGresult* last = nullptr;
        PGresult* refused = nullptr;
        while (PGresult* r = PQgetResult(m_pg)) {
            const ExecStatusType status = PQresultStatus(r);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
                if (refused) PQclear(refused);
                refused = r;
                continue;
            }
            if (last) PQclear(last);
            last = r;
        }
        if (refused && !refusalEnds && !m_userCancelled) {
            PQclear(refused);
            if (last) PQclear(last);
            return nullptr;
        }
        if (refused || !last) {
            if (last) PQclear(last);
            const Error e = failure(refused);
            if (refused) PQclear(refused);
            close();
            throw e;
        }
        return last;
    }

    void run(const QString& sql) { PQclear(wait(PQsendQuery(m_pg, sql.toUtf8().constData()))); }

    // temp_file_limit is a superuser's setting (or one granted SET on it): another role keeps what the
    // administrator set for it. A lower limit already set stays.
    void limitTemporaryFiles(int megabytes)
    {
        if (megabytes <= 0) return;
        const std::vector<QStringList> r =
            rows("SELECT setting FROM pg_catalog.pg_settings WHERE name = 'temp_file_limit'", {});
        const qint64 kilobytes = qint64(megabytes) * 1024;
        if (!r.empty()) {
            bool ok = false;
            const qint64 now = r.front().value(0).toLongLong(&ok);
            if (ok && now >= 0 && now <= kilobytes) return;
        }
        // Refused to a role that may not: nothing else of the session changes (no transaction yet).
        if (PGresult* set = wait(
                PQsendQuery(m_pg,
                            QStringLiteral("SET temp_file_limit = %1").arg(kilobytes).toUtf8().constData()),
                false))
            PQclear(set);
    }

    // A statement with values (texts), its rows read back as texts.
    std::vector<QStringList> rows(const char* sql, const QStringList& values)
    {
        std::vector<QByteArray> bytes;
        std::vector<const char*> pointers;
        for (const QString& v : values)
            bytes.push_back(v.toUtf8());
        for (const QByteArray& b : bytes)
            pointers.push_back(b.constData());
        PGresult* r = wait(PQsendQueryParams(m_pg, sql, int(pointers.size()), nullptr, pointers.data(),
                                             nullptr, nullptr, 0));
        std::vector<QStringList> out;
        for (int row = 0; row < PQntuples(r); ++row) {
            QStringList fields;
            for (int i = 0; i < PQnfields(r); ++i)
                fields << QString::fromUtf8(PQgetvalue(r, row, i));
            out.push_back(fields);
        }
        PQclear(r);
        return out;
    }

    Error failure(const PGresult* r) const
    {
        const QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        const QString text = QString::fromUtf8(r      ? PQresultErrorMessage(r)
                                               : m_pg ? PQerrorMessage(m_pg)
                                                      : "")
                                 .trimmed();
        if (state == QLatin1String("57014")) {
            if (m_userCancelled) return queryCancelled();
            return Error(err::DatabaseGeneric,
                         QStringLiteral("The query ran past its time limit (%1 s), so the server stopped "
                                        "it. Narrow it down (a WHERE, fewer tables) and run it again.")
                             .arg(QString::number(m_timeLimitMs / 1000.0)));
        }
        if (state == QLatin1String("53400") && text.contains(QLatin1String("temp_file_limit")))
            return Error(
                err::DatabaseGeneric,
                QStringLiteral("The query needed more room for its temporary files on the server than "
                               "the server allows it, so the server stopped it. Narrow it down (a "
                               "WHERE, fewer rows to sort, group or join) and run it again. (%1)")
                    .arg(text));
        if (state == QLatin1String("25P03")) return resultLetGo(m_holdLimitMs);
        if (state == QLatin1String("0A000") && text.contains(QLatin1String("nondeterministic collation")))
            return Error(err::DatabaseGeneric,
                         QStringLiteral("On the server the text fields ignore letter case through their "
                                        "collation, which LIKE, ILIKE, SIMILAR TO, regular expressions and "
                                        "substring searches cannot use. Name the collation \"C\" after the "
                                        "field and use ILIKE, which ignores letter case as the field does, "
                                        "for example: C_Name COLLATE \"C\" ILIKE 'ACME%'. (%1)")
                             .arg(text));
        const QSqlError e(QStringLiteral("QPSQL: Unable to create query"),
                          state.isEmpty() ? text : text + QStringLiteral("(%1)").arg(state),
                          QSqlError::StatementError, state);
        return Database::mapError(e, m_sql);
    }

    void addNew(QSet<QString>& seen, QStringList& fresh, const QString& oid)
    {
        if (seen.contains(oid)) return;
        seen.insert(oid);
        fresh << oid;
    }

    // Every function the server's reading of the text calls: in its own definition, in the views it
    // reads (and theirs), in the row security policies of the tables it reads, through the operators
    // and aggregates it uses, and in the SQL bodies and default arguments of the functions it calls.
    // The definitions are the server's stored form (field names, then values); a name or alias is
    // written there with its blanks escaped, so it never reads as a field.
    void checkCalls()
    {
        static const QRegularExpression callRef(
            QStringLiteral(":(?:funcid|opfuncid|aggfnoid|winfnoid|tsmhandler) (\\d+)"));
        static const QRegularExpression opRef(QStringLiteral(":(?:opno|eqop|sortop) (\\d+)"));
        static const QRegularExpression opList(QStringLiteral(":opnos \\(o ([0-9 ]+)\\)"));
        static const QRegularExpression relRef(QStringLiteral(":relid (\\d+)"));
        // The types of values, results, casts and columns (a list for the columns of a subquery,
        // a CTE or VALUES).
        static const QRegularExpression typeRef(QStringLiteral(":[a-z]*type(?:id)? (\\d+)"));
        static const QRegularExpression typeList(QStringLiteral(":[a-z]*types \\(o ([0-9 ]+)\\)"));
        QSet<QString> functions, operators, relations, types;
        QStringList trees;
        for (const QStringList& r : rows("SELECT ev_action::text FROM pg_catalog.pg_rewrite "
                                         "WHERE ev_class = 'pg_temp.kx_typed'::regclass",
                                         {}))
            trees << r.value(0);
        while (!trees.isEmpty()) {
            QStringList newFunctions, newOperators, newRelations, newTypes;
            for (const QString& tree : std::as_const(trees)) {
                for (auto m = callRef.globalMatch(tree); m.hasNext();)
                    addNew(functions, newFunctions, m.next().captured(1));
                for (auto m = opRef.globalMatch(tree); m.hasNext();)
                    addNew(operators, newOperators, m.next().captured(1));
                for (auto m = opList.globalMatch(tree); m.hasNext();)
                    for (const QString& o : m.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        addNew(operators, newOperators, o);
                for (auto m = relRef.globalMatch(tree); m.hasNext();)
                    addNew(relations, newRelations, m.next().captured(1));
                for (auto m = typeRef.globalMatch(tree); m.hasNext();)
                    addNew(types, newTypes, m.next().captured(1));
                for (auto m = typeList.globalMatch(tree); m.hasNext();)
                    for (const QString& t : m.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        addNew(types, newTypes, t);
            }
            trees.clear();
            if (!newTypes.isEmpty())
                // A domain checks every value cast to it, its base domains theirs; so do the domains of
                // an array's elements and of a row type's columns.
                for (const QStringList& r : rows(
                         "WITH RECURSIVE t(oid) AS (SELECT unnest($1::oid[]) UNION "
                         "SELECT u.oid FROM t JOIN pg_catalog.pg_type y ON y.oid = t.oid, LATERAL ("
                         "SELECT y.typbasetype UNION ALL SELECT y.typelem UNION ALL "
                         "SELECT a.atttypid FROM pg_catalog.pg_attribute a WHERE a.attrelid = y.typrelid "
                         "AND a.attnum > 0) u(oid) WHERE u.oid <> 0) "
                         "SELECT c.conbin::text FROM pg_catalog.pg_constraint c JOIN t ON c.contypid = t.oid "
                         "WHERE c.conbin IS NOT NULL",
                         {oidArray(newTypes)}))
                    trees << r.value(0);
            if (!newRelations.isEmpty())
                for (const QStringList& r :
                     rows("SELECT c.relname FROM pg_catalog.pg_class c WHERE c.oid = ANY($1::oid[]) "
                          "AND c.relkind = 'f' LIMIT 1",
                          {oidArray(newRelations)})) {
                    close();
                    throw Error(err::DatabaseGeneric,
                                QStringLiteral("The query reads %1, a foreign table: the server reads it "
                                               "through its wrapper (a program it runs, another "
                                               "connection), which no check can follow. The Database View "
                                               "runs a query only to show what it reads, so nothing was "
                                               "run.")
                                    .arg(r.value(0)));
                }
            if (!newOperators.isEmpty())
                for (const QStringList& r : rows("SELECT oprcode::oid::text FROM pg_catalog.pg_operator "
                                                 "WHERE oid = ANY($1::oid[])",
                                                 {oidArray(newOperators)}))
                    addNew(functions, newFunctions, r.value(0));
            if (!newRelations.isEmpty())
                for (const QStringList& r :
                     rows("SELECT ev_action::text FROM pg_catalog.pg_rewrite WHERE ev_class = ANY($1::oid[]) "
                          "AND ev_type = '1' "
                          "UNION ALL SELECT polqual::text FROM pg_catalog.pg_policy "
                          "WHERE polrelid = ANY($1::oid[]) AND polqual IS NOT NULL",
                          {oidArray(newRelations)}))
                    trees << r.value(0);
            if (newFunctions.isEmpty()) continue;
            // An aggregate runs its support functions.
            for (const QStringList& r : rows(
                     "SELECT f::oid::text FROM pg_catalog.pg_aggregate a, LATERAL (VALUES (a.aggtransfn), "
                     "(a.aggfinalfn), (a.aggcombinefn), (a.aggserialfn), (a.aggdeserialfn), (a.aggmtransfn), "
                     "(a.aggminvtransfn), (a.aggmfinalfn)) v(f) WHERE a.aggfnoid = ANY($1::oid[]) "
                     "AND f::oid <> 0",
                     {oidArray(newFunctions)}))
                addNew(functions, newFunctions, r.value(0));
            for (const QStringList& r :
                 rows("SELECT p.proname, n.nspname = 'pg_catalog' OR EXISTS (SELECT 1 FROM "
                      "pg_catalog.pg_depend d "
                      "WHERE d.classid = 'pg_catalog.pg_proc'::regclass AND d.objid = p.oid AND d.deptype = "
                      "'e'), "
                      "COALESCE(p.prosqlbody::text, ''), COALESCE(p.proargdefaults::text, '') "
                      "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                      "WHERE p.oid = ANY($1::oid[])",
                      {oidArray(newFunctions)})) {
                // The server's own functions and those an extension brought (dblink), by name; a site's
                // own function of a like name is the site's.
                if (r.value(1) == QLatin1String("t"))
                    if (const auto call = reaching(r.value(0))) {
                        close();
                        throw refusal(*call);
                    }
                if (!r.value(2).isEmpty()) trees << r.value(2);
                if (!r.value(3).isEmpty()) trees << r.value(3);
            }
        }
    }

    static QString oidArray(const QStringList& oids)
    {
        return QLatin1Char('{') + oids.join(QLatin1Char(',')) + QLatin1Char('}');
    }

    // A column is a plain column of a table of the database's schema when the server says it comes
    // from one (not from a view, a catalogue, or an expression).
    void knowOrigins(const QStringList& names, const std::vector<std::pair<Oid, int>>& origins)
    {
        QStringList tables;
        for (const auto& [table, column] : origins)
            if (table != 0 && column > 0) tables << QString::number(table);
        QHash<QString, QString> tableNames; // oid, name
        QHash<QString, QString> fieldNames; // "oid.attnum", name
        if (!tables.isEmpty())
            for (const QStringList& r :
                 rows("SELECT c.oid::text, c.relname, a.attnum::text, a.attname FROM pg_catalog.pg_class c "
                      "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
                      "WHERE c.oid = ANY($1::oid[]) AND c.relkind IN ('r', 'p') "
                      "AND c.relnamespace = (SELECT oid FROM pg_catalog.pg_namespace "
                      "WHERE nspname = current_schema())",
                      {oidArray(tables)})) {
                tableNames.insert(r.value(0), r.value(1));
                fieldNames.insert(r.value(0) + QLatin1Char('.') + r.value(2), r.value(3));
            }
        for (qsizetype i = 0; i < names.size(); ++i) {
            ResultColumn c{names[i], {}, {}};
            const auto& [table, column] = origins[size_t(i)];
            const QString key = QString::number(table) + QLatin1Char('.') + QString::number(column);
            if (fieldNames.contains(key)) {
                c.table = tableNames.value(QString::number(table));
                c.field = fieldNames.value(key);
            }
            m_columns.push_back(c);
        }
    }

    Database& m_db; // asked whether the query's session has ended
    std::function<bool()> m_keepWaiting;
    QString m_sql;
    std::shared_ptr<detail::Connection> m_conn;
    PGconn* m_pg = nullptr;
    PGcancel* m_cancel = nullptr;
    int m_timeLimitMs = defaultTimeLimitMs;
    int m_holdLimitMs = Options::defaultHoldLimitMs;
    bool m_userCancelled = false;
    std::unique_ptr<RowNames> m_names;
    std::vector<ResultColumn> m_columns;
    PGresult* m_page = nullptr;
    int m_row = -1;
    bool m_done = false;
};

// ---- The query

namespace
{
// SQLite asks while a statement steps; an answer other than 0 interrupts it.
int sqliteProgress(void* ask)
{
    return (*static_cast<std::function<bool()>*>(ask))() ? 0 : 1;
}

// The functions a typed query may not name on SQLite: the FTS3 tokenizer's, which shows the address of
// the engine's own code and, given two arguments, takes a blob as the address of a new tokenizer.
int sqliteAuthorizer(void* denied, int action, const char*, const char* function, const char*, const char*)
{
    if (action == SQLITE_FUNCTION && function && qstricmp(function, "fts3_tokenizer") == 0) {
        *static_cast<QString*>(denied) = QString::fromUtf8(function);
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}
} // namespace

// The connection's unsafe switches off while the query lives, as they were afterwards.
class ReadOnlyQuery::SqliteSwitches
{
public:
    explicit SqliteSwitches(Database& db)
    {
        const QVariant handle = db.connection().driver()->handle();
        m_conn = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
        if (!m_conn) return;
        for (Switch& s : m_switches) {
            sqlite3_db_config(m_conn, s.option, -1, &s.was);
            int now = 0;
            sqlite3_db_config(m_conn, s.option, s.wanted, &now);
        }
        sqlite3_set_authorizer(m_conn, sqliteAuthorizer, &denied);
    }
    ~SqliteSwitches()
    {
        if (!m_conn) return;
        sqlite3_set_authorizer(m_conn, nullptr, nullptr);
        for (const Switch& s : m_switches) {
            int now = 0;
            if (s.was >= 0) sqlite3_db_config(m_conn, s.option, s.was, &now);
        }
    }
    SqliteSwitches(const SqliteSwitches&) = delete;
    SqliteSwitches& operator=(const SqliteSwitches&) = delete;
    QString denied; // the function refused, when one was

private:
    struct Switch {
        int option;
        int wanted;
        int was = -1;
    };
    sqlite3* m_conn = nullptr;
    Switch m_switches[3] = {{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
                            {SQLITE_DBCONFIG_DEFENSIVE, 1},
                            {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}};
};

ReadOnlyQuery::ReadOnlyQuery(Database& db, const QString& sql, Options options)
    : m_keepWaiting(std::move(options.keepWaiting))
{
    m_holdLimitMs = options.holdLimitMs;
    m_sinceAsked.start();
    if (db.onServer()) {
        options.keepWaiting = m_keepWaiting;
        m_server = std::make_unique<ServerRows>(db, sql, options);
        m_columns = m_server->columns();
        m_sinceRead.start();
        return;
    }
    m_switches = std::make_unique<SqliteSwitches>(db);
    try {
        m_rows = std::make_unique<Statement>(db, sql);
    } catch (const Error&) {
        if (!m_switches->denied.isEmpty())
            throw refusal(ReachingCall{m_switches->denied, reachText(Reach::Engine)});
        throw;
    }
    knowSqliteColumns(db, sql);
    stepOnSqlite([this] {
        m_rows->exec();
        return true;
    });
    m_sinceRead.start();
}

ReadOnlyQuery::~ReadOnlyQuery()
{
    m_rows.reset(); // before the switches are put back
}

void ReadOnlyQuery::askBetweenRows()
{
    if (!m_keepWaiting) return;
    // A read after a pause (the grid's next page) starts afresh: only a reading that goes on is asked,
    // so a page that comes at once shows no waiting.
    if (m_sinceRead.isValid() && m_sinceRead.elapsed() > 100) {
        m_sinceAsked.restart();
        return;
    }
    if (m_sinceAsked.elapsed() < 100) return;
    m_sinceAsked.restart();
    if (m_keepWaiting()) return;
    m_cancelled = true;
    finish();
    throw queryCancelled();
}

bool ReadOnlyQuery::stepOnSqlite(const std::function<bool()>& step)
{
    sqlite3* conn = m_rows->m_q->conn;
    if (!m_keepWaiting || !conn) return step();
    // SQLite asks often; the caller is asked every tenth of a second, as on a server, however many
    // steps that takes.
    std::function<bool()> ask = [this] {
        if (!m_cancelled && m_sinceAsked.elapsed() >= 100) {
            m_sinceAsked.restart();
            if (!m_keepWaiting()) m_cancelled = true;
        }
        return !m_cancelled;
    };
    sqlite3_progress_handler(conn, 20000, sqliteProgress, &ask);
    struct Off {
        sqlite3* conn;
        ~Off() { sqlite3_progress_handler(conn, 0, nullptr, nullptr); }
    } off{conn};
    try {
        return step();
    } catch (const Error&) {
        if (m_cancelled) throw queryCancelled();
        throw;
    }
}

void ReadOnlyQuery::knowSqliteColumns(Database& db, const QString& sql)
{
    sqlite3_stmt* stmt = m_rows->m_q->stmt;
    if (!stmt) return;
    // SQLite gives a view's column the origin of its table's column, whichever row of the view's
    // reading it comes from; as on a server, a view's column has none.
    bool throughView = false;
    {
        QSet<QString> views;
        for (const Row& r : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")))
            views.insert(r.values().value(0).toString().toLower());
        if (!views.isEmpty())
            for (const SqlWord& w : sqlWords(sql, SqlDialect::Sqlite))
                throughView = throughView || views.contains(w.text.toLower());
    }
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        ResultColumn c{QString::fromUtf8(sqlite3_column_name(stmt, i)), {}, {}};
        const char* database = sqlite3_column_database_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* field = sqlite3_column_origin_name(stmt, i);
        if (database && table && field && qstrcmp(database, "main") == 0 && !throughView) {
            c.table = QString::fromUtf8(table);
            c.field = QString::fromUtf8(field);
        }
        m_columns.push_back(c);
    }
}

bool ReadOnlyQuery::next()
{
    if (!m_server && !m_rows) return false;
    if (m_holdLimitMs > 0 && m_sinceRead.isValid() && m_sinceRead.elapsed() > m_holdLimitMs) {
        finish();
        m_rows.reset();
        m_server.reset();
        m_letGo = true;
        throw resultLetGo(m_holdLimitMs);
    }
    askBetweenRows();
    const bool more = m_server ? m_server->next() : stepOnSqlite([this] { return m_rows->next(); });
    m_sinceRead.restart();
    return more;
}

Row ReadOnlyQuery::row() const
{
    if (m_server) return m_server->row();
    if (!m_rows) return {};
    return m_rows->row();
}

void ReadOnlyQuery::finish()
{
    if (m_server) {
        m_server->close();
        return;
    }
    if (m_rows) m_rows->finish();
}

} // namespace kx::db
