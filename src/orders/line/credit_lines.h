#pragma once

#include <functional>

#include "orders/line/line_entry.h"
#include "db/db.h"

#include <QString>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

// ---- Credits that go back to stock, and the stamped stock a line records

// The message of an imported remote order that returns all its lines to stock.
inline constexpr const char* kCreditsReturnToStock = "CREDITS RETURN TO STOCK";

// A keyed credit (not a remote line, not a discount line) asks "Return to stock ?" and Yes marks it;
// every line of a remote order whose message is "CREDITS RETURN TO STOCK" is marked without asking.
// An answer the entry already brings (LineInputs::returnToStock) is taken instead of asking.
// A screen may ask the question its own way (`ask`, true for Yes); otherwise askReturnToStock.
LineStage creditReturnStage(Interaction& ui, std::function<bool(Interaction&)> ask = {});

// Whether a line of this many pieces with these inputs is a keyed-kind credit that asks the question.
bool asksReturnToStock(double pieces, const LineInputs& inputs);
// The question itself: true for Yes.
bool askReturnToStock(Interaction& ui);

// With stamped stock kept: the item's stamped stock (tax class 0) for the order's state tax code, when
// it has a row.
LineStage stampedStockStage(db::Database& db, const Settings& settings);

} // namespace kx::orders
