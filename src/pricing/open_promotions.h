#pragma once

#include "pricing/promotion_cells.h"

#include <cstdint>
#include <optional>

// Open-stock promotions (Inventory_OpenPromo): a number, kept in Item_Number, that an order line
// carries in its Promo_Number, with a category and the description printed beside such lines.
namespace kx::pricing
{

// The grid: "Category", "Item Number", "Promotion Description".
const std::vector<PromoColumn>& openPromotionColumns();
constexpr int kOpenPromoNumberColumn = 1;

// Every row, OpenPromo_ID first, in the order they were entered.
std::vector<db::Row> openPromotionRows(db::Database& db);

// True when a row other than `except` (its OpenPromo_ID; 0 for a new row) has the number.
bool openPromotionNumberTaken(db::Database& db, const QString& number, std::int32_t except);
// The message that refuses a number on file.
EntryProblem duplicateOpenPromotion();

// A new row with one typed cell; returns its OpenPromo_ID.
std::int32_t addOpenPromotion(db::Database& db, const PromoColumn& column, const QString& text);
void setOpenPromotionCell(db::Database& db, std::int32_t id, const PromoColumn& column, const QString& text);

// The order line's choice: "None" first, then each promotion as its number in six characters and its
// description, from the rows order entry holds.
QStringList openPromotionEntries(const std::vector<db::Row>& rows);

// What the chosen entry gives the line: Promo_Number from its first six characters and Promotion the
// description of the row with that number (empty when none has it). "None" gives nothing.
struct OpenPromoChoice {
    std::int32_t Promo_Number = 0;
    QString Promotion;
    bool operator==(const OpenPromoChoice&) const = default;
};
std::optional<OpenPromoChoice> openPromotionChoice(const QString& entry, const std::vector<db::Row>& rows);

} // namespace kx::pricing
