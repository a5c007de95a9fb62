#pragma once

#include "orders/order_context.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QString>

namespace kx
{
struct Settings;
}

namespace kx::orderimport
{

using orders::OrderContext;

class ImportTarget;

// prebookCheck: the customer's pending pre-books due by the invoice date plus `prebookDays` and
// marked to be offered, each the user accepts added to the target's open order (context's
// currentOrder) as a line. Every question comes before the line's transaction.
void prebookCheck(db::Database& db, Interaction& ui, ImportTarget& target, OrderContext& context,
                  std::int32_t prebookDays);

// prebookUpdate: with -1, the pre-books the order holds become pending again; any other value (the
// invoice run passes its invoice number) changes nothing. Runs inside the caller's transaction; a
// failure leaves the pre-books as they were and is kept in `told` ("Prebook Update Error:").
void prebookUpdate(db::Database& db, HeldMessages& told, std::int32_t order, double flag);

// Whether the automatic item goes on a new order: a condition must be "TERMS=" and the text the
// customer's terms (trimmed, in upper case) begin with; without one, unless NoAutoAdd.inf is there.
bool autoAddApplies(const QString& condition, const QString& customerTerms, bool noAutoAdd);

// addItem_Auto: the automatic item of option 5035 as a line of quantity 1 with code "D". Answers
// its description when the line was made (the input area shows it), nothing otherwise.
std::optional<QString> addItem_Auto(db::Database& db, Interaction& ui, ImportTarget& target,
                                    const Settings& s, const db::Row* customer, bool noAutoAdd);

} // namespace kx::orderimport
