#pragma once

#include "db/db.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace kx::posting
{

// Under average costing: what the invoiced orders up to the cut-off ship, item by item, against the
// item's stock, in cases (units over the pack rounded to cents). One grouped query.
struct StockCheck {
    QStringList shortItems; // "Item: 17 Cola - Sales= 10/6  On Hand= 10.42", in item order
    bool ok() const { return shortItems.isEmpty(); }
};
// Throws kx::Error 11 (Division by zero) for an item of pack 0, and the database's error.
StockCheck checkStock(db::Database& db, const QDate& cutoff);

// The order lines of invoices up to the cut-off whose recorded average differs from the item's
// current one, restated to it, and each invoice's category costs and second costs moved by the
// difference. `missingInvoice` is told the number of an invoice that is no longer there (its lines
// stay restated, its differences are dropped). Writes through `db` without a transaction of its own:
// the caller's one holds it. Throws kx::Error 94 for an empty cost, average, quantity or category on
// a selected line, 9 for a category outside 0 to 12, 11 for a "U" line of an item of pack 0.
void restateAverageCosts(db::Database& db, const QDate& cutoff,
                         const std::function<void(long invoice)>& missingInvoice);

// The items those lines are of, one line each with the average entered and the current one.
QStringList averageCostDiscrepancies(db::Database& db, const QDate& cutoff);

} // namespace kx::posting
