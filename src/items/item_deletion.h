#pragma once

#include "db/db.h"

#include <QDate>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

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

// The checks of one item among many, each text naming it ("item #17"): refused while on an order line
// or a pending route transfer or a component of another item; asked about YTD sales and a special
// ending today or later. No on-hand question and no final one: the list asked once for all of them.
bool confirmListedItemDeletion(db::Database& main, Interaction& ui, std::int32_t item, const QDate& today);
// "Are you sure that you want to delete these selected items?", defaulting to No.
bool confirmItemsDeletion(Interaction& ui);

struct ItemsDeletion {
    std::vector<std::int32_t> deleted, kept;
};
// Each item in turn: its checks, then deleteItemRows in its own transaction. A failing item is told
// (titled "Error: " and its number) and stays whole; those already deleted stay deleted.
ItemsDeletion deleteListedItems(db::Database& main, Interaction& ui, const std::vector<std::int32_t>& items,
                                const QDate& today);

// Removes the item and every row hanging on its number, its GL accounts and the rows naming it as
// another item's substitute included, in one transaction: a failing statement leaves every row.
void deleteItemRows(db::Database& main, std::int32_t item);

// The item the screen shows once an item has gone: the next higher number, else the next lower one;
// nothing when the table is empty.
std::optional<std::int32_t> itemAfterDeletion(db::Database& main, std::int32_t deleted);

} // namespace kx::items
