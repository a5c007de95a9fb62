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
    // Ready-made bundle labels, product labels and section pick report (summary and detail) for the
    // options that name them (5062 LABELS_ORDER, 5063 LABELS_PRODUCT, 5077 SECTION_PICK).
    for (const char* file :
         {"LABELS_ORDER.rpt", "LABELS_PRODUCT.rpt", "SECTION_PICK.rpt", "SECTION_PICKD.rpt"})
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
