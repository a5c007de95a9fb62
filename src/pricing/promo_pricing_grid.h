#pragma once

#include "pricing/promotion_cells.h"

// "Quick Promotional Pricing Changes": every item special with its item's description and vendor,
// typed over in place. Only the special's own row is written, by its key; the item's fields are shown.
namespace kx::pricing
{

// The 11 columns in their order: "Description", "Item Number", "Start Date", "End Date", "Price",
// "Units Limit", "Vendor", "Unlimited", "Subtract From List", "Message", "Promo Number".
const std::vector<PromoColumn>& promoPricingColumns();
inline constexpr int promoPricingPromoColumn = 10;
// Locked whatever the menu says: the item's description and number and the vendor.
bool promoPricingItemColumn(int column);

// Every special whose item exists (Special_ID first, then the columns' fields), by the item's vendor,
// sort number and description, and an item's specials by their start date.
std::vector<db::Row> promoPricingRows(db::Database& main);

// Stores a typed cell in the special's own row; a value the field cannot hold fails and nothing is
// written.
void storePromoPricingCell(db::Database& main, const QVariant& specialId, int column, const QString& typed);

} // namespace kx::pricing
