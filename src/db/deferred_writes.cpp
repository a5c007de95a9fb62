#include "db/deferred_writes.h"

#include "db/values_list_p.h"

#include <algorithm>
#include <cmath>

namespace kx::db
{

using detail::rowsPerStatement;
using detail::typedMark;

namespace
{
// A key value as the engine compares it: a whole number is the same key however it was typed.
QString keyText(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.userType() != QMetaType::QString && std::floor(d) == d) return QString::number(qlonglong(d));
    return v.toString();
}

} // namespace

void DeferredWrites::insert(const QString& table, const QStringList& fields, QVariantList values)
{
    auto it = std::find_if(m_inserts.begin(), m_inserts.end(),
                           [&](const Inserts& i) { return i.table.compare(table, Qt::CaseInsensitive) == 0; });
    if (it == m_inserts.end()) {
        m_order.emplace_back(Kind::Inserts, m_inserts.size());
        m_inserts.push_back(Inserts{table, fields, {}});
        it = m_inserts.end() - 1;
    }
    it->rows.push_back(std::move(values));
    ++m_heldRows;
}

void DeferredWrites::add(const QString& table, const Row& key, const QString& field, double delta)
{
    for (const QVariant& v : key.values())
        if (v.isNull()) return; // "= NULL" finds no row
    auto it = std::find_if(m_sums.begin(), m_sums.end(), [&](const Sums& s) {
        return s.table.compare(table, Qt::CaseInsensitive) == 0 && s.keyFields == key.names();
    });
    if (it == m_sums.end()) {
        m_order.emplace_back(Kind::Sums, m_sums.size());
        m_sums.push_back(Sums{table, key.names(), {}, {}, {}, {}});
        it = m_sums.end() - 1;
    }
    QString text;
    for (const QVariant& v : key.values()) text += keyText(v) + QChar(0x1f);
    int place = it->indexOf.value(text, -1);
    if (place < 0) {
        place = int(it->keys.size());
        it->indexOf.insert(text, place);
        it->keys.push_back(key.values());
        it->deltas.emplace_back();
    }
    int f = int(it->fields.indexOf(field));
    if (f < 0) {
        f = int(it->fields.size());
        it->fields << field;
    }
    it->deltas[size_t(place)][f] += delta;
}

void DeferredWrites::remove(const QString& table, const QString& field, const QVariant& value)
{
    if (value.isNull()) return; // "= NULL" finds no row
    auto it = std::find_if(m_removals.begin(), m_removals.end(), [&](const Removals& r) {
        return r.table.compare(table, Qt::CaseInsensitive) == 0 && r.field.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (it == m_removals.end()) {
        m_order.emplace_back(Kind::Removals, m_removals.size());
        m_removals.push_back(Removals{table, field, {}, {}});
        it = m_removals.end() - 1;
    }
    const QString text = keyText(value);
    if (it->held.contains(text)) return;
    it->held.insert(text);
    it->values.push_back(value);
    ++m_heldRows;
}

bool DeferredWrites::removes(const QString& table, const QVariant& value) const
{
    if (value.isNull()) return false;
    const QString text = keyText(value);
    return std::any_of(m_removals.begin(), m_removals.end(), [&](const Removals& r) {
        return r.table.compare(table, Qt::CaseInsensitive) == 0 && r.held.contains(text);
    });
}

void DeferredWrites::flush()
{
    for (const auto& [kind, index] : m_order) {
        switch (kind) {
        case Kind::Inserts: flushInserts(m_inserts[index]); break;
        case Kind::Sums: flushSums(m_sums[index]); break;
        case Kind::Removals: flushRemovals(m_removals[index]); break;
        }
    }
    m_order.clear();
    m_inserts.clear();
    m_sums.clear();
    m_removals.clear();
    m_heldRows = 0;
}

void DeferredWrites::flushRows()
{
    // The table of the most rows goes last, and a server works through it while the job goes on to
    // make the next ones (the job's next statement takes its outcome). Its place among the others does
    // not matter, as long as nothing of the same table is removed.
    Inserts* last = nullptr;
    for (Inserts& i : m_inserts)
        if (!last || i.rows.size() > last->rows.size()) last = &i;
    if (last && std::any_of(m_removals.begin(), m_removals.end(), [&](const Removals& r) {
            return r.table.compare(last->table, Qt::CaseInsensitive) == 0;
        }))
        last = nullptr;
    // The tables keep their places in the order first named; only their rows and removals go.
    for (const auto& [kind, index] : m_order) {
        if (kind == Kind::Inserts) {
            if (&m_inserts[index] == last) continue;
            flushInserts(m_inserts[index]);
            m_inserts[index].rows.clear();
        } else if (kind == Kind::Removals) {
            flushRemovals(m_removals[index]);
            m_removals[index].values.clear();
            m_removals[index].held.clear();
        }
    }
    if (last) {
        m_db.insertMany(last->table, last->fields, last->rows, true);
        last->rows.clear();
    }
    m_heldRows = 0;
}

void DeferredWrites::flushSumsOf(const QString& table)
{
    for (Sums& s : m_sums) {
        if (s.table.compare(table, Qt::CaseInsensitive) != 0) continue;
        flushSums(s);
        s.fields.clear();
        s.keys.clear();
        s.deltas.clear();
        s.indexOf.clear();
    }
}

void DeferredWrites::flushRemovals(Removals& r)
{
    const int per = rowsPerStatement(1);
    for (size_t first = 0; first < r.values.size(); first += size_t(per)) {
        const int count = int(std::min(r.values.size() - first, size_t(per)));
        QStringList marks(count, QStringLiteral("?"));
        Statement st(m_db, QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                               .arg(r.table, Database::quoteName(r.field), marks.join(QStringLiteral(", "))));
        for (int i = 0; i < count; ++i)
            st.bindAt(i, r.values[first + size_t(i)]);
        st.exec();
    }
}

void DeferredWrites::flushInserts(Inserts& i)
{
    m_db.insertMany(i.table, i.fields, i.rows);
}

void DeferredWrites::flushSums(Sums& s)
{
    const int keyCount = int(s.keyFields.size());
    const int width = keyCount + int(s.fields.size());
    // v.columnN: the engines' own names of a VALUES list's columns.
    const auto column = [](int n) { return QStringLiteral("v.column%1").arg(n + 1); };
    QStringList sets;
    for (int f = 0; f < s.fields.size(); ++f) {
        const QString name = Database::quoteName(s.fields[f]);
        // No amount for this key: the field stays as it is.
        sets << QStringLiteral("%1 = CASE WHEN %2 IS NULL THEN %1 ELSE COALESCE(%1, 0) + %2 END")
                    .arg(name, column(keyCount + f));
    }
    QStringList where;
    for (int k = 0; k < keyCount; ++k)
        where << QStringLiteral("%1.%2 = %3").arg(s.table, Database::quoteName(s.keyFields[k]), column(k));
    // A server plans a join with a list of values as a pass over the whole table; the keys given again
    // as a list of their own let it find the rows through the key's index (as Database::updateMany).
    // Whole-number keys only: a text key is left to compare as its column does.
    const bool keysAgain =
        keyCount == 1 && !s.keys.empty() && s.keys.front().front().userType() != QMetaType::QString;
    const int per = rowsPerStatement(width + (keysAgain ? 1 : 0));
    for (size_t first = 0; first < s.keys.size(); first += size_t(per)) {
        const int count = int(std::min(s.keys.size() - first, size_t(per)));
        QStringList tuples;
        for (int r = 0; r < count; ++r) {
            QStringList marks;
            // Each column takes the type of the first key's value: one type per column on a server.
            for (int k = 0; k < keyCount; ++k)
                marks << typedMark(s.keys.front()[k]);
            for (int f = 0; f < s.fields.size(); ++f) marks << typedMark(0.0);
            tuples << QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        QString sql = QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %4")
                          .arg(s.table, sets.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")),
                               where.join(QStringLiteral(" AND ")));
        if (keysAgain)
            sql += QStringLiteral(" AND %1.%2 IN (%3)")
                       .arg(s.table, Database::quoteName(s.keyFields.front()),
                            QStringList(count, typedMark(s.keys.front().front())).join(QStringLiteral(", ")));
        Statement st(m_db, sql);
        int mark = 0;
        for (int r = 0; r < count; ++r) {
            const size_t place = first + size_t(r);
            for (int k = 0; k < keyCount; ++k) st.bindAt(mark++, s.keys[place][k]);
            for (int f = 0; f < s.fields.size(); ++f) {
                const auto d = s.deltas[place].find(f);
                st.bindAt(mark++, d == s.deltas[place].end() ? QVariant(QMetaType::fromType<double>())
                                                             : QVariant(d->second));
            }
        }
        if (keysAgain)
            for (int r = 0; r < count; ++r)
                st.bindAt(mark++, s.keys[first + size_t(r)].front());
        st.exec();
    }
}

} // namespace kx::db
