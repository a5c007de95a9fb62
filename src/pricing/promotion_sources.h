#pragma once

#include "db/db.h"
#include "pricing/price_engine.h"

#include <map>
#include <vector>

namespace kx::pricing
{

// The promotions one line is priced with, read when the line is priced: the customer promotion of
// the customer's first active assignment for the item (lowest promotion number first, so both
// engines agree) and the item's special, the first of its rows in the order they were entered. A
// customer whose status is "NOP" gets no promotion, so nothing is read for it.
LinePromotions loadLinePromotions(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber);

// The same look-up for the lines of a batch (an imported order) of one customer, a few hundred items a
// statement: each item's promotions as loadLinePromotions finds them, and its item message (Inventory_
// Message, empty without one). Every item asked for is in the answer.
struct LinePromotionsAndMessage {
    LinePromotions promotions;
    QString itemMessage;
};
std::map<std::int32_t, LinePromotionsAndMessage> loadLinePromotionsOf(db::Database& db,
                                                                      const PricingCustomer& customer,
                                                                      const std::vector<std::int32_t>& items);

// The same look-up for a caller that reads more of the line in its one statement: the columns
// (Assigned_Promotion and First_Special) for its select list, the values of their marks (:c, :assigned,
// :item), and the promotions from the row the statement found.
QString linePromotionColumns();
db::Params linePromotionParams(const PricingCustomer& customer, std::int32_t itemNumber);
LinePromotions linePromotionsFrom(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber,
                                  const db::Row& found);

// The item special's units: one statement each, so lines saved at the same time on several
// workstations all count and none overwrites another's count. The line's save counts down the
// units its pricing used (PriceResult::specialUnits) on the special row that priced it; a change or
// deletion of a saved line gives them back to that row. Other specials of the item are left alone,
// and a special without a limit (Null) stays without one. Quantities are whole units (a fraction
// rounds half to even).
void countDownSpecialUnits(db::Database& db, const SpecialUnits& units);
void restoreSpecialUnits(db::Database& db, const SpecialUnits& units);

// The special units a saved order line still uses (its Item_Number, Special_ID and Special_Units);
// a row without those fields uses none.
SpecialUnits lineSpecialUnits(const db::Row& line);

} // namespace kx::pricing
