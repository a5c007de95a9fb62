/*
 * Declares the pre-book table in the catalogue and reads the pre-books that are due to become
 * orders. The two halves meet in Order_Number and PB_AddAsNewOrder: the query picks its rows by
 * these fields, so a change to how either is declared or filled also changes what is offered for
 * processing.
 */
#include "orders/prebook_entry.h"

#include "data/catalogue.h"

namespace kx::orders
{

void addPrebookTables(data::Catalogue& c)
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // Yes is held as -1, so tests on these fields compare with zero, as the query below does with
    // <> 0, rather than with 1.
    const QVariant yes = -1;
    c.addOrComplete(db::TableDef{
        QStringLiteral("Inventory_Prebooks"),
        {typedField("Item_Number", FieldType::Long), typedField("C_Number", FieldType::Long),
         typedField("PB_Order_Date", FieldType::Date), typedField("PB_Ship_Date", FieldType::Date),
         typedField("PB_Qty", FieldType::Double), textField("PB_DeliveryCode", 1),
         typedField("PB_Price", FieldType::Currency), typedField("PB_Discount", FieldType::Currency, 0),
         typedField("PB_Option", FieldType::Long, 0), typedField("Order_Number", FieldType::Long, 0),
         typedField("Invoice_Number", FieldType::Long, 0), textField("PB_Message", 28),
         typedField("PB_AddAsNewOrder", FieldType::YesNo, yes),
         typedField("PB_PromptAtOrder", FieldType::YesNo, yes),
         typedField("Promotion_Number", FieldType::Long), typedField("Vendor_Number", FieldType::Long)},
        {indexOn("C_Number", "C_Number"), indexOn("Item_Number", "Item_Number"),
         indexOn("Order_Number", "Order_Number")}});
}

// Both joins are outer joins, so a pre-book is still returned when its item or customer row is
// missing. The WHERE clause needs real values: a Null in Order_Number or PB_AddAsNewOrder fails
// its comparison and leaves the row out. A row with Order_Number 0 and PB_AddAsNewOrder -1 is
// returned; once Order_Number is 1205, it no longer is.
std::vector<db::Row> prebooksToProcess(db::Database& db)
{
    // A pre-book whose item is gone sorts as an empty description, before the others of its customer.
    return db.rows(QStringLiteral(
        "SELECT P.Item_Number, P.C_Number, P.PB_Order_Date, P.PB_Ship_Date, P.PB_Qty, P.PB_DeliveryCode, "
        "P.PB_Price, P.PB_Discount, P.PB_Option, P.Order_Number, P.Invoice_Number, P.PB_Message, "
        "P.PB_AddAsNewOrder, P.PB_PromptAtOrder, P.Promotion_Number, P.Vendor_Number, I.Description, "
        "C.C_Name FROM (Inventory_Prebooks P LEFT JOIN Inventory I ON P.Item_Number = I.Item_Number) "
        "LEFT JOIN Customer C ON P.C_Number = C.C_Number "
        "WHERE P.Order_Number = 0 AND P.PB_AddAsNewOrder <> 0 "
        "ORDER BY P.C_Number, COALESCE(I.Description, ''), P.Item_Number"));
}

} // namespace kx::orders
