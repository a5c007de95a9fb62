/*
 * Reads, updates and inserts rows in bulk, cutting long lists into statements of limited size. The
 * readers build lists of marks, bind a slice of the keys and hand each row to a callback while the
 * statement is open. The updates share one path: check the row widths, copy the rows, fit the
 * values to their fields, keep the last row of each key, then run the batch. Those steps must keep
 * that order, since keys are compared in their typed form and the batch works on pointers into the
 * copy. Server and SQLite differ in how side tables and whole-table updates are written.
 */
#include "db/batch_rows.h"

#include "db/batch_update_p.h"
#include "db/connection_p.h"
#include "db/engine_p.h"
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
    // Keys stay in the order first given, each in its original type, since these are the values
    // bound later.
    std::vector<QVariant> distinct;
    distinct.reserve(keys.size());
    // Whole numbers, as nearly every job gives, are told apart by their values, as their texts would
    // tell them, without a text made of each; keys of any other type (or a mix) by their texts.
    const auto whole = [](const QVariant& k) {
        const int type = k.typeId();
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt;
    };
    // A Null counts as whole here, so one missing key does not push a list of numbers onto the
    // slower text path; it is dropped in the loop instead.
    if (std::all_of(keys.begin(), keys.end(), [&](const QVariant& k) { return k.isNull() || whole(k); })) {
        QSet<qlonglong> seen;
        seen.reserve(qsizetype(keys.size()));
        for (const QVariant& k : keys) {
            if (k.isNull()) continue;
            // The set's size tells whether the insert added anything, which saves a separate
            // lookup before it.
            const qsizetype before = seen.size();
            seen.insert(k.toLongLong());
            if (seen.size() != before) distinct.push_back(k);
        }
    } else {
        // In a mixed list the number 5 and the text "5" have the same text, so the one given first
        // is kept.
        QSet<QString> seen;
        for (const QVariant& k : keys) {
            if (k.isNull()) continue; // "IN (NULL)" finds no row
            const QString text = k.toString();
            if (seen.contains(text)) continue;
            seen.insert(text);
            distinct.push_back(k);
        }
    }
    const int before = int(fixed.size());
    const auto per = size_t(rowsPerStatement(1));
    // If a statement held 100 keys, 250 distinct keys would run as 100, 100 and 50. With no keys
    // left no statement runs at all.
    for (size_t first = 0; first < distinct.size(); first += per) {
        const int count = int(std::min(distinct.size() - first, per));
        Statement st(db, sql.arg(QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "))));
        // Marks are bound by position from 0, so the fixed values fill the marks ahead of the list
        // and the keys follow from place before.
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
    // The first key sets the number of columns and the type of each mark for the whole job. A
    // shorter key is filled up with Nulls below, and values beyond this width are not bound.
    const QVariantList& model = keys.front();
    QStringList marks{typedMark(qlonglong(0))};
    for (const QVariant& v : model)
        marks << typedMark(v);
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The place mark counts towards the limit too: a key of two values takes three marks a row.
    const auto per = size_t(rowsPerStatement(int(marks.size())));
    for (size_t first = 0; first < keys.size(); first += per) {
        const size_t count = std::min(keys.size() - first, per);
        Statement st(db, sql.arg(QStringLiteral("(VALUES ") +
                                 QStringList(qsizetype(count), tuple).join(QStringLiteral(", ")) +
                                 QLatin1Char(')')));
        int mark = 0;
        for (size_t i = 0; i < count; ++i) {
            // The place counts over the whole list, not within this statement: with 100 keys a
            // statement, the sixth key of the second one is bound as 105.
            st.bindAt(mark++, qlonglong(first + i));
            const QVariantList& key = keys[first + i];
            for (int v = 0; v < model.size(); ++v)
                st.bindAt(mark++, v < key.size() ? key[v] : QVariant());
        }
        st.exec();
        while (st.next()) {
            const Row row = st.row();
            // The place is read back from the first column selected. A row whose first column is
            // no number, or lies outside the list, is skipped without an error, so a query that
            // selects k.column1 elsewhere can lose its rows silently.
            const QVariant place = row.values().isEmpty() ? QVariant() : row.values().front();
            bool ok = false;
            const qlonglong at = place.toLongLong(&ok);
            if (ok && at >= 0 && size_t(at) < keys.size()) each(size_t(at), row);
        }
    }
}

namespace
{
// Later steps index a row by position, keys first and then fields, so a wrong width has to stop
// the batch before anything is written. With two keys and three fields each row must hold five
// values.
void checkShape(const QString& table, const QStringList& named, const std::vector<QVariantList>& rows)
{
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const QVariantList& r) { return r.size() != named.size(); }))
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("A row of %1 does not hold its keys and every field").arg(table));
}
} // namespace

int updateRowsOfKeys(Database& db, const QString& table, const QStringList& keyFields,
                     const QStringList& fields, const std::vector<QVariantList>& rows,
                     const QString& condition, const QVariantList& fixed)
{
    if (rows.empty() || fields.isEmpty() || keyFields.isEmpty()) return 0;
    const QStringList named = keyFields + fields;
    checkShape(table, named, rows);
    // With both flags false the fields are set outright, and a row that already holds the new
    // values is still written and counted.
    detail::BatchUpdate u{table, keyFields, fields,    detail::fieldTypesOf(db, table, named),
                          false, false,     condition, fixed};
    // The copy is needed because typing changes values in place, and it must outlive the run,
    // since lastOfEachKey returns pointers into it. For keys 5, 7, 5 it returns the third row and
    // then the second.
    std::vector<QVariantList> held = rows;
    detail::typeByFields(db, u.types, held);
    return detail::runBatchUpdate(db, u, detail::lastOfEachKey(db, u, held));
}

void sideUpdateRowsOfKeys(Database& db, const QString& sidePath, const QString& table,
                          const QStringList& keyFields, const QStringList& fields,
                          const std::vector<QVariantList>& rows)
{
    if (rows.empty() || fields.isEmpty() || keyFields.isEmpty()) return;
    const QStringList named = keyFields + fields;
    checkShape(table, named, rows);
    if (db.onServer()) {
        // Schema and table are quoted apart, so the dot between them stays a separator and not
        // part of a name.
        const QString target =
            Database::quoteName(detail::schemaFor(sidePath)) + QLatin1Char('.') + Database::quoteName(table);
        detail::BatchUpdate u{target, keyFields, fields, detail::sideFieldTypesOf(db, target, named),
                              false,  false,     {},     {}};
        std::vector<QVariantList> held = rows;
        detail::typeByFields(db, u.types, held);
        detail::runBatchUpdate(db, u, detail::lastOfEachKey(db, u, held));
        return;
    }
    // SQLite: each row waits in the outbox as sideUpdate leaves it, checked as it is made, and goes into
    // the side file in the order given (of a key given twice the last row counts).
    for (const QVariantList& row : rows) {
        // The row is split by position: with two key fields, the first field's value is row[2].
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
    // Groups keep the order in which their field lists first appear, so rows shaped A, B, A go in
    // as both A rows and then B.
    std::vector<std::pair<QStringList, std::vector<QVariantList>>> shapes;
    for (const Row& row : rows) {
        // Names are compared in order as well, because values are passed by position; the same
        // fields named in another order make a group of their own.
        auto it = std::find_if(shapes.begin(), shapes.end(),
                               [&](const auto& shape) { return shape.first == row.names(); });
        if (it == shapes.end()) {
            shapes.emplace_back(row.names(), std::vector<QVariantList>{});
            // Adding a group may move the vector's storage, so the iterator is taken afresh.
            it = shapes.end() - 1;
        }
        it->second.push_back(row.values());
    }
    for (const auto& [names, values] : shapes)
        db.insertMany(table, names, values);
}

namespace
{
// The keys of rows (their first values) as one array the server reads from a single mark, each held to
// its field as updateMany holds it, and the type it reads them as: numbers as numbers, any other key as
// a text the table's column compares as it compares its own. Null keys name no row.
std::pair<QString, QString> keyArray(Database& db, const QString& table, const QString& keyField,
                                     const std::vector<QVariantList>& rows)
{
    const auto& sizes = detail::textSizes(db, detail::Engine::cacheOf(db), table);
    const auto f = sizes.fields.constFind(keyField.toLower());
    // A key field the table does not list is sent as text, with its values unadjusted.
    const bool known = f != sizes.fields.constEnd();
    const bool number = known && detail::holdsNumbers(f->type);
    QString out;
    out.reserve(qsizetype(rows.size()) * 8 + 2);
    out += QLatin1Char('{');
    bool first = true;
    QVariant held;
    for (const QVariantList& row : rows) {
        const QVariant* v = &row.front();
        // The key is brought to the form updateMany wrote with; otherwise the array could name
        // another value than the row just updated. held is reused, so v is good for this pass
        // only.
        if (known && !detail::heldByColumn(sizes.table, *f, *v) &&
            detail::holdValue(sizes.table, *f, *v, held))
            v = &held;
        if (isNullValue(*v)) continue;
        if (!first) out += QLatin1Char(',');
        first = false;
        const int id = v->userType();
        if (number && (id == QMetaType::Int || id == QMetaType::LongLong)) {
            out += QString::number(v->toLongLong());
            continue;
        }
        // Seventeen digits bring a double back exactly: 0.1 goes as 0.10000000000000001.
        const QString text = number && id == QMetaType::Double ? QString::number(v->toDouble(), 'g', 17)
                                                               : storedValue(*v).toString();
        // Quotes keep commas, braces, spaces, an empty text or the word NULL from being read as
        // array syntax. Quotes and backslashes inside are escaped, so a"b becomes "a\"b".
        out += QLatin1Char('"');
        for (const QChar c : text) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    }
    out += QLatin1Char('}');
    return {out, number ? QStringLiteral("NUMERIC[]") : QStringLiteral("TEXT[]")};
}
} // namespace

void updateManyOverRest(Database& db, const QString& rest, const QString& table, const QString& keyField,
                        const QStringList& fields, const std::vector<QVariantList>& rows)
{
    // Here rest runs first over all the rows it selects and the named rows are set over it; the
    // other order would let rest wipe out their values. With no rows, updateMany returns at once
    // and rest alone applies.
    if (!db.onServer() || rows.empty()) {
        db.execute(rest.arg(QString()));
        db.updateMany(table, keyField, fields, rows);
        return;
    }
    db.updateMany(table, keyField, fields, rows);
    const auto [keys, type] = keyArray(db, table, keyField, rows);
    // The keys as a table the server joins in one pass, whatever plan it keeps for the statement (an
    // "= ANY" of a bound array is searched key by key once it plans without the array's value); a row
    // whose key is Null is one of the rest.
    Statement st(db, rest.arg(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM unnest(CAST(? AS %1)) AS "
                                             "kx_named(kx_key) WHERE kx_named.kx_key = %2)")
                                  .arg(type, Database::quoteName(keyField))));
    // All the keys travel in one mark, so this statement needs no splitting however many rows
    // there are.
    st.bindAt(0, keys);
    st.exec();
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
    // Checked before the loops below, which reach into each row by field position.
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const QVariantList& r) { return r.size() != fields.size() + keys; }))
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("A row of %1 does not hold its key and every field").arg(table));
    // Every value is held to its field before the first statement, as insertMany holds them; a
    // fraction for a whole-number field goes as the whole number update() would write.
    const QStringList named = keyFields + fields;
    // The types start empty and are filled below, so one lookup of a field serves both its type
    // and the fitting of its values. The true flag leaves rows that already hold their values
    // unwritten, provided all the set fields have known types.
    detail::BatchUpdate u{table, keyFields, fields, {}, false, true, {}, {}};
    std::vector<QVariantList> held = rows;
    {
        const auto& sizes = detail::textSizes(*this, *m_cache, table);
        u.types.reserve(size_t(named.size()));
        for (qsizetype i = 0; i < named.size(); ++i) {
            const auto f = sizes.fields.constFind(named[i].toLower());
            if (f == sizes.fields.constEnd()) {
                // A field the table does not list keeps its values as given, and its missing type
                // also turns off the skipping of unchanged rows when it is one of the fields set.
                u.types.push_back(std::nullopt);
                continue;
            }
            u.types.push_back(f->type);
            for (QVariantList& row : held) {
                if (detail::heldByColumn(sizes.table, *f, row[i])) continue;
                QVariant rounded;
                if (detail::holdValue(sizes.table, *f, row[i], rounded)) row[i] = rounded;
            }
        }
    }
    // Duplicates are sought only after the values are fitted, so two keys that become equal once
    // held to their field count as one and the later row wins.
    detail::typeByFields(*this, u.types, held);
    detail::runBatchUpdate(*this, u, detail::lastOfEachKey(*this, u, held));
}

} // namespace kx::db
