/*
 * Registers the posting area with the data catalogue: the history, posted-invoice, log and
 * route-sales tables, along with the report files that posting uses.
 */
#include "posting/posting_data.h"

#include "data/report_library.h"
#include "posting/invoice_register.h"
#include "posting/item_tracking.h"
#include "posting/posted_invoice.h"
#include "posting/posting_tables.h"
#include "posting/route_sales_import.h"
#include "posting/update_logs.h"
#include "posting/update_summary.h"

namespace kx::posting
{

// What the daily update writes.
void registerPostingData(data::Catalogue& c)
{
    c.addOrComplete(itemTrackingTable());
    c.addOrComplete(invoicesUpdatedTable());
    addPostingLogTables(c);
    c.reports.push_back(data::reportResource(QStringLiteral("posting"), dailyUpdateSummaryReport()));
    c.reports.push_back(
        data::reportResource(QStringLiteral("posting"), QStringLiteral("invoice_hist_compare.rpt")));
    // The file list comes from the register code itself, so a register added there is registered
    // here without a change.
    for (const QString& file : registerReportFiles())
        c.reports.push_back(data::reportResource(QStringLiteral("posting"), file));
    addPostingTables(c);
    registerRouteSalesData(c);
}

} // namespace kx::posting
