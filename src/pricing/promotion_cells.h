#pragma once

#include "db/db.h"

#include <QString>
#include <QVariant>
#include <vector>

// The cells of the promotion screens' grids: how a field is shown and how typed text is stored.
namespace kx::pricing
{

// A refused entry: the message, its title and the box the focus goes back to.
struct EntryProblem {
    QString text;
    QString title;
    QString focus;
    bool operator==(const EntryProblem&) const = default;
};

enum class CellKind { Text, Whole, Number, Money, Date, YesNo };

// One grid column: its caption, its field and how its cells read. Field names come from the program.
struct PromoColumn {
    QString caption;
    QString field;
    CellKind kind = CellKind::Text;
};

// A stored value as its cell shows it: dates as mm/dd/yyyy, yes/no as "Yes" or "No", money with two
// decimals.
QString promoCellText(CellKind kind, const QVariant& value);

// The value typed text stores: empty text stores Null; yes/no takes 0, 1, -1, "Yes" or "No". Text
// the field's type cannot hold fails with 3421 (data type conversion).
QVariant promoCellValue(CellKind kind, const QString& text);

// Stores one cell of the row whose key field holds `key`.
void storePromoCell(db::Database& db, const QString& table, const QString& keyField, const QVariant& key,
                    const PromoColumn& column, const QString& text);

// Deletes the rows whose key field holds one of the keys, all or none.
void deletePromoRows(db::Database& db, const QString& table, const QString& keyField,
                     const std::vector<QVariant>& keys);

// The failure of a row whose key another row has, as the database words it.
[[noreturn]] void refuseDuplicateKey();

// The rows of a table (or of its rows where `where` holds, with its parameters) in the given order,
// with the key field first and then the columns' fields.
std::vector<db::Row> promoGridRows(db::Database& db, const QString& table, const QString& keyField,
                                   const std::vector<PromoColumn>& columns, const QString& where,
                                   const db::Params& params, const QString& orderBy);

} // namespace kx::pricing
