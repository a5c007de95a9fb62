#include "picking/picking_data.h"

#include "data/report_library.h"
#include "picking/epick_log.h"
#include "picking/pickers.h"
#include "picking/section_labels.h"

namespace kx::picking
{

void registerPickingData(data::Catalogue& c)
{
    // The definition a new data folder prints pick lists with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("picking"), QStringLiteral("PICKLIST.rpt")));
    c.addSideTable(ePickLogFileName(), ePickOrdersTableDef(), true);
    // The picker list beside the log that posting fills.
    c.addSideTable(pickLogDbName(), pickersTableDef(), true);
    // The section labels' work tables.
    c.addSideTable(labelsFileName(), productLabelsTableDef());
    c.addSideTable(labelsFileName(), labelRunsTableDef());
}

} // namespace kx::picking
