#pragma once

#include "textinvoice/text_invoice_footer.h"

namespace kx::textinvoice
{

// The footer blocks of layouts 24 and 25: the fuel surcharge, then layout 24's signature and sales
// columns or layout 25's subtotal, sales taxes by level with their rate texts and grand total. Layout
// 25 puts its subtotal without the sales taxes in the values, for what follows in the footer.
void printFuelSurchargeBlock(TextInvoicePrinter& printer, FooterValues& values);

} // namespace kx::textinvoice
