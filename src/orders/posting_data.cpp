/*
 * Registers what the daily update needs in the catalogue: its tables through addOrComplete and the
 * two helper calls, and its summary report by appending a resource to the catalogue's report list.
 */
#include "orders/posting_data.h"

#include "data/report_library.h"
#include "orders/item_tracking.h"
#include "orders/posted_invoice.h"
#include "orders/posting_tables.h"
#include "orders/update_logs.h"
#include "orders/update_summary.h"

namespace kx::orders
{

// What the daily update writes.
void registerPostingData(data::Catalogue& c)
{
    c.addOrComplete(itemTrackingTable());
    c.addOrComplete(invoicesUpdatedTable());
    addPostingLogTables(c);
    c.reports.push_back(data::reportResource(QStringLiteral("orders"), dailyUpdateSummaryReport()));
    addPostingTables(c);
}

} // namespace kx::orders
