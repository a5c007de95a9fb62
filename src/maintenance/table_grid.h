#pragma once

#include "db/db.h"
#include "platform/error.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// The rows of one table of the main database as a grid shows them: a column per field, captioned with
// its name. Editing is off until the grid allows it; a changed cell is written back to its row at once,
// under the record lock the program's other windows hold for that row, so a row another workstation
// has open is refused (3260) and keeps its value; and only while the row still holds what the grid read
// for the cell (db::ChangedElsewhere otherwise).
namespace kx::maintenance
{

// The record lock that covers a row of a table: its (table, key) pair.
using RowLockKey = std::function<std::pair<QString, QString>(const QString& table, const db::Row& row)>;

// The locks the program's windows take for the rows of these tables: an order's rows under its order's
// lock, a receivable under its customer's, any other row under its table and key.
std::pair<QString, QString> programRowLock(const QString& table, const db::Row& row,
                                           const QStringList& keyFields);

class TableGridModel : public QAbstractTableModel
{
public:
    explicit TableGridModel(db::Database& db, QObject* parent = nullptr);

    // Shows the rows of the query, which selects every field of the table in its order; an empty
    // table name empties the grid.
    void load(const QString& table, const QString& sql, const db::Params& params);
    // Shows the rows of a query of no single table (read-only).
    void loadQuery(const QStringList& captions, const QString& sql, const db::Params& params);
    // Loads again with the last query.
    void reload();
    void clear();

    void setEditable(bool on) { m_editable = on; }
    bool editable() const { return m_editable; }
    // A write that failed (a locked row, a value the field does not take): told through this.
    void onWriteError(std::function<void(const Error&)> tell) { m_tell = std::move(tell); }
    // Columns shown as currency ("$1.25").
    void setCurrencyColumns(const QSet<int>& columns) { m_currency = columns; }

    const QString& table() const { return m_table; }
    const QStringList& fields() const { return m_fields; }
    db::Row row(int r) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Writes one field of a row back (what setData does); throws kx::Error.
    void writeCell(int row, int column, const QVariant& value);

private:
    db::Database& m_db;
    QString m_table;
    QStringList m_fields;
    std::vector<db::FieldDef> m_defs;
    QStringList m_keyFields; // empty: a row is found by all its values
    std::vector<QVariantList> m_rows;
    QString m_sql;
    db::Params m_params;
    bool m_editable = false;
    QSet<int> m_currency;
    std::function<void(const Error&)> m_tell;
};

} // namespace kx::maintenance
