#pragma once

#include "platform/db.h"

#include <QDate>
#include <QVariant>
#include <cstdint>

namespace kx
{
class Interaction;
}

namespace kx::items
{

// Asks the office whether the item may go: refused while it is on an order line or a component of
// another item; questions about its YTD sales, stock on hand (the on-hand value of the item as
// stored) and a special ending today or later; then the final question. False when refused or any
// answer is No. Every question defaults to No.
bool confirmItemDeletion(db::Database& main, Interaction& ui, std::int32_t item, const QVariant& onHand,
                         const QDate& today);

// Removes the item and every row hanging on its number, its GL accounts and the rows naming it as
// another item's substitute included, in one transaction: a failing statement leaves every row.
void deleteItemRows(db::Database& main, std::int32_t item);

// The item the screen shows once an item has gone: the next higher number, else the next lower one;
// nothing when the table is empty.
std::optional<std::int32_t> itemAfterDeletion(db::Database& main, std::int32_t deleted);

} // namespace kx::items
