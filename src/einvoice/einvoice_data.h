#pragma once

#include "data/catalogue.h"

namespace kx::einvoice
{

// The e-invoice area's tables: the X12 810 trading partners whose rows the invoice's interchange reads and
// counts up, the item fields its lines name, and the files of saved invoices still to be made.
void registerEInvoiceData(data::Catalogue& c);

} // namespace kx::einvoice
