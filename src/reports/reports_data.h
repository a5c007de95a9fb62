#pragma once

#include "data/catalogue.h"

namespace kx::reports
{

// The report area's default report definitions: the plain sales tax, deposit, cigarette tax, charge
// and vendor listings of the Other Reports window.
void registerReportData(data::Catalogue& c);

} // namespace kx::reports
