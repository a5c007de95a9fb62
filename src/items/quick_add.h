#pragma once

#include "items/item_screen.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

// Quick item additions: the counter's unknown UPC, the purchase-order screen's item corrections, the
// grids' new-item row and the product catalogue, one item or many. Every new item goes through the
// item-add write (item row and history row together).
namespace kx::items
{

// ---- Lists and refusals

// Category, class and other-tobacco lists whose entries carry their codes.
struct QuickAddLists {
    std::vector<CodeEntry> categories; // "10 : Candy"
    std::vector<CodeEntry> classes;    // "100 : Snacks"
    std::vector<CodeEntry> otpLevels;  // "0 : N/A", then "2 : Cigars"
};
QuickAddLists loadQuickAddLists(db::Database& main);
// Where the entry with that code stands; the first entry when no entry has it.
int entryIndex(const std::vector<CodeEntry>& entries, int code);

// A refused entry: its message, title and the box the focus goes to.
struct EntryRefusal {
    QString message;
    QString title;
    QString box;
    bool operator==(const EntryRefusal&) const = default;
};

// The lowest free number above the start (never above 999999); 3022-like failure when none is left.
std::int32_t lowestFreeItemNumber(db::Database& main, std::int32_t itemStart);

// ---- The counter's quick addition (order entry's unknown UPC)

struct CounterEntry {
    QString description, pack, price, cost, upc;
    int category = 0, priceClass = 0, otpLevel = 0;
};
// The checks in their order; a pack whose whole value is 0 becomes "1" on the way.
std::optional<EntryRefusal> checkCounterEntry(CounterEntry& entry);
// Writes the item under the lowest free number above the start, with its history row, in one
// transaction; the number. The entry must have passed the checks.
std::int32_t addCounterItem(db::Database& main, const CounterEntry& entry, std::int32_t itemStart,
                            const QDate& today);

// ---- The purchase-order screen's item correction

struct ItemInfoEntry {
    QString description, caseCount, price, baseCost, netCost, mfgCost;
};
// The boxes as the screen fills them from the item row.
ItemInfoEntry itemInfoEntry(const db::Row& item);
// The first failing check's message (titled "Invalid Data").
std::optional<QString> checkItemInfo(const ItemInfoEntry& entry);
// The six fields in one update: the price to cents, every amount without its sign.
void saveItemInfo(db::Database& main, std::int32_t itemNumber, const ItemInfoEntry& entry);

// ---- The grids' new-item row

// Whether an item other than this one carries the same UPC (as the UPC number, leading zeros aside).
bool upcHeldByAnother(db::Database& main, std::int32_t itemNumber, const QString& upc);

// ---- The product catalogue

// Which window reads the catalogue: the one-item window its UPC_Number, Description and Pack, the
// grid every field it shows or takes.
enum class CatalogueUse { Lookup, Grid };
// The catalogue file, read-only, an SQLite or a Jet file; 3024 when it is gone, 3343 naming the file
// when it is no database or damaged, 3265 naming the file and the fields when its Inventory lacks a
// field the window reads.
// A Jet catalogue is read with a progress display when ui is given.
std::unique_ptr<db::Database> openCatalogue(const QString& skusDbPath, Interaction* ui = nullptr,
                                            CatalogueUse use = CatalogueUse::Lookup);
// The catalogue's short form: a UPC of more than ten digits loses its check digit, and the last ten
// digits of the rest are the key.
std::uint64_t catalogueKey(std::uint64_t upc);

// "OK" on a scanned UPC.
struct ScanOutcome {
    enum Kind {
        Blank,     // nothing happens
        NotNumber, // refused, the window stays scanning
        Known,     // "Item found: " and the description
        Entry      // entry opens with these boxes
    } kind = Blank;
    QString description, pack, price;
};
ScanOutcome scanUpc(db::Database& main, db::Database& catalogue, const QString& upcText);

struct CatalogueEntry {
    QString upc, description, pack, price;
    int category = 0, priceClass = 0;
};
std::optional<EntryRefusal> checkCatalogueEntry(const CatalogueEntry& entry);
std::int32_t addCatalogueItem(db::Database& main, const CatalogueEntry& entry, std::int32_t itemStart,
                              const QDate& today);

// ---- The catalogue grid

// The catalogue rows whose description begins with the text (every described row for an empty
// text), in description order.
std::vector<db::Row> searchCatalogue(db::Database& catalogue, const QString& descriptionStart);

// What one run takes for each item besides the catalogue row.
struct GridRunChoices {
    int category = 0, priceClass = 0;
    bool useItemCategory = false, useItemClass = false;
    QString msaCode;
    std::int32_t itemStart = 0;
};
// The prompt's entries (also the new item's values when no prompt is used).
struct PromptEntry {
    QString itemNumber, description, size, pack, price, cost;
};
PromptEntry promptEntry(const db::Row& catalogueRow);
// The prompt's checks in their order, the duplicate test last. A number beyond six digits passes here:
// the run refuses it and ends.
std::optional<EntryRefusal> checkPrompt(db::Database& main, const PromptEntry& entry);

// The automatic number: the highest at or above the start plus one, else the start itself.
std::int64_t nextGridNumber(db::Database& main, std::int32_t itemStart);
// The refusal of a number above 999999.
EntryRefusal tooLongNumber();

// The item row of a catalogue row under a number, with the prompt's (or the row's own) entries.
db::Row catalogueItemRow(const db::Row& catalogueRow, const PromptEntry& entry, std::int32_t itemNumber,
                         const GridRunChoices& choices, const QDate& today);

// A run over the selected rows. Without a prompt the run is one transaction; with one, each confirmed
// item is written at once. The prompt answers the entry to add or nothing for "Cancel".
struct GridRunResult {
    int added = 0;
    std::optional<EntryRefusal> refusal; // the run ended on a number above 999999
};
using GridPrompt = std::function<std::optional<PromptEntry>(const PromptEntry& preset)>;
GridRunResult addCatalogueRows(db::Database& main, const std::vector<db::Row>& rows,
                               const GridRunChoices& choices, const GridPrompt& prompt, const QDate& today);

} // namespace kx::items
