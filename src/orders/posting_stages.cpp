/*
 * Supplies the standard function sets for a posting run: stages called with one invoice, and
 * phases called with the run alone or nearly so. Each per-invoice function hands its arguments
 * unchanged to its counterpart in the posting namespace, where the work is done. The stages share
 * their state through the run and the invoice passed to them.
 */
#include "orders/posting_stages.h"

#include "orders/posting_histories.h"
#include "orders/posting_orders.h"
#include "orders/posting_stock.h"

namespace kx::orders
{

// The values are matched to the members by position. Several of these functions have the same
// signature, so two in swapped places would still compile.
PostingStages PostingStages::standard()
{
    return PostingStages{postLineStock, postPickerLog,    removePostedOrder,    postSalesHistory,
                         postTaxTotals, relieveTaxStamps, deleteOrderEpickFiles};
}

PostingPhases PostingPhases::standard()
{
    // Qualified: the members carry the names of the functions they call.
    return PostingPhases{orders::updateValidate,      orders::AVG_VerifyInventory, orders::AVG_VerifyCosts,
                         orders::AVG_VerifyCostsView, postReceivedPurchaseOrders,  clearPostedLogs,
                         orders::updateSummary};
}

// The per-invoice stages live with their kind of work.
void postLineStock(PostingRun& run, InvoicePosting& invoice, const PostedLine& line)
{
    posting::lineStock(run, invoice, line);
}
// Must come before removePostedOrder for the same invoice: the row is selected from Order_Header
// and needs a line in Order_Detail, and both are deleted there.
void postPickerLog(PostingRun& run, InvoicePosting& invoice)
{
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
// Deletes nothing at once: the first call of a run queues the deletion for after the commit, and
// later calls just add a key.
void deleteOrderEpickFiles(PostingRun& run, InvoicePosting& invoice)
{
    posting::epickFiles(run, invoice);
}

// Not built yet: each leaves the data as it is.
void updateValidate(PostingRun&) {}
bool AVG_VerifyInventory(PostingRun&, int)
{
    return true;
}
void AVG_VerifyCosts(PostingRun&) {}
void AVG_VerifyCostsView(PostingRun&) {}
void postReceivedPurchaseOrders(PostingRun&) {}
void clearPostedLogs(PostingRun&) {}
void updateSummary(PostingRun&) {}

} // namespace kx::orders
