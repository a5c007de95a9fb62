#include "picking/picking_data.h"

#include "data/report_library.h"
#include "picking/epick_log.h"
#include "picking/order_reports.h"
#include "picking/pickers.h"
#include "picking/section_labels.h"

namespace kx::picking
{

void registerPickingData(data::Catalogue& c)
{
    // The definition a new data folder prints pick lists with until the distributor names its own.
    c.reports.push_back(data::reportResource(QStringLiteral("picking"), QStringLiteral("PICKLIST.rpt")));
    // The ePick administrator's history reports and the picker window's error report.
    for (const char* file : {"ePickHistoryUser.rpt", "ePickHistoryOrder.rpt", "pickErrors.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("picking"), QString::fromLatin1(file)));
    for (const QString& file : orderReportFiles())
        c.reports.push_back(data::reportResource(QStringLiteral("picking"), file));
    c.addSideTable(ePickLogFileName(), ePickOrdersTableDef(), true);
    // The picker list beside the log that posting fills.
    c.addSideTable(pickLogDbName(), pickersTableDef(), true);
    // The section labels' work tables.
    c.addSideTable(labelsFileName(), productLabelsTableDef());
    c.addSideTable(labelsFileName(), labelRunsTableDef());
}

} // namespace kx::picking
