#pragma once

#include "einvoice/einvoice_records.h"
#include "invoicing/invoice_run.h"

// The customer's e-invoice file as part of the invoice run: opened with every line's record once the
// new invoice has its number, finished under its final name once the invoice is saved. A failed
// invoice leaves no file; a file that cannot be finished is told and the invoice stays.
namespace kx::invoicing
{

void addEInvoiceStages(InvoiceStages& stages, einvoice::EdiSetup setup);

// The order's lines in the order the invoice visits them: sales categories 1 to 12 in turn, each
// category's lines as the order screen lists them (by line number, or by description when the list
// is sorted so). Lines of other categories are not on the invoice's file.
std::vector<orders::OrderLine> eInvoiceLines(db::Database& db, std::int32_t orderNumber, bool sortByLine);

} // namespace kx::invoicing
