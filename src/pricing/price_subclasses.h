#pragma once

#include "pricing/promotion_cells.h"

#include <QDate>
#include <cstdint>
#include <optional>

// Price subclasses (Inventory_Subclass, key Price_Subclass): a discount per customer subclass level,
// a cut-off date and how the discount is taken.
namespace kx::pricing
{

// The grid's 24 columns, "Code" to "Promo Number"; the six retail columns are 17 to 22.
const std::vector<PromoColumn>& subclassColumns();
constexpr int kFirstRetailColumn = 17, kLastRetailColumn = 22, kSubclassPromoColumn = 23;

// Every subclass by code, Price_Subclass first and then the columns' fields.
std::vector<db::Row> subclassRows(db::Database& db);

// The checks of a new subclass, both texts trimmed of blanks.
std::optional<EntryProblem> checkNewSubclass(const QString& code, const QString& description);
// Adds the subclass with its defaults, cut-off dates `today` and the tracking promotion (0 = none); a
// code already there fails with 3022 and nothing is written.
void addSubclass(db::Database& db, const QString& code, const QString& description, std::int32_t promotion,
                 const QDate& today);

// The check of a typed cell, by its column's caption; nothing for a cell that may be stored.
std::optional<EntryProblem> checkSubclassCell(const QString& caption, const QString& typed);

// Stores a cell of the subclass `code`.
void setSubclassCell(db::Database& db, const QString& code, const PromoColumn& column, const QString& text);

} // namespace kx::pricing
