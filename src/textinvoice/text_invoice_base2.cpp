/*
 * Prints the totals block at the foot of an invoice for base layout 2, choosing its rows by the
 * three layout numbers kept in the invoice state. One footer object serves one call: it sends
 * layout 14 to its own block; otherwise it prepares the cigarette sales amount, prints the opening
 * and, unless the opening ends the footer, goes through the numbered steps to the closing text.
 * Some amounts come from the invoice's fields, others from the piece counts and tax totals the
 * detail pass leaves in the state, so the item lines must have run first. Layouts with a totals
 * block of their own print it in the opening and skip the shared total steps.
 */
#include "textinvoice/text_invoice_base2.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "orders/order_tax_rates.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/format.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_fuel_footer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kx::textinvoice
{

namespace
{

// The second section is for negative amounts. The blank that ends the positive section stands
// where the closing bracket would be, so 12.5 as "12.50 " and -12.5 as "(12.50)" keep their
// decimal points in one column when set to the right.
const QString kShortAmountMask = QStringLiteral("####0.00 ;(###0.00)");
const QString kPieceCount = QStringLiteral("####0");
const QString kSignedAmountMask = QStringLiteral("#,###,##0.00; -####,##0.00");

QString pieceCount(double count)
{
    // The mask has no decimals, so a fractional count prints rounded. A count that does not fit
    // the 5 characters prints as asterisks.
    return amountField(count, kPieceCount, 5);
}

// An amount in cents without a decimal point: at least two digits, blanks in front up to 7.
QString centsField(double amount)
{
    // 12.34 becomes "   1234" and 0.05 becomes "     05". A minus sign would take up one of the 7
    // places, so callers that mark credits with CR pass the absolute amount.
    QString digits = QString::number(value::toLong(amount * 100));
    if (digits.size() == 1) digits.prepend(QLatin1Char('0'));
    return common::padLeft(digits, 7);
}

QString textOrEmpty(const db::Row& row, const char* name)
{
    // A null field gives an empty text, so a head without a picker still prints its row.
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : value::toText(v);
}

// The layout choice rests on m_x1, m_x2 and m_x3, and the order of the tests counts: in opening()
// and in steps 2, 4, 5 and 8 the test for m_x1 being 2 comes first and decides the row whatever
// m_x2 holds.
class Base2Footer
{
public:
    Base2Footer(TextInvoicePrinter& printer, FooterValues values)
        : m_p(printer), m_v(std::move(values)), m_st(printer.state()), m_x1(m_st.invoice_xtras),
          m_x2(m_st.invoice_xtras2), m_x3(m_st.invoice_xtras3),
          // Layout 15 sets its columns 9 further apart; the values the head built keep their 4 blanks.
          m_gap(blankRun(m_x1 == 5 ? 13 : 4))
    {
    }

    void print()
    {
        // None of the numbered steps run for this layout, and the cigarette sales field stays
        // empty because its block does not use it.
        if (m_x1 == 4) return layout14();
        Currency cigaretteSales = money("Sales01");
        // The item lines of this layout print prices with the prepaid tax included, so the tax the
        // detail pass summed is added to the cigarette sales here to match them.
        if (m_x2 == 6) cigaretteSales += m_st.NYS_PrepaidInvoiceTotal;
        m_cigaretteSalesField = moneyField(cigaretteSales);
        // The cigarette sales field must be filled before this call, since the opening rows print
        // it.
        if (!opening()) return;
        secondHalf();
    }

private:
    double amount(const char* field) const { return invoiceAmount(m_p, QString::fromLatin1(field)); }
    // The Currency form is for amounts that are added or subtracted, so that the sums are not made
    // in double; amount() serves tests against zero, counts and fields printed as they are.
    Currency money(const char* field) const { return invoiceMoney(m_p, QString::fromLatin1(field)); }
    void line(const QString& text) { m_p.printLine(text); }
    void blankLine() { m_p.printLine(blankRun(1)); }
    const QString& carton(int group) const { return m_v.cartonLine[group]; }
    bool is(int x2) const { return m_x2 == x2; }
    // Layouts 19 and 20 share this number. Where the two differ, the code asks the state's
    // layoutFlag(20).
    bool layout19or20() const { return m_x3 == 7; }

    // The opening line of the layout; false when the layout's block ends the footer.
    bool opening()
    {
        const QString cigs = QStringLiteral("         CIGS:") + m_cigaretteSalesField;
        if (m_x1 == 2)
            line(m_v.truckCartonsLine + blankRun(10 + 4 + 10 + 5) + cigs);
        else if (is(1))
            line(blankRun(20 + 20 + 10 + 4) + QStringLiteral("    CIGS:") + m_cigaretteSalesField);
        else if (is(7) && layout19or20()) {
        } else if (is(7))
            line(m_v.cartonsDeliveredLine);
        else if (is(8))
            layout18();
        else if (is(6))
            line(m_v.cartonsDeliveredLine + m_cigaretteSalesField);
        else if (is(9)) {
            // This block is the whole footer. Returning false stops print() before secondHalf(),
            // which would otherwise add carton and total rows below it; layout 23 ends the same
            // way.
            layout21();
            return false;
        } else if (is(10)) {
            layout23();
            return false;
        } else if (is(11) || is(12))
            printFuelSurchargeBlock(m_p, m_v);
        else if (is(13))
            layout26();
        else if (is(14))
            layout27();
        else
            line(m_v.truckCartonsLine + blankRun(10) + m_gap + cigs);
        return true;
    }

    // Layout 18 prints its charges in cents, without a decimal point.
    void layout18()
    {
        const TextInvoiceCarry& c = m_p.carry();
        const auto chargeLine = [](const QString& label, const QString& cents) {
            return blankRun(12) + common::padRight(label, 64) + cents;
        };
        // An absent charge still takes its row as a blank line, so the rows below stay at the same
        // height on the page.
        const auto chargeOrBlank = [&](bool present, const QString& label, const QString& cents) {
            line(present ? chargeLine(label, cents) : blankRun(1));
        };
        const double deposit = amount("Invoice_Deposit");
        chargeOrBlank(deposit != 0, QStringLiteral("Stickers & Labeling"), centsField(deposit));
        const double tax = amount("Invoice_SalesTax");
        // The sign moves into a suffix: a tax of -3.50 prints as "    350CR", one of 3.50 as "
        // 350".
        chargeOrBlank(tax != 0, QStringLiteral("SALES TAX ON 'TX' ITEMS"),
                      centsField(std::abs(tax)) + (tax < 0 ? QStringLiteral("CR") : QString()));
        const double reference = c.Telxon_TotalRefPrice;
        const double price = c.Telxon_TotalPrice;
        if (price != reference) {
            // A price total below the reference total is a discount and gets CR; one above it
            // prints without the mark and with a negative percentage.
            const double d = reference - price;
            const QString cents = centsField(std::abs(d)) + (d > 0 ? QStringLiteral("CR") : QString());
            // Without reference prices there is no share to show: the amount stands alone.
            QString label = QStringLiteral("% Discount");
            if (reference != 0) {
                // The share is rounded to a whole percent although the mask shows a decimal. With
                // a reference of 100 and a price of 92.40, d is 7.60, q is 0.76, and (0.76 + 0.05)
                // * 10 = 8.1 is floored to 8, printed as " 8.0".
                const double q = common::roundCents(d / reference * 10);
                const double percent = std::floor((q + 0.05) * 10);
                label = common::padLeft(value::formatNumber(percent, QStringLiteral("#0.0")), 4) + label;
            }
            line(chargeLine(label, cents));
        } else {
            blankLine();
        }
        blankLine();
        const double retail = c.Telxon_TotalRetail;
        // The margin is the share of the retail total left after the price: retail 100 and price
        // 80 give 20.00. A zero retail total would divide by zero, so it counts as a margin of 0.
        const double margin = retail != 0 ? common::roundCents((retail - price) / retail * 100) : 0;
        QString marginText = common::padLeft(value::formatNumber(margin, QStringLiteral("##0.00")), 6);
        // A margin of -100.00 already needs 7 characters; asterisks keep the columns to its right
        // in place.
        if (marginText.size() > 6) marginText = QString(6, QLatin1Char('*'));
        line(
            blankRun(25) +
            common::padRight(QStringLiteral("Picker: ") + textOrEmpty(m_p.sources().rHead, "Picker_ID"), 15) +
            blankRun(2) + marginText + blankRun(5) + amountField(retail, kSignedAmountMask, 12) +
            blankRun(7) + amountField(amount("Invoice_Total"), kSignedAmountMask, 12));
    }

    // Layout 21 shows the balance whatever the balance menu says, and ends the footer.
    void layout21()
    {
        const Currency total = money("Invoice_Total");
        const Currency balance = m_st.myTotalBalance;
        line(m_v.longRule.repeated(4));
        line(QStringLiteral("Sub Total     ") + moneyField(total));
        line(QStringLiteral("Grand Total   ") + moneyField(total));
        blankLine();
        blankLine();
        line(QStringLiteral("Old balance:  ") + moneyField(balance));
        // The new balance is the stored balance plus this invoice: 30.00 owed and an invoice of
        // 120.00 give 150.00.
        line(QStringLiteral("New balance:  ") + moneyField(total + balance));
        blankLine();
        line(m_v.signatureLine);
        blankLine();
        line(m_v.footerMessageText);
    }

    // Layout 23's summary of what was paid at the counter, its carton table and disclaimers.
    void layout23()
    {
        const Currency total = money("Invoice_Total");
        const Currency tax = money("Invoice_SalesTax");
        // The subtotal is worked back from the total, so the parts add up to it: a total of 110.00
        // with 6.00 tax and 4.00 deposit leaves 100.00.
        const Currency subtotal = total - tax - money("Invoice_Deposit");
        // Slots 1 to 5 of the three tables are filled by the detail pass line by line, so this is
        // the tax on the lines just printed. Slot 0 is not used.
        Currency tobaccoTax;
        for (int i = 1; i <= 5; ++i)
            tobaccoTax +=
                m_st.otherTaxStateTotal[i] + m_st.otherTaxCountyTotal[i] + m_st.otherTaxCityTotal[i];
        const auto cartons = [&](int group) {
            return invoiceAmount(m_p, QStringLiteral("Cartons%1").arg(group, 2, 10, QLatin1Char('0')));
        };
        // Groups 1 and 2 have count rows of their own, so group 0 and groups 3 to 9 are gathered
        // here. With 20, 10, 4 and 6 cartons in groups 1, 2, 0 and 3, the others come to 10 and
        // the overall count to 40.
        double otherCartons = cartons(0);
        for (int group = 3; group <= 9; ++group)
            otherCartons += cartons(group);
        const double allCartons = cartons(1) + cartons(2) + otherCartons;
        const auto& totals = m_p.order().totals;
        // The four tenders are summed and then capped at the total: 50.00 tendered on an invoice
        // of 42.10 counts as 42.10 paid, which leaves a balance due of 0.00 rather than a negative
        // one.
        Currency paid;
        for (const double tender :
             {totals.POS_fCheck, totals.POS_fCash, totals.POS_fCredit, totals.POS_fOther})
            paid += Currency::fromNumber(tender);
        // Change given back: what was kept is the invoice total.
        if (paid != Currency() && paid > total) paid = total;
        const QString wholeMask = QStringLiteral("#####0");
        const auto count = [&](double n) { return amountField(n, wholeMask, 6); };

        line(QStringLiteral("TOTAL ITEMS (NON-CIGARETTE):") + pieceCount(m_v.nonCigPieces) + blankRun(14) +
             QStringLiteral("Subtotal:     ") + moneyField(subtotal));
        line(QStringLiteral("Tobacco tax paid:") + moneyField(tobaccoTax) + blankRun(18) +
             QStringLiteral("Sales Tax:    ") + moneyField(tax));
        line(QStringLiteral("All Excise Taxes Paid") + blankRun(26) + m_v.totalCrvLine);
        line(QStringLiteral("CIGARETTE TOTAL:      ") + count(allCartons) + blankRun(19) +
             m_v.invoiceTotalLine);
        // Without a payment the row prints blank, so the balance due stays on the same row either
        // way.
        line(paid != Currency() ? blankRun(45) + QStringLiteral("  LESS AMT PAID:") + moneyField(paid)
                                : blankRun(3));
        line(QStringLiteral("---ITEM---  QTY    ---ITEM---  QTY") + blankRun(11) +
             QStringLiteral("  BALANCE DUE:  ") + moneyField(total - paid));
        line(carton(1) + count(cartons(1)) + blankRun(4) + carton(0) + count(otherCartons));
        // The count beside group 3's text is the sum of returned cigarette lines from the detail
        // pass, which is zero or negative.
        line(carton(2) + count(cartons(2)) + blankRun(4) + carton(3) + count(m_st.tReturns01));
        blankLine();
        const auto& config = m_p.config();
        for (const QString* text : {&config.disclaim1, &config.disclaim2, &config.disclaim3})
            line(*text);
    }

    // These layouts have printed their own totals in the opening, so the steps for other sales,
    // subtotal, tax and total must pass them by.
    bool ownTotals() const { return is(8) || (m_x2 >= 11 && m_x2 <= 14); }

    void secondHalf()
    {
        // A step that does not apply to a layout must print nothing, as a stray row would push
        // down what follows. The cartons-delivered line shows how rows move: with m_x2 1 step 1
        // skips it because step 4 prints it beside the subtotal, and with m_x2 6 because the
        // opening has it already.
        const QString otherSales = moneyField(otherSalesTotal());
        // 1. Cartons delivered.
        if (!isOneOf({1, 6, 7, 8, 11, 12, 13, 14})) line(m_v.cartonsDeliveredLine);
        // 2. Other sales.
        if (m_x1 == 2)
            line(blankRun(69) + QStringLiteral("        OTHER:") + otherSales);
        else if (is(1)) {
            line(blankRun(54) + QStringLiteral("   OTHER:") + otherSales);
            m_v.truckCartonsLine = blankRun(40);
        } else if (is(6))
            line(m_v.nonCigaretteLine + blankRun(20) + otherSales);
        else if (is(7) && !layout19or20())
            blankLine();
        else if (!is(7) && !ownTotals())
            line(blankRun(20 + 20 + 10) + m_gap + QStringLiteral("        OTHER:") + otherSales);
        // 3. Carton rows 1 and 2.
        if (!isOneOf({1, 6, 8, 11, 12, 13, 14})) {
            line(carton(1));
            line(carton(2));
        }
        // 4. Subtotal.
        if (m_x1 == 2)
            line(carton(3) + blankRun(10 + 4 + 10 + 5) + m_v.subtotalLine);
        else if (is(1))
            line(m_v.cartonsDeliveredLine + blankRun(9) + m_v.subtotalLine);
        else if (is(6))
            line(blankRun(51) + m_v.subtotalLine);
        else if (is(7) && layout19or20())
            priceAdjustmentRows();
        else if (is(7)) {
            // These rows continue the two of step 3. No subtotal or tax stands beside them, and
            // this layout's amount follows with the signature in step 8.
            line(carton(3));
            line(carton(4));
            line(carton(5));
        } else if (!ownTotals())
            line(carton(3) + blankRun(10) + m_gap + m_v.subtotalLine);
        // 5. Tax.
        if (m_x1 == 2)
            line(blankRun(69) + m_v.taxLine);
        else if (is(1))
            line(blankRun(20 + 20 + 9) + m_v.taxLine);
        else if (is(6))
            line(m_v.footerMessageText + blankRun(20 + 1) + m_v.taxLine);
        else if (!is(7) && !ownTotals())
            line(blankRun(20 + 20 + 10) + m_gap + m_v.taxLine);
        // 6. Separating blank line.
        if (!is(6) && !is(8) && m_x3 != 7 && m_x3 != 11 && m_x3 != 12 && m_x3 != 13) blankLine();
        // 7. Fuel charge.
        if (is(6)) line(blankRun(51) + m_v.fuelChargeLine);
        // 8. Total.
        if (m_x1 == 2)
            line(m_v.signatureLine + blankRun(10 + 4 + 10 + 5) + m_v.invoiceTotalLine);
        else if (is(1))
            line(m_v.signatureLine + blankRun(9) + m_v.invoiceTotalLine);
        else if (is(6))
            line(blankRun(51) + m_v.invoiceTotalLine);
        else if (layout19or20())
            balanceRows();
        else if (!ownTotals())
            line(m_v.signatureLine + blankRun(10) + m_gap + m_v.invoiceTotalLine);
        // 9. Closing text.
        if (m_x1 == 1) {
            blankLine();
            // The five lines are numbered from 1 in the carry. They take the place of the closing
            // message, which this layout does not print.
            for (int i = 1; i <= 5; ++i)
                line(common::padRight(m_p.carry().customInvoiceLines[i], 80));
        } else if (m_x1 != 6 && m_x1 != 8 && !(m_x1 >= 11 && m_x1 <= 14)) {
            printClosingMessageLine(m_p);
        }
    }

    bool isOneOf(std::initializer_list<int> values) const
    {
        // The list is compared with m_x2 and not with a layout number or m_x1, which is why step 9
        // spells out its own tests.
        return std::find(values.begin(), values.end(), m_x2) != values.end();
    }

    Currency otherSalesTotal() const
    {
        // Category 1 is left out because its sales stand on the CIGS line. The number is padded to
        // two digits to form the field name, from Sales02 to Sales12.
        Currency total;
        for (int category = 2; category <= 12; ++category)
            total += invoiceMoney(m_p, QStringLiteral("Sales%1").arg(category, 2, 10, QLatin1Char('0')));
        return total;
    }

    QString salesTaxPiece() const
    {
        // Step 4 uses this piece when a balance is shown and step 8 when it is not, so the tax
        // appears once.
        return QStringLiteral("Sales Tax:    ") + moneyField(amount("Invoice_SalesTax"));
    }

    // Layouts 19 and 20, step 4: carton rows 3 to 6 beside the subtotal raised by what the lines were
    // sold below their reference prices and the adjustment that brings it back to the invoice total.
    void priceAdjustmentRows()
    {
        const TextInvoiceCarry& c = m_p.carry();
        const bool balance = m_v.balanceMenuChecked;
        const bool taxed = amount("Invoice_SalesTax") != 0;
        const QString row5WithTax = taxed ? carton(5) + blankRun(7) + salesTaxPiece() : carton(5);
        // With equal totals there is nothing to adjust, and the four carton rows print without a
        // subtotal. The tax and the total are then left to balanceRows(), unless a balance is to
        // be shown.
        if (c.Telxon_TotalPrice == c.Telxon_TotalRefPrice) {
            line(carton(3));
            line(carton(4));
            if (!balance) {
                line(carton(5));
                line(carton(6));
                return;
            }
            // The balance lines take the tax's place in the total step, so it prints here.
            line(row5WithTax);
            line(carton(6) + blankRun(m_st.layoutFlag(20) ? 43 : 9) + m_v.invoiceTotalLine);
            return;
        }
        // The adjustment is negative when the lines were sold below reference. With a reference
        // total of 105.00, a price total of 100.00 and an invoice total of 100.00 it is -5.00, and
        // the subtotal becomes 100.00 - (-5.00) = 105.00.
        const double adjustment = -common::roundCents(c.Telxon_TotalRefPrice - c.Telxon_TotalPrice);
        const QString adjustmentPiece = QStringLiteral("PRICE ADJUST: ") + moneyField(adjustment);
        m_v.subtotalLine = QStringLiteral("Subtotal:     ") +
                           moneyField(money("Invoice_Total") - Currency::fromNumber(adjustment));
        // With a balance to show, step 8 needs its two rows for the prior balance and the amount
        // due, so subtotal, adjustment, tax and total must fit beside these four carton rows.
        // Without one, the tax and the total wait for step 8.
        if (balance) {
            line(carton(3) + blankRun(9) + m_v.subtotalLine);
            line(carton(4) + blankRun(9) + adjustmentPiece);
            line(row5WithTax);
            line(carton(6) + blankRun(9) + m_v.invoiceTotalLine);
        } else {
            line(carton(3));
            line(carton(4));
            line(carton(5) + blankRun(9) + m_v.subtotalLine);
            line(carton(6) + blankRun(9) + adjustmentPiece);
        }
    }

    // Layouts 19 and 20, step 8: group 7's cartons (19) and the count line, with the prior balance and
    // the amount due when a balance choice is checked.
    void balanceRows()
    {
        const bool layout20 = m_st.layoutFlag(20);
        const double cartons07 = amount("Cartons07");
        const QString wholeMask = QStringLiteral("#####0");
        // Layout 19 shows group 7's count halved and in full: 40 cartons print as "20  /  40".
        // Layout 20 leaves the space blank.
        const QString rowSeven = layout20 ? blankRun(23)
                                          : carton(7) + amountField(cartons07 / 2, wholeMask, 6) +
                                                QStringLiteral("  /  ") +
                                                leftJustified(value::formatNumber(cartons07, wholeMask), 6);
        const QString countMask = QStringLiteral("######0");
        // Layout 19 takes half of group 7 off the carton total, so 100 cartons of which 40 are in
        // group 7 print as 80. Layout 20 shows the piece count from the footer values instead.
        const QString countHead =
            layout20
                ? QStringLiteral("TOTAL PIECES             ") + amountField(m_v.totalPieces, countMask, 6)
                : QStringLiteral("Grand Total              ") +
                      amountField(amount("Total_Cartons") - common::roundCents(cartons07 / 2), countMask, 6);
        if (m_v.balanceMenuChecked) {
            // The amount due is the prior balance plus the invoice total. The return below keeps
            // the plain total from printing as well.
            const Currency balance = m_st.myTotalBalance;
            line(rowSeven + blankRun(layout20 ? 26 : 7) + QStringLiteral("PRIOR BALANCE:") +
                 moneyField(balance));
            line(countHead + blankRun(18) + QStringLiteral("AMOUNT DUE:   ") +
                 moneyField(money("Invoice_Total") + balance));
            return;
        }
        line(amount("Invoice_SalesTax") != 0 ? rowSeven + blankRun(7) + salesTaxPiece() : rowSeven);
        line(countHead + blankRun(18) + m_v.invoiceTotalLine);
    }

    // The 30-character message of layouts 26 and 27.
    QString shortMessage() const { return footerMessage(m_p, 30, true); }

    void layout26()
    {
        std::array<QString, 6> pieces; // by level, 1 to 5; empty for a level without a piece
        // The statement is made at the first level that has an amount and bound again for later
        // ones, so an invoice without other taxes runs no query.
        std::optional<db::Statement> description;
        for (int level = 1; level <= 5; ++level) {
            const Currency total = m_st.otherTaxTotals[level];
            if (total == Currency()) {
                // A piece is a 10-character label and an 8-character amount. Levels 1 and 2 share
                // their rows with the sales tax and the delivery charge, so an empty one is filled
                // with 18 blanks to hold those columns in place.
                if (level <= 2) pieces[level] = blankRun(18);
                continue;
            }
            if (!description)
                description.emplace(
                    m_p.session().mainDb(),
                    QStringLiteral("SELECT OT_Description FROM OtherTaxes WHERE OT_Number = :n"));
            description->bind(QStringLiteral(":n"), level).exec();
            const QString label = description->next()
                                      ? cutAndPadded(description->value(QStringLiteral("OT_Description")), 10)
                                      : QStringLiteral("OTP %1     ").arg(level);
            // The result is closed before the next level binds a new number to the same statement.
            description->finish();
            pieces[level] = label + amountField(total.toVariant(), kShortAmountMask, 8);
        }
        const QString lead = m_st.MY_MARGIN + blankRun(17);
        const double tax = amount("Invoice_SalesTax");
        const double delivery = amount("Delivery_Charge");
        if (tax != 0)
            line(lead + pieces[1] + salesTaxRateLabel(orderTaxRate()) +
                 amountField(tax, kShortAmountMask, 9));
        else
            line(lead + pieces[1]);
        if (delivery != 0)
            line(lead + pieces[2] + QStringLiteral("    DELIVERY CHARGE                 ") +
                 amountField(delivery, kShortAmountMask, 9));
        else
            line(lead + pieces[2]);
        // Nothing stands to the right of levels 3 to 5, so an empty piece becomes a blank row and
        // the block keeps its height.
        for (int level = 3; level <= 5; ++level) {
            if (pieces[level].isEmpty())
                blankLine();
            else
                line(lead + pieces[level]);
        }
        const QString column = m_st.MY_MARGIN + blankRun(39);
        line(column + QStringLiteral("CARTONS: ") + pieceCount(m_st.tPiecesCig));
        line(column + QStringLiteral("OTHER:   ") + pieceCount(m_st.tPiecesNonCig) + blankRun(15) +
             moneyField(amount("Invoice_Total")));
        for (int i = 0; i < 3; ++i)
            blankLine();
        line(blankRun(4) + shortMessage());
    }

    double orderTaxRate()
    {
        const orders::OrderTaxRates rates = orders::getTaxRates(
            m_p.order().order.header, m_p.session().mainDb(), m_p.session().settings.settingsPricingOption);
        // The three rates are fractions and are added before formatting: 0.04, 0.03 and 0.005
        // print together as 7.50%.
        return rates.currentTaxRate + rates.currentTaxRateCounty + rates.currentTaxRateCity;
    }

    void layout27()
    {
        // The block is six rows high in every case: a row whose charge is zero is replaced whole
        // by a blank one, which keeps the invoice total on the third row.
        const QString gap = blankRun(34);
        const double tax = amount("Invoice_SalesTax");
        const double delivery = amount("Delivery_Charge");
        if (tax != 0)
            line(m_st.MY_MARGIN + QStringLiteral("     CARTONS: ") + pieceCount(m_st.tPiecesCig) + gap +
                 QStringLiteral("                              SALES TAX         ") + moneyField(tax));
        else
            blankLine();
        if (delivery != 0)
            line(m_st.MY_MARGIN + QStringLiteral("     OTHER:   ") + pieceCount(m_st.tPiecesNonCig) + gap +
                 QStringLiteral("                              DELIVERY CHARGE   ") + moneyField(delivery));
        else
            blankLine();
        line(m_st.MY_MARGIN + blankRun(5) + shortMessage() + gap +
             QStringLiteral("              INVOICE TOTAL  ") + moneyField(amount("Invoice_Total")));
        for (int i = 0; i < 3; ++i)
            blankLine();
    }

    void layout14()
    {
        // The head built the amounts without labels for this layout.
        line(blankRun(125) + m_v.subtotalLine);
        line(blankRun(125) + m_v.taxLine);
        line(blankRun(75) + m_v.cartonsDeliveredLine + blankRun(19) + m_v.cigDiscountField);
        line(blankRun(125) + m_v.invoiceTotalLine);
        for (int i = 0; i < 4; ++i)
            blankLine();
    }

    TextInvoicePrinter& m_p;
    // This copy may be changed while printing: priceAdjustmentRows() rewrites the subtotal line in
    // it, and the caller's values stay as they were.
    FooterValues m_v;
    const TextInvoiceState& m_st;
    const int m_x1;
    const int m_x2;
    const int m_x3;
    // The initializer reads m_x1, and members are initialized in the order they are declared, so
    // this one must stay below m_x1.
    const QString m_gap;
    QString m_cigaretteSalesField;
};

} // namespace

QString salesTaxRateLabel(double rate)
{
    // The rate comes in as a fraction, so 0.075 becomes "7.50". The padding keeps the amount after
    // the label in one column however many digits the rate has.
    const QString percent = QString::number(common::roundCents(rate * 100), 'f', 2);
    return (QStringLiteral("    SALES TAX (") + percent + QStringLiteral("%)")).leftJustified(36);
}

void printBase2Footer(TextInvoicePrinter& printer, FooterValues values)
{
    Base2Footer(printer, std::move(values)).print();
}

} // namespace kx::textinvoice
