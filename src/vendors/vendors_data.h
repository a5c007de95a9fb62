#pragma once

#include "data/catalogue.h"

namespace kx::vendors
{

// The vendor area's tables: the vendors, the items' alternate vendors, the manufacturer programs and
// the purchase-order header fields the vendor screen reads.
void registerVendorData(data::Catalogue& c);

} // namespace kx::vendors
