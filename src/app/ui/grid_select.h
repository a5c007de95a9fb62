#pragma once

#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "reports/quick_select.h"

namespace kx::app
{

// The selection a variant item grid takes from the record selection's answer: the ranges and
// vendor, and the description pattern when the mode hands one back (the expanded-prices grid's
// does not; then the grid keeps none).
items::QuickGridSelection gridSelection(const reports::ItemListSelection& chosen);

// The variant item grids' "Select Category/Class" opens the record selection, which lives with the
// reports, an area the item grids do not reach: the program's top layer joins them.
void registerGridSelect(common::WindowRegistry& registry);

} // namespace kx::app
