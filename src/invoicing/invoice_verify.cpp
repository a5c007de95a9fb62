/*
 * Recomputes the total of each order that carries an invoice number and compares it with the total
 * stored on its invoice. A table of column names and setters drives both the line query and the
 * filling of OrderLine values, which are then grouped by order number. Each order's group goes
 * through accumulateInvoiceLines and invoiceLinesTotal, the stored tax, deposit and charges are
 * added, and unequal totals become InvoiceDiscrepancy entries. verifyInvoiceTotal turns those
 * entries into message boxes, and both the invoice run's closing stage and the screen command go
 * through it.
 */
#include "invoicing/invoice_verify.h"

#include "invoicing/invoice_run.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "session/session.h"

#include <functional>
#include <unordered_map>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

const QString kTitle = QStringLiteral("Invoice Verify");

} // namespace

namespace
{

using rowValue::money;
using rowValue::number;
using rowValue::whole;

// A line field the invoice totals read and where it goes in the line.
struct LineColumn {
    // The bare Order_Detail column name; invoiceDiscrepancies puts the "d." alias in front when it
    // builds the query.
    QString name;
    std::function<void(OrderLine&, const QVariant&)> set;
};

// Only the fields the invoice totals read. The lines of every invoiced order are many, so a row is
// read by column position rather than by field name; Null reads as orderLineFromRow reads it.
const std::vector<LineColumn>& lineColumns()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid and the setters are created once, not per row.
    static const std::vector<LineColumn> columns = [] {
        std::vector<LineColumn> c{
            {QStringLiteral("Order_Number"),
             [](OrderLine& l, const QVariant& v) { l.Order_Number = whole(v); }},
            {QStringLiteral("Line_Number"),
             [](OrderLine& l, const QVariant& v) { l.Line_Number = whole(v); }},
            {QStringLiteral("Quantity_Shipped"),
             [](OrderLine& l, const QVariant& v) { l.Quantity_Shipped = number(v); }},
            {QStringLiteral("Pack"), [](OrderLine& l, const QVariant& v) { l.Pack = whole(v); }},
            {QStringLiteral("Size"),
             [](OrderLine& l, const QVariant& v) {
                 // Null leaves the value OrderLine starts with. The setters without this test
                 // assign whatever their conversion gives for Null.
                 if (!v.isNull()) l.Size = v.toString();
             }},
            {QStringLiteral("Section"),
             [](OrderLine& l, const QVariant& v) { l.Section = v.isNull() ? QString() : v.toString(); }},
            {QStringLiteral("Cig_Pack"), [](OrderLine& l, const QVariant& v) { l.Cig_Pack = whole(v); }},
            {QStringLiteral("Cig_Sticks"), [](OrderLine& l, const QVariant& v) { l.Cig_Sticks = number(v); }},
            {QStringLiteral("Cig_SticksLive"),
             [](OrderLine& l, const QVariant& v) { l.Cig_SticksLive = number(v); }},
            {QStringLiteral("Sales_Category"),
             [](OrderLine& l, const QVariant& v) { l.Sales_Category = static_cast<std::int16_t>(whole(v)); }},
            {QStringLiteral("Price_Class"),
             [](OrderLine& l, const QVariant& v) { l.Price_Class = whole(v); }},
            {QStringLiteral("Cig_Total"), [](OrderLine& l, const QVariant& v) { l.Cig_Total = whole(v); }},
            {QStringLiteral("Promo_Code"),
             [](OrderLine& l, const QVariant& v) { l.Promo_Code = static_cast<std::int16_t>(whole(v)); }},
            {QStringLiteral("Points"), [](OrderLine& l, const QVariant& v) { l.Points = whole(v); }},
            {QStringLiteral("Delivery_Code"),
             [](OrderLine& l, const QVariant& v) {
                 if (!v.isNull()) l.Delivery_Code = v.toString();
             }},
            {QStringLiteral("Taxable"), [](OrderLine& l, const QVariant& v) { l.Taxable = number(v) != 0; }},
            {QStringLiteral("CigStamp"),
             [](OrderLine& l, const QVariant& v) { l.CigStamp = number(v) != 0; }},
            {QStringLiteral("Price"), [](OrderLine& l, const QVariant& v) { l.Price = money(v); }},
            {QStringLiteral("Price_Reference"),
             [](OrderLine& l, const QVariant& v) { l.Price_Reference = money(v); }},
            {QStringLiteral("Retail"),
             [](OrderLine& l, const QVariant& v) {
                 if (!v.isNull()) l.Retail = number(v);
             }},
            {QStringLiteral("Cost"), [](OrderLine& l, const QVariant& v) { l.Cost = money(v); }},
            {QStringLiteral("NetCost"), [](OrderLine& l, const QVariant& v) { l.NetCost = money(v); }},
            {QStringLiteral("BaseCost"), [](OrderLine& l, const QVariant& v) { l.BaseCost = money(v); }},
            {QStringLiteral("AvgCost"), [](OrderLine& l, const QVariant& v) { l.AvgCost = money(v); }},
            {QStringLiteral("OffInvoice_Amount"),
             [](OrderLine& l, const QVariant& v) { l.OffInvoice_Amount = money(v); }},
            {QStringLiteral("OffInvoice_Cost"),
             [](OrderLine& l, const QVariant& v) { l.OffInvoice_Cost = number(v); }},
            {QStringLiteral("DepositAmount"),
             [](OrderLine& l, const QVariant& v) { l.DepositAmount = number(v); }},
            {QStringLiteral("Other_Charge"),
             [](OrderLine& l, const QVariant& v) {
                 if (!v.isNull()) l.Other_Charge = money(v);
             }},
            {QStringLiteral("Sales_Tax"),
             [](OrderLine& l, const QVariant& v) {
                 if (!v.isNull()) l.Sales_Tax = money(v);
             }},
        };
        // The position in this list is the index into the tax arrays of the line: 0 state, 1
        // county, 2 city. Reordering the names would put the taxes in the wrong slots without any
        // error.
        const char* const places[] = {"State", "County", "City"};
        for (std::size_t p = 0; p < 3; ++p) {
            const QLatin1String place(places[p]);
            // p is captured by value here and in the setters below, because they are called long
            // after the loop variable is gone.
            c.push_back({QStringLiteral("Cigarette_Tax_") + place,
                         [p](OrderLine& l, const QVariant& v) { l.Cigarette_Tax[p] = number(v); }});
            c.push_back({QStringLiteral("OTP_Amount_") + place,
                         [p](OrderLine& l, const QVariant& v) { l.OTP_Amount[p] = money(v); }});
            // Five levels for each place, with the number padded to two digits: level 0 for
            // "State" gives Other_Tax01_State, which is stored in Other_Tax[0][0].
            for (std::size_t level = 0; level < 5; ++level)
                c.push_back(
                    {QStringLiteral("Other_Tax%1_%2").arg(level + 1, 2, 10, QLatin1Char('0')).arg(place),
                     [p, level](OrderLine& l, const QVariant& v) { l.Other_Tax[level][p] = number(v); }});
        }
        return c;
    }();
    return columns;
}

} // namespace

std::vector<InvoiceDiscrepancy> invoiceDiscrepancies(db::Database& db, const InvoiceTotalsOptions& options)
{
    // The same list builds the SELECT and reads the rows, so the two cannot get out of step. A new
    // field the totals need is added in lineColumns alone.
    const std::vector<LineColumn>& columns = lineColumns();
    QStringList selected;
    for (const LineColumn& c : columns)
        selected << QStringLiteral("d.") + c.name;
    // Lines are keyed by order number so that the second query can find each order's lines without
    // a query per order. The map's own order does not matter, as the header query decides the
    // order of the result.
    std::unordered_map<std::int32_t, std::vector<OrderLine>> lines;
    // The header join drops lines of orders not yet invoiced. Sorting by line number matters
    // because push_back keeps that order within each group, and the totals walk the lines as
    // given.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM Order_Detail d INNER JOIN Order_Header h "
                                                   "ON h.Order_Number = d.Order_Number "
                                                   "WHERE h.Invoice_Number <> 0 "
                                                   "ORDER BY d.Order_Number, d.Line_Number"))) {
        const QVariantList& values = r.values();
        OrderLine l;
        // Value i belongs to column i, as the SELECT named them in the order of the list. A column
        // added to the query text by hand would shift the values after it into the wrong setters.
        for (std::size_t i = 0; i < columns.size(); ++i)
            columns[i].set(l, values[static_cast<qsizetype>(i)]);
        // The order number comes from the row's own first column, so Order_Number has to stay in
        // the column list even though it is no amount.
        lines[l.Order_Number].push_back(std::move(l));
    }
    std::vector<InvoiceDiscrepancy> out;
    // The left joins keep an invoiced order whose invoice row or customer is missing. Without an
    // invoice row the printed amount reads as 0, so such an order is reported unless its lines
    // also come to 0.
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
        // An invoiced order with no lines uses this shared empty list. Both sides of the choice
        // below are existing vectors, so no order's lines are copied.
        static const std::vector<OrderLine> none;
        const auto found = lines.find(d.order);
        const InvoiceAccumulation a =
            accumulateInvoiceLines(found == lines.end() ? none : found->second, options, customer);
        Currency total = invoiceLinesTotal(a, options);
        // These amounts are taken as stored, not worked out again, so they cannot cause a
        // difference by themselves. With lines of 100.00 and stored tax of 5.00 the total is
        // 105.00; if a line later drops by 2.00 it becomes 103.00 and no longer matches the
        // printed 105.00.
        for (const char* charge : {"Invoice_SalesTax", "Invoice_Deposit", "Delivery_Charge", "Other_Charge"})
            total += rowValue::money(r, QString::fromLatin1(charge));
        d.calculated = total;
        // Both sides are Currency, so the comparison is exact and needs no tolerance: a difference
        // of one cent is enough to report the order.
        if (d.calculated != d.printed) out.push_back(d);
    }
    return out;
}

// The invoice number is repeated before each amount, so that the printed and calculated lines can
// each be read alone. The order number ends the text because the correction is made on the order.
QString discrepancyText(const InvoiceDiscrepancy& d)
{
    const QString invoice = QStringLiteral("Invoice Number: ") + QString::number(d.invoice);
    return QStringLiteral("INVOICE DISCREPANCY FOUND\r\n\r\n") + invoice +
           QStringLiteral("  PRINTED AMOUNT: ") + value::numberText(d.printed.toDouble()) +
           QStringLiteral("\r\n") + invoice + QStringLiteral("  CALCULATED AMOUNT: ") +
           value::numberText(d.calculated.toDouble()) + QStringLiteral("\r\nOrder Number: ") +
           QString::number(d.order);
}

// The whole check finishes before the first box opens, so changes made while boxes are open do not
// alter the list being shown.
int verifyInvoiceTotal(Session& session, const InvoiceTotalsOptions& options)
{
    const auto found = invoiceDiscrepancies(session.mainDb(), options);
    for (const InvoiceDiscrepancy& d : found)
        session.interaction().message(discrepancyText(d), kTitle, Buttons::Ok, Icon::Critical);
    return static_cast<int>(found.size());
}

void addInvoiceVerifyStage(InvoiceStages& stages)
{
    // A closing stage that is already set is kept, so the order in which stages are added decides
    // which one runs.
    if (stages.closing) return;
    // Nothing is captured: settings and configuration are read from the context when the stage
    // runs, so a change made after registration takes effect. The database argument goes unused
    // because the check reads the session's main database.
    stages.closing = [](InvoiceContext& c, db::Database&) {
        const Settings& s = c.session.settings;
        // Returning here leaves c.discrepancies as it was, so the count is written only when a
        // check really ran.
        if (c.autoWandOrders || !s.invoiceDiscrepancyCheck) return;
        c.discrepancies = verifyInvoiceTotal(c.session, InvoiceTotalsOptions::of(s, c.config));
    };
}

// The individual boxes come first and the summary last: two discrepancies give three boxes, and
// none gives just the closing message.
int invoiceDiscrepanciesCurrentOrders(Session& session, const InvoiceTotalsOptions& options)
{
    const int count = verifyInvoiceTotal(session, options);
    if (count > 0)
        session.interaction().message(QStringLiteral("INVOICE DISCREPANCIES FOUND (") +
                                          QString::number(count) + QStringLiteral(")"),
                                      kTitle, Buttons::Ok, Icon::Critical);
    else
        session.interaction().message(QStringLiteral("No Discrepancies Found"), kTitle, Buttons::Ok);
    return count;
}

} // namespace kx::invoicing
