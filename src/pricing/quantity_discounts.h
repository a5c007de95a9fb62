#pragma once

#include "db/db.h"

#include <vector>

// An item's quantity break points (`Inventory_QtyDiscounts`, key item and break quantity): from
// `BreakQty` on, `BreakDiscount` (a fraction, 0.05 is five per cent) comes off the line's price.
namespace kx::pricing
{

struct BreakPoint {
    double quantity = 0;
    double discount = 0;
};

// The item's break points by break quantity.
std::vector<BreakPoint> breakPoints(db::Database& db, std::int32_t item);
// A new break point of the item; a quantity the item has already fails with 3022.
void addBreakPoint(db::Database& db, std::int32_t item, const BreakPoint& point);
// Changes the break point that had the quantity `was`.
void changeBreakPoint(db::Database& db, std::int32_t item, double was, const BreakPoint& point);
// Deletes the break points of these quantities, all or none.
void deleteBreakPoints(db::Database& db, std::int32_t item, const std::vector<double>& quantities);

} // namespace kx::pricing
