#pragma once

namespace kx::textinvoice
{

class TextInvoicePrinter;

// The customer's balance after the detail lines. Layouts 13 and 16 with "Balance: Detail" or "Balance:
// Summary" checked print the open entries (or their summary with the last payment and the amount
// due) and leave myTotalBalance at 0, so the totals do not print it again; otherwise, with the balance
// switched on, myTotalBalance becomes the open balance before this invoice as it stands now.
void printCustomBalance(TextInvoicePrinter& printer, int baseLayout);

} // namespace kx::textinvoice
