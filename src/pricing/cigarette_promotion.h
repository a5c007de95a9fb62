#pragma once

#include "pricing/promotion_cells.h"

#include <QStringList>
#include <cstdint>
#include <optional>

// The promotion type of an item (Inventory.Cig_Promo_Code: 0 none, 2 promotional item, 3 shipper
// priced from its components) and its promotion row (Inventory_Promotion, at most one per item).
namespace kx::pricing
{

// The list of types, each entry carrying its code: "0: No Promotion", "2: Promotional Item",
// "3: Multi-Flavor Shipper or Other".
struct PromotionType {
    int code = 0;
    QString entry;
};
const std::vector<PromotionType>& promotionTypes();
// The list position of a stored type: 0 and 2 their own, anything else the shipper.
int promotionTypeIndex(const QString& storedCode);

// The checks of OK in their order: a promotion needs a description and a manufacturer code.
std::optional<EntryProblem> checkPromotionType(int code, const QString& description, const QString& msaCode);

// What OK writes at once, in one transaction: type 0 deletes the item's promotion row; another type
// adds the row when the item has none (an existing row is saved with the item); any type but 3
// deletes the item's components.
void applyPromotionType(db::Database& db, std::int32_t item, int code, const QString& description,
                        const QString& msaCode, bool msaComponent);

// The box after a shipper was chosen.
QString componentReminder();

// ---- "Cigarette Information": the item's cigarette fields and its promotion description

struct CigInfoValues {
    int cigTotal = 0; // the cigarette total group; its position in the list of groups
    bool pmExclude = false;
    QString upcRef;
    QString sticks;
    QString pack;     // "10", "20" or "25"
    QString premDisc; // "P" or "D"
    int promoCode = 0;
    QString promotion;
    bool operator==(const CigInfoValues&) const = default;
};
// The item's values as stored; nothing when there is no such item.
std::optional<CigInfoValues> loadCigInfo(db::Database& db, std::int32_t item);
// A promotion (a type other than 0) needs a description.
std::optional<EntryProblem> checkCigInfo(const CigInfoValues& values);
// Writes the item's fields and, in the same transaction, its promotion row: deleted when the
// description is empty, otherwise given the description (added when the item has none).
void saveCigInfo(db::Database& db, std::int32_t item, const CigInfoValues& values);

} // namespace kx::pricing
