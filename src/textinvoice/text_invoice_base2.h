#pragma once

#include "textinvoice/text_invoice_footer.h"

namespace kx::textinvoice
{

// The footer block of base layout 2 (layouts 2, 8, 10, 13 to 21 and 23 to 27): the opening line of
// the layout, then the cartons, other sales, carton rows, subtotal, tax, fuel charge and total steps
// and the closing text; layouts 19 and 20 print the price adjustment and, with a balance choice
// checked, the prior balance and amount due; layouts 26 and 27 print their own totals block and layout
// 14 four wide lines. It works on its own copy of the footer values.
void printBase2Footer(TextInvoicePrinter& printer, FooterValues values);

// The label of layout 26's sales tax: the order's state, county and city rates together, as
// "    SALES TAX (7.50%)" padded to 36 characters.
QString salesTaxRateLabel(double rate);

} // namespace kx::textinvoice
