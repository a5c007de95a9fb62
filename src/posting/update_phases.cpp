/*
 * Wraps the steps around the posting loop so that each reads its inputs from the shared PostingRun
 * and leaves its results there. The validation and the stock check catch an Error, show it and
 * turn it into a negative result, while the other phases let one pass to their caller.
 * Discrepancies add up across calls, but the confirmations are replaced by whichever of the stock
 * check or the cost view ran last.
 */
#include "posting/update_phases.h"

#include "platform/error.h"
#include "posting/update_costs.h"
#include "posting/update_logs.h"
#include "posting/update_summary.h"
#include "posting/update_validation.h"

namespace kx::posting
{

namespace
{
void tell(PostingRun& run, const Error& e)
{
    run.session.interaction().message(e.description(), QStringLiteral("Error: %1").arg(e.number()));
}
} // namespace

void validationPhase(PostingRun& run)
{
    try {
        const ValidationResult result = validateInvoices(run.db, run.cutoffDate);
        run.discrepancies << result.lines;
        // The flag is cleared here and not set, so a false from an earlier step survives a check
        // that finds nothing.
        if (!result.ok()) run.okValidate = false;
    } catch (const Error& e) {
        run.okValidate = false;
        tell(run, e);
    }
}

bool stockCheckPhase(PostingRun& run, int mySelect)
{
    Interaction& ui = run.session.interaction();
    // Emptied before the query, so a check that fails does not leave the lines of an earlier one
    // behind.
    run.confirmations.clear();
    StockCheck check;
    try {
        check = checkStock(run.db, run.cutoffDate);
    } catch (const Error& e) {
        tell(run, e);
        return false;
    }
    run.confirmations = check.shortItems;
    if (!check.ok())
        ui.message(QStringLiteral("Insufficient Inventory To Cover Sales"),
                   QStringLiteral("Inventory Confirmation - AVG COSTING"));
    else if (mySelect == 0)
        ui.message(QStringLiteral("Inventory Confirmation Complete"),
                   QStringLiteral("Inventory Confirmation OK"));
    return check.ok();
}

void costRestatementPhase(PostingRun& run)
{
    // A failure goes up to the run, whose transaction takes back every line already restated.
    restateAverageCosts(run.db, run.cutoffDate, [&run](long invoice) {
        run.session.interaction().message(QStringLiteral("Invoice: %1 was not found.").arg(invoice),
                                          QStringLiteral("Update Avg Costs"));
    });
}

void costViewPhase(PostingRun& run)
{
    run.confirmations = averageCostDiscrepancies(run.db, run.cutoffDate);
    run.session.interaction().message(QStringLiteral("End Avg Cost Verification"),
                                      QStringLiteral("AVG COST VERIFY"));
}

void logClearingPhase(PostingRun& run)
{
    if (run.receivingLog) clearReceivingLog(run.db, run.cutoffDate);
    if (run.paymentLog) clearPaymentLogs(run.db, run.cutoffDate);
}

void summaryPhase(PostingRun& run)
{
    const QStringList lines = updateSummaryLines(run.totals, run.dateText);
    // True means the report file was found and the report was run, so the dialog stands in for a
    // missing file and not for a failed print.
    if (printUpdateSummary(run.session, run.db, lines, updateSummaryAmounts(run.totals))) return;
    if (run.summaryDialog) run.summaryDialog(updateSummaryText(lines));
}

} // namespace kx::posting
