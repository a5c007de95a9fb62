/*
 * Moves a PO from posted back to released, lists posted POs, corrects their invoice fields and
 * reassigns the primary vendor of items. Each write opens its own transaction and commits as its
 * last step. The reset works on PO_Header, while the list and the corrections work on
 * PO_Header_Updated.
 */
#include "purchasing/po_housekeeping.h"

#include "db/row_values.h"
#include "purchasing/po_repository.h"

namespace kx::purchasing
{

void resetToReleased(db::Database& main, long po)
{
    db::Transaction t(main);
    // The status is tested in the UPDATE itself, so no other workstation can change it between a
    // check and the write.
    const int changed = main.execute(
        QStringLiteral("UPDATE PO_Header SET PO_Status = :r WHERE PO_Number = :p AND PO_Status = :s"),
        {{QStringLiteral(":r"), poReleased},
         {QStringLiteral(":p"), qlonglong(po)},
         {QStringLiteral(":s"), poPosted}});
    // Zero rows means the PO is absent or has another status; the throw leaves before the commit.
    if (changed == 0) throw Error(3021, QStringLiteral("No current record."));
    t.commit();
}

QString postedOrderClause(PostedOrder order)
{
    // Each clause starts with a blank because it is appended straight after the join condition.
    switch (order) {
    case PostedOrder::PostingDate:
        return QStringLiteral(" ORDER BY Posting_Date, V_Description");
    case PostedOrder::PONumber:
        return QStringLiteral(" ORDER BY PO_Number");
    default:
        return QStringLiteral(" ORDER BY V_Description, Posting_Date");
    }
}

std::vector<db::Row> postedPOInvoices(db::Database& main, PostedOrder order)
{
    // The inner join leaves out a posted PO whose vendor has no Vendor row.
    return main.rows(
        QStringLiteral(
            "SELECT PO_Number, PO_Header_Updated.Primary_Vendor, Order_Date, Posting_Date, "
            "Invoice_Date, PO_DeliveryCharge, PO_MiscCharge, Invoice_Number, PO_Total, PO_Message, "
            "V_Description FROM PO_Header_Updated INNER JOIN Vendor ON "
            "PO_Header_Updated.Primary_Vendor = Vendor.Primary_Vendor") +
        postedOrderClause(order));
}

namespace
{
void savePosted(db::Database& main, long po, const QString& field, const QVariant& value)
{
    db::Transaction t(main);
    main.update(QStringLiteral("PO_Header_Updated"), db::Row{{QStringLiteral("PO_Number"), qlonglong(po)}},
                db::Row{{field, value}});
    t.commit();
}
} // namespace

void saveInvoiceDate(db::Database& main, long po, const std::optional<QDate>& date)
{
    // Without a date a null QVariant is passed as the value.
    savePosted(main, po, QStringLiteral("Invoice_Date"), date ? poDateValue(*date) : QVariant());
}

void saveInvoiceNumber(db::Database& main, long po, const QString& number)
{
    savePosted(main, po, QStringLiteral("Invoice_Number"), number);
}

void setPrimaryVendor(db::Database& main, long vendor, const std::vector<long>& items)
{
    db::Transaction t(main);
    for (long item : items)
        main.execute(QStringLiteral("UPDATE Inventory SET Primary_Vendor = :v WHERE Item_Number = :i"),
                     {{QStringLiteral(":v"), qlonglong(vendor)}, {QStringLiteral(":i"), qlonglong(item)}});
    // One commit after the loop; an empty list gets here with no update run.
    t.commit();
}

} // namespace kx::purchasing
