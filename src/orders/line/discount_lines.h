#pragma once

#include "orders/line/line_entry.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

// ---- Discount items: lines priced from what is already on the order

// Whether an item's vendor item number makes it a discount item (70 to 73).
bool isDiscountItem(std::int32_t vendorItemNumber);

// The selection text of a discount item ("PC=12", "SC=3", "BR=" and its brand family), from its
// section padded to 4 characters; nothing when the section selects the whole order.
std::optional<QString> discountSelection(const QString& section, const QString& brandFamily);

// The matching subtotal and pieces of the order's lines (lines of discount items never count), and
// whether the discount item is already on the order.
struct SpecialTotals {
    Currency dollars;
    double pieces = 0;
    bool onOrder = false;
};
// `strSelect` empty: no line matches, only the discount item's presence is looked for.
SpecialTotals getRunningTotalSpecial(db::Database& db, std::int32_t orderNumber, const QString& strSelect,
                                     std::int32_t discountItem);

// Why a discount line may not be added, titled "Item Discount"; nothing when it may.
// `minimum` 0 = none; it applies to dollar discounts only, and only a piece discount with a selection
// needs pieces.
std::optional<QString> discountRefusal(const SpecialTotals& totals, Currency subtotal, Currency minimum,
                                       bool pieceDiscount, bool hasSelection);

// The running-total discount stage of line creation: prices a discount item's line, makes 71 and 73
// credits, or ends the line with the refusal.
LineStage runningTotalDiscountStage(db::Database& db, Interaction& ui, const Settings& settings);

} // namespace kx::orders
