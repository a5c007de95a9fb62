#pragma once

#include "posting/daily_update.h"

// The per-invoice stages of the posting loop that grow running totals: customer and salesperson sales
// history, sales-tax totals by state code, and the stock of tax stamps.
namespace kx::posting
{

// Each category's sales and cost into the customer's and the salesperson's rows that exist; under
// "OKL" category 1 sales include the invoice's cigarette discount.
void salesHistory(PostingRun& run, InvoicePosting& invoice);
// The invoice's whole sales tax into the totals of its state code.
void taxTotals(PostingRun& run, InvoicePosting& invoice);
// Under option 4003, the stamped packs of an invoice the run posts, off the stamp items of its codes.
void taxStamps(PostingRun& run, InvoicePosting& invoice);

} // namespace kx::posting
