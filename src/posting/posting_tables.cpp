#include "posting/posting_tables.h"

namespace kx::posting
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{
FieldDef whole(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Long, std::move(def));
}
FieldDef money(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Currency, std::move(def));
}
FieldDef dbl(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Double, std::move(def));
}
FieldDef yesNo(const char* name, QVariant def = 0)
{
    return typedField(name, FieldType::YesNo, std::move(def));
}
FieldDef date(const char* name)
{
    return typedField(name, FieldType::Date);
}
} // namespace

TableDef receivingUpdatedTable()
{
    // The patched fields carry the defaults their patches gave; a yes/no field nobody sets is False.
    return TableDef{QStringLiteral("Receiving_Updated"),
                    {whole("Item_Number"),
                     date("Date_Received"),
                     textField("Reference", 50),
                     dbl("Units_Received"),
                     dbl("BrokenUnitsRecd", 0),
                     yesNo("Entered_As_Units"),
                     textField("Receiving_Code", 1),
                     yesNo("CountedFlag"),
                     whole("PO_Number"),
                     money("PO_Unit_Cost"),
                     money("BaseCost", 0),
                     money("NetCost", 0),
                     money("AvgCost", 0),
                     yesNo("QB_Transfer"),
                     date("QB_TransferDate"),
                     whole("GL_Special", 0),
                     whole("UserNumber", 0),
                     date("Control_Date"),
                     date("Control_Time"),
                     money("Current_AvgCost", 0),
                     dbl("OnHand_At_AvgCost", 0),
                     dbl("Pending_At_AvgCost", 0),
                     money("New_AVG_Cost", 0),
                     dbl("Invoice_Cost", 0),
                     money("PrePaid_Taxes", 0)},
                    {indexOn("Item_Number", "Item_Number")}};
}

TableDef pickLogTable()
{
    // The picker-log screen finds rows by invoice or by order.
    return TableDef{QStringLiteral("Pick_Log"),
                    {whole("Picker_ID"), whole("Order_Number"), date("Order_Date"), whole("C_Number"),
                     whole("Invoice_Number"), date("Invoice_Date"), whole("Lines_Picked", 0),
                     whole("Pick_Errors", 0)},
                    {indexOn("Invoice_Number", "Invoice_Number"), indexOn("Order_Number", "Order_Number")}};
}

void addPostingTables(data::Catalogue& c)
{
    c.addOrComplete(receivingUpdatedTable());
    c.addOrComplete(TableDef{
        QStringLiteral("Invoices_UPS_Reference"),
        {whole("C_Number"), whole("Invoice_Number"), date("Invoice_Date"), textField("UPS_Reference", 50)},
        {indexOn("Invoice_Number", "Invoice_Number")}});
    c.addSideTable(pickLogFileName(), pickLogTable(), true);
    // What the stages add to, with the types their owners give them.
    c.addOrComplete(TableDef{
        QStringLiteral("Cust_Sales_History"),
        {typedField("C_Number", FieldType::Long), typedField("Sales_Category", FieldType::Integer),
         typedField("Sales_MTD", FieldType::Currency, 0), typedField("Sales_QTD", FieldType::Currency, 0),
         typedField("Sales_YTD", FieldType::Currency, 0),
         typedField("Sales_LastYear", FieldType::Currency, 0), typedField("Cost_MTD", FieldType::Currency, 0),
         typedField("Cost_YTD", FieldType::Currency, 0)},
        {db::IndexDef{QStringLiteral("PrimaryKey"),
                      {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")},
                      true,
                      true}}});
    c.addOrComplete(TableDef{
        QStringLiteral("Salesman_Sales_History"),
        {typedField("S_Number", FieldType::Long, 0), typedField("Sales_Category", FieldType::Integer, 0),
         typedField("Sales_WTD", FieldType::Currency, 0), typedField("Sales_MTD", FieldType::Currency, 0),
         typedField("Sales_YTD", FieldType::Currency, 0), typedField("Cost_WTD", FieldType::Currency, 0),
         typedField("Cost_MTD", FieldType::Currency, 0), typedField("Cost_YTD", FieldType::Currency, 0)},
        {db::IndexDef{QStringLiteral("PrimaryKey"),
                      {QStringLiteral("S_Number"), QStringLiteral("Sales_Category")},
                      true,
                      true}}});
}

} // namespace kx::posting
