#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

struct OrderContext;

// The three line views of the View menu.
enum class LineView { All, Confirmed, Unconfirmed };

// The line list's query for the order on screen: every field of its lines with the sum of their
// excise taxes (otherTaxes), the price without them (PriceNoTax) and the extension (Expr1), limited
// by the view and sorted by line number or by category and description. The order number is bound as
// :order when the list is read, so order 0 lists nothing. The views filter by the quantities in
// confirmation mode, by the confirmed mark when electronic picking is on, and not at all otherwise.
void setOrderDetail(OrderContext& context, const Settings& s, LineView view, bool sortByLine);

// The lines the query gives for the order on screen.
std::vector<db::Row> refreshDetail(db::Database& db, const OrderContext& context);

// A price typed into the line grid, rounded to cents; nullopt, after "Non-numeric Entry.", when it is
// no number, or after its refusal when it is larger than a line takes (the cell keeps its price).
std::optional<Currency> gridPrice(Interaction& ui, const QString& typed);

// Writes a line's price, as the grid stores a typed cell straight into the line.
void storeLinePrice(db::Database& db, std::int32_t order, std::int32_t line, Currency price);

} // namespace kx::orders
