#pragma once

#include "invoicing/invoice_totals.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kx
{
class Session;
}

// The check that every invoiced order not yet posted still agrees with the total printed on its
// invoice. The lines are recomputed with the invoice's own rules (categories 1 to 12, the line
// rounding, the cigarette discount, the "NYS" stamp tax), and the invoice's stored sales tax,
// deposit and charges added, so an invoice is reported only when its order changed after invoicing.
namespace kx::invoicing
{

struct InvoiceStages;

struct InvoiceDiscrepancy {
    std::int32_t invoice = 0;
    std::int32_t order = 0;
    Currency printed; // Invoice_Total; 0 when the invoice row is missing
    Currency calculated;
};

// Every discrepancy, in order-number order. Two queries whatever the number of orders: the invoiced
// headers with their invoice rows and customers, and all their lines.
std::vector<InvoiceDiscrepancy> invoiceDiscrepancies(db::Database& db, const InvoiceTotalsOptions& options);

// "INVOICE DISCREPANCY FOUND" with the two amounts and the order.
QString discrepancyText(const InvoiceDiscrepancy& d);

// verifyInvoiceTotal: one box per discrepancy ("Invoice Verify", critical icon). Returns how many, for
// the screen's verifyInvoiceCount.
int verifyInvoiceTotal(Session& session, const InvoiceTotalsOptions& options);

// The invoice run's closing stage, where it is still empty: with invoiceDiscrepancyCheck every invoice made
// or reprinted on the screen is followed by verifyInvoiceTotal, its count left in the run's
// discrepancies. Batch and automatic runs verify once, at their end.
void addInvoiceVerifyStage(InvoiceStages& stages);

// "Invoice Discrepancies - Current Orders": the check, then its count or "No Discrepancies Found".
// Returns the count, the screen's verifyInvoiceCount from then on.
int invoiceDiscrepanciesCurrentOrders(Session& session, const InvoiceTotalsOptions& options);

} // namespace kx::invoicing
