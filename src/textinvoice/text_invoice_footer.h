#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace kx::textinvoice
{

class TextInvoicePrinter;

// What the common head of the footer prepares for the block of the base layout. Each block gets its
// own copy, so what one block changes no other block sees.
struct FooterValues {
    bool balanceMenuChecked = false; // "Balance: Detail" or "Balance: Summary" is checked
    QString longRule;                // 20 characters
    QString shortRule;               // 14 characters
    QString footerMessageText;
    QString taxableSalesLine;
    QString nonTaxableSalesLine;
    QString subtotalLine;
    std::optional<double> fuelChargeValue; // set only when there is a delivery charge
    QString fuelChargeLine;
    QString cigDiscountField;
    QString taxLine;
    QString crvLine;
    QString invoiceTotalLine;
    QString totalCrvLine;
    double totalPieces = 0;
    double cigCartons = 0;
    double previousDeliveryCartons = 0;
    double truckCartons = 0;
    double nonCigPieces = 0;
    QString totalPiecesLine;
    QString nonCigaretteLine;
    QString truckCartonsLine;
    QString cartonsDeliveredLine;
    std::array<QString, 10> cartonLine; // cartonLine0 to cartonLine9
    QString signatureLine;
};

// printCustomFooter: feeds to the footer position, prints the rule and message lines most layouts
// share, prepares the footer values with the carton table, hands a copy to the block of the base
// layout and, for layout 1 and base layout 3, ends with the closing message line. It never breaks the
// page.
void printCustomFooter(TextInvoicePrinter& printer, int baseLayout);

// The carton table lines of groups 0 to 9 by the rows of CigTotals and the invoice's cartons; for base
// layout 3 it also sets the pieces and non-cigarette lines of the values.
void setCartonLines(const TextInvoicePrinter& printer, int baseLayout, FooterValues& values);

// The last line of several footers: the order's message padded to 70 (whole), else the distributor's
// footer message cut and padded to 70.
void printClosingMessageLine(TextInvoicePrinter& printer);

// An amount with the money mask "$###,##0.00 ;($##,##0.00)" in 12 characters.
QString moneyField(double amount);
QString moneyField(Currency amount);

// The small pieces the footer blocks join their lines from.
QString blankRun(int n);
// The leftmost n characters, then trimmed and padded back to n.
QString cutAndPadded(const QVariant& value, int n);
// The order's own message when it has one, otherwise the distributor's footer message, padded to the
// width. The distributor's is always cut to it; the order's only when asked (a long one pushes what
// follows).
QString footerMessage(const TextInvoicePrinter& printer, int width, bool cutOrderMessage);
// A numeric field of the invoice row; 0 for Null.
double invoiceAmount(const TextInvoicePrinter& printer, const QString& field);
// A money field of the invoice row, 0 for Null: sums and differences of these are worked in Currency,
// so amounts that cancel out print as 0.00, never as a negative hair below it.
Currency invoiceMoney(const TextInvoicePrinter& printer, const QString& field);

} // namespace kx::textinvoice
