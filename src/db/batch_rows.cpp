#include "db/batch_rows.h"

#include "db/connection_p.h"
#include "db/statements_p.h"
#include "db/typed_columns.h"
#include "db/values_list_p.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kx::db
{

using detail::rowsPerStatement;
using detail::typedMark;

void forEachRowIn(Database& db, const QString& sql, const std::vector<QVariant>& keys,
                  const std::function<void(const Row& row)>& each, const QVariantList& fixed)
{
    std::vector<QVariant> distinct;
    distinct.reserve(keys.size());
    {
        QSet<QString> seen;
        for (const QVariant& k : keys) {
            if (k.isNull()) continue; // "IN (NULL)" finds no row
            const QString text = k.toString();
            if (seen.contains(text)) continue;
            seen.insert(text);
            distinct.push_back(k);
        }
    }
    const auto per = size_t(rowsPerStatement(1));
    const int before = int(fixed.size());
    for (size_t first = 0; first < distinct.size(); first += per) {
        const int count = int(std::min(distinct.size() - first, per));
        Statement st(db, sql.arg(QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "))));
        for (int i = 0; i < before; ++i)
            st.bindAt(i, fixed[i]);
        for (int i = 0; i < count; ++i)
            st.bindAt(before + i, distinct[first + size_t(i)]);
        st.exec();
        while (st.next())
            each(st.row());
    }
}

void forEachRowOfKeys(Database& db, const QString& sql, const std::vector<QVariantList>& keys,
                      const std::function<void(std::size_t place, const Row& row)>& each)
{
    if (keys.empty()) return;
    const QVariantList& model = keys.front();
    QStringList marks{typedMark(qlonglong(0))};
    for (const QVariant& v : model)
        marks << typedMark(v);
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto per = size_t(rowsPerStatement(int(marks.size())));
    for (size_t first = 0; first < keys.size(); first += per) {
        const size_t count = std::min(keys.size() - first, per);
        Statement st(db, sql.arg(QStringLiteral("(VALUES ") +
                                 QStringList(qsizetype(count), tuple).join(QStringLiteral(", ")) +
                                 QLatin1Char(')')));
        int mark = 0;
        for (size_t i = 0; i < count; ++i) {
            st.bindAt(mark++, qlonglong(first + i));
            const QVariantList& key = keys[first + i];
            for (int v = 0; v < model.size(); ++v)
                st.bindAt(mark++, v < key.size() ? key[v] : QVariant());
        }
        st.exec();
        while (st.next()) {
            const Row row = st.row();
            const QVariant place = row.values().isEmpty() ? QVariant() : row.values().front();
            bool ok = false;
            const qlonglong at = place.toLongLong(&ok);
            if (ok && at >= 0 && size_t(at) < keys.size()) each(size_t(at), row);
        }
    }
}

namespace
{
// The last row of each key, in the order the keys were first given: the one that counts, as a
// statement a row would leave it. A key holding Null changes nothing.
std::vector<const QVariantList*> lastOfEachKey(const std::vector<QVariantList>& rows, qsizetype keyCount)
{
    std::vector<const QVariantList*> last;
    QHash<QString, size_t> placeOf;
    for (const QVariantList& row : rows) {
        QStringList parts;
        bool empty = false;
        for (qsizetype k = 0; k < keyCount; ++k) {
            empty = empty || row[k].isNull();
            parts << row[k].toString();
        }
        if (empty) continue;
        const QString key = parts.join(QChar(0x1f));
        if (const auto it = placeOf.constFind(key); it != placeOf.constEnd()) {
            last[*it] = &row;
            continue;
        }
        placeOf.insert(key, last.size());
        last.push_back(&row);
    }
    return last;
}

void checkShape(const QString& table, const QStringList& named, const std::vector<QVariantList>& rows)
{
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const QVariantList& r) { return r.size() != named.size(); }))
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("A row of %1 does not hold its keys and every field").arg(table));
}

// On a server, a few hundred rows to a statement into target (a table, or a side schema's table). The
// first key given again as a list of its own lets the server find the rows through its index rather
// than join the list of values with the whole table (as updateMany does).
int updateOnServer(Database& db, const QString& target, const QStringList& keyFields,
                   const QStringList& fields, const std::vector<const QVariantList*>& last,
                   const QString& limit, const QVariantList& fixed)
{
    if (last.empty()) return 0;
    QStringList marks;
    for (const QVariant& v : *last.front())
        marks << typedMark(v);
    const auto keyCount = keyFields.size();
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList sets, joins;
    for (qsizetype f = 0; f < fields.size(); ++f)
        sets << QStringLiteral("%1 = v.column%2").arg(Database::quoteName(fields[f])).arg(keyCount + f + 1);
    for (qsizetype k = 0; k < keyCount; ++k)
        joins << QStringLiteral("t.%1 = v.column%2").arg(Database::quoteName(keyFields[k])).arg(k + 1);
    const QString first = QStringLiteral("t.") + Database::quoteName(keyFields.front());
    const auto per = size_t(rowsPerStatement(int(marks.size()) + 1));
    int changed = 0;
    for (size_t from = 0; from < last.size(); from += per) {
        const size_t count = std::min(last.size() - from, per);
        Statement st(
            db, QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES %3) AS v WHERE %4 AND %5 IN (%6)%7")
                    .arg(target, sets.join(QStringLiteral(", ")),
                         QStringList(qsizetype(count), tuple).join(QStringLiteral(", ")),
                         joins.join(QStringLiteral(" AND ")), first,
                         QStringList(qsizetype(count), marks.front()).join(QStringLiteral(", ")), limit));
        int mark = 0;
        for (size_t i = 0; i < count; ++i)
            for (const QVariant& v : *last[from + i])
                st.bindAt(mark++, v);
        for (size_t i = 0; i < count; ++i)
            st.bindAt(mark++, last[from + i]->value(0));
        for (const QVariant& v : fixed)
            st.bindAt(mark++, v);
        st.exec();
        changed += st.rowsAffected();
    }
    return changed;
}
} // namespace

int updateRowsOfKeys(Database& db, const QString& table, const QStringList& keyFields,
                     const QStringList& fields, const std::vector<QVariantList>& rows,
                     const QString& condition, const QVariantList& fixed)
{
    if (rows.empty() || fields.isEmpty() || keyFields.isEmpty()) return 0;
    const QStringList named = keyFields + fields;
    checkShape(table, named, rows);
    std::vector<QVariantList> held = rows;
    typeColumns(db, table, named, held);
    const std::vector<const QVariantList*> last = lastOfEachKey(held, keyFields.size());
    const QString limit = condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition);
    if (db.onServer()) return updateOnServer(db, table, keyFields, fields, last, limit, fixed);
    QStringList sets, keys;
    for (const QString& f : fields)
        sets << QStringLiteral("%1 = ?").arg(Database::quoteName(f));
    for (const QString& k : keyFields)
        keys << QStringLiteral("%1 = ?").arg(Database::quoteName(k));
    Statement st(db,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
                     .arg(table, sets.join(QStringLiteral(", ")), keys.join(QStringLiteral(" AND ")), limit));
    const auto keyCount = keyFields.size();
    int changed = 0;
    for (const QVariantList* row : last) {
        int mark = 0;
        for (qsizetype f = 0; f < fields.size(); ++f)
            st.bindAt(mark++, row->value(keyCount + f));
        for (qsizetype k = 0; k < keyCount; ++k)
            st.bindAt(mark++, row->value(k));
        for (const QVariant& v : fixed)
            st.bindAt(mark++, v);
        st.exec();
        changed += st.rowsAffected();
    }
    return changed;
}

void sideUpdateRowsOfKeys(Database& db, const QString& sidePath, const QString& table,
                          const QStringList& keyFields, const QStringList& fields,
                          const std::vector<QVariantList>& rows)
{
    if (rows.empty() || fields.isEmpty() || keyFields.isEmpty()) return;
    checkShape(table, keyFields + fields, rows);
    if (db.onServer()) {
        updateOnServer(db,
                       Database::quoteName(detail::schemaFor(sidePath)) + QLatin1Char('.') +
                           Database::quoteName(table),
                       keyFields, fields, lastOfEachKey(rows, keyFields.size()), QString(), {});
        return;
    }
    // SQLite: each row waits in the outbox as sideUpdate leaves it, checked as it is made.
    for (const QVariantList& row : rows) {
        Row key, values;
        for (qsizetype k = 0; k < keyFields.size(); ++k)
            key.set(keyFields[k], row[k]);
        for (qsizetype f = 0; f < fields.size(); ++f)
            values.set(fields[f], row[keyFields.size() + f]);
        db.sideUpdate(sidePath, table, key, values);
    }
}

void insertRows(Database& db, const QString& table, const std::vector<Row>& rows)
{
    std::vector<std::pair<QStringList, std::vector<QVariantList>>> shapes;
    for (const Row& row : rows) {
        auto it = std::find_if(shapes.begin(), shapes.end(),
                               [&](const auto& shape) { return shape.first == row.names(); });
        if (it == shapes.end()) {
            shapes.emplace_back(row.names(), std::vector<QVariantList>{});
            it = shapes.end() - 1;
        }
        it->second.push_back(row.values());
    }
    for (const auto& [names, values] : shapes)
        db.insertMany(table, names, values);
}

void Database::updateMany(const QString& table, const QString& keyField, const QStringList& fields,
                          const std::vector<QVariantList>& rows)
{
    updateMany(table, QStringList{keyField}, fields, rows);
}

void Database::updateMany(const QString& table, const QStringList& keyFields, const QStringList& fields,
                          const std::vector<QVariantList>& rows)
{
    if (rows.empty() || fields.isEmpty() || keyFields.isEmpty()) return;
    if (m_abandoned) throw detail::abandonedWork(path());
    const qsizetype keys = keyFields.size();
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const QVariantList& r) { return r.size() != fields.size() + keys; }))
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("A row of %1 does not hold its key and every field").arg(table));
    // Every value is held to its field before the first statement, as insertMany holds them; a
    // fraction for a whole-number field goes as the whole number update() would write.
    std::vector<QVariantList> held = rows;
    const QVariantList& model = held.front();
    QStringList marks;
    {
        const auto& sizes = detail::textSizes(*this, *m_cache, table);
        const QStringList named = keyFields + fields;
        for (qsizetype i = 0; i < named.size(); ++i) {
            const auto f = sizes.fields.constFind(named[i].toLower());
            if (f == sizes.fields.constEnd()) {
                marks << typedMark(model.value(i));
                continue;
            }
            // Each column typed by its field, not by what its first row holds.
            marks << detail::fieldMark(f->type, model.value(i));
            for (QVariantList& row : held) {
                QVariant rounded;
                if (i < row.size() && detail::holdValue(sizes.table, *f, row[i], rounded)) row[i] = rounded;
            }
        }
    }
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList sets;
    for (qsizetype f = 0; f < fields.size(); ++f)
        sets << QStringLiteral("%1 = v.column%2").arg(Database::quoteName(fields[f])).arg(f + keys + 1);
    // A row that holds every value already is left as it is: on a server each row written is a new
    // version of the whole row, however little changed. Texts compare as written, so that a change
    // of case is still written.
    QStringList differs;
    {
        const auto& sizes = detail::textSizes(*this, *m_cache, table);
        const bool server = onServer();
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const auto known = sizes.fields.constFind(fields[f].toLower());
            if (known == sizes.fields.constEnd()) {
                differs.clear();
                break;
            }
            const bool text = known->type == FieldType::Text || known->type == FieldType::Memo ||
                              known->type == FieldType::Date;
            const QString column = table + QLatin1Char('.') + Database::quoteName(fields[f]);
            const QString value = QStringLiteral("v.column%1").arg(f + keys + 1);
            if (server)
                differs << QStringLiteral("%1%2 IS DISTINCT FROM %3")
                               .arg(column, text ? QStringLiteral(" COLLATE \"C\"") : QString(), value);
            else
                differs << QStringLiteral("%1 IS NOT %2%3")
                               .arg(column, value, text ? QStringLiteral(" COLLATE BINARY") : QString());
        }
    }
    const std::vector<const QVariantList*> last = lastOfEachKey(held, keys);
    QStringList keyNames;
    for (const QString& k : keyFields)
        keyNames << table + QLatin1Char('.') + Database::quoteName(k);
    // SQLite, in the program's own process, takes a prepared statement a row (as insertMany runs
    // there) faster than the join with a list of values that saves a server its round trips.
    if (!onServer()) {
        QStringList each, where;
        for (qsizetype f = 0; f < fields.size(); ++f)
            each << QStringLiteral("%1 = %2").arg(Database::quoteName(fields[f]), marks[f + keys]);
        for (qsizetype k = 0; k < keys; ++k)
            where << QStringLiteral("%1 = %2").arg(keyNames[k], marks[k]);
        QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(table, each.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        // Each value is bound again for its own comparison with what the row holds.
        QStringList unlike = differs;
        for (qsizetype f = 0; f < unlike.size(); ++f)
            unlike[f].replace(QStringLiteral("v.column%1").arg(f + keys + 1), marks[f + keys]);
        if (!unlike.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(unlike.join(QStringLiteral(" OR ")));
        Statement st(*this, sql);
        for (const QVariantList* row : last) {
            int mark = 0;
            for (qsizetype v = keys; v < model.size(); ++v)
                st.bindAt(mark++, row->value(v));
            for (qsizetype k = 0; k < keys; ++k)
                st.bindAt(mark++, row->value(k));
            if (!unlike.isEmpty())
                for (qsizetype v = keys; v < model.size(); ++v)
                    st.bindAt(mark++, row->value(v));
            st.exec();
        }
        return;
    }
    // A server plans a join with a list of values as a pass over the whole table, each statement
    // then costing the table's size rather than its rows; the first key's values given again as a list
    // of their own let it find the rows through that key's index.
    QStringList join;
    for (qsizetype k = 0; k < keys; ++k)
        join << QStringLiteral("%1 = v.column%2").arg(keyNames[k]).arg(k + 1);
    const auto per = size_t(rowsPerStatement(int(marks.size()) + 1));
    for (size_t first = 0; first < last.size(); first += per) {
        const size_t count = std::min(last.size() - first, per);
        QString sql = QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %4")
                          .arg(table, sets.join(QStringLiteral(", ")),
                               QStringList(qsizetype(count), tuple).join(QStringLiteral(", ")),
                               join.join(QStringLiteral(" AND ")));
        if (!differs.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(differs.join(QStringLiteral(" OR ")));
        sql += QStringLiteral(" AND %1 IN (%2)")
                   .arg(keyNames.front(),
                        QStringList(qsizetype(count), marks.front()).join(QStringLiteral(", ")));
        Statement st(*this, sql);
        int mark = 0;
        for (size_t i = 0; i < count; ++i)
            for (qsizetype v = 0; v < model.size(); ++v)
                st.bindAt(mark++, last[first + i]->value(v));
        for (size_t i = 0; i < count; ++i)
            st.bindAt(mark++, last[first + i]->value(0));
        st.exec();
    }
}

} // namespace kx::db
