#pragma once

#include "platform/db.h"
#include "platform/interaction.h"

#include <vector>

namespace kx::orders
{

enum class PrebookSort { Item, Customer, ShipDate, Promotion };

// Every pre-book, pending and processed, with its item's Description and its customer's C_Name (Null
// when either is gone), in the order of the sort.
std::vector<db::Row> recallPrebooks(db::Database& db, PrebookSort sort);

// The fields the recall grid lets the user change once "Change" is pressed.
const QStringList& changeablePrebookFields();
// Saves the changed fields of one pre-book (only fields of changeablePrebookFields are taken).
void savePrebook(db::Database& db, std::int32_t prebookId, const db::Row& changes);

// Deletes the pending ones among the pre-books, in one transaction; for each one an order holds,
// "Item already added to order ... delete not allowed" is told once the deletes are saved. Answers how
// many were deleted.
int deletePendingPrebooks(db::Database& db, Interaction& ui, const std::vector<std::int32_t>& prebookIds);

} // namespace kx::orders
