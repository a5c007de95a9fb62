#include "db/deferred_writes.h"

#include "db/batch_update_p.h"
#include "db/values_list_p.h"

#include <algorithm>
#include <cmath>

namespace kx::db
{

using detail::rowsPerStatement;

namespace
{
// A key value as the engine compares it: a whole number is the same key however it was typed, a text
// the same in either case (SQLite's NOCASE folds the ASCII letters, a server's collation every letter).
QString keyText(const QVariant& v, bool server)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.userType() != QMetaType::QString && std::floor(d) == d) return QString::number(qlonglong(d));
    if (v.userType() != QMetaType::QString) return v.toString();
    const QString& text = *static_cast<const QString*>(v.constData());
    // Most keys hold nothing to fold: they are taken as they are, without a copy.
    const bool folds = std::any_of(text.cbegin(), text.cend(), [&](QChar c) {
        return (c.unicode() >= u'A' && c.unicode() <= u'Z') || (server && c.unicode() >= 0x80);
    });
    if (!folds) return text;
    if (server) return text.toCaseFolded();
    QString folded = text;
    for (QChar& c : folded)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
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
    // Each part led by its length (a key's part is never 65,535 characters long), so that no text a
    // part holds makes two keys one; texts without regard to case, as the table compares them.
    QString text;
    const bool server = m_db.onServer();
    for (const QVariant& v : key.values()) {
        const QString part = keyText(v, server);
        text += QChar(char16_t(std::min<qsizetype>(part.size(), 0xffff)));
        text += part;
    }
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
    const QString text = keyText(value, m_db.onServer());
    if (it->held.contains(text)) return;
    it->held.insert(text);
    it->values.push_back(value);
    ++m_heldRows;
}

bool DeferredWrites::removes(const QString& table, const QVariant& value) const
{
    if (value.isNull()) return false;
    const QString text = keyText(value, m_db.onServer());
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
    if (s.keys.empty()) return;
    // A field no row of a key adds to stays as it is: its amount goes as Null.
    detail::BatchUpdate u{
        s.table, s.keyFields, s.fields, detail::fieldTypesOf(m_db, s.table, s.keyFields + s.fields),
        true,    false,       {},       {}};
    std::vector<QVariantList> rows;
    rows.reserve(s.keys.size());
    for (size_t place = 0; place < s.keys.size(); ++place) {
        QVariantList row = s.keys[place];
        for (int f = 0; f < s.fields.size(); ++f) {
            const auto d = s.deltas[place].find(f);
            row << (d == s.deltas[place].end() ? QVariant(QMetaType::fromType<double>())
                                               : QVariant(d->second));
        }
        rows.push_back(std::move(row));
    }
    const auto keyCount = s.keyFields.size();
    const std::vector<std::optional<FieldType>> keyTypes(u.types.begin(), u.types.begin() + keyCount);
    detail::typeByFields(m_db, keyTypes, rows);
    std::vector<const QVariantList*> each;
    each.reserve(rows.size());
    for (const QVariantList& row : rows)
        each.push_back(&row);
    detail::runBatchUpdate(m_db, u, each);
}

} // namespace kx::db
