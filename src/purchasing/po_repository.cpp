/*
 * Reads and writes purchase order headers, and provides the delete, last line number and record
 * lock that go with them. POHeader is the common currency: loading fills it from a row, while
 * inserting and saving each write their own subset of its fields. A field missing from a subset is
 * not stored by that call, so a new header field has to be added to each place that should carry
 * it. Dates are written through poDateValue in both cases.
 */
#include "purchasing/po_repository.h"

#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::purchasing
{

using db::Row;

// Every type other than directShipPO reads as a regular PO.
QString poTypeText(long poType)
{
    return poType == directShipPO ? QStringLiteral("DIRECT SHIP") : QStringLiteral("REGULAR PO");
}

// An invalid date becomes a null value, so the column is emptied instead of receiving an empty
// text. A valid one is written like 2024-03-03.
QVariant poDateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

namespace
{

// The lambdas only shorten the calls; the names passed must match the columns of PO_Header, which
// loadPOHeader selects in full.
POHeader headerFrom(const Row& r)
{
    auto whole = [&](const char* f) { return long(rowValue::whole(r, QString::fromLatin1(f))); };
    auto text = [&](const char* f) { return rowValue::text(r, QString::fromLatin1(f)); };
    auto date = [&](const char* f) { return rowValue::date(r, QString::fromLatin1(f)); };
    auto money = [&](const char* f) { return rowValue::number(r, QString::fromLatin1(f)); };
    POHeader h;
    h.PO_Number = whole("PO_Number");
    h.Primary_Vendor = whole("Primary_Vendor");
    h.PO_Type = whole("PO_Type");
    h.PO_Status = int(whole("PO_Status"));
    h.Order_Date = date("Order_Date");
    h.Ship_Date = date("Ship_Date");
    h.Terms = text("Terms");
    h.BillTo_Vendor = whole("BillTo_Vendor");
    h.Orig_PO_Number = whole("Orig_PO_Number");
    h.Invoice_Number = text("Invoice_Number");
    h.Invoice_Date = date("Invoice_Date");
    h.PO_DeliveryCharge = money("PO_DeliveryCharge");
    h.PO_MiscCharge = money("PO_MiscCharge");
    h.PO_MiscCharge2 = money("PO_MiscCharge2");
    h.PO_Discounts = money("PO_Discounts");
    h.PO_PrepaidTaxes = money("PO_PrepaidTaxes");
    h.PO_Message = text("PO_Message");
    h.Promo_Code = text("Promo_Code");
    h.QB_Reference = whole("QB_Reference");
    h.PO_DeliveredBy = whole("PO_DeliveredBy");
    return h;
}
} // namespace

std::optional<POHeader> loadPOHeader(db::Database& main, long po)
{
    const auto r = main.first(QStringLiteral("SELECT * FROM PO_Header WHERE PO_Number = :po"),
                              {{QStringLiteral(":po"), qlonglong(po)}});
    if (!r) return std::nullopt;
    return headerFrom(*r);
}

void addPOHeader(db::Database& main, const POHeader& h)
{
    main.insert(QStringLiteral("PO_Header"), newPOHeaderRow(h));
}

// Charges, discounts, taxes, message and promo code are not part of a new row even when set in the
// header passed in; savePOInfo writes those.
db::Row newPOHeaderRow(const POHeader& h)
{
    Row row{{QStringLiteral("PO_Number"), qlonglong(h.PO_Number)},
            {QStringLiteral("Primary_Vendor"), qlonglong(h.Primary_Vendor)},
            {QStringLiteral("PO_Type"), qlonglong(h.PO_Type)},
            {QStringLiteral("Order_Date"), poDateValue(h.Order_Date)},
            {QStringLiteral("Ship_Date"), poDateValue(h.Ship_Date)},
            {QStringLiteral("Terms"), h.Terms},
            {QStringLiteral("PO_Status"), h.PO_Status},
            {QStringLiteral("BillTo_Vendor"), qlonglong(h.BillTo_Vendor)}};
    // Without an invoice of their own the fields keep the table's defaults.
    if (!h.Invoice_Number.isEmpty()) row.set(QStringLiteral("Invoice_Number"), h.Invoice_Number);
    // Tested separately from the number, so either can be given without the other.
    if (h.Invoice_Date.isValid()) row.set(QStringLiteral("Invoice_Date"), poDateValue(h.Invoice_Date));
    return row;
}

// Overwrites all listed columns, so the header should hold the current values: an empty invoice
// number or invalid date replaces what is stored, unlike in newPOHeaderRow. Status, order date,
// primary vendor, original PO, QB_Reference and PO_DeliveredBy are not written, so changes to them
// in the struct are not saved here.
void savePOInfo(db::Database& main, const POHeader& h)
{
    main.update(QStringLiteral("PO_Header"), Row{{QStringLiteral("PO_Number"), qlonglong(h.PO_Number)}},
                Row{{QStringLiteral("BillTo_Vendor"), qlonglong(h.BillTo_Vendor)},
                    {QStringLiteral("Terms"), h.Terms},
                    {QStringLiteral("Ship_Date"), poDateValue(h.Ship_Date)},
                    {QStringLiteral("PO_Message"), h.PO_Message},
                    {QStringLiteral("Promo_Code"), h.Promo_Code},
                    {QStringLiteral("PO_Type"), qlonglong(h.PO_Type)},
                    {QStringLiteral("Invoice_Number"), h.Invoice_Number},
                    {QStringLiteral("PO_DeliveryCharge"), h.PO_DeliveryCharge},
                    {QStringLiteral("PO_MiscCharge"), h.PO_MiscCharge},
                    {QStringLiteral("PO_MiscCharge2"), h.PO_MiscCharge2},
                    {QStringLiteral("PO_Discounts"), h.PO_Discounts},
                    {QStringLiteral("PO_PrepaidTaxes"), h.PO_PrepaidTaxes},
                    {QStringLiteral("Invoice_Date"), poDateValue(h.Invoice_Date)}});
}

void deletePO(db::Database& main, long po)
{
    // Both deletes share one transaction so that a failure between them cannot leave a header
    // without its lines. Lines go first, so none exists without its header at any point.
    db::Transaction t(main);
    const db::Params key{{QStringLiteral(":po"), qlonglong(po)}};
    main.execute(QStringLiteral("DELETE FROM PO_Detail WHERE PO_Number = :po"), key);
    main.execute(QStringLiteral("DELETE FROM PO_Header WHERE PO_Number = :po"), key);
    t.commit();
}

long lastPOLine(db::Database& main, long po)
{
    return value::toLong(
        main.scalar(QStringLiteral("SELECT MAX(Line_Number) FROM PO_Detail WHERE PO_Number = :po"),
                    {{QStringLiteral(":po"), qlonglong(po)}}),
        0);
}

// The key is the PO number as text. If lockRecord throws, no POLock comes into being and the error
// reaches the caller; recallOrderSetup depends on this to report a PO held elsewhere.
POLock::POLock(db::Database& main, long po)
    : m_lock(main.lockRecord(QStringLiteral("PO_Header"), QString::number(po))), m_po(po)
{
}

} // namespace kx::purchasing
