#include "db/db.h"

#include "db/connection_p.h"
#include "db/rows_p.h"
#include "db/statements_p.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <QVarLengthArray>

#include <cmath>
#include <libpq-fe.h>

namespace kx::db {

using namespace detail;

namespace detail {

// As quoteName, written straight into the text.
void appendName(QString& sql, const QString& name)
{
    if (name.contains(QLatin1Char('"'))) {
        sql += Database::quoteName(name);
        return;
    }
    sql += QLatin1Char('"');
    for (const QChar c : name)
        sql += c.toLower();
    sql += QLatin1Char('"');
}

void appendMark(QString& sql, int i) { sql += markName(i); }

Error noKeyGiven()
{
    return Error(
        err::InvalidArgument,
        QStringLiteral("Invalid procedure call or argument: no key given, so every row would change."));
}

} // namespace detail

namespace {

// Appends "a" = ? AND "b" IS NULL ...; the values to bind go to marks. Refuses an empty key (5).
void appendWhere(QString& sql, const Row& key, std::vector<const QVariant*>& marks)
{
    if (key.size() == 0) throw noKeyGiven();
    sql += QLatin1String(" WHERE ");
    for (int i = 0; i < key.size(); ++i) {
        if (i) sql += QLatin1String(" AND ");
        appendName(sql, key.names()[i]);
        if (key.values()[i].isNull()) {
            sql += QLatin1String(" IS NULL");
        } else {
            sql += QLatin1String(" = ");
            appendMark(sql, static_cast<int>(marks.size()));
            marks.push_back(&key.values()[i]);
        }
    }
}

// The text of a row helper's statement: the names as quoteName writes them, a mark per value.
QString shapeText(char kind, const QString& schema, const QString& table, const Row* values, const Row* key)
{
    QString sql;
    const int width = (values ? values->size() : 0) + (key ? key->size() : 0);
    sql.reserve(32 + 24 * width);
    sql += kind == 'I' ? QLatin1String("INSERT INTO ") : kind == 'U' ? QLatin1String("UPDATE ")
                                                                     : QLatin1String("DELETE FROM ");
    if (!schema.isEmpty()) sql += Database::quoteName(schema) + QLatin1Char('.');
    appendName(sql, table);
    std::vector<const QVariant*> marks;
    if (kind == 'I') {
        sql += QLatin1String(" (");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendName(sql, values->names()[i]);
        }
        sql += QLatin1String(") VALUES (");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendMark(sql, i);
        }
        sql += QLatin1Char(')');
        return sql;
    }
    if (kind == 'U') {
        sql += QLatin1String(" SET ");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendName(sql, values->names()[i]);
            sql += QLatin1String(" = ");
            appendMark(sql, i);
            marks.push_back(&values->values()[i]);
        }
    }
    appendWhere(sql, *key, marks);
    return sql;
}

} // namespace

// The row helpers' statements are found again by the shape of the call (the table, the fields, which
// keys are empty): neither their text is written nor their marks are looked up by name after the
// first call. They bind every mark at every run.
int Database::runShaped(char kind, const QString& schema, const QString& table, const Row* values,
                        const Row* key)
{
    if (key && key->size() == 0) throw noKeyGiven();
    static const QStringList none;
    const QStringList& fields = values ? values->names() : none;
    const QStringList& keys = key ? key->names() : none;
    const bool kept = keys.size() <= 64;
    quint64 nulls = 0;
    for (int i = 0; kept && i < keys.size(); ++i)
        if (key->values()[i].isNull()) nulls |= quint64(1) << i;
    const auto signature = [](const Row* r) { return r && r->m_columns ? r->m_columns->signature : 0; };
    size_t hash = qHashMulti(static_cast<size_t>(kind), detail::RowColumns::hashOf(table),
                             detail::RowColumns::hashOf(schema), signature(values), fields.size(),
                             signature(key), keys.size(), nulls);
    const auto same = [&](detail::Shape& s) {
        if (s.kind != kind || s.nullKeys != nulls || s.table != table || s.schema != schema ||
            s.keys != keys || s.fields.size() != fields.size())
            return false;
        // Names shared with other rows (of a list in the code, a RowNames, a result) come again.
        const std::shared_ptr<detail::RowColumns>* names = values ? &values->m_columns : nullptr;
        const bool shared = names && names->use_count() > 1;
        if (shared && !s.seen.owner_before(*names) && !names->owner_before(s.seen)) return true;
        if (s.fields != fields) return false;
        if (shared) s.seen = *names;
        return true;
    };
    detail::Shape* shape = nullptr;
    if (kept) {
        if (m_cache->lastShape && m_cache->lastHash == hash && same(*m_cache->lastShape)) {
            shape = m_cache->lastShape;
        } else if (auto* bucket = m_cache->shapes(hash)) {
            for (const auto& s : *bucket)
                if (same(*s)) {
                    shape = s.get();
                    break;
                }
        }
        if (shape) {
            m_cache->lastShape = shape;
            m_cache->lastHash = hash;
        }
    }
    QString sql;
    if (!shape) {
        sql = shapeText(kind, schema, table, values, key);
        if (kept) {
            auto made = std::make_unique<detail::Shape>();
            made->kind = kind;
            made->schema = schema;
            made->table = table;
            made->fields = fields;
            made->keys = keys;
            made->nullKeys = nulls;
            made->q = prepare(*this, sql);
            shape = m_cache->addShape(hash, std::move(made));
            m_cache->lastShape = shape;
            m_cache->lastHash = hash;
        }
    }
    QVarLengthArray<const QVariant*, 64> marks;
    if (values)
        for (const QVariant& v : values->values()) marks.push_back(&v);
    if (key)
        for (const QVariant& v : key->values())
            if (!v.isNull()) marks.push_back(&v);
    if (onServer() || !shape) {
        std::unique_ptr<Statement> st(shape ? new Statement(*this, shape->q.get())
                                            : new Statement(*this, sql));
        for (qsizetype m = 0; m < marks.size(); ++m) st->bindMark(static_cast<int>(m), *marks[m]);
        st->exec();
        return st->rowsAffected();
    }
    // On SQLite the marks are bound straight from the rows given, which outlive the run: nothing is
    // copied, and the statement is reset before anyone else can step it.
    if (m_abandoned) throw abandonedWork(m_path);
    std::unique_ptr<detail::PreparedQuery> own;
    detail::PreparedQuery* q = shape->q.get();
    if (q->busy) {
        own = prepare(*this, q->sql);
        q = own.get();
    }
    // Held as any statement in use is, so that forgetting the statements meanwhile leaves it be.
    q->busy = true;
    struct Lent {
        detail::StatementCache& cache;
        detail::PreparedQuery* q;
        bool own;
        ~Lent()
        {
            if (own) return;
            cache.release(q);
        }
    } lent{*m_cache, q, own != nullptr};
    knowLimits(*this, *m_cache, *q);
    QVarLengthArray<QVariant, 4> rounded;
    for (const auto& [index, l] : q->limitMarks) {
        const detail::TextLimit& t = q->limits->limits[static_cast<std::size_t>(l)];
        QVariant whole;
        if (holdValue(q->limits->table, t.limit, *marks[index - 1], whole)) {
            // Kept here until the statement has run: its marks point at what they bind.
            if (rounded.isEmpty()) rounded.reserve(marks.size());
            rounded.push_back(whole);
            marks[index - 1] = &rounded.back();
        }
    }
    for (qsizetype m = 0; m < marks.size(); ++m)
        bindValue(q->stmt, static_cast<int>(m + 1), *marks[m], q->text[static_cast<std::size_t>(m)]);
    const int rc = sqlite3_step(q->stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) stepFailed(*q, rc, m_path);
    sqlite3_reset(q->stmt);
    return sqlite3_changes(q->conn);
}

void Database::insert(const QString& table, const Row& values) { insertInto({}, table, values); }

namespace {

// One value in the server's copy text: \N for none, and the separators escaped. A whole-number
// field takes a number rounded as the server would round it on an INSERT.
void appendCopyValue(QByteArray& out, const QVariant& value, bool wholeField)
{
    const QVariant v = storedValue(value);
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (wholeField) out += QByteArray::number(qlonglong(std::round(v.toDouble())));
        else out += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        out += QByteArray::number(v.toLongLong());
        return;
    default:
        break;
    }
    for (const char c : v.toString().toUtf8()) {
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

void Database::insertMany(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows)
{
    if (rows.empty()) return;
    if (m_abandoned) throw abandonedWork(path());
    QString names;
    for (const QString& f : fields) {
        if (!names.isEmpty()) names += QLatin1String(", ");
        appendName(names, f);
    }
    // Every row before the first goes in, so a refused value leaves none of them behind (and a server's
    // copy would refuse it without naming the field). A fractional number for a whole-number field is
    // rounded by both as the server rounds it.
    {
        const auto& sizes = textSizes(*this, *m_cache, table);
        for (int i = 0; i < fields.size(); ++i)
            if (const auto f = sizes.fields.constFind(fields[i].toLower()); f != sizes.fields.constEnd())
                for (const QVariantList& row : rows) {
                    QVariant rounded;
                    if (i < row.size()) holdValue(sizes.table, *f, row[i], rounded);
                }
    }
    QString into;
    appendName(into, table);
    if (!onServer()) {
        QStringList marks(fields.size(), QStringLiteral("?"));
        Statement st(*this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(into, names, marks.join(QStringLiteral(", "))));
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i) st.bindAt(i, row[i]);
            st.exec();
        }
        return;
    }
    // Which fields hold whole numbers, from the table's own columns.
    std::vector<bool> whole(size_t(fields.size()), false);
    {
        const QSqlRecord rec = connection().record(table.toLower());
        for (int i = 0; i < fields.size(); ++i) {
            const int at = rec.indexOf(fields[i].toLower());
            if (at < 0) continue;
            const int type = rec.field(at).metaType().id();
            whole[size_t(i)] = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
        }
    }
    auto* conn = *static_cast<PGconn* const*>(connection().driver()->handle().constData());
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(into, names);
    const auto failed = [&](PGresult* result) {
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        if (result) PQclear(result);
        while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
        if (auto e = serverError(state, text, sql)) return *e;
        return Error(err::DatabaseGeneric, QStringLiteral("%1 [%2]").arg(text, sql));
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
    PGresult* end = PQgetResult(conn);
    if (PQresultStatus(end) != PGRES_COMMAND_OK) throw failed(end);
    PQclear(end);
    while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
}

void Database::insertInto(const QString& schema, const QString& table, const Row& values)
{
    runShaped('I', schema, table, &values, nullptr);
}

int Database::update(const QString& table, const Row& key, const Row& values)
{
    return updateIn({}, table, key, values);
}

int Database::updateIn(const QString& schema, const QString& table, const Row& key, const Row& values)
{
    return runShaped('U', schema, table, &values, &key);
}

int Database::remove(const QString& table, const Row& key)
{
    return runShaped('D', {}, table, nullptr, &key);
}

} // namespace kx::db
