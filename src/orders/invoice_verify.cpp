/*
 * Recalculates the total of each order that has an invoice number and reports those that differ
 * from the stored invoice total. invoiceDiscrepancies reads the lines and the headers in two
 * queries and matches them in memory, verifyInvoiceTotal shows a message for each difference, and
 * invoiceDiscrepanciesCurrentOrders closes with a summary. The options are handed down unchanged,
 * so they must be the ones the invoices were totalled with for the amounts to agree.
 */
#include "orders/invoice_verify.h"

#include "orders/row_values.h"
#include "platform/convert.h"
#include "session/session.h"

#include <unordered_map>

namespace kx::orders
{

namespace
{

const QString kTitle = QStringLiteral("Invoice Verify");

} // namespace

std::vector<InvoiceDiscrepancy> invoiceDiscrepancies(db::Database& db, const InvoiceTotalsOptions& options)
{
    // Grouped by order number, so the header loop finds an order's lines in memory instead of
    // running a query for each order.
    std::unordered_map<std::int32_t, std::vector<OrderLine>> lines;
    // Only the fields the invoice totals read: the lines of every unposted invoice are many.
    QString columns = QStringLiteral(
        "d.Order_Number, d.Line_Number, d.Quantity_Shipped, d.Pack, d.Size, d.Section, d.Cig_Pack, d.Cig_Sticks, "
        "d.Cig_SticksLive, d.Sales_Category, d.Price_Class, d.Cig_Total, d.Promo_Code, d.Points, "
        "d.Delivery_Code, d.Taxable, d.CigStamp, d.Price, d.Price_Reference, d.Retail, d.Cost, d.NetCost, "
        "d.BaseCost, d.AvgCost, d.OffInvoice_Amount, d.OffInvoice_Cost, d.DepositAmount, d.Other_Charge, "
        "d.Sales_Tax");
    // Adds seven columns for each place: for State these are Cigarette_Tax_State, OTP_Amount_State
    // and Other_Tax01_State to Other_Tax05_State.
    for (const char* place : {"State", "County", "City"}) {
        columns += QStringLiteral(", d.Cigarette_Tax_%1, d.OTP_Amount_%1").arg(QLatin1String(place));
        for (int level = 1; level <= 5; ++level)
            columns += QStringLiteral(", d.Other_Tax%1_%2").arg(level, 2, 10, QLatin1Char('0')).arg(QLatin1String(place));
    }
    for (const db::Row& r : db.rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Order_Detail d INNER JOIN Order_Header h "
                                                   "ON h.Order_Number = d.Order_Number "
                                                   "WHERE h.Invoice_Number <> 0 "
                                                   "ORDER BY d.Order_Number, d.Line_Number"))) {
        OrderLine l = orderLineFromRow(r);
        // The key is read before push_back moves the line's contents away. The query's sort keeps
        // each group in line number order.
        lines[l.Order_Number].push_back(std::move(l));
    }
    std::vector<InvoiceDiscrepancy> out;
    // The left joins keep an order in the result even when its invoice or customer row is gone.
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT h.Order_Number, h.Invoice_Number, c.C_State, c.C_Status, i.Invoice_Total, "
             "i.Invoice_SalesTax, i.Invoice_Deposit, i.Delivery_Charge, i.Other_Charge "
             "FROM (Order_Header h LEFT JOIN Invoices i ON i.Invoice_Number = h.Invoice_Number) "
             "LEFT JOIN Customer c ON c.C_Number = h.C_Number "
             "WHERE h.Invoice_Number <> 0 ORDER BY h.Order_Number"))) {
        InvoiceDiscrepancy d;
        d.order = rowValue::whole(r, QStringLiteral("Order_Number"));
        d.invoice = rowValue::whole(r, QStringLiteral("Invoice_Number"));
        d.printed = rowValue::money(r, QStringLiteral("Invoice_Total"));
        const InvoiceCustomer customer{rowValue::text(r, QStringLiteral("C_State")),
                                       rowValue::text(r, QStringLiteral("C_Status"))};
        // An order without lines is still checked, against this empty list. Being a named vector,
        // it lets both branches below yield a reference, so no lines are copied.
        static const std::vector<OrderLine> none;
        const auto found = lines.find(d.order);
        const InvoiceAccumulation a =
            accumulateInvoiceLines(found == lines.end() ? none : found->second, options, customer);
        Currency total = invoiceLinesTotal(a, options);
        // These amounts come from the stored invoice and are not recalculated. Lines of 100.00
        // with tax 6.00, no deposit, delivery 5.00 and no other charge give 111.00, so a
        // difference points to the lines or to the stored total itself.
        for (const char* charge : {"Invoice_SalesTax", "Invoice_Deposit", "Delivery_Charge", "Other_Charge"})
            total += rowValue::money(r, QString::fromLatin1(charge));
        d.calculated = total;
        // Compared as Currency with no tolerance: a difference of one cent is listed.
        if (d.calculated != d.printed) out.push_back(d);
    }
    return out;
}

QString discrepancyText(const InvoiceDiscrepancy& d)
{
    // The same invoice text starts both amount lines. The amounts become doubles only for display,
    // after the comparison has been made.
    const QString invoice = QStringLiteral("Invoice Number: ") + QString::number(d.invoice);
    return QStringLiteral("INVOICE DISCREPANCY FOUND\r\n\r\n") + invoice + QStringLiteral("  PRINTED AMOUNT: ")
           + value::numberText(d.printed.toDouble()) + QStringLiteral("\r\n") + invoice
           + QStringLiteral("  CALCULATED AMOUNT: ") + value::numberText(d.calculated.toDouble())
           + QStringLiteral("\r\nOrder Number: ") + QString::number(d.order);
}

int verifyInvoiceTotal(Session& session, const InvoiceTotalsOptions& options)
{
    const auto found = invoiceDiscrepancies(session.mainDb(), options);
    // Messages follow the order numbers, as the header query sorted them.
    for (const InvoiceDiscrepancy& d : found)
        session.interaction().message(discrepancyText(d), kTitle, Buttons::Ok, Icon::Critical);
    return static_cast<int>(found.size());
}

// The summary comes after the single messages, and the count is returned so that the caller can
// act on it as well.
int invoiceDiscrepanciesCurrentOrders(Session& session, const InvoiceTotalsOptions& options)
{
    const int count = verifyInvoiceTotal(session, options);
    if (count > 0)
        session.interaction().message(QStringLiteral("INVOICE DISCREPANCIES FOUND (") + QString::number(count)
                                          + QStringLiteral(")"),
                                      kTitle, Buttons::Ok, Icon::Critical);
    else
        session.interaction().message(QStringLiteral("No Discrepancies Found"), kTitle, Buttons::Ok);
    return count;
}

} // namespace kx::orders
