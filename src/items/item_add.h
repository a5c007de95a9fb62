#pragma once

#include "db/db.h"
#include "session/settings.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kx::items
{

constexpr std::int32_t highestItemNumber = 999999;

// Up to ten free item numbers above popStart, lowest first: numbers in the gaps between existing items
// come before those above the highest item. itemNumbers must be ascending. With the check-digit
// filter a gap number that fails the test is skipped but still counts toward the ten; numbers above
// the highest item are never filtered. Never 0, popStart itself, a taken number or above 999999.
std::vector<std::int32_t> freeItemNumbers(const std::vector<std::int32_t>& itemNumbers, std::int32_t popStart,
                                          bool mod10Only);
// The same over the item table. Only the highest item at or below popStart and the items from the
// first gap above it are read, and reading stops once ten numbers are found.
std::vector<std::int32_t> freeItemNumbers(db::Database& main, std::int32_t popStart, bool mod10Only);

// The start number the window opens with: CustAdd_RangeEnd of the first Settings row; 0 when there is
// no row or the field is empty.
std::int32_t itemAddStartNumber(db::Database& main);

// "&Refresh" on the start box: a text that is not a number becomes "0"; the start is the number
// rounded half to even, kept within the whole-number range.
struct RefreshStart {
    QString boxText;
    std::int32_t popStart = 0;
};
RefreshStart refreshStart(const QString& startText);

// "O&K" with the number box's entry.
struct ItemAddOutcome {
    enum Kind {
        TooLong,   // more than six characters: nothing written
        Empty,     // nothing written, the window closes all the same
        Duplicate, // the number is taken (also when another workstation took it meanwhile)
        Created
    } kind = Empty;
    std::int32_t itemNumber = 0;
};
// Writes the new item row with its starting values and its history row in one transaction: on any
// failure neither is written. A leftover history row of a number that has no item is replaced, so
// the new item starts with empty statistics. An entry that is not digits fails with 13.
ItemAddOutcome addNewItem(db::Database& main, const Settings& settings, const QString& entry,
                          const QDate& today);

// ---- The new-item write every way of creating an item shares

// The fields the system itself gives every new item (its creation date and empty points period).
db::Row newItemRow(std::int32_t itemNumber, const QDate& today);
// The empty sections, NACS code and brand family and the NACS unit "E" of an item added by number.
void setEmptyItemTexts(db::Row& item);
// The item row and its empty history row in one transaction: on any failure neither is written. A
// leftover history row of a number that has no item is replaced, so the item starts with empty
// statistics.
void insertItemWithHistory(db::Database& main, const db::Row& item);
// The same inside the caller's transaction (a run that writes many items at once).
void insertItemWithHistoryInTransaction(db::Database& main, const db::Row& item);
// Many such items inside the caller's transaction, written together; a failure throws what the
// first item refused alone would throw, and leaves none of them.
void insertItemsWithHistoryInTransaction(db::Database& main, const std::vector<db::Row>& items);

} // namespace kx::items
