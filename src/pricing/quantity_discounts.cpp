/*
 * Keeps the quantity breaks of an item, each a quantity with its discount, in
 * Inventory_QtyDiscounts. A row has no separate key here: item number and quantity together
 * identify it, so adding looks for that pair first, and changing and deleting find rows by it.
 * Quantities are compared for equality, so callers should pass back the values breakPoints gave
 * them.
 */
#include "pricing/quantity_discounts.h"

namespace kx::pricing
{

std::vector<BreakPoint> breakPoints(db::Database& db, std::int32_t item)
{
    std::vector<BreakPoint> points;
    // Points come in ascending quantity, and a Null quantity or discount reads as 0.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT BreakQty, BreakDiscount FROM Inventory_QtyDiscounts "
                                "WHERE Item_Number = :i ORDER BY BreakQty"),
                 {{QStringLiteral(":i"), item}}))
        points.push_back({r.value(QStringLiteral("BreakQty")).toDouble(),
                          r.value(QStringLiteral("BreakDiscount")).toDouble()});
    return points;
}

void addBreakPoint(db::Database& db, std::int32_t item, const BreakPoint& point)
{
    // Only the quantity is compared: with a break at 10 in place, another at 10 is refused even if
    // its discount differs.
    if (db.first(
            QStringLiteral("SELECT 1 FROM Inventory_QtyDiscounts WHERE Item_Number = :i AND BreakQty = :q"),
            {{QStringLiteral(":i"), item}, {QStringLiteral(":q"), point.quantity}}))
        throw Error(
            err::DuplicateKey,
            QStringLiteral("The changes you requested to the table were not successful because they would "
                           "create duplicate values in the index, primary key, or relationship."));
    db.insert(QStringLiteral("Inventory_QtyDiscounts"), {{QStringLiteral("Item_Number"), item},
                                                         {QStringLiteral("BreakQty"), point.quantity},
                                                         {QStringLiteral("BreakDiscount"), point.discount}});
}

// `was` is the quantity before the edit. The statement may overwrite BreakQty itself, so the new
// quantity could not find the row.
void changeBreakPoint(db::Database& db, std::int32_t item, double was, const BreakPoint& point)
{
    db.execute(QStringLiteral("UPDATE Inventory_QtyDiscounts SET BreakQty = :q, BreakDiscount = :d "
                              "WHERE Item_Number = :i AND BreakQty = :was"),
               {{QStringLiteral(":q"), point.quantity},
                {QStringLiteral(":d"), point.discount},
                {QStringLiteral(":i"), item},
                {QStringLiteral(":was"), was}});
}

void deleteBreakPoints(db::Database& db, std::int32_t item, const std::vector<double>& quantities)
{
    db::Transaction t(db);
    // Prepared once and run again for each quantity with fresh values bound.
    db::Statement remove(
        db, QStringLiteral("DELETE FROM Inventory_QtyDiscounts WHERE Item_Number = :i AND BreakQty = :q"));
    for (double q : quantities)
        remove.bind(QStringLiteral(":i"), item).bind(QStringLiteral(":q"), q).exec();
    // An exception in the loop skips this commit, so the deletions stand together or not at all.
    t.commit();
}

} // namespace kx::pricing
