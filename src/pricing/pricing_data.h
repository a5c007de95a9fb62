#pragma once

#include "data/catalogue.h"

namespace kx::pricing
{

// The pricing tables the price engine reads: customer adjustments and contracts by customer, item
// specials and promotions by item, and the subclass allowances.
void registerPricingData(data::Catalogue& c);

} // namespace kx::pricing
