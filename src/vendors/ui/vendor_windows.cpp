#include "vendors/ui/vendor_windows.h"

namespace kx::vendors
{

void registerVendorWindows(common::WindowRegistry& registry)
{
    (void)registry;
}

} // namespace kx::vendors
