#pragma once

#include "items/quick_grid_jobs.h"
#include "pricing/promotion_cells.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <variant>

namespace kx
{
class Interaction;
}

// Promotion definitions (Promotion_Definitions: a number and a description, the number unique), the
// terms of an item special as the set-up dialog takes them, and the item specials themselves
// (Inventory_Specials, at most one row per item).
namespace kx::pricing
{

// ---- Promotion definitions

// The grid of the definitions: "Promo Number" and "Promotion Description".
const std::vector<PromoColumn>& promotionDefinitionColumns();

// The checks of a new definition, both texts trimmed of blanks: the number first, then the
// description.
std::optional<EntryProblem> checkNewPromotion(const QString& number, const QString& description);
// Adds the definition; a number already defined fails with 3022 and nothing is written.
void addPromotionDefinition(db::Database& db, const QString& number, const QString& description);

// A description typed into the grid: at most 30 characters are kept, and a longer one is told.
struct DescriptionCell {
    QString text;
    std::optional<EntryProblem> problem;
};
DescriptionCell promotionDescriptionCell(const QString& typed);

// A promotion a list offers for tracking: its trimmed description, ": " and its number.
struct TrackingPromotion {
    std::int32_t number = 0;
    QString text;
    bool operator==(const TrackingPromotion&) const = default;
};
// Every definition, by description.
std::vector<TrackingPromotion> trackingPromotions(db::Database& db);
// The first entry of the lists, which carries no promotion.
QString noTrackingPromotion();

// ---- The terms of a special ("Promotion Setup")

// The boxes as typed.
struct PromoSetupEntry {
    QString startDate;
    QString endDate;
    QString price;
    bool subtract = false;
    QString quantity;
    bool unlimited = true;
    QString message;
    std::int32_t promotion = 0; // the chosen list entry's number; 0 = "Select Promotion (for tracking)"
};

// The confirmed terms, as one Inventory_Specials row takes them.
struct PromoSetup {
    QDate startDate;
    QDate endDate;
    double spPrice = 0; // positive, rounded to cents
    bool subtractP = false;
    std::int32_t spQty = 0; // 0 when unlimited
    bool unlimitedQ = true;
    QString spMess;
    std::int32_t spPromo = 0;
    bool operator==(const PromoSetup&) const = default;
};

// The message box's longest text.
constexpr int kSpecialMessageLength = 28;

// The checks of the terms in their order, then the terms; `today` is the day an ending date may not
// be before.
std::variant<PromoSetup, EntryProblem> checkPromoSetup(const PromoSetupEntry& entry, const QDate& today);

// ---- Item specials

const std::vector<PromoColumn>& itemSpecialColumns();
// The item's rows (Special_ID first), in the order they were entered.
std::vector<db::Row> itemSpecials(db::Database& db, std::int32_t item);
bool hasItemSpecial(db::Database& db, std::int32_t item);

// The question before a special is deleted: a special that still runs today says so first.
QString deleteSpecialQuestion(const QDate& endDate, const QDate& today);
void deleteItemSpecials(db::Database& db, std::int32_t item);

// A "Promo Number" cell: the whole number typed, or nothing when the text is not numeric.
std::optional<std::int32_t> promoNumberOfCell(const QString& typed);

// A confirmed set-up as the markdown writer of the item master takes it.
items::MarkdownTerms markdownTerms(const PromoSetup& setup);

// Gives the items the special (items::writeMarkdowns): a new row, or the item's first row overwritten
// after "Existing Markdown" was answered Yes; the questions first, then one transaction.
using items::MarkdownOutcome;
std::vector<MarkdownOutcome> addMarkdown(db::Database& db, Interaction& ui,
                                         const std::vector<std::int32_t>& items, const PromoSetup& setup);

// The quick grid's closing line: "<start> thru <end> : <price>: Records added or modified = <n>".
QString markdownSummary(const PromoSetup& setup, int count);

} // namespace kx::pricing
