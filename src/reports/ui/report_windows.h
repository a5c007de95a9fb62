#pragma once

namespace kx::common
{
class WindowRegistry;
}

namespace kx::reports
{

// The report area's windows: the item-tracking screen ("mnuTrack"), the other reports screen
// ("mnuReportsOther") and the lookups and the multiple selection the other areas open by name.
void registerReportWindows(common::WindowRegistry& registry);

} // namespace kx::reports
