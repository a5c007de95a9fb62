#pragma once

#include "data/catalogue.h"

namespace kx::vendors
{

// The vendor area's tables: the vendors, the items' alternate vendors and the manufacturer programs.
void registerVendorData(data::Catalogue& c);

} // namespace kx::vendors
