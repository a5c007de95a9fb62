#include "db/db.h"
#include "platform/files.h"
#include "platform/site_file.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/server_copy_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QString why = serverWords(reason).simplified();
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

bool refusedBeforeRunning(PGconn* conn, const PGresult* result)
{
    // The server's own word that it ends the session (shutting down, stopped by an administrator, not
    // yet taking connections): the statement did not run to its end, and its work was not kept.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && *state) return qstrncmp(state, "57P", 3) == 0;
    // The end of the connection read after the server's answer leaves its own words last, without a
    // state; the server's answer is still among the words, in its severity's form.
    if (!conn) return false;
    const QString text = QString::fromUtf8(PQerrorMessage(conn));
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const char* severity : {"FATAL:  ", "ERROR:  ", "PANIC:  "})
            if (line.startsWith(QLatin1String(severity))) return true;
    return false;
}

QString serverWords(const QString& text)
{
    // The server gives its context (the statement, the row being copied, the tuple waited for) after
    // the message and its detail, on lines that need not begin with its name: from there on.
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("CONTEXT:")) || line.startsWith(QLatin1String("QUERY:")) ||
            line.startsWith(QLatin1String("STATEMENT:")) || line.startsWith(QLatin1String("LOCATION:")))
            break;
        kept << line;
    }
    return kept.join(QLatin1Char('\n')).trimmed();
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
    conn->db.setConnectOptions(
        QStringLiteral("connect_timeout=10;application_name=Kestrix;%2"
                       "options='-c search_path=%1 -c lock_timeout=15000 "
                       "-c client_min_messages=warning "
                       "-c standard_conforming_strings=on'")
            .arg(schema.isEmpty() ? QStringLiteral("pg_catalog") : schema,
                 server.sslmode.isEmpty() ? QString() : QStringLiteral("sslmode=%1;").arg(server.sslmode)));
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
        else if (key == QLatin1String("sslmode")) {
            static const QStringList kModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                               QStringLiteral("prefer"),    QStringLiteral("require"),
                                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
            if (!kModes.contains(value))
                throw bad(QStringLiteral("sslmode '%1' is none of %2")
                              .arg(value, kModes.join(QStringLiteral(", "))));
            c.sslmode = value;
        } else if (key == QLatin1String("port")) {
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
                          "host=%1\nport=%2\ndatabase=%3\nuser=%4\n%5")
        .arg(host)
        .arg(port)
        .arg(database, user, sslmode.isEmpty() ? QString() : QStringLiteral("sslmode=%1\n").arg(sslmode));
}

QString ServerConnection::describe() const
{
    return QStringLiteral("database %1 on %2:%3 as %4").arg(database, host).arg(port).arg(user);
}

std::optional<ServerConnection> serverOf(const QString& folder)
{
    const QString shown = files::withSlash(folder) + serverFileName();
    std::optional<files::OpenFolder> held;
    try {
        held.emplace(files::withSlash(folder));
    } catch (const Error&) {
        return std::nullopt; // no folder, no connection file
    }
    // Through the folder held open, and only the site's own file: another account of the group that
    // put a file, a link or a pipe at the name would have the workstation send its password elsewhere.
    QByteArray bytes;
    QString path = shown;
    try {
        const auto file = files::SiteFile::openIfThere(*held, serverFileName());
        if (!file) return std::nullopt;
        path = file->path();
        bytes = file->readAll();
    } catch (const Error& e) {
        throw Error(err::DbFileNotFound,
                    QStringLiteral("Cannot read the connection file '%1': %2").arg(shown, e.description()));
    }
    return ServerConnection::parse(QString::fromUtf8(bytes), path);
}

void keepServerFileOwnersOnly(const QString& folder)
{
    try {
        const files::OpenFolder held(folder);
        const int fd = ::openat(held.fd(), QFile::encodeName(serverFileName()).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::fchmod(fd, 0640);
        ::close(fd);
    } catch (const Error&) {
        // No folder: no connection file.
    }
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

// Whether the session that ended held what another workstation could take meanwhile: sole use, or
// record locks (and tables held alone). A table only held shared (a window showing it, whose store
// checks what it read) is taken again. Noted at the first statement that finds it ended; held on to until the Database is
// opened again, or, for record locks, until their owners have let them go.
bool ServerEngine::heldLost(Database& db)
{
    using HeldLost = Database::HeldLost;
    if (db.m_heldLost == HeldLost::Nothing) {
        if (db.m_mode == OpenMode::Exclusive) {
            db.m_heldLost = HeldLost::SoleUse;
        } else if (db.m_locks && db.m_locks->holdsAlone()) {
            db.m_locks->loseHeld();
            db.m_heldLost = HeldLost::Records;
        }
    }
    if (db.m_heldLost == HeldLost::Records && !db.m_locks->anyLost()) db.m_heldLost = HeldLost::Nothing;
    return db.m_heldLost != HeldLost::Nothing;
}

// The words of a statement refused since: the step that had the database alone, or a record, goes
// on over nothing another workstation did in the gap.
Error ServerEngine::heldLostError(const Database& db, const QString& reason, const QString& stored)
{
    QString why = serverWords(reason).simplified();
    if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    const bool alone = db.m_heldLost == Database::HeldLost::SoleUse;
    const QString lead = QStringLiteral("Could not reach the database server (%1): the server ended the "
                                        "session in which this step %2%3.")
                             .arg(db.m_server->describe(),
                                  alone ? QStringLiteral("had the database alone")
                                        : QStringLiteral("had a record locked to change it"),
                                  why == QLatin1String("its session ended") ? QString()
                                                                            : QStringLiteral(" (%1)").arg(why));
    const QString since =
        alone ? QStringLiteral("Other workstations may have worked in the database since, so what this step "
                               "read may no longer hold. Nothing more is done on it here until it is closed "
                               "and opened again; then start the step again.")
              : QStringLiteral("Other workstations may have changed the record since, so what was read of it "
                               "may no longer hold. Nothing more is done on the database here until the "
                               "record is let go (close the window that shows it); then read it again and "
                               "start the step again.");
    return Error(err::DbFileNotFound,
                 stored.isEmpty() ? QStringLiteral("%1 %2").arg(lead, since)
                                  : QStringLiteral("%1 %2 %3").arg(lead, stored, since));
}

namespace
{
QString storedWords(bool inTransaction, Lost lost)
{
    if (inTransaction) return QStringLiteral("None of the changes of its transaction were stored.");
    if (lost == Lost::Unknown)
        return QStringLiteral("Its last change may or may not have been stored; look whether it is there.");
    return QString();
}

} // namespace

// The session ended: refused in words of what was lost, or of the server that cannot be reached.
Error ServerEngine::lostError(Database& db, const QString& reason, bool inTransaction, Lost lost)
{
    if (heldLost(db)) return heldLostError(db, reason, storedWords(inTransaction, lost));
    return sessionLostError(*db.m_server, reason, inTransaction, lost);
}

void ServerEngine::keepSession(Database& db)
{
    if (!db.m_server || !db.m_conn) return;
    if (db.m_depth > 0 && db.m_sessionLost)
        throw lostError(db, QStringLiteral("its session ended"), true, Lost::NotRun);
    if (!sessionEnded(*db.m_conn)) return;
    if (db.m_depth > 0) {
        db.m_sessionLost = true;
        throw lostError(db, QStringLiteral("its session ended"), true, Lost::NotRun);
    }
    reconnect(db);
}

void ServerEngine::sessionLost(Database& db, Lost lost, bool runAgain, const QString& reason)
{
    if (db.m_depth > 0) {
        db.m_sessionLost = true;
        throw lostError(db, reason, true, lost);
    }
    if (heldLost(db)) {
        // Refused there, once the dead connection is let go; told with what this statement did.
        try {
            reconnect(db);
        } catch (const Error&) {
        }
        throw heldLostError(db, reason, storedWords(false, lost));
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
    // Sole use or record locks are never taken again silently: another may have had them meanwhile.
    if (heldLost(db)) throw heldLostError(db, QStringLiteral("its session ended"), QString());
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
    if (!db.m_locks->retakeShared().empty())
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not update; currently locked by another user. While the database "
                                   "server could not be reached, another workstation took alone a table this "
                                   "one was showing. Close the window, open it again and look at what it "
                                   "shows before changing it."));
}

} // namespace detail

} // namespace kx::db
