#pragma once

#include "data/catalogue.h"

namespace kx::reports
{

// The report area's default report definitions: the plain sales tax, deposit, cigarette tax, charge,
// vendor and updated invoice history reports of the Other Reports window.
void registerReportData(data::Catalogue& c);

} // namespace kx::reports
