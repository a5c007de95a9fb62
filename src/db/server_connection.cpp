#include "db/db.h"
#include "platform/files.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/server_copy_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <libpq-fe.h>
#include <poll.h>

namespace kx::db {

using namespace detail;

namespace detail {

// A database's schema on the server: its file name without extension, lower case, letters, digits and
// underscores only.
QString schemaFor(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName().toLower();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) c = QLatin1Char('_');
    if (name.isEmpty() || name.front().isDigit()) name.prepend(QLatin1String("kx_"));
    return name;
}

bool isSqlState(const QString& code)
{
    if (code.size() != 5) return false;
    for (QChar c : code)
        if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) return false;
    return true;
}

// What a server can run as a prepared statement; anything else (definitions, transactions, SET, VACUUM)
// goes as plain text without values.
bool preparable(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const char* word : {"SELECT", "INSERT", "UPDATE", "DELETE", "VALUES", "WITH"})
        if (t.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

Error unreachable(const ServerConnection& server, const QString& reason)
{
    return Error(err::DbFileNotFound, QStringLiteral("Could not reach the database server (%1): %2")
                                          .arg(server.describe(), reason.simplified()));
}

Error sessionLostError(const ServerConnection& server, const QString& reason, bool inTransaction, Lost lost)
{
    QString why = reason.simplified();
    if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    const QString lead = QStringLiteral("Could not reach the database server (%1)").arg(server.describe());
    if (lost == Lost::Unknown)
        return Error(
            err::DbFileNotFound,
            QStringLiteral("%1: the connection to it was lost before it answered (%2), so the changes "
                           "of this step may or may not have been stored. Look whether they are "
                           "there, and do the step again if they are not.")
                .arg(lead, why));
    if (inTransaction)
        return Error(err::DbFileNotFound,
                     QStringLiteral("%1: the connection to it was lost while changes were being saved (%2). "
                                    "None of the changes of this step were stored; it may be done again once "
                                    "the server can be reached.")
                         .arg(lead, why));
    return Error(err::DbFileNotFound,
                 QStringLiteral("%1: %2. Nothing of this step was stored; it may be done "
                                "again once the server can be reached.")
                     .arg(lead, why));
}

namespace
{
// The server's notices are for its log, not for the program's output; a FATAL one is the last word
// of a session the server is ending.
void heard(void* arg, const PGresult* notice)
{
    const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        static_cast<Connection*>(arg)->serverEnded = true;
}
} // namespace

void hearServer(Connection& conn)
{
    if (PGconn* pg = pgHandle(conn.db)) PQsetNoticeReceiver(pg, heard, &conn);
}

bool sessionEnded(Connection& conn)
{
    if (conn.serverEnded || !conn.db.isOpen()) return true;
    PGconn* pg = pgHandle(conn.db);
    if (!pg || PQstatus(pg) != CONNECTION_OK) return true;
    // Whatever came while the session was idle: the server's last words, and then the end of the
    // connection, which a second read sees.
    pollfd ready{PQsocket(pg), POLLIN, 0};
    if (::poll(&ready, 1, 0) > 0)
        for (int i = 0; i < 2 && PQconsumeInput(pg); ++i)
            PQisBusy(pg);
    return conn.serverEnded || PQstatus(pg) != CONNECTION_OK;
}

bool sessionGone(PGconn* conn, const PGresult* result)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK) return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && (qstrncmp(state, "08", 2) == 0 || qstrncmp(state, "57P", 3) == 0);
}

bool refusedBeforeRunning(const PGresult* result)
{
    // The server's own word that it ends the session (shutting down, stopped by an administrator, not
    // yet taking connections): the statement did not run to its end, and its work was not kept.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && qstrncmp(state, "57P", 3) == 0;
}

std::shared_ptr<detail::Connection> connectTo(const ServerConnection& server, const QString& schema)
{
    auto conn = std::make_shared<detail::Connection>(QStringLiteral("QPSQL"));
    conn->db.setHostName(server.host);
    conn->db.setPort(server.port);
    conn->db.setDatabaseName(server.database);
    conn->db.setUserName(server.user);
    // The schema is the search path, so the program's SQL names tables without it. The server's notices
    // (what a DROP ... CASCADE took with it, a name cut short) are for its log, not for the user's output.
    // Plain quotes take backslashes as they are, as the statements' reader reads them, whatever the
    // server's own setting.
    conn->db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Kestrix;"
                                              "options='-c search_path=%1 -c lock_timeout=15000 "
                                              "-c client_min_messages=warning "
                                              "-c standard_conforming_strings=on'")
                                   .arg(schema.isEmpty() ? QStringLiteral("pg_catalog") : schema));
    if (!conn->db.open()) {
        const QSqlError e = conn->db.lastError();
        throw unreachable(server, e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    hearServer(*conn);
    return conn;
}

QVariant firstValue(detail::Connection& conn, const QString& sql, const ServerConnection& server)
{
    QSqlQuery q(conn.db);
    if (!q.exec(sql)) throw unreachable(server, q.lastError().databaseText());
    return q.next() ? q.value(0) : QVariant();
}

} // namespace detail

ServerConnection ServerConnection::parse(const QString& text, const QString& source)
{
    auto bad = [&](const QString& why) {
        return Error(err::DbFileNotFound,
                     QStringLiteral("The database server connection %1 cannot be used: %2").arg(source, why));
    };
    ServerConnection c;
    c.port = 5432;
    QString all = text;
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList items;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        items << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    for (const QString& item : std::as_const(items)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0) throw bad(QStringLiteral("'%1' is not key=value").arg(item));
        const QString key = item.left(eq).trimmed().toLower();
        const QString value = item.mid(eq + 1).trimmed();
        if (key == QLatin1String("host"))
            c.host = value;
        else if (key == QLatin1String("database") || key == QLatin1String("dbname"))
            c.database = value;
        else if (key == QLatin1String("user"))
            c.user = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            c.port = value.toInt(&ok);
            if (!ok || c.port <= 0 || c.port > 65535) throw bad(QStringLiteral("the port is not a number"));
        } else if (key == QLatin1String("password"))
            throw bad(QStringLiteral("a password is never kept there; put it into ~/.pgpass or PGPASSWORD"));
        else
            throw bad(QStringLiteral("unknown key '%1'").arg(key));
    }
    if (c.host.isEmpty() || c.database.isEmpty() || c.user.isEmpty())
        throw bad(QStringLiteral("it needs host, database and user"));
    return c;
}

QString ServerConnection::fileText() const
{
    return QStringLiteral("# The databases of this data folder are on a PostgreSQL server.\n"
                          "# The password comes from ~/.pgpass or PGPASSWORD, never from this file.\n"
                          "host=%1\nport=%2\ndatabase=%3\nuser=%4\n")
        .arg(host)
        .arg(port)
        .arg(database, user);
}

QString ServerConnection::describe() const
{
    return QStringLiteral("database %1 on %2:%3 as %4").arg(database, host).arg(port).arg(user);
}

std::optional<ServerConnection> serverOf(const QString& folder)
{
    const auto file = files::findFile(files::withSlash(folder), serverFileName());
    if (!file) return std::nullopt;
    // Through the folder held open: a link out of it or a pipe another account put at the name is no
    // connection file of this data folder.
    QByteArray bytes;
    try {
        bytes = files::openToReadAsNamed(*file).readAll();
    } catch (const Error& e) {
        throw Error(err::DbFileNotFound,
                    QStringLiteral("Cannot read the connection file '%1': %2").arg(*file, e.description()));
    }
    return ServerConnection::parse(QString::fromUtf8(bytes), *file);
}

void Database::openOnServer(const ServerConnection& server, const QString& schema, bool creating)
{
    m_server = server;
    m_engine = &serverEngine();
    m_schema = schema;
    m_conn = connectTo(server, schema);
    ServerEngine::takeSoleUse(*this);
    m_locks = serverLocks(m_conn);
    const bool present = !firstValue(*m_conn, QStringLiteral("SELECT current_schema()"), server).isNull();
    const QString where = QStringLiteral("'%1' (schema %2 of %3)").arg(m_path, schema, server.describe());
    if (!creating) {
        if (!present) throw Error(err::DbFileNotFound, QStringLiteral("Could not find %1.").arg(where));
        return;
    }
    if (present)
        throw Error(3204, QStringLiteral("Database %1 already exists; nothing was created.").arg(where));
    // Text compares without regard to case, as SQLite's NOCASE columns do: a collation of the schema's
    // own that every text column is declared with.
    runDirect(QStringLiteral("CREATE SCHEMA %1; CREATE COLLATION %1.kx_nocase (provider = icu, "
                             "locale = 'und-u-ks-level2', deterministic = false)")
                  .arg(quoteName(schema)));
}

namespace detail
{

void ServerEngine::takeSoleUse(Database& db)
{
    const ServerConnection& server = *db.m_server;
    // Sole use: every shared open holds the schema's lock shared; sole use takes it alone, without
    // waiting. Both end with the session, however the program ends.
    const bool alone = db.m_mode == OpenMode::Exclusive;
    const QString soleUse = QStringLiteral("SELECT pg_try_advisory_lock%1(%2, %3)")
                                .arg(alone ? QString() : QStringLiteral("_shared"))
                                .arg(kSoleUseClass)
                                .arg(static_cast<qint32>(hash32(db.m_schema)));
    if (firstValue(*db.m_conn, soleUse, server).toBool()) return;
    // A folder on a server has no database file: the database is named as the server holds it.
    const QString where = QStringLiteral("schema %1 of %2").arg(db.m_schema, server.describe());
    if (alone)
        throw Error(err::ExclusiveImpossible,
                    QStringLiteral("Could not lock %1; it is in use by another user.").arg(where));
    throw Error(err::FileInUse,
                QStringLiteral("Could not use %1; it is held alone by another user.").arg(where));
}

void ServerEngine::keepSession(Database& db)
{
    if (!db.m_server || !db.m_conn) return;
    if (db.m_depth > 0 && db.m_sessionLost)
        throw sessionLostError(*db.m_server, QStringLiteral("its session ended"), true, Lost::NotRun);
    if (!sessionEnded(*db.m_conn)) return;
    if (db.m_depth > 0) {
        db.m_sessionLost = true;
        throw sessionLostError(*db.m_server, QStringLiteral("its session ended"), true, Lost::NotRun);
    }
    reconnect(db);
}

void ServerEngine::sessionLost(Database& db, Lost lost, bool runAgain, const QString& reason)
{
    if (db.m_depth > 0) {
        db.m_sessionLost = true;
        throw sessionLostError(*db.m_server, reason, true, lost);
    }
    if (lost == Lost::NotRun && runAgain) {
        reconnect(db);
        return;
    }
    // The next statement finds the server again, or says that it cannot.
    try {
        reconnect(db);
    } catch (const Error&) {
    }
    throw sessionLostError(*db.m_server, reason, false, lost);
}

void ServerEngine::reconnect(Database& db)
{
    Connection& c = *db.m_conn;
    const ServerConnection& server = *db.m_server;
    if (c.db.isOpen())
        if (PGconn* old = pgHandle(c.db)) servercopy::forget(old);
    // What was prepared on the old session is prepared again on the new one when next run.
    ++*c.session;
    c.serverEnded = false;
    c.db.close();
    if (!c.db.open()) {
        const QSqlError e = c.db.lastError();
        c.db.close();
        throw sessionLostError(server, e.databaseText().isEmpty() ? e.text() : e.databaseText(), false,
                               Lost::NotRun);
    }
    hearServer(c);
    try {
        takeSoleUse(db);
        if (db.m_lockTimeout)
            firstValue(c, QStringLiteral("SET lock_timeout = %1").arg(*db.m_lockTimeout), server);
    } catch (...) {
        // Not back in as it was: the next statement tries again.
        c.db.close();
        throw;
    }
    if (!db.m_locks) return;
    const std::vector<long long> taken = db.m_locks->retake();
    if (!taken.empty())
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not update; currently locked by another user. While the database "
                                   "server could not be reached, another workstation took %1 this one was "
                                   "changing; what was typed there since is not stored. Close it, open it "
                                   "again and look at it before changing it.")
                        .arg(taken.size() == 1 ? QStringLiteral("a record") : QStringLiteral("records")));
}

} // namespace detail

} // namespace kx::db
