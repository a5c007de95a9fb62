#pragma once

#include "data/catalogue.h"

namespace kx::orders
{

// The posting area's tables: what the daily update writes, and its summary report.
void registerPostingData(data::Catalogue& c);

} // namespace kx::orders
