#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <map>
#include <vector>

// The small classification tables the pricing rules, items and customers read: sales categories,
// invoice terms, cigarette total groups and price classes. Categories 1 to 12, groups 0 to 9 and
// classes 1 to 999 come with a new database and are edited, never added or deleted; terms come and go.
namespace kx::pricing
{

// One column of a classification grid: its caption, its field, whether it is typed into, whether it
// holds a number and whether that number is a rate kept as a fraction (.0575 for 5.75 %).
struct GridColumn {
    QString caption;
    QString field;
    bool locked = false;
    bool number = false;
    bool rate = false;
};

// A classification table as its screen shows it. Field names come from the program, never from input.
struct GridTable {
    QString table;
    QString key; // the key field (first column)
    std::vector<GridColumn> columns;
};
const GridTable& salesCategoryGrid();
const GridTable& invoiceTermsGrid();
const GridTable& cigTotalsGrid();
const GridTable& priceClassGrid();

// The rows in the order given (an ORDER BY over the table's fields), each as the columns' values.
std::vector<QVariantList> gridRows(db::Database& db, const GridTable& grid, const QString& orderBy);

// Why a typed cell is refused before it is stored, in words that name the column: a number column
// takes a number or nothing, a rate column a fraction below 1. nullopt when the text is taken.
std::optional<QString> gridCellRefusal(const GridTable& grid, const QString& field, const QString& text);
// The characters each text column's field takes, by column.
std::map<int, int> gridTextSizes(db::Database& db, const GridTable& grid);

// Stores one cell of the row with that key. A number column takes a number or nothing (empty text):
// anything else fails with 3421 (data type conversion) and nothing is written.
void setGridCell(db::Database& db, const GridTable& grid, const QVariant& key, const QString& field,
                 const QString& text);

// Invoice terms: a new row; a name already there fails with 3022 and nothing is written.
void addInvoiceTerms(db::Database& db, const QString& terms, const QString& daysUntilDue);
void deleteInvoiceTerms(db::Database& db, const QString& terms);

} // namespace kx::pricing
