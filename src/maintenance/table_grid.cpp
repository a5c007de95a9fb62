#include "maintenance/table_grid.h"

#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/format.h"

#include <cmath>

namespace kx::maintenance
{

namespace
{

// The value typed into a cell as the field keeps it; 13 when the field does not take it.
QVariant typedValue(const db::FieldDef& f, const QVariant& typed)
{
    const QString text = typed.toString().trimmed();
    if (text.isEmpty() && f.type != db::FieldType::Text && f.type != db::FieldType::Memo) return QVariant();
    const auto mismatch = [] { return Error(err::TypeMismatch, QStringLiteral("Type mismatch")); };
    switch (f.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        if (f.size > 0 && typed.toString().size() > f.size)
            throw Error(err::DatabaseGeneric, QStringLiteral("The field is too small to accept the amount of "
                                                             "data you attempted to add. (%1: at most %2 "
                                                             "characters)")
                                                  .arg(f.name)
                                                  .arg(f.size));
        return typed.toString();
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Counter:
    case db::FieldType::BigInt: {
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        if (!ok) throw mismatch();
        return v;
    }
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        const auto v = value::toNumber(text);
        if (!v) throw mismatch();
        return *v;
    }
    case db::FieldType::Date: {
        const auto d = value::toDate(text);
        if (!d) throw mismatch();
        return d->toString(Qt::ISODate);
    }
    case db::FieldType::YesNo: {
        const QString t = text.toLower();
        if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("-1") ||
            t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("0")) return false;
        throw mismatch();
    }
    }
    return typed;
}

QString shown(const QVariant& v)
{
    if (v.isNull()) return {};
    return value::toText(v);
}

} // namespace

std::pair<QString, QString> programRowLock(const QString& table, const db::Row& row, const QStringList& keyFields)
{
    const QString t = table.toLower();
    if (t == QLatin1String("order_header") || t == QLatin1String("order_detail") ||
        t == QLatin1String("order_deletes"))
        return {QStringLiteral("Order_Header"), QString::number(value::toLong(row.value(QLatin1String("Order_Number")), 0))};
    if (t == QLatin1String("cust_receivables"))
        return {QStringLiteral("AR_Lock"), QString::number(value::toLong(row.value(QLatin1String("C_Number")), 0))};
    QStringList key;
    for (const QString& f : keyFields.isEmpty() ? row.names() : keyFields)
        key << value::toText(row.value(f));
    return {table, key.join(QLatin1Char('|'))};
}

TableGridModel::TableGridModel(db::Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

void TableGridModel::load(const QString& table, const QString& sql, const db::Params& params)
{
    beginResetModel();
    m_table = table;
    m_sql = sql;
    m_params = params;
    m_rows.clear();
    m_fields.clear();
    m_defs.clear();
    m_keyFields.clear();
    if (!table.isEmpty()) {
        m_defs = m_db.fields(table);
        for (const db::FieldDef& f : m_defs)
            m_fields << f.name;
        // A row is written back by its primary key, else by its first unique index, else by all it holds.
        const std::vector<db::IndexDef> indexes = m_db.indexes(table);
        for (const db::IndexDef& ix : indexes)
            if (ix.primary) m_keyFields = ix.fields;
        if (m_keyFields.isEmpty())
            for (const db::IndexDef& ix : indexes)
                if (ix.unique && m_keyFields.isEmpty()) m_keyFields = ix.fields;
        if (!sql.isEmpty())
            for (const db::Row& r : m_db.rows(sql, params))
                m_rows.push_back(r.values());
    }
    endResetModel();
}

void TableGridModel::loadQuery(const QStringList& captions, const QString& sql, const db::Params& params)
{
    beginResetModel();
    m_table.clear();
    m_defs.clear();
    m_keyFields.clear();
    m_fields = captions;
    m_sql = sql;
    m_params = params;
    m_rows.clear();
    for (const db::Row& r : m_db.rows(sql, params))
        m_rows.push_back(r.values());
    endResetModel();
}

void TableGridModel::reload()
{
    if (m_table.isEmpty() && !m_sql.isEmpty())
        loadQuery(m_fields, m_sql, m_params);
    else
        load(m_table, m_sql, m_params);
}

void TableGridModel::clear()
{
    load({}, {}, {});
}

db::Row TableGridModel::row(int r) const
{
    db::Row out;
    if (r < 0 || r >= static_cast<int>(m_rows.size())) return out;
    for (int c = 0; c < m_fields.size(); ++c)
        out.set(m_fields[c], m_rows[static_cast<std::size_t>(r)].value(c));
    return out;
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariant v = m_rows[static_cast<std::size_t>(index.row())].value(index.column());
    const auto c = static_cast<std::size_t>(index.column());
    if (c < m_defs.size() && m_defs[c].type == db::FieldType::Date && v.toString().size() == 10) {
        // Days as the user types them (a date with its time is shown as stored).
        const auto d = value::toDate(v);
        if (d) return value::formatDate(*d, QStringLiteral("mm/dd/yyyy"));
    }
    if (role == Qt::EditRole) return shown(v);
    if (m_currency.contains(index.column()) && !v.isNull())
        return value::formatNumber(value::toDouble(v), QStringLiteral("$#,##0.00"));
    return shown(v);
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_fields.value(section);
    return {};
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && !m_table.isEmpty()) f |= Qt::ItemIsEditable;
    return f;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable) return false;
    try {
        writeCell(index.row(), index.column(), value);
    } catch (const Error& e) {
        if (m_tell) m_tell(e);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

void TableGridModel::writeCell(int row, int column, const QVariant& typed)
{
    const db::FieldDef& def = m_defs.at(static_cast<std::size_t>(column));
    const QVariant value = typedValue(def, typed);
    QVariantList& held = m_rows.at(static_cast<std::size_t>(row));
    if (held.value(column) == value) return;
    const db::Row before = this->row(row);
    const auto [lockTable, lockKey] = programRowLock(m_table, before, m_keyFields);
    const db::RecordLock lock = m_db.lockRecord(lockTable, lockKey);

    if (!m_keyFields.isEmpty()) {
        // Only over what this grid read for the cell: another workstation's change meanwhile is told.
        db::Row key;
        for (const QString& k : m_keyFields)
            key.set(k, before.value(k));
        m_db.updateAsRead(m_table, key, db::Row{{def.name, held.value(column)}}, db::Row{{def.name, value}});
        // The next store compares with what the field holds now, read under the record's lock: a
        // Currency keeps four places and a server's Single a float's digits, whatever was typed.
        QStringList where;
        db::Params params;
        for (int i = 0; i < key.size(); ++i) {
            if (key.values()[i].isNull()) {
                where << db::Database::quoteName(key.names()[i]) + QStringLiteral(" IS NULL");
                continue;
            }
            const QString p = QStringLiteral(":k%1").arg(i);
            where << db::Database::quoteName(key.names()[i]) + QStringLiteral(" = ") + p;
            params.emplace_back(p, key.values()[i]);
        }
        const auto stored =
            m_db.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(db::Database::quoteName(def.name), db::Database::quoteName(m_table),
                                where.join(QStringLiteral(" AND "))),
                       params);
        held[column] = stored ? stored->values().value(0) : value;
        return;
    }
    // A table without a key: the row is found by all it held as read.
    db::Params params{{QStringLiteral(":value"), value}};
    QStringList where;
    const QStringList& keys = m_fields;
    for (int i = 0; i < keys.size(); ++i) {
        const QVariant old = before.value(keys[i]);
        if (old.isNull()) {
            where << keys[i] + QStringLiteral(" IS NULL");
        } else {
            const QString p = QStringLiteral(":k%1").arg(i);
            where << keys[i] + QStringLiteral(" = ") + p;
            params.emplace_back(p, old);
        }
    }
    const int changed = m_db.execute(QStringLiteral("UPDATE %1 SET %2 = :value WHERE %3")
                                         .arg(m_table, def.name, where.join(QStringLiteral(" AND "))),
                                     params);
    if (changed == 0)
        throw Error(err::NoCurrentRecord, QStringLiteral("The row is no longer there: another workstation "
                                                         "changed or deleted it."));
    // The row is found next time by what it holds: a Currency to its four places.
    held[column] = def.type == db::FieldType::Currency && value.isValid() && !value.isNull() &&
                           std::fabs(value.toDouble()) < 1e14
                       ? QVariant(Currency::fromDouble(value.toDouble()).toDouble())
                       : value;
}

} // namespace kx::maintenance
