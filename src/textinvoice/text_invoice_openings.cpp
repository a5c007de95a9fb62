/*
 * Prints the top of the page for the nine layouts that have an opening of their own: 14, 16, 18,
 * 21 and 23 to 27. printOpeningBlock builds a short-lived Opening over the printer, whose print
 * method picks the block by number and sends its lines through the printer, or answers false with
 * nothing printed. Columns come from counted blanks and fixed-width fields, so the width of one
 * field decides where the next begins. One line of layout 25 is built apart by layout25OrderLine,
 * which returns it unprinted to its caller.
 */
#include "textinvoice/text_invoice_openings.h"

#include "common/text.h"
#include "orders/order_context.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"

#include <QStringList>

namespace kx::textinvoice
{

namespace
{

// A negative count gives no blanks; centredHeaderLine relies on this when a line is too long to be
// centred behind its prefix.
QString sp(int n)
{
    return QString(qMax(n, 0), QLatin1Char(' '));
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : value::toText(v);
}

QString text(const db::Row& row, const char* name)
{
    return text(row.value(QString::fromLatin1(name)));
}

// A NULL, unreadable or invalid date gives empty text, not blanks, so what follows it on the same
// line moves left by the width of the date.
QString date(const QVariant& v, const char* mask)
{
    if (v.isNull()) return {};
    const auto d = value::toDate(v);
    return d && d->isValid() ? value::formatDate(*d, QString::fromLatin1(mask)) : QString();
}

// "#####0" followed by blanks up to the width; a wider number prints whole.
QString identifierLeftSet(const QVariant& number, int width)
{
    const QString t = number.isNull() ? QString() : value::formatNumber(number, QStringLiteral("#####0"));
    return t.leftJustified(width, QLatin1Char(' '));
}

// One method per layout over a shared set of small helpers. Most members refer to the printer's
// own state and rows, so the object must not outlive the printer, and the order must have its
// customer before the object is built.
class Opening
{
public:
    explicit Opening(TextInvoicePrinter& p)
        : m_p(p), m_st(p.state()), m_h(p.state().header), m_dist(p.sources().rDist),
          m_head(p.sources().rHead), m_customer(*p.order().customer())
    {
    }

    // Takes the layout number, not the base layout: the nine layouts handled here share base
    // layout 2, which could not tell them apart.
    bool print(int layout)
    {
        switch (layout) {
        case 14:
            layout14();
            return true;
        case 16:
            layout16();
            return true;
        case 18:
            layout18();
            return true;
        case 21:
            layout21();
            return true;
        case 23:
            layout23();
            return true;
        case 24:
            layout24();
            return true;
        case 25:
            layout25();
            return true;
        case 26:
            layout26();
            return true;
        case 27:
            layout27();
            return true;
        default:
            return false;
        }
    }

private:
    QVariant invoice(const char* name) const { return m_p.sources().invoice(QString::fromLatin1(name)); }
    // The field name has a fixed 0 before the digit, so n has to stay within 1 to 9. The raw value
    // is returned because centredHeaderLine treats NULL apart from an empty text.
    QVariant headerValue(int n) const { return m_dist.value(QStringLiteral("Header_Line0%1").arg(n)); }
    QString headerLine(int n) const { return text(headerValue(n)); }
    QString page() const { return QString::number(m_st.pageNumber); }
    QString terms() const { return leftJustified(m_customer.value(QStringLiteral("C_Terms")), 12); }
    QString headCustomer() const { return identifierField(m_head.value(QStringLiteral("C_Number")), 6); }
    void line(const QString& t) { m_p.printLine(t); }
    void blankLines(int n)
    {
        for (int i = 0; i < n; ++i)
            line(sp(1));
    }

    // Prints 16 lines, the header line count kLayouts holds for layout 14; a line added or removed
    // here calls for the same change there.
    void layout14()
    {
        line(sp(90) + sp(29) + QStringLiteral("Order Number ") + text(m_head, "Order_Number"));
        blankLines(5);
        // With six-digit numbers the customer number fills columns 55 to 60, the invoice number 69
        // to 74, the date 81 to 88 and the terms 94 to 105, and the page starts at 136. A longer
        // number pushes everything after it to the right.
        line(sp(54) + headCustomer() + sp(8) + identifierField(invoice("Invoice_Number"), 6) + sp(6) +
             date(invoice("Invoice_Date"), "mm-dd-yy") + sp(5) + terms() + sp(30) + page());
        blankLines(2);
        line(sp(7) + m_h.custNameText);
        line(sp(7) + m_st.headerCoName);
        line(sp(7) + m_st.headerAddress);
        line(sp(7) + m_st.headerCityLine + sp(65) +
             leftJustified(m_head.value(QStringLiteral("S_Name")), 20) + sp(12) + text(m_head, "S_Number"));
        blankLines(3);
    }

    void layout16()
    {
        blankLines(10);
        const QVariant number = invoice("Invoice_Number");
        line(sp(48) + identifierLeftSet(m_head.value(QStringLiteral("C_Number")), 6) + sp(14) +
             (number.isNull() ? QString() : value::formatNumber(number, QStringLiteral("#####0"))));
        line(m_h.custNameText + sp(18) + m_h.phoneText + sp(5) +
             QString::number(m_p.order().order.currentOrder));
        // left(15) cuts a long licence text but does not fill a short one, so the column of the
        // date depends on the width the text arrives with. The same holds for the sales tax text
        // below.
        line(m_st.headerCoName + sp(18) + m_h.cigLicenseText.left(15) + sp(5) +
             date(invoice("Invoice_Date"), "mm-dd-yyyy"));
        // The figure here is the document's sheet number, not the pageNumber that page() gives.
        line(m_st.headerAddress + sp(18) + m_h.salesTaxText.left(15) + sp(5) +
             QString::number(m_p.document().sheetNumber()));
        line(m_st.headerCityLine + sp(18) + common::padRight(text(m_head, "S_Name").left(15), 15) + sp(5) +
             terms());
    }

    // The third distributor line is set two blanks further in than the other four. A missing one
    // still prints as a line of blanks, so the lines below keep their place.
    void layout18()
    {
        // The distributor's lines print as they are stored.
        for (int n = 1; n <= 5; ++n)
            line(sp(n == 3 ? 17 : 15) + headerLine(n) + sp(15));
        blankLines(2);
        // Label and number share a field of 20, so the date starts at column 72 (12 + 20 + 39
        // blanks and text before it) as long as they fit.
        line(sp(12) + common::padRight(QStringLiteral("Cust # ") + text(m_customer, "C_Number"), 20) +
             sp(39) + date(invoice("Invoice_Date"), "mm/dd/yyyy"));
        line(sp(5) + m_h.custNameText + sp(12) + text(m_head, "Message").left(10));
        line(sp(5) + m_st.headerCoName +
             (m_p.reprintOnly ? sp(11) + QStringLiteral(" * REPRINT * ") : QString()));
        line(sp(5) + m_st.headerAddress + sp(30) + common::padRight(text(m_head, "S_Name").left(10), 10) +
             sp(3) + identifierLeftSet(invoice("Invoice_Number"), 6));
        line(sp(5) + m_st.headerCityLine + QStringLiteral("        Page  ") + page());
        blankLines(1);
    }

    // The clock is read once, so date and time belong to the same moment even around midnight.
    QString nowLine() const
    {
        const QDateTime now = m_p.clock();
        return value::formatDate(now.date(), QStringLiteral("mm/dd/yyyy")) + sp(2) +
               value::formatTime(now.time(), QStringLiteral("hh:mm:ss AMPM"));
    }

    // Nearly every value has a line to itself, so no padding is needed and a missing value leaves
    // just its label. headerCoName stands above custNameText here, the reverse of layouts 14, 16
    // and 18.
    void layout21()
    {
        // Only a type of 0 is on account; a missing type is a cash sale.
        const QVariant type = invoice("Invoice_Type");
        line(!type.isNull() && rowValue::number(type) == 0 ? QStringLiteral("On Account Purchase")
                                                           : QStringLiteral("Cash Purchase"));
        for (int n = 1; n <= 5; ++n)
            line(centredHeaderLine(headerValue(n)));
        blankLines(1);
        line(nowLine() + QStringLiteral("  Invoice # ") + text(invoice("Invoice_Number")) +
             QStringLiteral("   Page: ") + page());
        blankLines(1);
        line(QStringLiteral("Cashier ID: ") + QString::number(m_p.session().settings.signedOnUserNumber));
        line(QStringLiteral("Total Pieces: ") + text(m_head, "Total_Pieces"));
        line(QStringLiteral("TOTAL BOXES: ") + text(m_head, "Bundles"));
        line(QStringLiteral("Customer ID: ") + text(m_customer, "C_Password") + QStringLiteral(" / ") +
             text(m_customer, "C_Number"));
        line(m_st.headerCoName);
        line(m_h.custNameText);
        line(m_st.headerAddress);
        line(m_st.headerCityLine);
        line(m_h.phoneText);
    }

    // The first three distributor lines share their row with a text at the left. centredHeaderLine
    // is told where that text ends, so the centring still counts from column 1.
    void layout23()
    {
        const bool credit = rowValue::number(invoice("Invoice_Total")) < 0;
        // INVOICE is filled up to the 11 characters of CREDIT MEMO, so that start 12, the column
        // just after the prefix, is right for both.
        line(centredHeaderLine(headerValue(1),
                               credit ? QStringLiteral("CREDIT MEMO") : QStringLiteral("INVOICE    "), 12));
        // leftJustified holds the prefix to 14 characters, which start 15 depends on; the phone
        // line below works the same way.
        line(centredHeaderLine(headerValue(2), leftJustified(m_p.invoiceWebAddress, 14), 15));
        line(centredHeaderLine(headerValue(3), leftJustified(m_p.invoicePhoneText, 14), 15));
        line(centredHeaderLine(headerValue(4)));
        line(centredHeaderLine(headerValue(5)));
        blankLines(1);
        const QDateTime now = m_p.clock();
        line(QStringLiteral("DATE: ") + value::formatDate(now.date(), QStringLiteral("mm/dd/yyyy")) + sp(50) +
             QStringLiteral("     PAGE: ") + page());
        line(QStringLiteral("TIME: ") + value::formatTime(now.time(), QStringLiteral("hh:mm:ss AMPM")) +
             sp(12) + QStringLiteral("INVOICE #  ") + identifierField(invoice("Invoice_Number"), 6) + sp(12) +
             QStringLiteral("ORDER #       ") + identifierField(invoice("Invoice_Order_Number"), 6));
        const Currency pastDue = m_st.myTotalBalancePastDue;
        // The last part takes 20 columns either way: ten for the label and ten for the amount, or
        // 20 blanks when the past-due balance is zero or less. The user number is filled to two
        // digits, so 7 prints as 07.
        line(QStringLiteral("INVOICER: ") +
             common::zeroPadLeft(m_p.session().settings.signedOnUserNumber, 2) + sp(17) +
             QStringLiteral("CUSTOMER # ") + headCustomer() + sp(12) +
             (pastDue.toDouble() <= 0
                  ? sp(20)
                  : QStringLiteral("PAST DUE: ") +
                        amountField(pastDue.toDouble(), QStringLiteral("###,##0.00; -##,##0.00"), 10)));
        blankLines(2);
        line(m_h.custNameText + sp(28) + m_h.phoneText);
        line(m_st.headerAddress);
        line(m_st.headerCityLine + sp(28) + QStringLiteral("TERMS:  ") + terms());
        line(common::padRight(QStringLiteral("LIC: ") + common::trimBlanks(m_h.cigLicenseText), 30));
    }

    // Billing texts on the left, customer texts on the right. The right column starts 18 blanks
    // after the billing text, whatever its length, so it is straight only while the four billing
    // texts have the same width.
    void layout24()
    {
        const QString& m = m_st.MY_MARGIN;
        line(m + sp(71) + common::padLeft(invoice("Invoice_Number"), 6));
        blankLines(1);
        line(m + sp(67) + date(invoice("Invoice_Date"), "mm/dd/yyyy"));
        blankLines(1);
        line(m + sp(67) + common::padLeft(m_st.pageNumber, 6));
        line(m + sp(11) + headCustomer());
        blankLines(1);
        line(m + sp(15) + m_h.billNameText + sp(18) + m_h.custNameText);
        line(m + sp(15) + m_h.billAddressText + sp(18) + m_st.headerAddress);
        line(m + sp(15) + m_h.billCoNameText + sp(18) + m_st.headerCoName);
        line(m + sp(15) + m_h.billCityText + sp(18) + m_st.headerCityLine);
    }

    // The seven distributor lines are cut and filled to 35 characters, and a missing one prints as
    // blanks, so the block has 13 lines whatever is stored.
    void layout25()
    {
        const QString& m = m_st.MY_MARGIN;
        for (int n = 1; n <= 7; ++n)
            line(m + sp(44) + common::padRight(headerLine(n).left(35), 35));
        blankLines(3);
        line(m + sp(5) + m_h.billNameText + sp(11) + m_h.custNameText);
        line(m + sp(5) + m_h.billAddressText + sp(11) + m_st.headerAddress);
        line(m + sp(5) + m_h.billCityText + sp(11) + m_st.headerCityLine);
    }

    void layout26()
    {
        const QString& m = m_st.MY_MARGIN;
        // The customer number comes from the invoice row, not from m_head as in headCustomer(). It
        // is last on the line, so its length moves nothing.
        line(m + sp(46) + date(invoice("Invoice_Date"), "mm/dd/yyyy") + sp(3) +
             common::padRight(invoice("Invoice_Number"), 6) + sp(2) + text(invoice("C_Number")));
        blankLines(2);
        line(m + sp(46) + m_h.custNameText);
        line(m + sp(46) + m_st.headerAddress);
        line(m + sp(46) + m_st.headerCityLine);
    }

    // The invoice number, date and page follow MY_MARGIN, while the customer lines start after a
    // fixed eight blanks; a change of margin moves only the first group.
    void layout27()
    {
        const QString& m = m_st.MY_MARGIN;
        blankLines(5);
        line(m + sp(91) + common::padRight(invoice("Invoice_Number"), 6));
        blankLines(1);
        line(m + sp(91) + date(invoice("Invoice_Date"), "mm/dd/yyyy"));
        blankLines(1);
        line(m + sp(91) + page());
        blankLines(4);
        line(sp(8) + common::trimBlanks(text(m_customer, "C_Phone")));
        line(sp(8) + QStringLiteral("License: ") +
             common::trimBlanks(text(m_customer, "C_CigtLicenseNumber")));
        line(sp(8) + m_h.custNameText);
        line(sp(8) + m_st.headerAddress);
        line(sp(8) + m_st.headerCityLine);
        blankLines(6);
    }

    TextInvoicePrinter& m_p;
    const TextInvoiceState& m_st;
    const HeaderValues& m_h;
    const db::Row& m_dist;
    const db::Row& m_head;
    // Held by value, unlike the references above.
    const db::Row m_customer;
};

} // namespace

// Centres the trimmed line in 80 columns, where start is the column that follows the prefix. A
// line of 20 characters needs 30 blanks before it; behind an 11-character prefix with start 12
// that leaves 30 - 12 + 1 = 19, and the text begins at column 31 as it would alone. With 70
// characters and start 15 the count is -9, so the text follows the prefix directly. A NULL line
// returns the prefix alone.
QString centredHeaderLine(const QVariant& line, const QString& prefix, int start)
{
    if (line.isNull()) return prefix;
    const QString t = common::trimBlanks(text(line));
    const int n = value::toLong((80.0 - t.size()) / 2.0);
    return prefix + sp(n - start + 1) + t;
}

bool printOpeningBlock(TextInvoicePrinter& printer, int layout)
{
    return Opening(printer).print(layout);
}

// The fields add up to 80 columns after the margin: the date takes 64 to 71 and the invoice number
// 75 to 80, provided the date is present and no number exceeds six digits. The message is trimmed
// before it is cut to ten, and a missing one leaves ten blanks.
QString layout25OrderLine(const TextInvoicePrinter& p)
{
    const db::Row& head = p.sources().rHead;
    const db::Row customer = *p.order().customer();
    const QVariant message = head.value(QStringLiteral("Message"));
    return p.state().MY_MARGIN + identifierField(head.value(QStringLiteral("C_Number")), 6) + sp(2) +
           identifierField(head.value(QStringLiteral("S_Number")), 6) + sp(3) +
           common::padRight(common::trimBlanks(text(message)).left(10), 10) + sp(8) +
           leftJustified(customer.value(QStringLiteral("C_Terms")), 12) + sp(16) +
           date(p.sources().invoice(QStringLiteral("Invoice_Date")), "mm/dd/yy") + sp(3) +
           identifierField(p.sources().invoice(QStringLiteral("Invoice_Number")), 6);
}

} // namespace kx::textinvoice
