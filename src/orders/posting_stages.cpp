#include "orders/posting_stages.h"

#include "orders/update_phases.h"

namespace kx::orders
{

PostingStages PostingStages::standard()
{
    return PostingStages{postLineStock,    postPickerLog,    removePostedOrder,    postSalesHistory,
                         postTaxTotals,    relieveTaxStamps, deleteOrderEpickFiles};
}

PostingPhases PostingPhases::standard()
{
    // Qualified: the members carry the names of the functions they call.
    return PostingPhases{orders::updateValidate,  orders::AVG_VerifyInventory, orders::AVG_VerifyCosts,
                         orders::AVG_VerifyCostsView, postReceivedPurchaseOrders, clearPostedLogs,
                         orders::updateSummary};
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

// Not built yet: each leaves the data as it is.
void postLineStock(PostingRun&, InvoicePosting&, const PostedLine&) {}
void postPickerLog(PostingRun&, InvoicePosting&) {}
void removePostedOrder(PostingRun&, InvoicePosting&) {}
void postSalesHistory(PostingRun&, InvoicePosting&) {}
void postTaxTotals(PostingRun&, InvoicePosting&) {}
void relieveTaxStamps(PostingRun&, InvoicePosting&) {}
void deleteOrderEpickFiles(PostingRun&, InvoicePosting&) {}
void postReceivedPurchaseOrders(PostingRun&) {}

void clearPostedLogs(PostingRun& run)
{
    logClearingPhase(run);
}
void updateSummary(PostingRun& run)
{
    summaryPhase(run);
}

} // namespace kx::orders
