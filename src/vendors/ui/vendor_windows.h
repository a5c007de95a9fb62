#pragma once

#include "common/ui/window_registry.h"

namespace kx::vendors
{

// The vendor side's windows: the vendor screen "VendMain" (main-menu entry "&Vendor Information"),
// the manufacturer programs "VendorPrograms" ("Other Manufacturer Programs"), the vendor lookups the
// item screen opens (its "Lookup" and "Manuf." buttons, answered into its `vendnum`) and its vendor
// cross-reference, the report selection's vendor pick "VendSel" (into its txtFromVend and txtToVend)
// and "vendInfo" for the vendor its opener names in its "primary_vendor" property.
void registerVendorWindows(common::WindowRegistry& registry);

} // namespace kx::vendors
