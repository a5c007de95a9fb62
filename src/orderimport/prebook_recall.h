#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <vector>

namespace kx::orderimport
{

enum class PrebookSort { Item, Customer, ShipDate, Promotion };

// Every pre-book, pending and processed, with its item's Description and its customer's C_Name (Null
// when either is gone), in the order of the sort.
std::vector<db::Row> recallPrebooks(db::Database& db, PrebookSort sort);

// The fields the recall grid lets the user change once "Change" is pressed.
const QStringList& changeablePrebookFields();
// What a typed cell of a changeable field stores: numbers for the number fields, a date, "Yes"/"No"
// (or -1/0) for the two flags, a message of up to 28 and a code of up to 1 character. A value the field
// cannot hold fails with 13 (Type mismatch), as the engine refused it.
QVariant prebookCellValue(const QString& field, const QString& typed);
// Saves the changed fields of one pre-book (only fields of changeablePrebookFields are taken).
void savePrebook(db::Database& db, std::int32_t prebookId, const db::Row& changes);

// Deletes the pending ones among the pre-books, in one transaction; for each one an order holds,
// "Item already added to order ... delete not allowed" is told once the deletes are saved. Answers how
// many were deleted.
int deletePendingPrebooks(db::Database& db, Interaction& ui, const std::vector<std::int32_t>& prebookIds);

} // namespace kx::orderimport
