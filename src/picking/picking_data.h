#pragma once

#include "data/catalogue.h"

namespace kx::picking
{

// The pick-list definition a new data folder prints with ("PICKLIST.rpt").
void registerPickingData(data::Catalogue& c);

} // namespace kx::picking
