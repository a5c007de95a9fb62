#pragma once

#include "invoicing/invoice_receivable.h"
#include "invoicing/invoice_totals.h"

#include <functional>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::invoicing
{

struct InvoiceStages;

// The totals of the invoice being made and what they leave for the later steps of the run.
struct InvoiceTotals {
    InvoiceAccumulation lines;
    InvoiceCharges charges;
};

// The totals of the order on screen: its lines read from the database, the screen's and the
// session's settings, the given rates and receivable account. They go into the pending Invoices row
// (and Invoices_Costs row when costs is given); the order's service charge is left in the context.
InvoiceTotals runInvoiceTotals(Session& session, const orders::OrderScreenConfig& config,
                               orders::OrderContext& order, db::Database& db,
                               const orders::OrderTaxRates& rates, std::int32_t arCustomerNumber,
                               db::Row& invoice, db::Row* costs);

// What the receivable step takes from the earlier steps of the run.
struct InvoiceReceivableStep {
    std::int32_t newInvoiceNumber = 0;
    std::int32_t arCustomerNumber = 0;
    QString arReference;
    double eInvoice = 0;
    std::int32_t tempUser = 0;
};

// The new invoice's receivable entry (or its cash mark), then the order header completed and saved.
// NoNumber leaves the header as it was: the caller must not keep the invoice.
ReceivableOutcome runInvoiceReceivable(Session& session, const orders::OrderScreenConfig& config,
                                       orders::OrderContext& order, db::Database& db,
                                       const InvoiceReceivableStep& step, const InvoiceTotals& totals,
                                       const std::function<std::optional<std::int32_t>()>& takePNumber);

// Puts the tax rates, the totals, the removal of the earlier invoice's receivables and the receivable
// entry into the invoice run's stages, where they are still empty. A run with no receivable number
// fails with its message, so that its transaction leaves nothing behind.
void addInvoiceMoneyStages(InvoiceStages& stages);

} // namespace kx::invoicing
