/*
 * Builds the foot of a text invoice: feeds blank lines down to the footer position, prints the
 * rules and message that precede it, then turns the invoice's amounts and counts into fixed-width
 * text lines. Those lines are gathered in one FooterValues and not printed here; printCustomFooter
 * hands them to the printer's footerBlock, which gets the base layout and decides what to do with
 * them. The carton and piece counts come partly from the printer's state, so the detail has to run
 * first. The helpers after the unnamed namespace do the shared padding, lookup and money
 * formatting.
 */
#include "textinvoice/text_invoice_footer.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "textinvoice/text_invoice.h"

namespace kx::textinvoice
{

namespace
{

// The blank that ends the positive half takes the place of the closing parenthesis in the negative
// half, so the decimal points line up.
const QString kMoneyMask = QStringLiteral("$###,##0.00 ;($##,##0.00)");
const QString kWholeCount = QStringLiteral("#####0");
const QString kTenthsCount = QStringLiteral("#####0.0");

QString wholeCount(double count)
{
    return amountField(count, kWholeCount, 6);
}

// Two characters wider than wholeCount, to hold the point and the tenth.
QString tenthsCount(double count)
{
    return amountField(count, kTenthsCount, 8);
}

// Cartons of category 1 beyond half of group 7, then the pieces of categories 2 to 5.
QString categoryPiecesLine(TextInvoicePrinter& p)
{
    // Each group is 14 characters: a count of 5, a blank and a name of 8. A zero count drops its
    // whole group, so later groups move left, and the line is empty when all counts are zero.
    const auto& names = p.config().categoryDescriptions;
    const auto group = [&](double count, int category) {
        return amountField(count, QStringLiteral("####0"), 5) + blankRun(1) +
               cutAndPadded(names[category], 8);
    };
    QString line;
    // The half is rounded to cents before it is subtracted: 100 cartons with 15 in group 7 give
    // 100 - 7.5 = 92.5.
    const double cartons = invoiceAmount(p, QStringLiteral("Total_Cartons")) -
                           common::roundCents(invoiceAmount(p, QStringLiteral("Cartons07")) / 2);
    if (cartons != 0) line += group(cartons, 1);
    for (int category = 2; category <= 5; ++category) {
        const double pieces = p.state().tPieces[category];
        if (pieces != 0) line += blankRun(2) + group(pieces, category);
    }
    return line;
}

// Fills the values that don't depend on the carton groups. It must run before setCartonLines,
// which reads totalPieces and nonCigPieces for base layout 3.
void prepareValues(TextInvoicePrinter& p, int base, FooterValues& v)
{
    const TextInvoiceState& st = p.state();
    const int x1 = st.invoice_xtras;
    const int x2 = st.invoice_xtras2;
    const bool base2 = base == 2;
    const bool layout22 = st.layoutFlag(22);
    const auto amount = [&](const char* field) { return invoiceAmount(p, QString::fromLatin1(field)); };

    v.taxableSalesLine = QStringLiteral("    Taxable Sales:") + moneyField(amount("Sales_Taxable"));
    v.nonTaxableSalesLine = QStringLiteral("Non Taxable Sales:") + moneyField(amount("Sales_NonTaxable"));

    const auto money = [&](const char* field) { return invoiceMoney(p, QString::fromLatin1(field)); };
    const Currency total = money("Invoice_Total");
    const Currency deposit = money("Invoice_Deposit");
    const Currency tax = money("Invoice_SalesTax");
    const Currency delivery = money("Delivery_Charge");
    // The subtotal is worked back from the total: 110.00 less a discount of 2.00, a deposit of
    // 3.00, tax of 5.00 and delivery of 10.00 gives 90.00. A discount stored as a negative amount
    // would raise it. The subtraction stays in Currency; moneyField converts the result to double
    // only for formatting.
    const Currency subtotal = total - money("Invoice_CigDiscount") - deposit - tax - delivery;
    const QString unlabelled = base2 && x2 == 6 ? blankRun(14) : QString();
    // Labels are 14 characters, and so is the blank run that replaces them, which keeps the amount
    // in its column. With invoice_xtras 4 the label is empty and the line is just the 12-character
    // amount.
    const auto label = [&](const char* layout22Label, const char* usual) {
        if (x1 == 4) return QString();
        if (base2 && x2 == 6) return unlabelled;
        return QString::fromLatin1(layout22 ? layout22Label : usual);
    };
    v.subtotalLine = label("     SubTotal:", "    Sub Total:") + moneyField(subtotal);
    // Without a delivery charge both fuel charge fields keep their initial values.
    if (delivery != Currency()) {
        v.fuelChargeValue = delivery.toDouble();
        v.fuelChargeLine = QStringLiteral("  Fuel Charge:") + moneyField(delivery);
    }
    if (x1 == 4) v.cigDiscountField = moneyField(amount("Invoice_CigDiscount"));
    // This test comes before label(), so the tobacco wording wins even when invoice_xtras is 4.
    const QString taxLabel =
        base2 && x2 == 1 ? QStringLiteral("  Tobacco Tax:") : label("    Total Tax:", "    Sales Tax:");
    v.taxLine = taxLabel + moneyField(tax);
    v.crvLine = QStringLiteral("      C.R.V. :") + moneyField(deposit);
    v.invoiceTotalLine = label("        TOTAL:", "INVOICE TOTAL:") + moneyField(total);
    // The 26 blanks equal the 14-character label plus the 12-character amount, so the line keeps
    // its width when there is no deposit.
    v.totalCrvLine =
        deposit == Currency() ? blankRun(26) : QStringLiteral("Total CRV:    ") + moneyField(deposit);

    v.totalPieces = rowValue::number(p.sources().rHead.value(QStringLiteral("Total_Pieces")));
    // With 120 pieces, 80 of them cigarette cartons and 30 cartons delivered before, the truck
    // carries 50 and 40 pieces are not cigarettes. Earlier deliveries don't change the last
    // figure.
    v.cigCartons = st.tPiecesCig;
    v.previousDeliveryCartons = amount("Cartons_PreviousDelivery");
    v.truckCartons = v.cigCartons - v.previousDeliveryCartons;
    v.nonCigPieces = v.totalPieces - v.cigCartons;
    v.totalPiecesLine =
        (layout22 ? QStringLiteral("Total # of Items:  ") : QStringLiteral("Total Pieces:  ")) +
        wholeCount(v.totalPieces);
    v.nonCigaretteLine = base2 && x2 == 6 ? blankRun(11) + tenthsCount(v.nonCigPieces) + blankRun(26)
                                          : QStringLiteral("Non Cigarette: ") + wholeCount(v.nonCigPieces);
    v.truckCartonsLine =
        QStringLiteral("Cartons Del'd by Truck:  ") + wholeCount(v.truckCartons) + blankRun(4) + blankRun(5);

    // The first match wins: the invoice_xtras2 cases of base layout 2 come before invoice_xtras 4,
    // so a layout with both takes the former.
    const QString delivered = QStringLiteral("Cartons Delivered: ");
    if (base2 && x2 == 1)
        v.cartonsDeliveredLine = delivered + wholeCount(v.cigCartons) + blankRun(4 + 5 + 6);
    else if (base2 && x2 == 7)
        v.cartonsDeliveredLine = delivered + blankRun(6) + wholeCount(v.cigCartons);
    else if (base2 && x2 == 6)
        v.cartonsDeliveredLine = blankRun(11) + tenthsCount(v.cigCartons) + blankRun(46);
    else if (x1 == 4)
        v.cartonsDeliveredLine = QStringLiteral("Total Cartons (Cigts): ") + tenthsCount(v.cigCartons);
    else
        v.cartonsDeliveredLine = delivered + blankRun(6) + wholeCount(v.cigCartons) + blankRun(4 + 5);
}

} // namespace

QString blankRun(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString cutAndPadded(const QVariant& value, int n)
{
    // The text is cut before padding, so a long value can't push later columns to the right.
    return common::padRight(value.isNull() ? QVariant() : QVariant(value::toText(value).left(n)), n);
}

// The invoice's own message wins over the distributor's unless it is null or empty; one made of
// blanks still counts as its own. Only the own message can go uncut, when cutOrderMessage is
// false.
QString footerMessage(const TextInvoicePrinter& p, int width, bool cutOrderMessage)
{
    const QVariant own = p.sources().rHead.value(QStringLiteral("Message"));
    if (!own.isNull() && !value::toText(own).isEmpty())
        return cutOrderMessage ? cutAndPadded(own, width) : common::padRight(own, width);
    return cutAndPadded(p.sources().rDist.value(QStringLiteral("Footer_Message")), width);
}

double invoiceAmount(const TextInvoicePrinter& p, const QString& field)
{
    return rowValue::number(p.sources().invoice(field));
}

QString moneyField(double amount)
{
    return amountField(amount, kMoneyMask, 12);
}

QString moneyField(Currency amount)
{
    return moneyField(amount.toDouble());
}

// Use this instead of invoiceAmount where amounts are added or subtracted, so the sum is done in
// Currency.
Currency invoiceMoney(const TextInvoicePrinter& p, const QString& field)
{
    return rowValue::money(p.sources().invoice(field));
}

void printClosingMessageLine(TextInvoicePrinter& printer)
{
    printer.printLine(footerMessage(printer, 70, false));
}

// Writes the group names first and then appends the counts, so clearing the lines at the start
// keeps a second call from adding to old text.
void setCartonLines(const TextInvoicePrinter& p, int base, FooterValues& v)
{
    const TextInvoiceState& st = p.state();
    const bool base2 = base == 2;
    const bool shortNames = base2 && st.invoice_xtras2 == 10;
    for (QString& line : v.cartonLine)
        line.clear();
    for (const db::Row& row : p.sources().rCigTotals) {
        const QVariant number = row.value(QStringLiteral("Cig_Number"));
        // A null number becomes -1 and is skipped with the others outside 0 to 9, which keeps the
        // index in range. If two rows share a number, the later name replaces the earlier.
        const int group = number.isNull() ? -1 : rowValue::whole(number);
        if (group < 0 || group > 9) continue;
        const QVariant name = row.value(QStringLiteral("Cig_Description"));
        v.cartonLine[group] =
            shortNames ? common::padRight(
                             common::trimBlanks(name.isNull() ? QString() : value::toText(name)).left(9), 9)
                       : cutAndPadded(name, 25);
    }

    const auto cartons = [&](int group) {
        // The group is padded to two digits, so 7 reads Cartons07.
        return invoiceAmount(p, QStringLiteral("Cartons%1").arg(group, 2, 10, QLatin1Char('0')));
    };
    // Base layout 3 replaces the two whole-number lines from prepareValues with tenths, and gives
    // counts to groups 0 to 5 only; groups 6 to 9 keep the bare name.
    if (base == 3) {
        v.totalPiecesLine = QStringLiteral("Total Pieces:  ") + tenthsCount(v.totalPieces);
        v.nonCigaretteLine = QStringLiteral("Non Cigarette: ") + tenthsCount(v.nonCigPieces);
        for (int group = 0; group <= 5; ++group)
            v.cartonLine[group] += tenthsCount(cartons(group)) + blankRun(7);
        return;
    }
    // These variants keep names without counts.
    if (base2 && st.invoice_xtras2 >= 10 && st.invoice_xtras2 <= 14) return;
    const bool categoryPieces = st.invoice_xtras3 == 7; // layouts 19 and 20 show group 7 elsewhere
    const int lastCounted = categoryPieces ? 6 : 7;
    for (int group = 0; group <= lastCounted; ++group)
        v.cartonLine[group] += wholeCount(cartons(group)) + blankRun(9);
    // Layout 20 overwrites names and counts alike for groups 0 to 7; groups 8 and 9 keep their
    // names.
    if (categoryPieces && st.layoutFlag(20))
        for (int group = 0; group <= 7; ++group)
            v.cartonLine[group] = blankRun(6);
}

void printCustomFooter(TextInvoicePrinter& p, int base)
{
    TextInvoiceState& st = p.state();
    const int x1 = st.invoice_xtras;
    const int x2 = st.invoice_xtras2;
    const int x3 = st.invoice_xtras3;
    FooterValues v;
    v.balanceMenuChecked = p.order().display.balancePrint != orders::OrderDisplay::BalancePrint::None;
    if (base == 3 || base == 4) st.lineNumber = 53;
    v.longRule = QString(20, x1 == 9 ? QLatin1Char('=') : QLatin1Char('-'));
    v.shortRule = QString(14, QLatin1Char('-'));
    const QString rules = v.longRule.repeated(4);

    const int detailLines = p.carry().DETAIL_LINES;
    if (st.lineNumber < detailLines) {
        // Fixed before the loop, so printing blank lines can't change how many follow. The result
        // may drop below zero, as with 6 - 10 = -4, and then nothing is fed.
        int feed = detailLines - st.lineNumber;
        if (x1 == 4)
            feed -= 1;
        else if (x3 == 7)
            feed -= 10;
        for (int i = 0; i < feed; ++i)
            p.printLine(blankRun(1));
    }

    const bool ownHead = base == 4 || base == 5 || base == 6 || base == 7 || base == 11;
    if (!ownHead) {
        // The rule is 80 characters plus a tail of 14, 12, 9 or none by variant. The branch with
        // the empty body must stay: without it those variants would fall through to the last one
        // and print a rule.
        if (x1 == 2) {
            p.printLine(rules + v.shortRule);
        } else if (base == 1 && x1 == 3) {
            p.printLine(rules + QString(12, QLatin1Char('-')));
        } else if (x1 == 4 || x1 == 8 || (x1 >= 11 && x1 <= 14)) {
        } else if (x1 == 6) {
            // Here the message is only stored for footerBlock; the invoice_xtras2 1 case below
            // also prints it.
            v.footerMessageText = footerMessage(p, 30, true);
        } else if (x1 == 9) {
            v.footerMessageText = footerMessage(p, 50, true);
        } else {
            if (x2 == 1) {
                v.footerMessageText = footerMessage(p, 65, false);
                p.printLine(v.footerMessageText);
            }
            if (base == 2 && x1 == 5) {
                p.printLine(rules + QString(9, QLatin1Char('-')));
            } else {
                p.printLine(rules);
                if (x3 == 7) {
                    p.printLine(categoryPiecesLine(p));
                    p.printLine(rules);
                }
            }
        }
    }

    prepareValues(p, base, v);
    setCartonLines(p, base, v);
    v.signatureLine = x1 == 9 ? QStringLiteral("Sign:  _________________________________")
                              : QStringLiteral("Received by  ___________________________");

    // The block runs last of the value steps, when v is complete, and before the closing message.
    // It is optional; without it the prepared lines are not printed.
    if (p.parts.footerBlock) p.parts.footerBlock(p, base, v);
    if ((base == 1 && x1 != 3) || base == 3) printClosingMessageLine(p);
}

} // namespace kx::textinvoice
