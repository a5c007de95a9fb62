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

QString nameList(const QStringList& names)
{
    QString out;
    for (const QString& n : names) {
        if (!out.isEmpty()) out += QLatin1String(", ");
        appendName(out, n);
    }
    return out;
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
    // The names alone: a row of values given apart (insertValues) holds no values of its own.
    const int width = (values ? int(values->names().size()) : 0) + (key ? key->size() : 0);
    sql.reserve(32 + 24 * width);
    sql += kind == 'I' ? QLatin1String("INSERT INTO ") : kind == 'U' ? QLatin1String("UPDATE ")
                                                                     : QLatin1String("DELETE FROM ");
    if (!schema.isEmpty()) sql += Database::quoteName(schema) + QLatin1Char('.');
    appendName(sql, table);
    std::vector<const QVariant*> marks;
    if (kind == 'I') {
        sql += QLatin1String(" (");
        const int n = int(values->names().size());
        for (int i = 0; i < n; ++i) {
            if (i) sql += QLatin1String(", ");
            appendName(sql, values->names()[i]);
        }
        sql += QLatin1String(") VALUES (");
        for (int i = 0; i < n; ++i) {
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
    const QStringList& keys = key ? key->names() : none;
    quint64 nulls = 0;
    for (int i = 0; keys.size() <= 64 && i < keys.size(); ++i)
        if (key->values()[i].isNull()) nulls |= quint64(1) << i;
    QString sql;
    detail::Shape* shape = shapeFor(kind, schema, table, values, key, nulls, sql);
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

detail::Shape* Database::shapeFor(char kind, const QString& schema, const QString& table, const Row* values,
                                  const Row* key, quint64 nulls, QString& sql)
{
    static const QStringList none;
    const QStringList& fields = values ? values->names() : none;
    const QStringList& keys = key ? key->names() : none;
    const bool kept = keys.size() <= 64;
    // Names shared with other rows (of a list in the code, a RowNames, a result) come again.
    const std::shared_ptr<detail::RowColumns>* names = values ? &values->m_columns : nullptr;
    const bool shared = names && names->use_count() > 1;
    const auto seen = [&](const detail::Shape& s) {
        return shared && !s.seen.owner_before(*names) && !names->owner_before(s.seen);
    };
    const auto same = [&](detail::Shape& s) {
        if (s.kind != kind || s.nullKeys != nulls || s.table != table || s.schema != schema ||
            s.keys != keys || s.fields.size() != fields.size())
            return false;
        if (seen(s)) return true;
        if (s.fields != fields) return false;
        if (shared) s.seen = *names;
        return true;
    };
    // The last call's shape again with the same names (a loop's rows): found without a hash.
    if (kept && m_cache->lastShape && seen(*m_cache->lastShape) && same(*m_cache->lastShape))
        return m_cache->lastShape;
    const auto signature = [](const Row* r) { return r && r->m_columns ? r->m_columns->signature : 0; };
    size_t hash = qHashMulti(static_cast<size_t>(kind), detail::RowColumns::hashOf(table),
                             detail::RowColumns::hashOf(schema), signature(values), fields.size(),
                             signature(key), keys.size(), nulls);
    if (kept) {
        if (m_cache->lastShape && m_cache->lastHash == hash && same(*m_cache->lastShape))
            return m_cache->lastShape;
        if (auto* bucket = m_cache->shapes(hash))
            for (const auto& s : *bucket)
                if (same(*s)) {
                    m_cache->lastShape = s.get();
                    m_cache->lastHash = hash;
                    return s.get();
                }
    }
    sql = shapeText(kind, schema, table, values, key);
    if (!kept) return nullptr;
    auto made = std::make_unique<detail::Shape>();
    made->kind = kind;
    made->schema = schema;
    made->table = table;
    made->fields = fields;
    made->keys = keys;
    made->nullKeys = nulls;
    // The text writes marks alone: on a table of this file SQLite's rewrite of computed values finds
    // nothing in it, so it is not read for that.
    if (schema.isEmpty() && !onServer()) {
        if (m_cache->rounded.size() > 4096) m_cache->rounded.clear();
        m_cache->rounded.insert(sql, QString());
    }
    made->q = prepare(*this, sql);
    detail::Shape* shape = m_cache->addShape(hash, std::move(made));
    m_cache->lastShape = shape;
    m_cache->lastHash = hash;
    return shape;
}

void Database::insert(const QString& table, const Row& values) { insertInto({}, table, values); }

long long Database::insertCounted(const QString& table, const Row& values)
{
    insertInto({}, table, values);
    // Both are the connection's own: the last counter value this session drew.
    return scalar(onServer() ? QStringLiteral("SELECT lastval()") : QStringLiteral("SELECT last_insert_rowid()"))
        .toLongLong();
}

void Database::insertValues(const QString& table, const RowNames& names, const FieldValue* values)
{
    const Row shapeOnly(names.m_columns, {});
    QString sql;
    if (detail::Shape* shape = shapeFor('I', {}, table, &shapeOnly, nullptr, 0, sql))
        if (m_engine->runValuesInPlace(*this, *shape, values)) return;
    QVariantList list;
    const int n = names.size();
    list.reserve(n);
    for (int i = 0; i < n; ++i) list.push_back(values[i].toVariant());
    insert(table, names.row(std::move(list)));
}

QVariant FieldValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Null: return {};
    case Kind::Whole:
        if (m_whole >= INT_MIN && m_whole <= INT_MAX) return QVariant(int(m_whole));
        return QVariant(qlonglong(m_whole));
    case Kind::Number:
    case Kind::Amount:
        return QVariant(m_number);
    case Kind::YesNo: return QVariant(m_whole != 0);
    case Kind::Text: return QVariant(*m_text);
    case Kind::Variant: return *m_variant;
    }
    return {};
}

void Database::insertMany(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows,
                          bool leaveRunning)
{
    if (rows.empty()) return;
    if (m_abandoned) throw abandonedWork(path());
    const QString names = nameList(fields);
    // Every row before the first goes in, so a refused value leaves none of them behind (and a server's
    // copy would refuse it without naming the field). A fractional number for a whole-number field is
    // rounded by both as the server rounds it, and one for a Currency field goes to four places (the rows
    // are copied for it only when one does).
    std::optional<std::vector<QVariantList>> rounded;
    {
        const auto& sizes = textSizes(*this, *m_cache, table);
        for (int i = 0; i < fields.size(); ++i)
            if (const auto f = sizes.fields.constFind(fields[i].toLower()); f != sizes.fields.constEnd())
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    if (i >= rows[r].size() || heldByColumn(sizes.table, *f, rows[r][i])) continue;
                    QVariant value;
                    if (holdValue(sizes.table, *f, rows[r][i], value)) {
                        if (!rounded) rounded = rows;
                        (*rounded)[r][i] = value;
                    }
                }
    }
    QString into;
    appendName(into, table);
    m_engine->insertMany(*this, table, into, names, fields, rounded ? *rounded : rows, leaveRunning);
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
