/*
 * Lets the item grids ask the reports' record selection for their filter. The registered dialog
 * runs QuickSelect and passes an item-list answer through gridSelection, which copies it field by
 * field into the grid's own type.
 */
#include "app/ui/grid_select.h"

#include "reports/ui/QuickSelect.h"

namespace kx::app
{

items::QuickGridSelection gridSelection(const reports::ItemListSelection& chosen)
{
    items::QuickGridSelection s;
    s.cat1 = static_cast<int>(chosen.ranges.selCat1);
    s.cat2 = static_cast<int>(chosen.ranges.selCat2);
    s.class1 = static_cast<int>(chosen.ranges.selClass1);
    s.class2 = static_cast<int>(chosen.ranges.selClass2);
    s.vendor = static_cast<int>(chosen.ranges.selVendor);
    // A missing pattern becomes a null string.
    s.descriptionStart = chosen.strDescriptionSelect.value_or(QString());
    return s;
}

void registerGridSelect(common::WindowRegistry& registry)
{
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow,
        [](QWidget* parent, Session& session,
           const items::GridSelectInput& input) -> std::optional<items::QuickGridSelection> {
            reports::QuickSelect dialog(session, parent);
            const auto answer = dialog.run(input.fromWhere);
            // Both no answer and an answer of another kind than an item list reach the grid as
            // nullopt, so it has one case to handle.
            if (!answer) return std::nullopt;
            if (const auto* chosen = std::get_if<reports::ItemListSelection>(&*answer))
                return gridSelection(*chosen);
            return std::nullopt;
        });
}

} // namespace kx::app
