#include "picking/picking_data.h"

#include "data/report_library.h"

namespace kx::picking
{

void registerPickingData(data::Catalogue& c)
{
    // The definition a new data folder prints pick lists with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("picking"), QStringLiteral("PICKLIST.rpt")));
}

} // namespace kx::picking
