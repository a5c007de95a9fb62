#pragma once

#include <QString>

namespace kx::textinvoice
{

class TextInvoicePrinter;
struct TextInvoiceParts;

// The three-column header block of base layouts 1, 2 and 3 and the closing lines (message, rules,
// column heading) of every layout of those base layouts.
void printStandardHeader(TextInvoicePrinter& printer, int baseLayout);

// printCustomDetail: walks the invoice's lines once, keeps the totals the footer prints and prints
// the item lines of base layouts 1, 2 and 11 with the lines under each item. A line whose data
// cannot be printed (a category outside 0 to 12, an other-tobacco level outside 0 to 51, an
// allowance on a pack of 0, an empty quantity) ends the print with a kx::Error.
void printCustomDetail(TextInvoicePrinter& printer, int baseLayout);

// The retailer's margin on a line in whole per cent, 3 characters: a blank before a margin that is
// not negative; one too wide for 3 characters fills them with asterisks, as the amounts do.
QString retailMarginText(double retailExt, double netPrice);

// Sets the standard header, the detail, the balance, the footer and its base layout blocks in the parts
// of a printer.
void useStandardTextInvoiceParts(TextInvoiceParts& parts);

} // namespace kx::textinvoice
