#include "db/db.h"

#include "db/engine_p.h"
#include "db/rows_p.h"
#include "db/statements_p.h"

#include <QVarLengthArray>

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
    if (shape)
        if (const auto changed = m_engine->runShapeInPlace(*this, *shape, marks)) return *changed;
    std::unique_ptr<Statement> st(shape ? new Statement(*this, shape->q.get()) : new Statement(*this, sql));
    for (qsizetype m = 0; m < marks.size(); ++m) st->bindMark(static_cast<int>(m), *marks[m]);
    st->exec();
    return st->rowsAffected();
}

void Database::insert(const QString& table, const Row& values) { insertInto({}, table, values); }

void Database::insertMany(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows,
                          bool leaveRunning)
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
    m_engine->insertMany(*this, table, into, names, fields, rows, leaveRunning);
}

void Database::refreshStatistics(const QString& table, const QStringList& fields)
{
    if (!fields.isEmpty()) m_engine->refreshStatistics(*this, table, fields);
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
