#pragma once

#include "data/catalogue.h"

namespace kx::posting
{

// The posting area's tables: what the daily update writes, and its summary report.
void registerPostingData(data::Catalogue& c);

} // namespace kx::posting
