#pragma once

#include "data/catalogue.h"

namespace kx::items
{

// The item area's tables, seed rows and default reports.
void registerItemData(data::Catalogue& c);

} // namespace kx::items
