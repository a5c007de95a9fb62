#include "orders/posting_stages.h"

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

// Not built yet: each leaves the data as it is.
void updateValidate(PostingRun&) {}
bool AVG_VerifyInventory(PostingRun&, int)
{
    return true;
}
void AVG_VerifyCosts(PostingRun&) {}
void AVG_VerifyCostsView(PostingRun&) {}
void postLineStock(PostingRun&, InvoicePosting&, const PostedLine&) {}
void postPickerLog(PostingRun&, InvoicePosting&) {}
void removePostedOrder(PostingRun&, InvoicePosting&) {}
void postSalesHistory(PostingRun&, InvoicePosting&) {}
void postTaxTotals(PostingRun&, InvoicePosting&) {}
void relieveTaxStamps(PostingRun&, InvoicePosting&) {}
void deleteOrderEpickFiles(PostingRun&, InvoicePosting&) {}
void postReceivedPurchaseOrders(PostingRun&) {}
void clearPostedLogs(PostingRun&) {}
void updateSummary(PostingRun&) {}

} // namespace kx::orders
