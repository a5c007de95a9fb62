#pragma once

#include "data/catalogue.h"

namespace kx::customers {

// The customer area's tables, seed rows and default reports.
void registerCustomerData(data::Catalogue& c);

} // namespace kx::customers
