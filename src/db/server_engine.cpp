#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/server_copy_p.h"
#include "db/statements_p.h"
#include "db/stored_text.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

#include <charconv>
#include <cmath>
#include <libpq-fe.h>

namespace kx::db {

using namespace detail;

namespace {

void appendChars(QByteArray& out, qlonglong n)
{
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
}
void appendChars(QByteArray& out, double d)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, d, std::chars_format::general, 17).ptr - text);
}

// One value in the server's copy text: \N for none, and the separators escaped. A whole-number
// field takes a number rounded as the server would round it on an INSERT.
void appendCopyValue(QByteArray& out, const QVariant& value, bool wholeField)
{
    // Empty as a single statement binds it, on either engine: a null text or date is no value, not ''.
    const QVariant v = storedValue(value);
    if (isNullValue(value) || isNullValue(v)) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The standard library's conversion: the same 17 digits as Qt's, at a fraction of its cost,
        // which a copy of a day's rows pays a million times.
        if (wholeField) appendChars(out, qlonglong(std::round(v.toDouble())));
        else appendChars(out, v.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        appendChars(out, v.toLongLong());
        return;
    default:
        break;
    }
    const QString text = v.toString();
    // Stored as SQLite stores it (storableText): the server's copy refuses a U+0000.
    for (const char c : (unstorableIn(text) ? storableText(text) : text).toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

} // namespace

namespace detail {

const Engine& serverEngine()
{
    static const ServerEngine engine;
    return engine;
}

// A server takes the rows as one copy, far faster than a statement per row.
void ServerEngine::insertMany(Database& db, const QString& table, const QString& into, const QString& names,
                              const QStringList& fields, const std::vector<QVariantList>& rows,
                              bool leaveRunning) const
{
    // Which fields hold whole numbers, from the table's own columns.
    std::vector<bool> whole(size_t(fields.size()), false);
    // The definitions this connection has read already (the copy's values were held to them): a
    // reading of the table's columns a copy is a round trip, and some jobs copy a table by parts.
    if (const auto& sizes = textSizes(db, *db.m_cache, table); !sizes.fields.isEmpty()) {
        for (int i = 0; i < fields.size(); ++i)
            if (const auto f = sizes.fields.constFind(fields[i].toLower()); f != sizes.fields.constEnd())
                whole[size_t(i)] = wholeNumberType(f->type);
    } else {
        const QSqlRecord rec = db.connection().record(table.toLower());
        for (int i = 0; i < fields.size(); ++i) {
            const int at = rec.indexOf(fields[i].toLower());
            if (at < 0) continue;
            const int type = rec.field(at).metaType().id();
            whole[size_t(i)] = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
        }
    }
    // A copy left running goes first: the connection takes one command at a time, and its refusal must
    // not be lost under this one.
    settleRunning(db.connection());
    PGconn* conn = pgHandle(db.connection());
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(into, names);
    bool allSent = false;
    const auto failed = [&](PGresult* result) {
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        if (result) PQclear(result);
        while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
        return copyFailure(db, state, text, allSent);
    };
    PGresult* start = PQexec(conn, sql.toUtf8().constData());
    if (PQresultStatus(start) != PGRES_COPY_IN) throw failed(start);
    PQclear(start);
    QByteArray chunk;
    chunk.reserve(1 << 20);
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i) chunk += '\t';
            appendCopyValue(chunk, row[i], whole[size_t(i)]);
        }
        chunk += '\n';
        if (chunk.size() > (1 << 20) - 4096) {
            if (PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1) throw failed(nullptr);
            chunk.clear();
        }
    }
    if (!chunk.isEmpty() && PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1) throw failed(nullptr);
    if (PQputCopyEnd(conn, nullptr) != 1) throw failed(nullptr);
    allSent = true;
    if (leaveRunning) {
        servercopy::leaveRunning(conn, sql);
        return;
    }
    PGresult* end = PQgetResult(conn);
    if (PQresultStatus(end) != PGRES_COMMAND_OK) throw failed(end);
    PQclear(end);
    while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
}

void ServerEngine::afterRowsCopied(Database& db, const QString& table, const QString& into) const
{
    for (const FieldDef& f : db.fields(table))
        if (f.type == FieldType::Counter) {
            QString column;
            appendName(column, f.name);
            db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), COALESCE(MAX(%1), 0) + 1, "
                                     "false) FROM %2")
                          .arg(column, into),
                      {{QStringLiteral(":t"), Database::quoteName(db.m_schema) + QLatin1Char('.') + into},
                       {QStringLiteral(":c"), f.name.toLower()}});
        }
}

void ServerEngine::setBusyTimeout(Database& db, int milliseconds) const
{
    db.runDirect(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds)));
}

long long ServerEngine::recordKey(const Database& db, long long offset) const
{
    return serverRecordKey(db.m_schema, offset);
}

// What create() made on a server is its schema there: it goes as a whole.
void ServerEngine::discardCreated(Database& db) const
{
    if (db.m_depth > 0) {
        db.m_depth = 0;
        db.runDirect(QStringLiteral("ROLLBACK"));
    }
    db.runDirect(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Database::quoteName(db.m_schema)));
    db.m_created = false;
}

void ServerEngine::renameSchema(Database& db, const QString& to)
{
    db.runDirect(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2")
                     .arg(Database::quoteName(db.m_schema), Database::quoteName(to)));
    db.m_schema = to;
}

void ServerEngine::dropSchema(Database& db)
{
    db.runDirect(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Database::quoteName(db.m_schema)));
}

void ServerEngine::compact(Database& db) const { db.runDirect(QStringLiteral("VACUUM (ANALYZE)")); }

// Inside a transaction as well (its figures go with a rollback); SKIP_LOCKED rather than wait on the
// server's own sampling of the table. Only the fields named: the figures of every field of a wide table
// cost the server more than the reads they put right.
void ServerEngine::refreshStatistics(Database& db, const QString& table, const QStringList& fields) const
{
    QStringList names;
    for (const QString& f : fields)
        names << Database::quoteName(f);
    db.runDirect(QStringLiteral("ANALYZE (SKIP_LOCKED) %1 (%2)")
                     .arg(Database::quoteName(table), names.join(QStringLiteral(", "))));
}

void ServerEngine::repair(Database& db) const
{
    throw Error(err::DatabaseGeneric,
                QStringLiteral("The database %1 is on a PostgreSQL server, which keeps its own storage sound; "
                               "there is nothing to repair here. Use Compact to tidy it.")
                    .arg(db.path()));
}

void ServerEngine::copyInto(Database& db, const QString&, bool) const
{
    throw Error(err::DatabaseGeneric,
                QStringLiteral("The database %1 is on a PostgreSQL server and is no file to copy; back it "
                               "up with the server's own tools (pg_dump).")
                    .arg(db.m_path));
}

// The server's storage is no file: compaction into another is compaction in place.
void ServerEngine::compactInto(std::unique_ptr<Database> db, const QString& path, const QString&,
                               const std::function<void()>&) const
{
    db.reset();
    Database::compact(path);
}

// The two schemas are renamed in one transaction.
void ServerEngine::replaceDatabase(std::unique_ptr<Database> db, std::unique_ptr<Database> other,
                                   const QString& path, const QString& replacement, const QString& keptPath) const
{
    const QString kept = schemaFor(keptPath);
    if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = :s"),
                   {{QStringLiteral(":s"), kept}})
            .toInt())
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(keptPath));
    other.reset();
    db->runDirect(QStringLiteral("BEGIN; ALTER SCHEMA %1 RENAME TO %2; ALTER SCHEMA %3 RENAME TO %1; COMMIT")
                      .arg(Database::quoteName(schemaFor(path)), Database::quoteName(kept),
                           Database::quoteName(schemaFor(replacement))));
}

// A side database is a schema of the same server database: its tables are named through it.
QString ServerEngine::attach(Database& db, const QString& sidePath) const
{
    const QString alias = schemaFor(sidePath);
    if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = :s"),
                {{QStringLiteral(":s"), alias}})
             .toInt())
        throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(sidePath));
    return alias;
}

// A side row goes straight into the side schema, inside the job's transaction.
void ServerEngine::sideInsert(Database& db, const QString& sidePath, const QString& table, const Row& values) const
{
    db.insertInto(schemaFor(sidePath), table, values);
}

void ServerEngine::sideInsertMany(Database& db, const QString& sidePath, const QString& table,
                                  const std::vector<Row>& rows) const
{
    if (db.abandoned()) throw abandonedWork(db.path());
    const QString schema = schemaFor(sidePath);
    QString into;
    appendName(into, schema);
    into += QLatin1Char('.');
    appendName(into, table);
    // The server checks the side table's fields itself, as it does a row of sideInsert.
    for (size_t first = 0; first < rows.size();) {
        const QStringList& fields = rows[first].names();
        std::vector<QVariantList> values;
        size_t end = first;
        for (; end < rows.size() && rows[end].names() == fields; ++end)
            values.push_back(rows[end].values());
        insertMany(db, schema + QLatin1Char('.') + table, into, nameList(fields), fields, values, false);
        first = end;
    }
}

// A copy's refusal, without the server's context lines (they quote the program's statement and the
// row's data): a session that ended under it is told as for every other statement.
Error ServerEngine::copyFailure(Database& db, const QString& state, const QString& text, bool allSent)
{
    const QString said = serverWords(text);
    PGconn* conn = pgHandle(db.m_conn->db);
    if (!conn || PQstatus(conn) != CONNECTION_OK || state.startsWith(QLatin1String("08")) ||
        state.startsWith(QLatin1String("57P"))) {
        db.m_conn->serverEnded = true;
        // The server ends a copy it refused (57P: before its end) with its transaction: nothing of it
        // was kept. Only one whose answer never came after all its rows went may have been.
        const bool answered = !state.isEmpty() || said.contains(QLatin1String("FATAL:"));
        sessionLost(db, allSent && !answered ? Lost::Unknown : Lost::NotRun, false, said);
    }
    if (auto e = serverError(state, said, QString())) return *e;
    return Error(err::DatabaseGeneric, said);
}

void ServerEngine::settleCopy(Database& db)
{
    if (!servercopy::anyRunning() || !db.m_conn->db.isOpen()) return;
    PGconn* conn = pgHandle(db.m_conn->db);
    if (!conn) return;
    if (const auto refusal = servercopy::settle(conn)) throw copyFailure(db, refusal->state, refusal->text, true);
}

void ServerEngine::sideUpdate(Database& db, const QString& sidePath, const QString& table, const Row& key,
                              const Row& values) const
{
    db.updateIn(schemaFor(sidePath), table, key, values);
}

void ServerEngine::sideReplaceAll(Database& db, const QString& sidePath, const QString& table,
                                  const Row& values) const
{
    const QString schema = schemaFor(sidePath);
    db.execute(QStringLiteral("DELETE FROM ") + Database::quoteName(schema) + QLatin1Char('.') +
               Database::quoteName(table));
    db.insertInto(schema, table, values);
}

} // namespace detail

} // namespace kx::db
