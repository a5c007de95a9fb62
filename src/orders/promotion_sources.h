#pragma once

#include "orders/price_engine.h"

namespace kx::db
{
class Database;
}

namespace kx::orders
{

// The promotions one line is priced with, read when the line is priced: the customer promotion of
// the customer's first active assignment for the item (lowest promotion number first, so both
// engines agree) and the item's special. A customer whose status is "NOP" gets no promotion, so
// nothing is read for it.
LinePromotions loadLinePromotions(db::Database& db, const PricingCustomer& customer, std::int32_t itemNumber);

// The item special's units: one statement each, so lines saved at the same time on several
// workstations all count and none overwrites another's count. The line's save counts down the
// units its pricing used (PriceResult::specialUnits); a change or deletion of a saved line gives
// them back. Quantities are whole units (a fraction rounds half to even).
void countDownSpecialUnits(db::Database& db, std::int32_t itemNumber, double units);
void restoreSpecialUnits(db::Database& db, std::int32_t itemNumber, double units);

} // namespace kx::orders
