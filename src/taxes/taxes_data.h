#pragma once

#include "data/catalogue.h"

namespace kx::taxes
{

// The tax codes' tables, the OTP types and report definitions, the state rows and the New York row
// a new database starts with, and the default rate-list reports.
void registerTaxData(data::Catalogue& c);

// The state rows a new database comes with: (code, description), in code order.
const std::vector<std::pair<int, const char*>>& seededStates();

} // namespace kx::taxes
