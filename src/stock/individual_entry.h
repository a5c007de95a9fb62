#pragma once

#include "items/item_pickers.h"
#include "platform/currency.h"
#include "db/db.h"
#include "session/settings.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace kx::stock
{

// What the opener of the individual entries hands them.
struct EntryOptions {
    QDate receiveDate;
    bool countedFlag = false; // adjust the counted quantity of a stock count
    bool allowUpdate = true;
};

// How an entry is taken. Unit mode (stock counted in units or kept in two locations) takes a full-unit
// and a broken-unit quantity; otherwise one quantity, in broken units when they are chosen.
struct EntryMode {
    bool unitMode = false;
    bool twoLocations = false;
    bool brokenUnits = false;
    bool countedFlag = false;
    QDate receiveDate;
    std::int32_t userNumber = 0;
};
EntryMode entryMode(const Settings& settings, const EntryOptions& options, bool brokenUnitsChosen);

// ---- Finding the item

// The item picker's pattern for an entry that is no number ("*" for an empty one, apostrophes
// doubled); nothing for a numeric entry, which is searched.
std::optional<QString> alphaPatternFor(const QString& entry);

// The item an entry names: a short entry as item number, UPC or case UPC; a scanned code (7
// characters or more) cut by the workstation's trim mode and searched as UPC, then (option 5144) as
// scanned, then as case UPC. The box to show when it names none.
std::variant<std::int32_t, items::Notice> findEntryItem(db::Database& db, const Settings& settings,
                                                        const QString& entry);

// ---- The shown item

struct EntryItem {
    std::int32_t number = 0;
    QString upc;
    QString description;
    QString size;
    QString vendorItem;
    QString promotion;
    int cigPromoCode = 0;
    double pack = 0;
    double caseCount = 0;
    Currency retail1;
    Currency netCost;
    double onHand = 0;
    double unitsOnHand = 0;
    double counted = 0;
};
std::optional<EntryItem> loadEntryItem(db::Database& db, std::int32_t number);

// What open orders hold of an item: lines that are not shipped direct, ordering a quantity or
// crediting one back to stock, in full units or (delivery code "U") broken units.
struct Pending {
    double fullUnits = 0;
    double brokenUnits = 0;
};
Pending getPending(db::Database& db, std::int32_t item);

// The figures shown for an item and which of them show.
struct ItemDisplay {
    QString quantityCaption;
    double quantity = 0;
    bool showFullPending = true; // "Pending:" and "Available" of full units
    double fullPending = 0;
    double fullAvailable = 0;
    bool showBrokenGroup = true; // units on hand, and pending and available of broken units
    bool showBrokenPending = true;
    double brokenPending = 0;
    double brokenAvailable = 0;
    bool showPromotion = false;
};
ItemDisplay itemDisplay(const EntryItem& item, const Pending& pending, const EntryMode& mode);

// ---- Posting

// An entry that cannot be posted: the box, and the quantity box to put the cursor in.
struct EntryRefusal {
    items::Notice notice;
    bool brokenUnitsBox = false;
};

// Adds the entered quantity (`quantity`; `brokenUnits` as well in unit mode) to the item's stock, its
// month receipts for on-hand full units, and records the change as "M" movements, all in one
// transaction. In counted mode only the counted quantity changes, and broken units are refused.
std::optional<EntryRefusal> updateQty(db::Database& db, const EntryMode& mode, std::int32_t item,
                                      const QString& quantity, const QString& brokenUnits);

// Sets the item's stock of the mode to zero, recording what was on hand as "Z" movements (none in
// counted mode), in one transaction.
void zeroQty(db::Database& db, const EntryMode& mode, std::int32_t item);

// The "Z" rows of what the item has on hand (rounded to cents) in the units of the mode.
void addZeroRecord(db::Database& db, const EntryMode& mode, std::int32_t item);

} // namespace kx::stock
