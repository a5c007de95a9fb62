/*
 * Gathers what the database holds on one stock item into a single ItemInquiry, and supplies the
 * column lists and captions to show it with. loadItemInquiry turns the typed text into an item
 * number once, then runs its queries one after another with that number, and none of them writes.
 * The rows in its three lists stay raw database rows. The column lists name fields of those rows
 * by text, so an alias in a query and the field name in its column list must change together. The
 * caption functions touch no database and keep no state.
 */
#include "stock/item_inquiry.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::stock
{

namespace
{
// Reads one column as a number, with 0 when the query found no row. A caller that must tell a
// missing row from a stored 0 has to test the row itself, as profitability does.
double field(const std::optional<db::Row>& row, const char* name)
{
    return row ? value::toDouble(row->value(QString::fromLatin1(name))) : 0;
}

// Runs a query that must bind :item and return its columns under the names Sales, Costs, Profit
// and Profit_Percent. Month and year share it because their SQL aliases different columns to these
// same names.
std::optional<Profitability> profitability(db::Database& db, const QString& sql, std::int32_t item)
{
    const auto row = db.first(sql, {{QStringLiteral(":item"), item}});
    // Without this test a missing row would come back as four zeros, just like an item that sold
    // nothing.
    if (!row) return std::nullopt;
    // The values are matched to the members by position, so this order must follow the declaration
    // of Profitability: sales, cost, profit, percent.
    return Profitability{field(row, "Sales"), field(row, "Costs"), field(row, "Profit"),
                         field(row, "Profit_Percent")};
}
} // namespace

// Columns for ItemInquiry::orderLines. OrderDate, OrderNum, Invoice, Cust and Qty are aliases made
// in that query, not table column names.
const std::vector<InquiryColumn>& pendingLineColumns()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<InquiryColumn> columns = {
        {QStringLiteral("Order Date"), QStringLiteral("OrderDate"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("Order #"), QStringLiteral("OrderNum"), QStringLiteral("General Number")},
        {QStringLiteral("Invoice #"), QStringLiteral("Invoice"), QStringLiteral("General Number")},
        {QStringLiteral("Customer Name"), QStringLiteral("Cust"), {}},
        {QStringLiteral("Ordered  "), QStringLiteral("Qty"), QStringLiteral("General Number")},
        {QStringLiteral("Code"), QStringLiteral("Delivery_Code"), {}},
        {QStringLiteral("Direct"), QStringLiteral("DirectShip"), QStringLiteral("Yes/No")}};
    return columns;
}

// Columns for ItemInquiry::receipts. V_Description comes from the vendor join, the other fields
// from Receiving_Updated.
const std::vector<InquiryColumn>& receivingColumns()
{
    static const std::vector<InquiryColumn> columns = {
        {QStringLiteral("Item Number "), QStringLiteral("Item_Number"), {}},
        {QStringLiteral("Date Received  "), QStringLiteral("Date_Received"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("Reference"), QStringLiteral("Reference"), {}},
        {QStringLiteral("Full"), QStringLiteral("Units_Received"), {}},
        {QStringLiteral("Broken"), QStringLiteral("BrokenUnitsRecd"), {}},
        {QStringLiteral("Code"), QStringLiteral("Receiving_Code"), {}},
        {QStringLiteral("Received as units"), QStringLiteral("Entered_As_Units"), QStringLiteral("Yes/No")},
        {QStringLiteral("Vendor"), QStringLiteral("V_Description"), {}},
        {QStringLiteral("PO Number"), QStringLiteral("PO_Number"), {}},
        {QStringLiteral("Control Date"), QStringLiteral("Control_Date"), QStringLiteral("General Date")},
        {QStringLiteral("Control Time"), QStringLiteral("Control_Time"), QStringLiteral("Medium Time")},
        {QStringLiteral("User"), QStringLiteral("UserNumber"), {}},
        {QStringLiteral("PO Cost"), QStringLiteral("PO_Unit_Cost"), QStringLiteral("Currency")},
        {QStringLiteral("Base Cost"), QStringLiteral("BaseCost"), QStringLiteral("Currency")},
        {QStringLiteral("Net Cost"), QStringLiteral("NetCost"), QStringLiteral("Currency")},
        {QStringLiteral("Avg Cost"), QStringLiteral("AvgCost"), QStringLiteral("Currency")}};
    return columns;
}

// Columns for ItemInquiry::purchaseOrders. The Delivery_Code column has an empty caption, so code
// that looks columns up should go by field, not by caption.
const std::vector<InquiryColumn>& purchaseOrderColumns()
{
    static const std::vector<InquiryColumn> columns = {
        {QStringLiteral("Order Date"), QStringLiteral("Order_Date"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("P.O. #"), QStringLiteral("PO_Number"), QStringLiteral("General Number")},
        {QStringLiteral("Ship Date"), QStringLiteral("Ship_Date"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("Vendor Name"), QStringLiteral("V_Description"), {}},
        {QStringLiteral("Ordered  "), QStringLiteral("Quantity_Ordered"), QStringLiteral("General Number")},
        {QString(), QStringLiteral("Delivery_Code"), {}},
        {QStringLiteral("Pack"), QStringLiteral("Pack"), QStringLiteral("General Number")}};
    return columns;
}

// Returns twelve captions, where the index is the number of weeks back: 0 is "This Week", 1 is
// "Last Week", and the loop adds 2 to 11.
QStringList weekCaptions()
{
    QStringList out{QStringLiteral("This Week"), QStringLiteral("Last Week")};
    for (int n = 2; n < 12; ++n)
        out << QStringLiteral("%1 Weeks Ago").arg(n);
    return out;
}

ItemInquiry loadItemInquiry(db::Database& db, const QString& itemText)
{
    ItemInquiry q;
    // Text that cannot be converted becomes item 0. There is no early return, so the queries below
    // still run, with 0 as the item.
    q.itemNumber = value::toLong(QVariant(itemText.trimmed()), 0);
    const db::Params item{{QStringLiteral(":item"), q.itemNumber}};
    // Month and year below read this same Inventory_History row, so an item without one normally
    // leaves all three empty.
    q.history = db.first(QStringLiteral("SELECT * FROM Inventory_History WHERE Item_Number = :item"), item);
    // The percentage of a period without sales is 0, not a division by zero.
    q.month = profitability(
        db,
        QStringLiteral("SELECT Sales_MTD AS Sales, Cost_MTD AS Costs, Sales_MTD - Cost_MTD AS Profit, "
                       "CASE WHEN COALESCE(Sales_MTD, 0) = 0 THEN 0 "
                       "ELSE (Sales_MTD - Cost_MTD) * 1.0 / Sales_MTD END AS Profit_Percent "
                       "FROM Inventory_History WHERE Item_Number = :item"),
        q.itemNumber);
    // Profit_Percent is a fraction of sales: sales of 200 and costs of 150 give 50 * 1.0 / 200 =
    // 0.25, not 25. The factor 1.0 keeps a server from dividing whole numbers and dropping the
    // fraction. COALESCE sends a NULL sales figure to the 0 branch as well.
    q.year = profitability(
        db,
        QStringLiteral("SELECT Sales_YTD AS Sales, Cost_YTD AS Costs, Sales_YTD - Cost_YTD AS Profit, "
                       "CASE WHEN COALESCE(Sales_YTD, 0) = 0 THEN 0 "
                       "ELSE (Sales_YTD - Cost_YTD) * 1.0 / Sales_YTD END AS Profit_Percent "
                       "FROM Inventory_History WHERE Item_Number = :item"),
        q.itemNumber);
    const auto stock =
        db.first(QStringLiteral("SELECT Inventory_Onhand, Inventory_Quarterly, Inventory_Counted, "
                                "Inventory_UnitsOnhand, Unsaleable_Onhand, Unsaleable_UnitsOnhand "
                                "FROM Inventory WHERE Item_Number = :item"),
                 item);
    // An item without an Inventory row gets 0 in all six figures, which the result does not
    // distinguish from real zeros.
    q.onHand = field(stock, "Inventory_Onhand");
    q.unitsOnHand = field(stock, "Inventory_UnitsOnhand");
    q.quarterly = field(stock, "Inventory_Quarterly");
    q.counted = field(stock, "Inventory_Counted");
    q.unsaleable = field(stock, "Unsaleable_Onhand");
    q.unsaleableUnits = field(stock, "Unsaleable_UnitsOnhand");
    q.pending = getPending(db, q.itemNumber);
    // Both joins are inner, so an order line shows up only if its header and that header's
    // customer exist. The order number settles the sequence of orders with the same date.
    q.orderLines = db.rows(
        QStringLiteral(
            "SELECT Order_Detail.Order_Number AS OrderNum, Order_Detail.Item_Number, "
            "Order_Detail.Quantity_Ordered AS Qty, Order_Detail.Delivery_Code, Order_Detail.DirectShip, "
            "Order_Header.Invoice_Number AS Invoice, Order_Header.C_Number, Customer.C_Name AS Cust, "
            "Order_Header.Order_Date AS OrderDate "
            "FROM Order_Detail INNER JOIN Order_Header "
            "ON Order_Header.Order_Number = Order_Detail.Order_Number "
            "INNER JOIN Customer ON Customer.C_Number = Order_Header.C_Number "
            "WHERE Order_Detail.Item_Number = :item "
            "ORDER BY Order_Header.Order_Date, Order_Detail.Order_Number"),
        item);
    // The left joins keep a stock movement that has no purchase order. The vendor is reached
    // through the PO header, so such a row has a NULL V_Description. An inner join here would hide
    // those movements.
    q.receipts =
        db.rows(QStringLiteral("SELECT Receiving_Updated.*, PO_Header_Updated.Invoice_Number, "
                               "PO_Header_Updated.Primary_Vendor, Vendor.V_Description "
                               "FROM Receiving_Updated LEFT JOIN PO_Header_Updated "
                               "ON Receiving_Updated.PO_Number = PO_Header_Updated.PO_Number "
                               "LEFT JOIN Vendor ON PO_Header_Updated.Primary_Vendor = Vendor.Primary_Vendor "
                               "WHERE Receiving_Updated.Item_Number = :item "
                               "ORDER BY Receiving_Updated.Date_Received DESC"),
                item);
    // Reads PO_Detail and PO_Header, while the receipts above join PO_Header_Updated. The inner
    // joins leave out a line whose header or vendor is not found.
    q.purchaseOrders = db.rows(
        QStringLiteral(
            "SELECT PO_Detail.PO_Number, PO_Detail.Item_Number, PO_Detail.Description, "
            "PO_Detail.Quantity_Ordered, PO_Detail.Pack, PO_Detail.Delivery_Code, "
            "PO_Header.Primary_Vendor, PO_Header.Order_Date, PO_Header.Ship_Date, Vendor.V_Description "
            "FROM PO_Detail INNER JOIN PO_Header ON PO_Detail.PO_Number = PO_Header.PO_Number "
            "INNER JOIN Vendor ON PO_Header.Primary_Vendor = Vendor.Primary_Vendor "
            "WHERE PO_Detail.Item_Number = :item ORDER BY PO_Header.Order_Date, PO_Detail.PO_Number"),
        item);
    return q;
}

QString yearLine(double unitsYtd, double brokenYtd)
{
    const QString pattern = QStringLiteral("###,##0");
    // Tests for nonzero rather than above zero, so a negative broken figure, as returns could
    // produce, is shown too.
    if (brokenYtd != 0)
        return QStringLiteral("YTD Unit/Broken Sales: ") + value::formatNumber(unitsYtd, pattern) +
               QStringLiteral(" / ") + value::formatNumber(brokenYtd, pattern);
    return QStringLiteral("YTD Unit Sales: ") + value::formatNumber(unitsYtd, pattern);
}

SummaryCaptions summaryCaptions(bool twoLocationInventory)
{
    // The two flags at the end are filled by position: brokenLineShown first, then bold. With one
    // location brokenLine still gets its text, so a caller must go by the flag and not by whether
    // the caption is empty.
    if (twoLocationInventory)
        return {QStringLiteral("Pick On Hand"), QStringLiteral("Backstock"),
                QStringLiteral("Backstock On Hand"), true, true};
    return {QStringLiteral("On Hand"), QStringLiteral("Broken:"), QStringLiteral("Broken Units On Hand:"),
            false, false};
}

} // namespace kx::stock
