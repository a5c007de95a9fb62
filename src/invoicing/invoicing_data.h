#pragma once

#include "data/catalogue.h"

namespace kx::invoicing
{

// The invoicing area's tables: the invoice records, the reopen log and what an invoice writes into the
// receivables; and the invoice definition a new data folder starts with.
void registerInvoicingData(data::Catalogue& c);

} // namespace kx::invoicing
