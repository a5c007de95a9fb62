/*
 * Describes the purchasing tables with their fields, defaults, stamps and indexes, and names the
 * purchasing reports. Small helpers build the single definitions, and registerPurchasingData hands
 * the finished tables and reports to the catalogue it is given. No query is run here. SQL
 * elsewhere, such as the handheld counting, names these columns as plain text, so a renamed field
 * is not caught by the compiler and fails only when the query runs.
 */
#include "purchasing/purchasing_data.h"

#include "data/report_library.h"

namespace kx::purchasing
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::Stamp;
using db::TableDef;

namespace
{
// The field type is FieldType::Date for every stamp; only the stamp tells a day from a day with
// its time. Control_Date and Control_Time of the receipt log differ in nothing else but their
// names.
FieldDef stamped(const char* name, Stamp stamp)
{
    FieldDef f = typedField(name, FieldType::Date);
    f.stamp = stamp;
    return f;
}
FieldDef today(const char* name)
{
    return stamped(name, Stamp::Date);
}
FieldDef filler(const char* name)
{
    // The size 250 is exactly the length of the text poFillPattern returns, so the two must change
    // together.
    return FieldDef{QString::fromLatin1(name), FieldType::Text, 250, poFillPattern(), false};
}
// The first field leads the index, so it serves a search by the first field alone or by both, but
// not one by the second alone. Both flags are false, where the PrimaryKey indexes below pass true,
// so repeated pairs are allowed.
IndexDef indexOn2(const char* name, const char* first, const char* second)
{
    return IndexDef{
        QString::fromLatin1(name), {QString::fromLatin1(first), QString::fromLatin1(second)}, false, false};
}

// The posted purchase orders. Read by PO number (QuickBooks bills, the PO counter), by posting date
// (reports, the GL summary) and by vendor (bills, the posted-PO invoice screen).
TableDef postedPOTable()
{
    // Some fields differ from their namesakes in PO_Header: PO_DeliveryCharge and PO_MiscCharge
    // are declared without the 0 given there, and Posting_Date carries no stamp. Code that writes
    // a posted order should therefore not count on the behaviour of the open header for these.
    std::vector<FieldDef> f{typedField("PO_Number", FieldType::Long),
                            typedField("Primary_Vendor", FieldType::Long),
                            typedField("Order_Date", FieldType::Date),
                            typedField("Posting_Date", FieldType::Date),
                            typedField("PO_DeliveryCharge", FieldType::Currency),
                            typedField("PO_MiscCharge", FieldType::Currency),
                            textField("Invoice_Number", 20),
                            textField("PO_Message", 50),
                            typedField("PO_Total", FieldType::Currency),
                            today("Invoice_Date"),
                            typedField("PO_Type", FieldType::Long, 0),
                            typedField("QB_Reference", FieldType::Long, 0)};
    // The number is padded to two digits, giving Purchases01 to Purchases12. Without the padding
    // the first nine would be named Purchases1 to Purchases9, and queries using the two-digit
    // names would not find them.
    for (int i = 1; i <= 12; ++i)
        f.push_back(FieldDef{QStringLiteral("Purchases%1").arg(i, 2, 10, QLatin1Char('0')),
                             FieldType::Currency, 0, 0, false});
    for (const char* name : {"GL_Special", "GL_Special_ItemNumber"})
        f.push_back(typedField(name, FieldType::Long, 0));
    f.push_back(typedField("GL_Special_Purchases", FieldType::Currency, 0));
    f.push_back(today("Control_Date"));
    f.push_back(typedField("PO_DeliveredBy", FieldType::Long, 0));
    for (const char* name : {"PO_MiscCharge2", "PO_Discounts", "PO_PrepaidTaxes"})
        f.push_back(typedField(name, FieldType::Double, 0));
    // Named by the same rule, PrePaidTax01 to PrePaidTax12, so each tax field pairs with the
    // Purchases field of the same number.
    for (int i = 1; i <= 12; ++i)
        f.push_back(FieldDef{QStringLiteral("PrePaidTax%1").arg(i, 2, 10, QLatin1Char('0')),
                             FieldType::Currency, 0, 0, false});
    f.push_back(typedField("QB_Transfer", FieldType::YesNo, 0));
    f.push_back(typedField("QB_TransferDate", FieldType::Date));
    // The field list is moved into the table, so f must not be used after this point. The
    // PO_Number index is declared without the two flags that PO_Header passes for its key.
    return TableDef{QStringLiteral("PO_Header_Updated"),
                    std::move(f),
                    {indexOn("PO_Number", "PO_Number"), indexOn("Posting_Date", "Posting_Date"),
                     indexOn("Primary_Vendor", "Primary_Vendor")}};
}

// The receipt log, read per item in the order the rows were written (the inventory validation screen).
TableDef receiptLogTable()
{
    // The index named Item_Number covers two fields, the item and then Control_Date, so the rows
    // of one item can be reached by day. Neither index is a key, so an item or a PO can have many
    // rows in the log.
    return TableDef{
        QStringLiteral("PO_Receipts_Confirm"),
        {typedField("Item_Number", FieldType::Long, 0),
         typedField("Onhand_Before_Post", FieldType::Double, 0),
         typedField("OnhandUnits_Before_Post", FieldType::Double, 0),
         typedField("PO_Received", FieldType::Double, 0),
         typedField("PO_ReceivedUnits", FieldType::Double, 0), stamped("Control_Date", Stamp::Date),
         stamped("Control_Time", Stamp::DateTime), typedField("PO_Number", FieldType::Long, 0),
         typedField("PO_Confirmed", FieldType::YesNo, 0), textField("Receipts_Type", 1),
         typedField("Day_Begin_OnHand", FieldType::Double, 0),
         typedField("Day_Begin_OnHandU", FieldType::Double, 0),
         typedField("Line_Number", FieldType::Long, 0)},
        {indexOn2("Item_Number", "Item_Number", "Control_Date"), indexOn("PO_Number", "PO_Number")}};
}
} // namespace

// Ten X, then 23 runs of ten equal digits, then ten X: 10 + 230 + 10 = 250 characters.
QString poFillPattern()
{
    QString s = QString(10, QLatin1Char('X'));
    // The digit of a run is (i + 2) % 10: run 0 is made of 2, run 7 of 9, run 8 wraps to 0 and run
    // 22, the last, is made of 4.
    for (int i = 0; i < 23; ++i)
        s += QString(10, QLatin1Char(static_cast<char>('0' + (i + 2) % 10)));
    return s + QString(10, QLatin1Char('X'));
}

namespace
{
// The purchase order (regular and direct ship), its warehouse copy, the receiving / posting report,
// the pending-purchase reports, the restock / transfer list, the pending purchase orders and the
// suggested order.
const char* const poReportFiles[] = {
    "po_Ordering.rpt",    "po_Ordering_DIRECT.rpt",  "po_warehouse.rpt",
    "po_Posting.rpt",     "po_pending_dollarsV.rpt", "po_pending_dollarsS.rpt",
    "reorder_2locPO.rpt", "po_pending.rpt",          "sugg_order_KX.rpt"};
} // namespace

// The reports are appended with push_back and no check for one already there, so calling this
// twice on the same catalogue would list each of them twice.
void registerPurchasingData(data::Catalogue& c)
{
    // PO_Number alone is the key, so a number can head only one open order. FTP_Sent, FTP_Date and
    // FTP_REQ_Date are the stamps that markPoSent writes and poSentStamps reads; FTP_Sent starts
    // at 0, so a new order counts as not sent.
    c.addOrComplete(
        TableDef{QStringLiteral("PO_Header"),
                 {typedField("PO_Number", FieldType::Long),
                  typedField("Primary_Vendor", FieldType::Long, 0),
                  typedField("PO_Type", FieldType::Long, 0),
                  typedField("PO_Status", FieldType::Integer, 0),
                  typedField("Order_Date", FieldType::Date),
                  typedField("Ship_Date", FieldType::Date),
                  textField("Terms", 20),
                  typedField("BillTo_Vendor", FieldType::Long, 0),
                  typedField("Orig_PO_Number", FieldType::Long, 0),
                  textField("Invoice_Number", 20),
                  today("Invoice_Date"),
                  today("Posting_Date"),
                  typedField("PO_DeliveryCharge", FieldType::Currency, 0),
                  typedField("PO_MiscCharge", FieldType::Currency, 0),
                  typedField("PO_MiscCharge2", FieldType::Double, 0),
                  typedField("PO_Discounts", FieldType::Double, 0),
                  typedField("PO_PrepaidTaxes", FieldType::Double, 0),
                  textField("PO_Message", 50),
                  textField("Promo_Code", 6),
                  typedField("QB_Reference", FieldType::Long, 0),
                  typedField("PO_DeliveredBy", FieldType::Long, 0),
                  typedField("FTP_Sent", FieldType::YesNo, 0),
                  typedField("FTP_Date", FieldType::Date),
                  typedField("FTP_REQ_Date", FieldType::Date),
                  // How a PO left for the daily update is to be posted: as manual adjustments, and to
                  // which location (0 none, 1 backstock, 2 primary), as chosen when it was posted.
                  typedField("Post_Manual", FieldType::YesNo, 0),
                  typedField("Post_Location", FieldType::Integer, 0),
                  filler("filler1"),
                  filler("filler2"),
                  filler("filler3"),
                  filler("filler4"),
                  filler("filler5")},
                 {indexOn("PrimaryKey", "PO_Number", true, true), indexOn("Primary_Vendor", "Primary_Vendor"),
                  indexOn("PO_Status", "PO_Status")}});
    // The key is the PO with the line number, so one item may stand on several lines of a PO.
    // Compare_Qty and Compare_Option must start at 0, not NULL: hasWandCounts and applyWandCounts
    // take 0 in both as never counted, and adding a scan to a NULL quantity would leave it NULL.
    // Delivery_Code is declared without a default, and countWandScans treats NULL there as a line
    // not ordered by units.
    c.addOrComplete(TableDef{QStringLiteral("PO_Detail"),
                             {typedField("PO_Number", FieldType::Long),
                              typedField("Line_Number", FieldType::Long),
                              typedField("Item_Number", FieldType::Long, 0),
                              textField("Description", 50),
                              textField("Description50", 50),
                              textField("Size", 8),
                              typedField("Pack", FieldType::Long, 0),
                              typedField("CaseWeight", FieldType::Double, 0),
                              typedField("Quantity_Ordered", FieldType::Double, 0),
                              textField("Delivery_Code", 1),
                              typedField("Recd", FieldType::Double, 0),
                              typedField("Recd_Damaged", FieldType::Double, 0),
                              typedField("Recd_Short", FieldType::Double, 0),
                              typedField("Backorder", FieldType::YesNo, 0),
                              typedField("Price", FieldType::Currency, 0),
                              typedField("Cost", FieldType::Double, 0),
                              typedField("PrePaid_Taxes", FieldType::Currency, 0),
                              typedField("PrepaidTaxes", FieldType::Currency, 0),
                              typedField("Retail", FieldType::Currency),
                              typedField("Price_Class", FieldType::Long, 0),
                              textField("Vendor_ItemNumberAlpha", 20),
                              typedField("GL_Special", FieldType::Long, 0),
                              textField("Item_Message", 100),
                              typedField("Compare_Qty", FieldType::Double, 0),
                              typedField("Compare_Option", FieldType::Long, 0),
                              typedField("Sales_Category", FieldType::Long, 0)},
                             {IndexDef{QStringLiteral("PrimaryKey"),
                                       {QStringLiteral("PO_Number"), QStringLiteral("Line_Number")},
                                       true,
                                       true},
                              indexOn("Item_Number", "Item_Number")}});
    c.addOrComplete(postedPOTable());
    c.addOrComplete(receiptLogTable());
    // A salesperson transfer is posted onto the truck's stock, Inventory_Salesman, which the route
    // stock of the customers' area defines.
    for (const char* file : poReportFiles)
        c.reports.push_back(data::reportResource(QStringLiteral("purchasing"), QString::fromLatin1(file)));
}

} // namespace kx::purchasing
