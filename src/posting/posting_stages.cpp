/*
 * Fills the posting loop's two hook tables and forwards each hook to the function that does the
 * work. The standard() factories bind functions to members by position; the loop then calls
 * through those members, and everything a stage needs travels in the shared PostingRun and, per
 * invoice, the InvoicePosting.
 */
#include "posting/posting_stages.h"

#include "posting/posting_histories.h"
#include "posting/posting_orders.h"
#include "posting/posting_stock.h"
#include "posting/update_phases.h"

namespace kx::posting
{

// Initialised by position, so the order must follow the member declarations. Six of the seven take
// the same two arguments, so swapping two of them would still compile.
PostingStages PostingStages::standard()
{
    return PostingStages{postLineStock, postPickerLog,    removePostedOrder,    postSalesHistory,
                         postTaxTotals, relieveTaxStamps, deleteOrderEpickFiles};
}

PostingPhases PostingPhases::standard()
{
    // Qualified: the members carry the names of the functions they call.
    return PostingPhases{posting::updateValidate,      posting::AVG_VerifyInventory, posting::AVG_VerifyCosts,
                         posting::AVG_VerifyCostsView, postReceivedPurchaseOrders,   clearPostedLogs,
                         posting::updateSummary};
}

void updateValidate(PostingRun& run)
{
    validationPhase(run);
}
bool AVG_VerifyInventory(PostingRun& run, int mySelect)
{
    return stockCheckPhase(run, mySelect);
}
void AVG_VerifyCosts(PostingRun& run)
{
    costRestatementPhase(run);
}
void AVG_VerifyCostsView(PostingRun& run)
{
    costViewPhase(run);
}

// The per-invoice stages live with their kind of work.
void postLineStock(PostingRun& run, InvoicePosting& invoice, const PostedLine& line)
{
    // Adds deltas to stock and statistics, so a second call for the same line would count it
    // twice.
    posting::lineStock(run, invoice, line);
}
void postPickerLog(PostingRun& run, InvoicePosting& invoice)
{
    // Reads invoice.pickedLines, so it has to follow the stock stage of the invoice's last line.
    posting::pickerLog(run, invoice);
}
void removePostedOrder(PostingRun& run, InvoicePosting& invoice)
{
    posting::removeOrder(run, invoice);
}
void postSalesHistory(PostingRun& run, InvoicePosting& invoice)
{
    posting::salesHistory(run, invoice);
}
void postTaxTotals(PostingRun& run, InvoicePosting& invoice)
{
    posting::taxTotals(run, invoice);
}
void relieveTaxStamps(PostingRun& run, InvoicePosting& invoice)
{
    posting::taxStamps(run, invoice);
}
void deleteOrderEpickFiles(PostingRun& run, InvoicePosting& invoice)
{
    // Only notes the order's key here; the first key also registers the before-commit step that
    // lists the folder.
    posting::epickFiles(run, invoice);
}

// Leaves the data as it is: the purchase-order stage needs purchasing, which the program's top layer
// puts in.
void postReceivedPurchaseOrders(PostingRun&) {}

void clearPostedLogs(PostingRun& run)
{
    logClearingPhase(run);
}
void updateSummary(PostingRun& run)
{
    summaryPhase(run);
}

} // namespace kx::posting
