#pragma once

#include "pricing/promotion_cells.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <variant>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

// Customer item promotions: amounts off an item's price and cost for a period, each under its own
// promotion number (Inventory_SpecialsX), given only to the customers assigned to them
// (Cust_SpecialsX, at most one promotion per customer and item).
namespace kx::pricing
{

// ---- The item's promotions

// The item screen's grid, keyed by the row's own SpecialX_ID.
const std::vector<PromoColumn>& itemPromotionColumns();
// The item's rows by promotion number, SpecialX_ID first.
std::vector<db::Row> itemPromotions(db::Database& db, std::int32_t item);

// The entry boxes as typed.
struct ItemPromotionEntry {
    QString number;
    QString description;
    QString beginDate;
    QString endDate;
    QString amount;
    QString costAmount;
    bool sameAsAmount = true; // the cost amount box is then not read at all
    bool operator==(const ItemPromotionEntry&) const = default;
};

// A checked promotion, as its row takes it.
struct ItemPromotion {
    std::int32_t number = 0;
    QString description; // trimmed
    QDate beginDate;
    QDate endDate;
    Currency amount;
    Currency costAmount;
    bool operator==(const ItemPromotion&) const = default;
};

// Every row stores this many units: any realistic line quantity gets the promotion.
constexpr double kUnitsOnPromotion = 999999;

// The checks of "Add Promo" in their order, the last one against the item's rows: a number the item
// already has is refused, whatever way it was typed.
std::variant<ItemPromotion, EntryProblem> checkItemPromotion(db::Database& db, std::int32_t item,
                                                             const ItemPromotionEntry& entry);
void addItemPromotion(db::Database& db, std::int32_t item, const ItemPromotion& promotion);

// The last promotion added in this run of the program, which "Retrieve Last" puts back.
void rememberItemPromotion(Settings& settings, const ItemPromotion& promotion);
// The remembered promotion as the boxes show it ("Same as Amt" is not part of it).
ItemPromotionEntry lastItemPromotion(const Settings& settings);

// A promotion of an item: its item and number.
struct PromotionKey {
    std::int32_t item = 0;
    std::int32_t number = 0;
    bool operator==(const PromotionKey&) const = default;
};

// Deletes the selected promotions after "Are you sure ...?" (No by default); a promotion that
// customers receive is asked about once more and kept on No. The questions come first; then the
// confirmed promotions go in one transaction together with their customers' assignments, so a number
// used again later for the item starts without customers. Returns the promotions deleted; nothing
// when the first question was answered No.
std::optional<std::vector<PromotionKey>> deleteItemPromotions(db::Database& db, Interaction& ui,
                                                              const std::vector<PromotionKey>& selected);

// ---- The customer's assignments

// The customer's assignments whose promotion exists, by the item's sort number and item number.
const std::vector<PromoColumn>& customerAssignmentColumns();
std::vector<db::Row> customerAssignments(db::Database& db, std::int32_t customer);

// Every promotion of every item, expired ones too, keyed by SpecialX_ID.
enum class PromotionOrder { ByNumber, ByItemDescription };
const std::vector<PromoColumn>& allItemPromotionColumns();
std::vector<db::Row> allItemPromotions(db::Database& db, PromotionOrder order);

// What an assignment of one selected promotion came to.
enum class AssignOutcome { Added, Overwritten, Kept };

// Gives the customer the selected promotions, first selected first, after "Add selected promo
// items?" (nothing when No). A customer keeps one promotion per item: where the customer already has
// one for the item (or was given one earlier in this selection) the overwrite question is asked, No
// by default, and Yes puts the new number into that row. The questions come first, then every row is
// written in one transaction. Nothing (and no outcome) when the first question is answered No.
std::vector<AssignOutcome> assignPromotions(db::Database& db, Interaction& ui, std::int32_t customer,
                                            const std::vector<PromotionKey>& selected);

// Removes the customer's selected assignments after "Are you sure ...?" (No by default), all in one
// transaction. False when nothing was removed because of No.
bool removeAssignments(db::Database& db, Interaction& ui, std::int32_t customer,
                       const std::vector<PromotionKey>& selected);

} // namespace kx::pricing
