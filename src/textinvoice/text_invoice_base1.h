#pragma once

#include "db/db.h"
#include "textinvoice/text_invoice_footer.h"

#include <QString>

// The item lines of base layouts 3 to 7 and the footer blocks of every base layout but 2 (layouts 1,
// 3 to 7, 9, 11, 12 and 22), with the counter tender that base layout 4 prints.
namespace kx::textinvoice
{

class TextInvoicePrinter;

// What one detail line prints in base layouts 3 to 7, as the detail pass worked it out.
struct BaseItemLine {
    double quantity = 0;
    double price = 0;
    double extension = 0;
    double refExtension = 0; // layout 22: the line at its reference price
    bool allowance = false;  // an off-invoice allowance applies to the line
    double offInvoice = 0;
    QString qtyText, unitMark, itemText, descText, packText, sizeText;
    QString retailText, marginText, priceText, extField, taxFlag, lineMessage;
};

// The item of base layouts 3 to 7: base layout 3 stores its line in the page buffer (printing a full
// page first), base layout 4 prints its lines and never breaks the page, base layouts 5 to 7 keep the
// item's lines together on one page. Returns the lines the item adds to lineNumber (0 for 3 and 4).
int printBaseItemLines(TextInvoicePrinter& printer, int baseLayout, const db::Row& row,
                       const BaseItemLine& line);

// The footer block of base layouts 1, 3, 4, 5, 6, 7 and 11 after the footer's common head; nothing for
// any other base layout.
void printBaseFooter(TextInvoicePrinter& printer, int baseLayout, FooterValues values);

// printCustomReceived: what the counter customer tendered, the change and, for a house charge, the
// amount with a signature line on the first copy. One blank line when nothing was tendered.
void printCustomReceived(TextInvoicePrinter& printer);

} // namespace kx::textinvoice
