#pragma once

#include "db/db.h"

#include <QString>
#include <array>
#include <optional>

// An item's price levels 10 to 19 (`Inventory_ExpandPrice`, at most one row per item).
namespace kx::pricing
{

using ExpandedPrices = std::array<double, 10>; // Price10 .. Price19

// The item's prices; nothing when the item has no row.
std::optional<ExpandedPrices> expandedPrices(db::Database& db, std::int32_t item);
// Adds the item's row with every price 0, unless it has one already.
void addExpandedPrices(db::Database& db, std::int32_t item);
void deleteExpandedPrices(db::Database& db, std::int32_t item);
// Stores price level 10 to 19 of the item's row.
void setExpandedPrice(db::Database& db, std::int32_t item, int level, double price);

// What a price box shows when it is left: its number rounded to the cent, written plainly ("1.5");
// an empty or non-numeric text gives "0".
QString priceBoxText(const QString& typed);

} // namespace kx::pricing
