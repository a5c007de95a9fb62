#pragma once

#include "posting/daily_update.h"

// The daily update's phases and per-invoice stages, each in its place in the run. Those with an
// empty body do nothing: the run posts item tracking and the posted invoice records without them. They all
// run inside the run's one transaction and write through run.db(); what is no database work (files)
// waits in run.afterCommit.
namespace kx::posting
{

// ---- before the loop
// The pre-posting validation: writes its discrepancy lines into run.discrepancies and clears
// run.okValidate when it finds any.
void updateValidate(PostingRun& run);
// Under average costing: whether stock covers the invoiced quantities; mySelect 1 from the run, 0
// from the options menu. Writes its list into run.confirmations.
bool AVG_VerifyInventory(PostingRun& run, int mySelect);
// Under average costing, once both checks passed: the cost restatement.
void AVG_VerifyCosts(PostingRun& run);
// The options menu's list of average-cost discrepancies, into run.confirmations.
void AVG_VerifyCostsView(PostingRun& run);

// ---- per order line, after its item-tracking row
// The unsaleable-return movement, the item sales statistics and the stock on hand; raises
// invoice.pickedLines for each line that takes stock.
void postLineStock(PostingRun& run, InvoicePosting& invoice, const PostedLine& line);

// ---- per posted invoice, after its lines
void postPickerLog(PostingRun& run, InvoicePosting& invoice);
// Deletes the order's lines, records its shipping reference, deletes its header.
void removePostedOrder(PostingRun& run, InvoicePosting& invoice);
void postSalesHistory(PostingRun& run, InvoicePosting& invoice);
void postTaxTotals(PostingRun& run, InvoicePosting& invoice);

// ---- every invoice read, posted or only marked
void relieveTaxStamps(PostingRun& run, InvoicePosting& invoice);
// Reads run.lastOrderNumber and run.lastOrderDate, as the loop last set them; deletes once committed.
void deleteOrderEpickFiles(PostingRun& run, InvoicePosting& invoice);

// ---- after the loop, inside the transaction
void postReceivedPurchaseOrders(PostingRun& run);
// The receiving log (run.receivingLog), receivable and payment logs (run.paymentLog).
void clearPostedLogs(PostingRun& run);

// ---- once the run is committed
void updateSummary(PostingRun& run);

} // namespace kx::posting
