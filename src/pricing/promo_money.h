#pragma once

#include "pricing/promotion_cells.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <variant>

// Salesman and vendor promotional money of an item (inventory_pm_money): two amounts for its sales
// invoiced within a date range. The window keeps at most one row per item.
namespace kx::pricing
{

// The four boxes: dates as mm/dd/yyyy, amounts with the format ".00".
struct PromoMoneyEntry {
    QString startDate;
    QString endDate;
    QString amount;
    QString vendorAmount;
    bool operator==(const PromoMoneyEntry&) const = default;
};

struct PromoMoney {
    QDate startDate;
    QDate endDate;
    double amount = 0; // rounded to cents
    double vendorAmount = 0;
    bool operator==(const PromoMoney&) const = default;
};

// The item's first row as the boxes show it; nothing when the item has none.
std::optional<PromoMoneyEntry> promoMoneyShown(db::Database& db, std::int32_t item);
// A new row of today's dates and no money, written at once.
void addPromoMoney(db::Database& db, std::int32_t item, const QDate& today);
// An amount box's text once left: a number with ".00", any other text as typed.
QString promoMoneyAmountText(const QString& typed);

// The checks of "Update / Exit" in their order, then the amounts rounded to cents. The order of the
// two dates is not checked.
std::variant<PromoMoney, EntryProblem> checkPromoMoney(const PromoMoneyEntry& entry);
void savePromoMoney(db::Database& db, std::int32_t item, const PromoMoney& money);

// The delete question: a promotion whose ending date is today or later says so first; an ending date
// that is no date asks only the question.
QString deletePromoMoneyQuestion(const QString& endDate, const QDate& today);
void deletePromoMoney(db::Database& db, std::int32_t item);

} // namespace kx::pricing
