#pragma once

#include "common/ui/window_registry.h"

namespace kx::pricelists
{

// The price lists of the customer screen (the customer's list, its "NO SHOW" order form and the
// cigarette list of all customers) and the options dialog the count grids' reports share with them.
void registerPriceListWindows(common::WindowRegistry& registry);

} // namespace kx::pricelists
