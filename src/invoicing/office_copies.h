#pragma once

#include "reportengine/report.h"

#include <QString>

namespace kx
{
class Session;
}

namespace kx::orders
{
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::invoicing
{

// The office-copy report of the invoice format: the invoice format name, "_", option 7009 and ".rpt".
QString officeCopyReportName(const QString& invoiceReport, const QString& officeCopyReport);

// "Batch Print Invoice Office Copies" (mnuOffice): every invoiced order still present in one report,
// previewed on screen. Option row 215 then records the highest invoice number the report covered,
// the daily update's proof that those invoices had their office copy; a report that fails leaves the
// row as it was. True when the report ran.
bool printOfficeCopies(Session& session, const orders::OrderScreenConfig& config,
                       report::ReportControl& report);

} // namespace kx::invoicing
