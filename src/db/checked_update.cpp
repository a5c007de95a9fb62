// A store of the fields a user changed, written only while the record still holds what was read for
// them: several workstations keep the same record on their screens, and the last to store must not take
// back the others' changes without a word.

#include "db/db.h"

#include "db/engine_p.h"
#include "db/statements_p.h"
#include "platform/convert.h"

namespace kx::db
{

using namespace detail;

namespace
{

QString valueText(const QVariant& v)
{
    return v.isNull() ? QString() : value::toText(v);
}

QString describe(const QString& table, bool gone, const std::vector<ChangedElsewhere::Field>& fields);

} // namespace

ChangedElsewhere::ChangedElsewhere(int number, const QString& table, std::vector<Field> fields)
    : Error(number, describe(table, number == kDeleted, fields)), m_table(table), m_fields(std::move(fields))
{
}

ChangedElsewhere::ChangedElsewhere(const QString& table, std::vector<Field> fields)
    : ChangedElsewhere(err::RecordLocked, table, std::move(fields))
{
}

ChangedElsewhere ChangedElsewhere::deleted(const QString& table)
{
    return ChangedElsewhere(kDeleted, table, {});
}

QString ChangedElsewhere::told(const QString& record, const std::function<QString(const QString&)>& boxName,
                               const std::function<QString(const QString&, const QVariant&)>& shown) const
{
    if (gone())
        return QStringLiteral("Another workstation deleted %1 after it was read here, so nothing was stored."
                              "\r\n\r\nIf it is still needed, add it again.")
            .arg(record);
    QString text =
        QStringLiteral("Another workstation changed %1 after it was read here, so nothing was stored.")
            .arg(record);
    for (const Field& f : m_fields) {
        const QString box = boxName ? boxName(f.name) : f.name;
        const QString now = shown ? shown(f.name, f.now) : valueText(f.now);
        text += now.isEmpty() ? QStringLiteral("\r\n%1 is now empty.").arg(box)
                              : QStringLiteral("\r\n%1 now holds \"%2\".").arg(box, now);
    }
    return text + QStringLiteral("\r\n\r\nLook at the record again, then change it.");
}

namespace
{

QString describe(const QString& table, bool gone, const std::vector<ChangedElsewhere::Field>& fields)
{
    const QString record = QStringLiteral("a record of %1").arg(table);
    if (gone)
        return QStringLiteral("Another workstation deleted %1 after it was read here, so nothing was stored.")
            .arg(record);
    QString text =
        QStringLiteral("Another workstation changed %1 after it was read here, so nothing was stored.")
            .arg(record);
    for (const auto& f : fields) {
        const QString now = valueText(f.now);
        text += now.isEmpty() ? QStringLiteral("\r\n%1 is now empty.").arg(f.name)
                              : QStringLiteral("\r\n%1 now holds \"%2\".").arg(f.name, now);
    }
    return text + QStringLiteral("\r\n\r\nLook at the record again, then change it.");
}

} // namespace

namespace detail
{

// SQLite compares a text column with the collation it was declared with unless one is named: the
// binary one tells every character apart. Numbers compare as numbers whatever the collation. A currency
// is a count of ten-thousandths, and an older file may hold one with more places than the program reads
// it with: what rounds to the same four places is the same amount.
QString SqliteEngine::stillHolds(const QString& column, FieldType type, const QString& mark) const
{
    if (type == FieldType::Currency) return QStringLiteral("ROUND(%1, 4) IS ROUND(%2, 4)").arg(column, mark);
    return QStringLiteral("%1 IS %2 COLLATE BINARY").arg(column, mark);
}

// The server's text columns are declared with a collation that takes letters of either case as the
// same; "C" tells them apart. Other types take no collation.
QString ServerEngine::stillHolds(const QString& column, FieldType type, const QString& mark) const
{
    if (type == FieldType::Text || type == FieldType::Memo)
        return QStringLiteral("(%1 COLLATE \"C\") IS NOT DISTINCT FROM %2").arg(column, mark);
    return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(column, mark);
}

} // namespace detail

void Database::updateAsRead(const QString& table, const Row& key, const Row& asRead, const Row& values)
{
    if (key.size() == 0) throw noKeyGiven();
    if (values.size() == 0) return;
    const TextSizes& sizes = textSizes(*this, *m_cache, table);
    const auto typeOf = [&](const QString& field) {
        const auto f = sizes.fields.constFind(field.toLower());
        // A field the table does not have is refused by the engine as any other.
        return f == sizes.fields.constEnd() ? FieldType::Long : f->type;
    };
    const auto nameOf = [&](const QString& field) {
        const auto f = sizes.fields.constFind(field.toLower());
        return f == sizes.fields.constEnd() ? field : f->field;
    };

    Params params;
    QString keyed;
    for (int i = 0; i < key.size(); ++i) {
        keyed += i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        appendName(keyed, key.names()[i]);
        if (key.values()[i].isNull()) {
            keyed += QStringLiteral(" IS NULL");
            continue;
        }
        const QString mark = QStringLiteral(":kxk%1").arg(i);
        keyed += QStringLiteral(" = ") + mark;
        params.emplace_back(mark, key.values()[i]);
    }
    const Params keyParams = params;

    QString sql;
    appendName(sql, table);
    sql = QStringLiteral("UPDATE ") + sql + QStringLiteral(" SET ");
    for (int i = 0; i < values.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        appendName(sql, values.names()[i]);
        const QString mark = QStringLiteral(":kxv%1").arg(i);
        sql += QStringLiteral(" = ") + mark;
        params.emplace_back(mark, values.values()[i]);
    }
    // The conditions of the fields checked, and for the look afterwards whether each still holds.
    QString unchanged;
    QString look;
    QStringList checked;
    Params readParams;
    for (int i = 0; i < values.size(); ++i) {
        const QString& field = values.names()[i];
        if (!asRead.contains(field)) continue;
        QString column;
        appendName(column, field);
        const QString mark = QStringLiteral(":kxr%1").arg(i);
        const QString holds = m_engine->stillHolds(column, typeOf(field), mark);
        unchanged += QStringLiteral(" AND ") + holds;
        look += QStringLiteral(", CASE WHEN %1 THEN 1 ELSE 0 END AS kx_same%2, %3 AS kx_now%2")
                    .arg(holds)
                    .arg(checked.size())
                    .arg(column);
        checked << nameOf(field);
        readParams.emplace_back(mark, asRead.value(field));
    }
    sql += keyed + unchanged;
    params.insert(params.end(), readParams.begin(), readParams.end());

    Params lookParams = keyParams;
    lookParams.insert(lookParams.end(), readParams.begin(), readParams.end());
    QString from;
    appendName(from, table);
    const QString lookSql =
        QStringLiteral("SELECT 1 AS kx_there") + look + QStringLiteral(" FROM ") + from + keyed;

    // A field changed back between the store and the look leaves nothing to name: the store is tried
    // again, and only a record that keeps changing under it is refused without names.
    for (int attempt = 0;; ++attempt) {
        if (execute(sql, params) > 0) return;
        const auto now = first(lookSql, lookParams);
        if (!now) throw ChangedElsewhere::deleted(table);
        std::vector<ChangedElsewhere::Field> changed;
        for (int i = 0; i < checked.size(); ++i)
            if (now->value(QStringLiteral("kx_same%1").arg(i)).toInt() == 0)
                changed.push_back({checked[i], now->value(QStringLiteral("kx_now%1").arg(i))});
        if (!changed.empty() || attempt >= 2) throw ChangedElsewhere(table, std::move(changed));
    }
}

} // namespace kx::db
