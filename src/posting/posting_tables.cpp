/*
 * Declares the tables that the posting stages write to or add to, and registers them in the data
 * catalogue. The two small helpers shorten column definitions; pickLogTable() is kept apart
 * because its table goes into a file of its own, while the others are registered directly.
 */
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
// Without def an invalid QVariant is handed on; only the picker log's two counters pass a 0.
FieldDef whole(const char* name, QVariant def = {})
{
    return typedField(name, FieldType::Long, std::move(def));
}
FieldDef date(const char* name)
{
    return typedField(name, FieldType::Date);
}
} // namespace

// pickerLog builds its rows with these column names as text, so a rename here has to be made there
// too.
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
    // removeOrder appends a row at each posting, so one invoice number may occur several times and
    // cannot serve as a unique key.
    c.addOrComplete(TableDef{
        QStringLiteral("Invoices_UPS_Reference"),
        {whole("C_Number"), whole("Invoice_Number"), date("Invoice_Date"), textField("UPS_Reference", 50)},
        {indexOn("Invoice_Number", "Invoice_Number")}});
    // Registered under its file name, since sendPickLogRows writes it through run.pickLogPath and
    // not as a table of the main database.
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
    // One row per salesman and category. The totals start at 0 because in SQL adding an amount to
    // null gives null, which would lose the amount.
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
