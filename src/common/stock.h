#pragma once

#include "common/lookup_requests.h"

#include <array>
#include <cstdint>

namespace kx::db
{
class Database;
}

namespace kx::common
{

// Sets every item's `Inventory_Counted` to the item's stock on the salespeople's route trucks: the
// sum of the trucks' positive `Inventory_Salesman.OnHand` (a truck short of an item counts 0), and 0
// for an item no truck carries. The weekly manufacturer files report stock as on-hand plus this.
// Runs in one transaction, so a failure halfway leaves the counted quantities as they were.
void rebuildCountedFromRoutes(db::Database& mainDb);

// Gives each row of the purchase-order input grid's work table (`Inventory_Tmp` of temp.mdb) its
// item's `MSA_Description`, where the item has one that is not blank.
void useMsaDescriptions(db::Database& mainDb, db::Database& tempDb);

// The multiple-selection flags of the item-tracking, price-list and inventory report selections.
struct SelectionFlags {
    std::array<std::int16_t, 13> selectedMonths{};
    std::array<std::int16_t, 1000> selectedCodes{};
    std::array<std::int16_t, 256> selectedValues{};
};

// Clears entries 1 and up of the three selections; entry 0 of each keeps its value.
void clearTrackingArrays(SelectionFlags& flags);

// The codes flagged for one kind, and the flags of that kind set to exactly these codes (codes out of
// the kind's range are left out); the other two kinds keep theirs.
CodeSet flaggedCodes(const SelectionFlags& flags, MultipleKind kind);
void setFlaggedCodes(SelectionFlags& flags, MultipleKind kind, const CodeSet& codes);

} // namespace kx::common
