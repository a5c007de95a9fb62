#pragma once

#include "db/db.h"
#include "reports/order_summary_select.h"

#include <QString>

namespace kx
{
class Session;
namespace report
{
class ReportControl;
}
} // namespace kx

// "Order File Item Summary / Create PO": the item summary of the current orders over the record
// selection, and from the same selection the summary purchase-order file.
namespace kx::picking
{

struct OrderSummaryRun {
    QString detailSum;   // slot 0: detailSum='D' or 'S'
    QString selectSpecs; // slot 1: selectSpecs='Version: Detail  Category: ...'
    QString strSpecs;    // the selection as the report prints it
    QString strSpecsPO;  // the same without the dates, for the purchase-order file
    QString strSpecsPODates;
    QString selectionFormula;
    // The purchase-order file's rows: the same selection as bound SQL.
    QString poSql;
    db::Params poParams;
};
OrderSummaryRun orderSummaryRun(const reports::SummarySelection& s);

// Runs the summary report (ord_sum.rpt or the file of option 5125) after the purchase-order file when
// the selection asked for one and the user agrees. Any failure from then on is told in the print-error
// box and the report is not run.
void printOrderSummary(Session& session, report::ReportControl& report, const reports::SummarySelection& s);

} // namespace kx::picking
