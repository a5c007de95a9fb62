/*
 * Writes the cigarette part of the Michigan return from the receipts and from the sales category 1
 * lines of Item_Tracking. processC runs the passes in turn: two receipt schedules, sales, returns,
 * then prepaid lines. All of them work through one MichiganReturnWriter, whose fields (line
 * sticks, pack totals, invoice in hand, line last taken) carry state from row to row. That is why
 * the totals are cleared before each grouping and a line is taken only at a set point of the loop.
 */
#include "filings/michigan/michigan_return.h"

#include "platform/convert.h"

namespace kx::filings
{

// Named rather than anonymous: the area's sources are compiled together.
namespace michigan_cigarettes
{

const QString wc = QStringLiteral("WC");

// The condition is fixed SQL text from the callers; only the dates are bound, with :after itself
// excluded. Lines of one customer, date and invoice come out next to each other, which the
// grouping in invoices() relies on. The test on i.Sales_Category also drops lines without an
// Inventory row, in spite of the LEFT JOIN.
QString lineQuery(const char* condition)
{
    return QStringLiteral(
               "SELECT t.C_Number, t.Invoice_Number, t.Invoice_Date, t.Item_Number, t.Quantity_Shipped, "
               "i.Sales_Category, i.Cig_Sticks, i.Cig_Pack FROM Item_Tracking t LEFT JOIN Inventory i "
               "ON i.Item_Number = t.Item_Number WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after "
               "AND i.Sales_Category = 1 AND %1 ORDER BY t.C_Number, t.Invoice_Date, t.Invoice_Number, "
               "t.Tracking_ID")
        .arg(QLatin1String(condition));
}

struct Line : MichiganLine {
    double sticks = 0;
    int pack = 0;
};

Line lineOf(const db::Statement& q)
{
    const db::Row r = q.row();
    Line l;
    static_cast<MichiganLine&>(l) = michiganLineOf(r);
    l.sticks = miNumber(r.value(QLatin1String("Cig_Sticks")));
    l.pack = value::toLong(r.value(QLatin1String("Cig_Pack")), 0);
    return l;
}

void logLine(MichiganReturnWriter& w, const Line& l)
{
    // Reads w.lineSticks, so the caller must have set it for this same line.
    w.logLine(l, l.sticks, 0, w.lineSticks, 0);
}

// One record per pack size of the invoice in hand, 10, 25 and 20 in that order.
void reportInvoice(MichiganReturnWriter& w, bool returns)
{
    const std::pair<double, const char*> packs[] = {
        {w.packSticks10, "10.00"}, {w.packSticks25, "25.00"}, {w.packSticks20, "20.00"}};
    // Also makes the call after the loop write nothing when the query gave no line.
    if (w.packSticks10 == 0 && w.packSticks25 == 0 && w.packSticks20 == 0) return;
    w.getInvoiceInfo();
    const bool out = w.outOfState();
    const QString section = returns ? QStringLiteral("C101C") : QStringLiteral("C108B");
    // Out of state only the record moves to C103B; the schedule row below stays under the section,
    // so such a return is written as C103B and listed as C101C.
    w.startSchedule(out ? QStringLiteral("C103B") : section, wc, {});
    for (const auto& [total, size] : packs) {
        if (total == 0) continue;
        // "10.00" becomes eight blanks and five characters, 13 in all.
        const QString f33 = QString::fromLatin1(size).rightJustified(13);
        // An out-of-state return keeps its negative sticks; a return of the state's own schedule counts
        // them as a positive quantity.
        const QString f34 = w.amountText(returns && !out ? std::abs(total) : total);
        w.writeRecord(w.customerParty(), {}, w.customerAddress(),
                      returns ? Direction::Inbound : Direction::Outbound, f33, f34);
        w.addSchedule(section, w.custName, w.custId, w.invoiceDateText, w.invoiceNumberText, f33, f34);
    }
}

// Sections 3 and 4: lines grouped by invoice, sticks totalled by pack size.
void invoices(MichiganReturnWriter& w, bool returns)
{
    const MichiganRunSetup& s = w.setup();
    w.clearInvoiceTotals();
    w.startSchedule(returns ? QStringLiteral("C101C") : QStringLiteral("C108B"), wc, {});
    w.clearInvoiceTotals();
    const QString caption = returns ? QStringLiteral("Processing RETURNS C101C - Customer: ")
                                    : QStringLiteral("Processing SALES C108B - Customer: ");
    db::Statement q(w.main(), lineQuery(returns ? "t.Quantity_Shipped < 0 AND i.Vendor_ItemNumber <> 1"
                                                : "t.Quantity_Shipped > 0 AND i.Vendor_ItemNumber <> 1"));
    q.bind(michiganDateParams(s.startDate, s.endDate));
    q.exec();
    w.currentInvoice = -1;
    while (q.next()) {
        const Line l = lineOf(q);
        w.status(caption + value::toText(l.customer));
        // The first line is taken at once so the writer has a line in hand. The totals are still
        // zero here, so the invoice change that follows writes no record.
        if (w.currentInvoice == -1) w.take(l);
        if (l.invoice != w.currentInvoice) {
            reportInvoice(w, returns);
            w.clearInvoiceTotals();
            w.currentInvoice = l.invoice;
        }
        // Signed like the quantity: -3 units of 200 sticks give -600.
        w.lineSticks = l.quantity * l.sticks;
        // Every pack size other than 10 and 25, also 0, counts in the total for 20.
        if (l.pack == 10)
            w.packSticks10 += w.lineSticks;
        else if (l.pack == 25)
            w.packSticks25 += w.lineSticks;
        else
            w.packSticks20 += w.lineSticks;
        logLine(w, l);
        // Taken after the invoice test, so that when the next line opens another invoice,
        // reportInvoice() still works with the line of the invoice being closed.
        w.take(l);
    }
    // The last invoice has no later line to close it.
    reportInvoice(w, returns);
}

// Section 5: every line of a prepaid item on its own, a sale C108C or a return C101C.
void prepaidLines(MichiganReturnWriter& w)
{
    const MichiganRunSetup& s = w.setup();
    w.clearInvoiceTotals();
    db::Statement q(w.main(), lineQuery("i.Vendor_ItemNumber = 1"));
    q.bind(michiganDateParams(s.startDate, s.endDate));
    q.exec();
    while (q.next()) {
        const Line l = lineOf(q);
        w.take(l);
        w.status(QStringLiteral("Processing PREPAID SALES C108C - Customer: ") + value::toText(l.customer));
        const QString f33 = w.amountText(l.pack);
        w.lineSticks = l.quantity * l.sticks;
        w.getInvoiceInfo();
        if (w.lineSticks != 0) {
            // The sign is kept in `sale` before it is removed: -2 units of 200 sticks give an
            // inbound C101C record of 400.
            const bool sale = w.lineSticks > 0;
            w.lineSticks = std::abs(w.lineSticks);
            const QString code = sale ? QStringLiteral("C108C") : QStringLiteral("C101C");
            w.startSchedule(code, wc, {});
            const QString f34 = w.amountText(w.lineSticks);
            w.addSchedule(code, w.custName, w.custId, w.invoiceDateText, w.invoiceNumberText, f33, f34);
            w.writeRecord(w.customerParty(), {}, w.customerAddress(),
                          sale ? Direction::Outbound : Direction::Inbound, f33, f34);
        }
        // A line of zero sticks writes no record but is logged; a return is logged with its sticks
        // already positive.
        logLine(w, l);
    }
}

} // namespace michigan_cigarettes

void processC(MichiganReturnWriter& w)
{
    using namespace michigan_cigarettes;
    w.receiptSchedule(QStringLiteral("C101A"), wc, "Total_Sticks", "Pack_Size", "Total_Sticks");
    w.receiptSchedule(QStringLiteral("C101B"), wc, "Total_Sticks_Prepaid", "Pack_Size",
                      "Total_Sticks_Prepaid");
    invoices(w, false);
    invoices(w, true);
    prepaidLines(w);
}

} // namespace kx::filings
