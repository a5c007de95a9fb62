#pragma once

#include "reports/inventory_print.h"

namespace kx::data
{
struct Catalogue;
}

// The report families of the inventory print over sales, receiving and the distributor's own reports.
namespace kx::reports
{

// "Inventory Sales / Rank Reports", "Lost Sales Report (Updated)" and "Credits Issued Report
// (Updated Invoices)".
InventoryStep salesReportStep(const InventoryScreenValues& screen, const ReportSelection& selection,
                              const InventoryPrintJob& job);

// "Receiving History Report": its layouts and special versions.
InventoryStep receivingHistoryStep(const InventoryScreenValues& screen, const ReportSelection& selection,
                                   const InventoryPrintJob& job);

// "Other Reports": the user-defined inventory reports.
InventoryStep userDefinedReportStep(const InventoryScreenValues& screen, const ReportSelection& selection,
                                    const InventoryPrintJob& job);

// The default definitions of the rank, lost-sales, credits and receiving-history reports, which a new
// data folder gets.
void registerInventorySalesReports(data::Catalogue& c);

} // namespace kx::reports
