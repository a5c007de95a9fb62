#include "db/db.h"
#include "platform/files.h"

#include "db/connection_p.h"
#include "db/engine_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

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
                                          .arg(server.describe(), reason.trimmed()));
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
        bytes = files::openToRead(*file).readAll();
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
    const QString where = QStringLiteral("'%1' (schema %2 of %3)").arg(m_path, schema, server.describe());
    // Sole use: every shared open holds the schema's lock shared; sole use takes it alone, without
    // waiting. Both end with the session, however the program ends.
    const QString soleUse = QStringLiteral("SELECT pg_try_advisory_lock%1(%2, %3)")
                                .arg(m_mode == OpenMode::Exclusive ? QString() : QStringLiteral("_shared"))
                                .arg(kSoleUseClass)
                                .arg(static_cast<qint32>(hash32(schema)));
    if (!firstValue(*m_conn, soleUse, server).toBool()) {
        if (m_mode == OpenMode::Exclusive)
            throw Error(
                err::ExclusiveImpossible,
                QStringLiteral("Could not lock %1; it is in use by another user. This process requires "
                               "exclusive use of the database.")
                    .arg(where));
        throw Error(err::FileInUse, QStringLiteral("Could not use %1; file already in use.").arg(where));
    }
    m_locks = serverLocks(m_conn);
    const bool present = !firstValue(*m_conn, QStringLiteral("SELECT current_schema()"), server).isNull();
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

} // namespace kx::db
