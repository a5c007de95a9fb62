/*
 * Prints the item lines, footer blocks and tender lines of the base text layouts, with a fixed
 * column arrangement chosen by layout number. Item values arrive already formatted; a short-lived
 * object joins them into lines and, in the wide layouts, asks for room first so that an item stays
 * together. While items print, the narrow layout adds up savings in the shared printer state, and
 * another layout fills a page buffer there. The footer reads those savings, so the items have to
 * be printed before it. It works from its own set of prepared values, which one layout partly
 * rewrites.
 */
#include "textinvoice/text_invoice_base1.h"

#include "admin/receipt_lines.h"
#include "common/money.h"
#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_layouts.h"

namespace kx::textinvoice
{

namespace
{

// The masks of these blocks, as the layouts define them.
const QString kBaseAmountMask = QStringLiteral("####,##0.00 ;(###,##0.00)");
const QString kBaseShortAmountMask = QStringLiteral("####0.00 ;(###0.00)");
const QString kBaseCountMask = QStringLiteral("#####0");
const QString kBaseTenthsMask = QStringLiteral("####.0");
const QString kBasePriceMask = QStringLiteral("###0.00");
const QString kBasePointMask = QStringLiteral(".00");

QString baseCount(double count)
{
    return amountField(count, kBaseCountMask, 6);
}

QString baseTenths(double count)
{
    return amountField(count, kBaseTenthsMask, 6);
}

// The item lines of base layouts 3 to 7.
class BaseItem
{
public:
    // The row and the line values are held by reference, so both must outlive this object. The two
    // texts are read once here because the line counts and the printing both test them and have to
    // agree.
    BaseItem(TextInvoicePrinter& p, int base, const db::Row& row, const BaseItemLine& v)
        : m_p(p), m_st(p.state()), m_base(base), m_row(row), m_v(v),
          m_promotion(rowValue::asText(row, QStringLiteral("Promotion"))),
          m_itemMessage(rowValue::asText(row, QStringLiteral("Item_Message")))
    {
    }

    // Layouts 5 to 7 return the number of lines they asked room for; layouts 3 and 4 return 0 and
    // ask for none. A number outside 3 to 6 is printed as layout 7.
    int print()
    {
        switch (m_base) {
        case 3:
            return pageBufferLine();
        case 4:
            return narrowLines();
        case 5:
            return layout5();
        case 6:
            return layout6();
        default:
            return layout7();
        }
    }

private:
    void line(const QString& text) { m_p.printLine(text); }
    // The allowance line stands where the item message would, so it counts as one.
    bool messageOrAllowance() const { return !m_itemMessage.isEmpty() || m_v.allowance; }

    int pageBufferLine()
    {
        // Lines are stored from slot 1 up to slot 76. The next line finds the buffer full, so the
        // page is printed, the continuation and the new header follow, and the line lands in slot
        // 1. A partly filled page stays in the buffer after the last item; this method does not
        // print it.
        if (m_st.arrayCount == 76) {
            m_p.printCustomPage();
            m_p.printCustomContinue(3);
            m_p.printCustomHeader(3);
            m_st.arrayCount = 0;
        }
        ++m_st.arrayCount;
        m_st.pageBuffer[m_st.arrayCount] = m_v.qtyText + blankRun(1) + m_v.descText + m_v.priceText;
        return 0;
    }

    int narrowLines()
    {
        // Layout 22 gives an item two lines, with quantity and price as "12 @ 1.50" set right in
        // 15 columns. The other narrow layouts use one line without the unit price, which is why
        // the REG, SALE and EACH lines below are theirs alone.
        const bool layout22 = m_st.layoutFlag(22);
        if (layout22) {
            const QString qtyAtPrice =
                (value::formatNumber(m_v.quantity, QStringLiteral("####0")) + QStringLiteral(" @ ") +
                 value::formatNumber(m_v.price, kBasePriceMask))
                    .rightJustified(15, QLatin1Char(' '));
            line(m_v.itemText + blankRun(2) + m_v.descText);
            line(m_v.sizeText + blankRun(1) + qtyAtPrice + blankRun(8) + m_v.extField + m_v.taxFlag);
        } else {
            line(m_v.qtyText + m_v.unitMark + m_v.descText + blankRun(1) + m_v.extField + m_v.taxFlag);
        }
        // The lines below belong to invoice_xtras 1. Other values stop here, so they add nothing
        // to the savings either.
        if (m_st.invoice_xtras != 1) return 0;

        const double reference = rowValue::number(m_row, QStringLiteral("Price_Reference"));
        const bool onSale = reference > m_v.price;
        if (layout22 && onSale) {
            // Only the items on sale count towards the savings the footer prints.
            const double savings = m_v.refExtension - m_v.extension;
            // With 12.00 at the reference price and 10.00 charged, 2.00 goes to the savings and
            // 12.00 to their reference amount, from which savingsLine works out the share. The
            // printed line shows both amounts for the whole quantity, not for one unit.
            m_st.POS_TotalSavings += savings;
            m_st.POS_TotalSavingsRef += m_v.refExtension;
            line(QStringLiteral("(Reg. Price: ") + value::formatNumber(m_v.refExtension, kBasePriceMask) +
                 QStringLiteral("  Savings (") + value::formatNumber(savings, kBasePriceMask) +
                 QStringLiteral("))"));
        } else if (!layout22 && onSale) {
            line(QStringLiteral("       REG ") + value::formatNumber(reference, kBasePriceMask) +
                 QStringLiteral("  SALE ") + value::formatNumber(m_v.price, kBasePriceMask));
        } else if (!layout22 && m_v.quantity != 1) {
            // A sale line already names the unit price, so EACH is for items that are not on sale,
            // and then only when the quantity is not 1.
            line(QStringLiteral("       EACH ") + value::formatNumber(m_v.price, kBasePriceMask));
        }
        // The deposit is held per unit: 0.05 on a quantity of 24 prints 1.20. The product is
        // rounded to cents before it is formatted, and a zero deposit prints no line.
        const double deposit = rowValue::number(m_row, QStringLiteral("DepositAmount"));
        if (deposit != 0)
            line(QStringLiteral("       C.R.V.  ") +
                 value::formatNumber(common::roundCents(deposit * m_v.quantity), kBasePriceMask));
        const QString upc = rowValue::asText(m_row, QStringLiteral("UPC_Number"));
        // Blanks are trimmed for the test only: a number made of blanks prints no line, while a
        // filled one prints as it was read.
        if (!layout22 && !common::trimBlanks(upc).isEmpty()) line(QStringLiteral("       UPC ") + upc);
        return 0;
    }

    void keepTogether(int linesNeeded) { m_p.needLines(linesNeeded); }

    int layout5()
    {
        // Each text that is present counts as one line, so an item with a promotion and a line
        // message but no item message needs 3. These tests must match the ones that print below,
        // or the room asked for and the count returned will differ from what is printed.
        const int linesNeeded =
            1 + !m_promotion.isEmpty() + !m_itemMessage.isEmpty() + !m_v.lineMessage.isEmpty();
        keepTogether(linesNeeded);
        line(blankRun(2) + m_v.itemText + blankRun(1) + m_v.qtyText + m_v.unitMark + m_v.descText +
             blankRun(3) + m_v.sizeText + blankRun(6) + m_v.retailText + blankRun(17) + m_v.priceText +
             m_v.taxFlag + blankRun(4) + m_v.extField);
        for (const QString* text : {&m_promotion, &m_itemMessage, &m_v.lineMessage})
            if (!text->isEmpty()) line(blankRun(19) + *text);
        return linesNeeded;
    }

    // Builds the tax line from amounts per unit, so a state tax of 0.10 on 5 units shows .50. One
    // amount other than zero is enough to show all three. When all are zero the text is empty,
    // which layout6 takes as no line, both in its count and in its printing.
    QString otpTaxLine() const
    {
        const double state = rowValue::number(m_row, QStringLiteral("OTP_Amount_State"));
        const double county = rowValue::number(m_row, QStringLiteral("OTP_Amount_County"));
        const double city = rowValue::number(m_row, QStringLiteral("OTP_Amount_City"));
        if (state == 0 && county == 0 && city == 0) return {};
        const auto tax = [&](double amount) {
            return value::formatNumber(amount * m_v.quantity, kBasePointMask);
        };
        return QStringLiteral("State Tax: ") + tax(state) + QStringLiteral("  County Tax: ") + tax(county) +
               QStringLiteral("  City Tax: ") + tax(city);
    }

    // The allowance each and for the line after the item message in 28 columns; a longer message
    // pushes the amounts to the right.
    QString allowanceLine(int indent, int gap, int between) const
    {
        // The allowance is per unit: 1.50 on a quantity of 4 prints 1.50 and then 6.00. With a
        // message of up to 28 characters the first amount field begins after 80 columns in layout6
        // (29 + 28 + 23) and after 74 in layout7 (33 + 28 + 13).
        return blankRun(indent) + common::padRight(m_itemMessage, 28) + blankRun(gap) +
               amountField(m_v.offInvoice, QStringLiteral("(##,##0.00)"), 11) + blankRun(between) +
               amountField(m_v.offInvoice * m_v.quantity, QStringLiteral("(###0.00)"), 9);
    }

    int layout6()
    {
        // Built ahead of the count, because only the finished text tells whether there is a tax
        // line, although it is printed last.
        const QString otp = otpTaxLine();
        const int linesNeeded =
            1 + !otp.isEmpty() + !m_promotion.isEmpty() + messageOrAllowance() + !m_v.lineMessage.isEmpty();
        keepTogether(linesNeeded);
        line(blankRun(6) + m_v.qtyText + blankRun(2) + m_v.unitMark + blankRun(2) + m_v.itemText +
             blankRun(3) + m_v.descText + blankRun(3) + m_v.sizeText + blankRun(15) + m_v.priceText +
             m_v.taxFlag + blankRun(3) + m_v.extField);
        const QString indent = blankRun(29);
        if (!m_promotion.isEmpty()) line(indent + m_promotion);
        // The allowance is tested first because its line already carries the item message.
        // Printing both would show the message twice and use one line more than messageOrAllowance
        // counted.
        if (m_v.allowance)
            line(allowanceLine(29, 23, 3));
        else if (!m_itemMessage.isEmpty())
            line(indent + m_itemMessage);
        if (!m_v.lineMessage.isEmpty()) line(indent + m_v.lineMessage);
        if (!otp.isEmpty()) line(indent + otp);
        return linesNeeded;
    }

    int layout7()
    {
        const int linesNeeded =
            1 + !m_promotion.isEmpty() + messageOrAllowance() + !m_v.lineMessage.isEmpty();
        keepTogether(linesNeeded);
        line(blankRun(2) + m_v.qtyText + blankRun(1) + m_v.unitMark + blankRun(1) + m_v.retailText +
             blankRun(1) + m_v.marginText + blankRun(2) + m_v.itemText + blankRun(2) + m_v.descText +
             blankRun(2) + m_v.sizeText + blankRun(1) + m_v.packText + blankRun(1) + m_v.priceText +
             m_v.taxFlag + blankRun(2) + m_v.extField);
        const QString indent = blankRun(33);
        if (!m_promotion.isEmpty()) line(indent + m_promotion);
        if (m_v.allowance)
            line(allowanceLine(33, 13, 2));
        else if (!m_itemMessage.isEmpty())
            line(indent + m_itemMessage);
        // The line message starts three columns left of the others.
        if (!m_v.lineMessage.isEmpty()) line(blankRun(30) + m_v.lineMessage);
        return linesNeeded;
    }

    TextInvoicePrinter& m_p;
    TextInvoiceState& m_st;
    const int m_base;
    const db::Row& m_row;
    const BaseItemLine& m_v;
    const QString m_promotion;
    const QString m_itemMessage;
};

// The footer blocks of the base layouts other than 2, each on its own copy of the footer values.
class BaseFooter
{
public:
    // The values stay changeable because layout3 replaces two of its texts. The printer state is
    // held as const, so the footer can read the savings through it but not alter them.
    BaseFooter(TextInvoicePrinter& p, FooterValues values) : m_p(p), m_v(std::move(values)), m_st(p.state())
    {
    }

    // Layout 11 prints its category table and then shares the tax block with layout 7. A number
    // without a case, 2 among them, prints nothing here.
    void print(int base)
    {
        switch (base) {
        case 1:
            return layout1();
        case 3:
            return layout3();
        case 4:
            return layout4();
        case 5:
            return layout5();
        case 6:
            return layout6();
        case 7:
            return taxSummary();
        case 11:
            categoryLines();
            return taxSummary();
        default:
            return;
        }
    }

private:
    double amount(const QString& field) const { return invoiceAmount(m_p, field); }
    double amount(const char* field) const { return amount(QString::fromLatin1(field)); }
    // Sales are money: the groups below are summed in Currency, so amounts that cancel out print 0.00.
    Currency sales(int category) const
    {
        // The category is filled with a zero to two digits, so 5 reads Sales05 and 12 reads
        // Sales12.
        return invoiceMoney(m_p, QStringLiteral("Sales%1").arg(category, 2, 10, QLatin1Char('0')));
    }
    void line(const QString& text) { m_p.printLine(text); }
    void blankLine() { m_p.printLine(blankRun(1)); }
    void blankLines(int n)
    {
        for (int i = 0; i < n; ++i)
            blankLine();
    }
    const QString& carton(int group) const { return m_v.cartonLine[group]; }

    // Layouts 1 and 12: sales by group of categories beside the cartons, then the totals.
    void layout1()
    {
        // Forty blanks stand in where a line has no carton text, so that the amounts keep their
        // place at the right.
        const QString left = blankRun(20 + 20);
        const QString gap = blankRun(10 + 4);
        Currency others;
        // With invoice_xtras 3, categories 2 to 4 are summed as tobacco and 5 to 12 as other.
        // Otherwise 1, 2 and 3 have their own lines and 4 to 12 go under MISC. Both ways count
        // each of the twelve categories once, so moving a category means changing its line and the
        // loop together.
        if (m_st.invoice_xtras == 3) {
            for (int category = 5; category <= 12; ++category)
                others += sales(category);
            const QString wide = gap + blankRun(11);
            line(m_v.truckCartonsLine + wide + QStringLiteral("         CIGS:") + moneyField(sales(1)));
            line(m_v.cartonsDeliveredLine + wide + QStringLiteral("      TOBACCO:") +
                 moneyField(sales(2) + sales(3) + sales(4)));
            line(left + wide + QStringLiteral("        OTHER:") + moneyField(others));
            line(carton(1));
            line(carton(2));
            line(carton(3) + wide + m_v.subtotalLine);
            line(left + wide + m_v.taxLine);
            line(m_v.signatureLine);
            // In this variant the message shares the line with the invoice total instead of
            // following the block.
            line(footerMessage(m_p, 65, false) + m_v.invoiceTotalLine);
            return;
        }
        for (int category = 4; category <= 12; ++category)
            others += sales(category);
        line(m_v.truckCartonsLine + gap + QStringLiteral("         CIGS:") + moneyField(sales(1)));
        line(m_v.cartonsDeliveredLine + gap + QStringLiteral("      TOBACCO:") + moneyField(sales(2)));
        line(left + gap + QStringLiteral("        CANDY:") + moneyField(sales(3)));
        line(carton(1) + gap + QStringLiteral("         MISC:") + moneyField(others));
        line(carton(2) + gap + m_v.subtotalLine);
        line(carton(3) + gap + m_v.fuelChargeLine);
        line(left + gap + m_v.taxLine);
        blankLine();
        line(m_v.signatureLine + gap + m_v.invoiceTotalLine);
        // The closing message line follows from the footer itself.
    }

    // Layout 3: its own carton lines, pieces and totals; the closing message line follows.
    void layout3()
    {
        const QString tenths = QStringLiteral("#####0.0");
        // These texts replace the prepared ones before anything is printed. Both labels are 25
        // characters long, followed by an amount of 8 and 3 blanks, so the text beside them starts
        // after 36 columns on both lines.
        m_v.truckCartonsLine = QStringLiteral("Cartons Del'd by Truck:  ") +
                               amountField(m_v.truckCartons, tenths, 8) + blankRun(3);
        m_v.cartonsDeliveredLine = QStringLiteral("Cartons Delivered:       ") +
                                   amountField(m_v.cigCartons, tenths, 8) + blankRun(3);
        const QString gap = blankRun(10 + 4);
        line(m_v.truckCartonsLine + m_v.totalPiecesLine);
        line(m_v.cartonsDeliveredLine + m_v.nonCigaretteLine);
        line(QString());
        line(carton(1));
        line(carton(2) + gap + m_v.subtotalLine);
        line(carton(3) + gap + m_v.taxLine);
        line(carton(4));
        line(carton(5) + gap + m_v.invoiceTotalLine);
        blankLine();
    }

    // Layouts 4, 9 and 22: the narrow totals column, the reprint mark, the tender, the message, the
    // savings of layout 22 and the receipt texts.
    void layout4()
    {
        const bool full = m_st.invoice_xtras == 1; // layouts 9 and 22
        const bool layout22 = m_st.layoutFlag(22);
        const bool reprint = m_p.reprintOnly;
        const QString indent = blankRun(10 + 3);
        blankLine();
        line(indent + m_v.subtotalLine);
        line(indent + m_v.taxLine);
        blankLine();
        // The deposit brings its own blank line with it, so the spacing above the total stays the
        // same when there is none.
        if (full && amount("Invoice_Deposit") != 0) {
            line(indent + m_v.crvLine);
            blankLine();
        }
        line(indent + m_v.invoiceTotalLine);
        if (reprint) {
            blankLine();
            line(QStringLiteral("           *** REPRINT ***"));
        }
        blankLine();
        if (layout22) {
            line(m_v.totalPiecesLine);
            blankLine();
        }
        // The tender is read from the order in hand, and a reprint leaves it out. The option is
        // compared in upper case, so its spelling in small letters counts too.
        if (m_p.config().pricingOption.toUpper() == QLatin1String("POS") && !reprint)
            printCustomReceived(m_p);
        line(footerMessage(m_p, 40, false));
        blankLine();
        // The sum is gathered by narrowLines as the items print. At zero both the savings line and
        // its blank line are left out.
        if (layout22 && m_st.POS_TotalSavings > 0) {
            line(savingsLine());
            blankLine();
        }
        if (full)
            for (const QString& text :
                 admin::invoiceFooterLines(admin::receiptLines(m_p.session().mainDb(), false)))
                line(text);
        // Layout 22 ends with ten blank lines, the other narrow layouts with four.
        if (layout22) blankLines(6);
        blankLines(4);
    }

    QString savingsLine() const
    {
        const double saved = m_st.POS_TotalSavings;
        // Savings of 2.00 on a reference amount of 12.00 give 16.67, as roundCents keeps two
        // decimals of the percentage.
        const double reference = m_st.POS_TotalSavingsRef;
        // Savings come only with their reference amount; without one there is no share to show.
        const double percent = reference != 0 ? common::roundCents(saved / reference * 100) : 0;
        return QStringLiteral("Your total savings: ") + value::formatNumber(saved, kBasePointMask) +
               QStringLiteral(" (") + value::formatNumber(percent, kBasePointMask) + QStringLiteral(")%");
    }

    // Layout 5: sales by category beside the merchandise amount, the counts with the tax, the total.
    void layout5()
    {
        const auto money = [&](const char* field) { return invoiceMoney(m_p, QString::fromLatin1(field)); };
        // The discount is added back, and the deposit and the tax are taken off. A total of 108.00
        // with a discount of 2.00, a deposit of 1.00 and a tax of 7.00 leaves 102.00.
        const Currency merchandise = money("Invoice_Total") + money("Invoice_CigDiscount") -
                                     money("Invoice_Deposit") - money("Invoice_SalesTax");
        QString salesLine = blankRun(4);
        // Four blanks, ten fields of 9, one blank and an amount of 12 end at column 107, as do the
        // tax and total lines below. A width changed in one of them has to be made up on the same
        // line to keep the amounts under each other.
        for (int category = 1; category <= 10; ++category)
            salesLine += amountField(sales(category).toDouble(), kBaseShortAmountMask, 9);
        const double groupOne = amount("Cartons01");
        blankLine();
        line(salesLine + blankRun(1) + amountField(merchandise.toDouble(), kBaseAmountMask, 12));
        blankLines(5);
        // Group 1 is shown first and the rest of the cartons beside it: 18.0 out of 30.0 prints
        // 18.0 and 12.0.
        line(blankRun(20 + 20 + 10 + 3) + baseTenths(groupOne) + blankRun(1) +
             baseTenths(m_v.cigCartons - groupOne) + blankRun(1) + baseTenths(m_v.truckCartons) +
             baseCount(m_v.totalPieces) +
             baseCount(rowValue::number(m_p.sources().rHead, QStringLiteral("Bundles"))) + blankRun(10) +
             amountField(amount("Invoice_SalesTax"), kBaseAmountMask, 12));
        blankLine();
        line(blankRun(20 * 4 + 10 + 5) + amountField(amount("Invoice_Total"), kBaseAmountMask, 12));
        line(footerMessage(m_p, 80, false));
        blankLines(4);
    }

    // Layout 6: the cartons without group 9 beside the total, then full price and discount cartons.
    void layout6()
    {
        // Group 9 is taken out before the split, so full price and discount together make up the
        // total shown. Of 50 cartons with 5 in group 9, 45 count; 30 at full price leave 15 at
        // discount.
        const double counted = m_v.cigCartons - amount("Cartons09");
        const double fullPrice = amount("Cartons01");
        line(blankRun(6) + QStringLiteral("  TOTAL CARTONS:") + baseCount(counted) + blankRun(2 + 60 + 1) +
             amountField(amount("Invoice_Total"), kBaseAmountMask, 12));
        line(blankRun(30) + QStringLiteral("        Full Price:") + baseCount(fullPrice) +
             QStringLiteral("   Discount:") + baseCount(counted - fullPrice));
    }

    // Layout 11: sales, retail and margin by category, twelve columns.
    void categoryLines()
    {
        // The three lines grow together in one pass. Each starts with four characters and gains
        // nine per category, which keeps a category in the same column on all three.
        QString salesLine = blankRun(4);
        QString retailLine = QStringLiteral("RET ");
        QString percentLine = QStringLiteral("PCT ");
        for (int category = 1; category <= 12; ++category) {
            const double sold = sales(category).toDouble();
            const double retail = amount(QStringLiteral("Retail%1").arg(category, 2, 10, QLatin1Char('0')));
            salesLine += amountField(sold, kBaseShortAmountMask, 9);
            // Without a retail amount there is nothing to divide by. Nine blanks on both lines
            // hold the column, while the sales amount above still prints.
            if (retail == 0) {
                retailLine += blankRun(9);
                percentLine += blankRun(9);
                continue;
            }
            retailLine += amountField(retail, kBaseShortAmountMask, 9);
            // The margin is a share of retail, not of sales: retail of 20.00 and sales of 15.00
            // give 25.00. Sales above a positive retail amount give a negative figure.
            percentLine += amountField((retail - sold) / retail * 100, kBaseShortAmountMask, 9);
        }
        line(salesLine);
        line(retailLine);
        line(percentLine);
    }

    // Layouts 7 and 11: taxable, non-taxable and tax at the right, then the receipt line.
    void taxSummary()
    {
        line(blankRun(30 + 30 + 6) + m_v.taxableSalesLine);
        line(blankRun(30 + 30 + 6) + m_v.nonTaxableSalesLine);
        line(blankRun(30 + 30 + 10) + m_v.taxLine);
        blankLine();
        line(blankRun(6) + QStringLiteral("  TOTAL CARTONS:") + baseCount(m_v.cigCartons) + blankRun(3) +
             QStringLiteral("Rec'd by ") + QString(25, QLatin1Char('_')) + blankRun(5) +
             m_v.invoiceTotalLine);
    }

    TextInvoicePrinter& m_p;
    FooterValues m_v;
    const TextInvoiceState& m_st;
};

// A tender line: the label padded to its width, then the amount right-set into its field.
QString tenderLine(const QString& label, int labelWidth, double amount, const QString& mask, int width)
{
    // A label longer than its width is not cut, so a long reference pushes the amount to the
    // right.
    return common::padRight(label, labelWidth) + amountField(amount, mask, width);
}

// A reference typed at the tender screen, without the blanks around it.
QString referenceText(const QVariant& reference)
{
    // A null reference gives an empty text, which leaves just the name of the tender on its line.
    return reference.isNull() ? QString() : common::trimBlanks(value::toText(reference));
}

} // namespace

int printBaseItemLines(TextInvoicePrinter& printer, int baseLayout, const db::Row& row,
                       const BaseItemLine& line)
{
    // The object lives only for this one expression, so the references it holds to the row and the
    // line stay valid throughout.
    return BaseItem(printer, baseLayout, row, line).print();
}

void printBaseFooter(TextInvoicePrinter& printer, int baseLayout, FooterValues values)
{
    BaseFooter(printer, std::move(values)).print(baseLayout);
}

void printCustomReceived(TextInvoicePrinter& printer)
{
    const orders::OrderTotals& t = printer.order().totals;
    const auto blank = [&] { printer.printLine(blankRun(1)); };
    // A zero amount prints neither its line nor the blank line before it, so tenders that were not
    // used leave no gap.
    const auto tendered = [&](double amount, const QString& label) {
        if (amount == 0) return;
        blank();
        printer.printLine(tenderLine(label, 31, amount, kBasePriceMask, 7));
    };
    tendered(t.POS_fCash, QStringLiteral("CASH"));
    tendered(t.POS_fCheck, QStringLiteral("CHECK ") + referenceText(t.POS_Ref2));
    tendered(t.POS_fCredit, QStringLiteral("CREDIT CARD ") + referenceText(t.POS_Ref3));
    tendered(t.POS_fOther, QStringLiteral("OTHER MEDIA ") + referenceText(t.POS_Ref4));
    tendered(t.POS_ChangeDue, QStringLiteral("CHANGE"));
    // The house charge goes by its flag and not by its amount, so it prints even at zero. Its
    // label of 29 and amount of 9 end at column 38, like the 31 and 7 of the other tenders; the
    // wider field makes room for thousands.
    if (t.POS_HouseCharge) {
        blank();
        printer.printLine(
            tenderLine(QStringLiteral("HOUSE CHARGE"), 29, t.POS_fHouse, QStringLiteral("##,##0.00"), 9));
        blank();
        // The signature line is printed only while POS_HouseChargeReceipt2 is not set.
        if (!t.POS_HouseChargeReceipt2) {
            blank();
            printer.printLine(QStringLiteral("Signature ") + QString(25, QLatin1Char('_')));
            blank();
            blank();
        }
    }
    // This blank line closes the block even when nothing was tendered, so a call prints at least
    // one line.
    blank();
}

} // namespace kx::textinvoice
