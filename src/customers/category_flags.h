#pragma once

#include "db/db.h"

#include <array>
#include <vector>

namespace kx::customers
{

// A customer's sales-category flags (`category_exclusion`): character k is "1" or "0" for sales
// category k. They say where the customer may buy, or, with the taxable-categories option, where its
// lines are taxable. An empty value (never edited) restricts nothing.
constexpr int kCategoryFlags = 12;
using CategoryFlags = std::array<bool, kCategoryFlags>;

// Which boxes a stored value checks: those whose character is "1".
CategoryFlags categoryFlagsOf(const QString& stored);
// Twelve characters, "1" for each checked box.
QString categoryFlagsText(const CategoryFlags& checked);
// What OK stores: the twelve characters, except that an empty value whose boxes were left unchecked
// stays empty, so opening and closing the editor does not turn "no restriction" into "nothing".
QString storedCategoryFlags(const QString& stored, const CategoryFlags& checked);

// "01 : Cigarettes" per sales category in category order.
QStringList categoryCaptions(db::Database& db);

// Class-of-trade codes and their descriptions (`Class_Of_Trade`).
struct TradeClass {
    QString code, description;
};
std::vector<TradeClass> classesOfTrade(db::Database& db);
// Adds a class with the trimmed code and description; 3022 when the code exists.
void addClassOfTrade(db::Database& db, const QString& code, const QString& description);
void setClassOfTradeDescription(db::Database& db, const QString& code, const QString& description);

} // namespace kx::customers
