/*
 * Writes the other-tobacco part of the Michigan return. processT runs the receipt schedules first,
 * then posted purchase orders, then the invoice lines: sales and returns grouped by invoice,
 * prepaid lines singly, and lines with a product code singly. The invoice passes read through
 * OtpLines, which adds the run's dates and categories to the condition each pass gives. Totals,
 * the invoice in hand and the line last taken live in the shared MichiganReturnWriter, so the
 * passes must run one after another and clear what they group by.
 */
#include "filings/michigan/michigan_return.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"

namespace kx::filings
{

// Named rather than anonymous: the area's sources are compiled together.
namespace michigan_other_tobacco
{

const QString wt = QStringLiteral("WT");
const QString wc = QStringLiteral("WC");
// The last figure of schedule rows that show no ounces. poReceipts passes it too, although its
// record does carry the ounces.
const QString zero = QStringLiteral("0");

// The supplier type of a receipt taken from a purchase order, as the receipts window derives it.
QString poSupplierType(const MichiganVendor& v)
{
    // The first of status and broker rep that is not blank decides, cut or padded to two
    // characters: "W" gives "W " and "ABC" gives "AB". With both blank the type is "PM".
    const QString status = v.status.trimmed();
    if (!status.isEmpty()) return status.left(2).leftJustified(2);
    const QString rep = v.brokerRep.trimmed();
    if (!rep.isEmpty()) return rep.left(2).leftJustified(2);
    return QStringLiteral("PM");
}

QString productCode(const QVariant& section2)
{
    // Trimmed first, so that blanks do not count towards the three places: " 12" gives "012".
    return common::zeroPadLeft(value::toText(section2).trimmed(), 3);
}

// The two conditions are exact opposites, with null counting as blank, so no line is read both by
// pass 7 and by passes 4 to 6.
const char* const hasSection2 = "TRIM(COALESCE(i.Section2, '')) <> ''";
const char* const noSection2 = "TRIM(COALESCE(i.Section2, '')) = ''";

// Pass 3: posted purchase-order receipts of items with a product code, one product receipt record each.
void poReceipts(MichiganReturnWriter& w)
{
    const MichiganRunSetup& s = w.setup();
    // Two vendors are involved, both in a column named Primary_Vendor, hence the aliases: the
    // order's is the supplier and the item's is the maker. The inner joins leave out receipts
    // without an item or a posted order header.
    db::Statement q(
        w.main(),
        QStringLiteral(
            "SELECT r.Units_Received, r.PO_Unit_Cost, r.Date_Received, h.Primary_Vendor AS Supplier, "
            "h.Invoice_Date, h.Invoice_Number, i.Description, i.Section2, i.UnitOunces, i.Pack, "
            "i.Primary_Vendor AS Maker FROM Receiving_Updated r INNER JOIN Inventory i ON "
            "i.Item_Number = r.Item_Number INNER JOIN PO_Header_Updated h ON h.PO_Number = r.PO_Number "
            "WHERE r.Receiving_Code = 'P' AND r.Date_Received >= :start AND r.Date_Received < :after "
            "AND %1 ORDER BY r.Movement_ID")
            .arg(QLatin1String(hasSection2)));
    q.bind(michiganDateParams(s.startDate, s.endDate));
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        const auto v = [&](const char* name) { return r.value(QLatin1String(name)); };
        // Held as a copy, so it stays the supplier whatever the second w.vendor() call below does;
        // its address is still needed after that call.
        const MichiganVendor supplier = w.vendor(v("Supplier"));
        // The FEIN and type of the supplier come from its vendor record, as for receipts from POs.
        const MichiganParty party{
            supplier.party.name,
            supplier.found ? miText(supplier.rawFein.trimmed().remove(QLatin1Char('-')), 9)
                           : QStringLiteral("N/A").leftJustified(9),
            supplier.found ? poSupplierType(supplier) : QStringLiteral("PM"), supplier.party.who};
        // No customer line is taken in this pass, so the dates and the invoice number are set on
        // the writer directly, before the record is written.
        w.invoiceDateText = miDate(v("Invoice_Date"));
        w.shipDateText = miDate(v("Date_Received"));
        w.invoiceNumberText = miText(v("Invoice_Number"), 30);
        const double units = miNumber(v("Units_Received"));
        w.otpCostTotal = units * miNumber(v("PO_Unit_Cost"));
        // Ounces per piece times units times pieces per unit: 1.5 ounces, 10 units and a pack of 6
        // give 90.
        const double ounces = miNumber(v("UnitOunces")) * units * miNumber(v("Pack"));
        w.startSchedule(QStringLiteral("T101A"), wt, productCode(v("Section2")));
        const MichiganVendor& maker = w.vendor(v("Maker"));
        // The parts are joined without separators, so each must arrive at its full width. The
        // middle part is the maker's FEIN here, while productLines() puts maker.broker there.
        const QString product = maker.party.name + maker.fein + miText(v("Description"), 35);
        const QString f33 = w.amountText(w.otpCostTotal);
        const QString f34 = w.amountText(ounces);
        w.writeRecord(party, product, supplier.address, Direction::Inbound, f33, f34);
        w.addSchedule(QStringLiteral("T101A"), party.name, party.id, w.invoiceDateText, w.invoiceNumberText,
                      f33, zero);
    }
}

struct OtpLine : MichiganLine {
    double unitCost = 0;
    double cost = 0;
    // Pass 7's.
    QVariant section2;
    QVariant description;
    QVariant maker;
    double taxInfo = 0;
    double ounces = 0;
    bool prepaid = false;
};

// Invoice lines of the run's categories with the pass's own condition, in customer, date and invoice
// order. The categories are bound as numbers.
class OtpLines
{
public:
    // Builds and runs the query at once. The condition's text is copied into the SQL, so the
    // pointer need not outlive the constructor.
    OtpLines(MichiganReturnWriter& w, const char* condition)
    {
        const MichiganRunSetup& s = w.setup();
        QStringList categories;
        db::Params params = michiganDateParams(s.startDate, s.endDate);
        // Flags count from 1, so entry 0 is not looked at. Flags 3 and 7 give "IN (:cat3, :cat7)"
        // with the numbers 3 and 7 bound to them.
        for (int n = 1; n <= 12; ++n) {
            if (s.categoryFlags[n] != 1) continue;
            const QString name = QStringLiteral(":cat%1").arg(n);
            categories << name;
            params.emplace_back(name, n);
        }
        // No category listed selects nothing (the run refuses such a code before it starts).
        const QString categoryCondition = categories.isEmpty()
                                              ? QStringLiteral("1 = 0")
                                              : QStringLiteral("i.Sales_Category IN (") +
                                                    categories.join(QStringLiteral(", ")) + QLatin1Char(')');
        // The cost field goes in as text because a column name cannot be bound. The statement is
        // an optional member because its text is only known once the categories have been
        // gathered.
        m_q.emplace(
            w.main(),
            QStringLiteral("SELECT t.C_Number, t.Invoice_Number, t.Invoice_Date, t.Item_Number, "
                           "t.Quantity_Shipped, t.%1 AS Unit_Cost, t.Tax_Info, i.Sales_Category, i.Section2, "
                           "i.Description, i.UnitOunces, i.Pack, i.Primary_Vendor, i.Vendor_ItemNumber "
                           "FROM Item_Tracking t LEFT JOIN Inventory i ON i.Item_Number = t.Item_Number "
                           "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after AND %2 AND "
                           "t.OTP_Level <> 0 AND %3 ORDER BY t.C_Number, t.Invoice_Date, t.Invoice_Number, "
                           "t.Tracking_ID")
                .arg(s.costField, categoryCondition, QLatin1String(condition)));
        m_q->bind(params);
        m_q->exec();
    }
    // Fills every field of `l` again, so callers can use one OtpLine for the whole loop. After the
    // last row it answers false and leaves `l` as it was.
    bool next(OtpLine& l)
    {
        if (!m_q->next()) return false;
        const db::Row r = m_q->row();
        const auto v = [&](const char* name) { return r.value(QLatin1String(name)); };
        static_cast<MichiganLine&>(l) = michiganLineOf(r);
        l.unitCost = miNumber(v("Unit_Cost"));
        // Signed like the quantity: -4 units at 2.50 cost -10.00.
        l.cost = l.unitCost * l.quantity;
        l.section2 = v("Section2");
        l.description = v("Description");
        l.maker = v("Primary_Vendor");
        l.taxInfo = miNumber(v("Tax_Info"));
        l.ounces = miNumber(v("UnitOunces")) * l.quantity * miNumber(v("Pack"));
        // The same mark the conditions of passes 4 to 6 test in SQL; pass 7 reads both kinds of
        // line and needs it here.
        l.prepaid = value::toLong(v("Vendor_ItemNumber"), 0) == 1;
        return true;
    }

private:
    std::optional<db::Statement> m_q;
};

void logLine(MichiganReturnWriter& w, const OtpLine& l, double cost)
{
    // Fills the two cost figures and leaves the two stick figures 0, the reverse of the cigarette
    // passes.
    w.logLine(l, 0, l.unitCost, 0, cost);
}

// Passes 4 and 5: one record per invoice of the run's categories, its cost rounded to the cent.
void closeInvoice(MichiganReturnWriter& w, bool returns)
{
    // An invoice without a cost writes nothing, which also covers the closing call after an empty
    // query.
    if (w.otpCostTotal == 0) return;
    w.getInvoiceInfo();
    const bool t103 = w.outOfState();
    // The section names the schedule row even when the record itself goes out as T103, so an
    // out-of-state return is listed under T101C.
    const QString section = returns ? QStringLiteral("T101C") : QStringLiteral("T108B");
    // The invoice records carry the tax type "WC", as the section's start does not.
    w.startSchedule(t103 ? QStringLiteral("T103 ") : section, wc, {});
    // The sum is rounded, not each line: three lines of 0.333 give 1.00, where rounding them
    // singly would give 0.99.
    w.otpCostTotal = common::roundCents(w.otpCostTotal);
    // A return of 25.00 is written as 25.00 within the state and as -25.00 under T103.
    const QString f33 = w.amountText(returns && !t103 ? std::abs(w.otpCostTotal) : w.otpCostTotal);
    w.writeRecord(w.customerParty(), {}, w.customerAddress(),
                  returns ? Direction::Inbound : Direction::Outbound, f33, {});
    w.addSchedule(section, w.custName, w.custId, w.invoiceDateText, w.invoiceNumberText, f33, zero);
}

void invoices(MichiganReturnWriter& w, bool returns)
{
    w.startSchedule(returns ? QStringLiteral("T101C") : QStringLiteral("T108B"), wt, {});
    w.clearInvoiceTotals();
    const QString caption = returns ? QStringLiteral("Processing RETURNS T101C - Customer: ")
                                    : QStringLiteral("Processing SALES T108B - Customer: ");
    const QString condition =
        QStringLiteral("t.Quantity_Shipped %1 0 AND i.Vendor_ItemNumber <> 1 AND %2")
            .arg(returns ? QStringLiteral("<") : QStringLiteral(">"), QLatin1String(noSection2));
    // Kept in a named variable because constData() points into it and is valid only as long as the
    // array lives.
    const QByteArray conditionText = condition.toLatin1();
    OtpLines lines(w, conditionText.constData());
    w.currentInvoice = -1;
    OtpLine l;
    while (lines.next(l)) {
        w.status(caption + value::toText(l.customer));
        if (w.currentInvoice == -1) w.take(l);
        // The writer still holds the last line of the previous invoice here, as the new one is
        // taken only further down; closeInvoice() depends on that for the customer and invoice
        // details.
        if (l.invoice != w.currentInvoice) {
            closeInvoice(w, returns);
            w.clearInvoiceTotals();
            w.currentInvoice = l.invoice;
        }
        w.otpCostTotal += l.cost;
        w.take(l);
        logLine(w, l, l.cost);
    }
    // Closes the last invoice, which no later line does.
    closeInvoice(w, returns);
    w.clearInvoiceTotals();
}

// Pass 6: lines of prepaid items without a product code, one record each.
void prepaidLines(MichiganReturnWriter& w)
{
    const QByteArray condition =
        (QStringLiteral("i.Vendor_ItemNumber = 1 AND ") + QLatin1String(noSection2)).toLatin1();
    OtpLines lines(w, condition.constData());
    OtpLine l;
    while (lines.next(l)) {
        w.take(l);
        w.status(QStringLiteral("Processing PREPAID SALES T108C - Customer: ") + value::toText(l.customer));
        w.otpCostTotal = l.cost;
        w.getInvoiceInfo();
        if (w.outOfState()) {
            // Out of state: the record keeps the cost's sign, also a zero one, and the table no row.
            const QString f33 = w.amountText(w.otpCostTotal);
            w.startSchedule(QStringLiteral("T103 "), wc, {});
            // Outbound here whatever the sign; only the in-state branch turns a negative cost into
            // an inbound record.
            w.writeRecord(w.customerParty(), {}, w.customerAddress(), Direction::Outbound, f33, {});
        } else if (w.otpCostTotal != 0) {
            // The sign has to be read before the next line removes it: a cost of -12.00 becomes an
            // inbound T101C record of 12.00.
            const bool sale = w.otpCostTotal > 0;
            w.otpCostTotal = std::abs(w.otpCostTotal);
            const QString f33 = w.amountText(w.otpCostTotal);
            const QString code = sale ? QStringLiteral("T108C") : QStringLiteral("T101C");
            w.startSchedule(code, wt, {});
            w.addSchedule(code, w.custName, w.custId, w.invoiceDateText, w.invoiceNumberText, f33, zero);
            w.writeRecord(w.customerParty(), {}, w.customerAddress(),
                          sale ? Direction::Outbound : Direction::Inbound, f33, {});
        }
        // Logs the writer's cost, not the line's: positive for an in-state return, still signed
        // out of state.
        logLine(w, l, w.otpCostTotal);
    }
    w.clearInvoiceTotals();
}

// Pass 7: lines of items with a product code, one record each with the product block and the ounces.
void productLines(MichiganReturnWriter& w)
{
    // No test on quantity or prepaid mark, so sales, returns and prepaid lines all arrive in this
    // one pass and are told apart line by line.
    OtpLines lines(w, hasSection2);
    OtpLine l;
    while (lines.next(l)) {
        w.take(l);
        w.status(QStringLiteral("Processing PREPAID SALES T108C - Customer: ") + value::toText(l.customer));
        w.otpCostTotal = l.cost;
        // Prepaid comes before the sign: a prepaid return stays in T108C and differs only in its
        // inbound direction. Of the other lines, those with a quantity of 0 or less go to T101C.
        const bool prepaidTax = l.prepaid || (l.taxInfo >= 100000000 && l.taxInfo <= 199999999);
        const QString code = prepaidTax       ? QStringLiteral("T108C")
                             : l.quantity > 0 ? QStringLiteral("T108B")
                                              : QStringLiteral("T101C");
        w.startSchedule(code, wt, productCode(l.section2));
        w.getInvoiceInfo();
        const MichiganVendor& maker = w.vendor(l.maker);
        const QString product = maker.party.name + maker.broker + miText(l.description, 35);
        // The cost loses its sign and the ounces keep theirs: -2 units at 3.00 and 5 ounces each,
        // pack 1, give 6.00 and -10 ounces.
        const QString f33 = w.amountText(std::abs(w.otpCostTotal));
        const QString f34 = w.amountText(l.ounces);
        w.addSchedule(code, w.custName, w.custId, w.invoiceDateText, w.invoiceNumberText, f33, f34);
        // A line without cost gets its schedule row and its log entry but no record.
        if (w.otpCostTotal != 0)
            w.writeRecord(w.customerParty(), product, w.customerAddress(),
                          w.otpCostTotal > 0 ? Direction::Outbound : Direction::Inbound, f33, f34);
        logLine(w, l, w.otpCostTotal);
    }
}

} // namespace michigan_other_tobacco

void processT(MichiganReturnWriter& w)
{
    using namespace michigan_other_tobacco;
    w.receiptSchedule(QStringLiteral("T101A"), wt, "Total_OTP", "Total_OTP", nullptr);
    w.receiptSchedule(QStringLiteral("T101B"), wt, "Total_OTP_Prepaid", "Total_OTP_Prepaid", nullptr);
    poReceipts(w);
    // The run's categories as a condition on a report field; OtpLines builds its own SQL list from
    // the same flags.
    w.strCatSelect2 =
        michiganCategoryCondition(w.setup().categoryFlags, QStringLiteral("{Inventory.Sales_Category}"));
    // Sales and returns go in separate runs, so an invoice with lines of both signs gives one
    // total for each and they are not set off against each other.
    invoices(w, false);
    invoices(w, true);
    prepaidLines(w);
    productLines(w);
}

} // namespace kx::filings
