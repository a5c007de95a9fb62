/*
 * Prints the end of the invoice for the fuel surcharge layouts: the delivery charge first, then
 * either a signature rule with the sales columns or a subtotal, three tax lines and a grand total.
 * An invoice_xtras2 of 12 picks the tax ending. Totals and taxes stay in Currency while they are
 * summed or subtracted and are formatted last. The tax ending also leaves its subtotal in the
 * caller's values.
 */
#include "textinvoice/text_invoice_fuel_footer.h"

#include "orders/order_context.h"
#include "orders/order_tax_rates.h"
#include "platform/format.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_layouts.h"

namespace kx::textinvoice
{

namespace
{
namespace fuel
{

// Positive amounts end in a blank that stands under the closing parenthesis of negative ones, so
// the decimals line up.
const QString kAmountMask = QStringLiteral("####,##0.00 ;(###,##0.00)");

QString amount12(double amount)
{
    return amountField(amount, kAmountMask, 12);
}

} // namespace fuel
} // namespace

void printFuelSurchargeBlock(TextInvoicePrinter& printer, FooterValues& values)
{
    const TextInvoiceState& st = printer.state();
    const QString& margin = st.MY_MARGIN;
    const auto amount = [&](const char* field) { return invoiceAmount(printer, QString::fromLatin1(field)); };
    const auto blankLine = [&] { printer.printLine(blankRun(1)); };
    const bool layout25 = st.invoice_xtras2 == 12;

    const auto money = [&](const char* field) { return invoiceMoney(printer, QString::fromLatin1(field)); };
    const Currency total = money("Invoice_Total");
    // Adds Sales02 to Sales12; Sales01 is left out because it prints in a column of its own.
    Currency otherSales;
    for (int category = 2; category <= 12; ++category)
        otherSales += invoiceMoney(printer, QStringLiteral("Sales%1").arg(category, 2, 10, QLatin1Char('0')));
    const QString invoiceTotalField = layout25 ? fuel::amount12(total.toDouble()) : moneyField(total);
    const Currency stateTax = money("stax_state");
    const Currency countyTax = money("stax_county");
    const Currency cityTax = money("stax_city");
    // Worked back from the total: 108.25 less taxes of 6.00, 1.25 and 1.00 gives 100.00. Layout 24
    // leaves subtotalLine as it came.
    if (layout25) values.subtotalLine = fuel::amount12((total - stateTax - countyTax - cityTax).toDouble());

    const double delivery = amount("Delivery_Charge");
    if (delivery != 0)
        printer.printLine(margin + QStringLiteral("         FUEL SURCHARGE - $ ") +
                          value::formatNumber(delivery, QStringLiteral(".00")));
    else
        blankLine();
    blankLine();

    if (!layout25) {
        printer.printLine(margin + blankRun(10) + QLatin1Char('X') + QString(30, QLatin1Char('_')));
        blankLine();
        blankLine();
        const QString cartonsField =
            blankRun(6) + amountField(values.cigCartons, QStringLiteral("#####0"), 6);
        printer.printLine(margin + cartonsField + blankRun(6) + moneyField(amount("Sales01")) + blankRun(5) +
                          moneyField(otherSales) + blankRun(21) + invoiceTotalField);
        return;
    }

    // The rates supply only the description texts; the tax amounts printed beside them are those
    // stored on the invoice.
    const orders::OrderTaxRates rates =
        orders::getTaxRates(printer.order().order.header, printer.session().mainDb(),
                            printer.session().settings.settingsPricingOption);
    const QString indent = margin + blankRun(49);
    // Nine columns hold up to 99,999.99 once amountField has dropped the mask's blank; 100,000.00
    // prints as asterisks.
    const QString taxable = amountField(amount("Sales_taxable"), fuel::kAmountMask, 9);
    printer.printLine(indent + QStringLiteral("    SUBTOTAL         ") + values.subtotalLine);
    printer.printLine(indent + QStringLiteral("    S-") + taxable + rates.stateTaxDescription +
                      fuel::amount12(stateTax.toDouble()));
    printer.printLine(indent + QStringLiteral("    P-") + taxable + rates.countyTaxDescription +
                      fuel::amount12(countyTax.toDouble()));
    printer.printLine(indent + QStringLiteral("    C-") + taxable + rates.cityTaxDescription +
                      fuel::amount12(cityTax.toDouble()));
    printer.printLine(indent + QStringLiteral("    GRAND TOTAL      ") + invoiceTotalField);
}

} // namespace kx::textinvoice
