#pragma once

#include "data/catalogue.h"

namespace kx::pricelists
{

// The work table the customer price list is built in, and the list's report files.
void registerPriceListData(data::Catalogue& c);

} // namespace kx::pricelists
