// The number fields of the tables whose highest numbers seed the document counters at start-up, and
// the manufacturer-file program list. Each table's area completes it when that area comes.
#include "app/workstation_init.h"

namespace kx::app {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

namespace {
FieldDef longField(const char* name) { return FieldDef{QString::fromLatin1(name), FieldType::Long, 0, {}, false}; }
FieldDef field(const char* name, FieldType type) { return FieldDef{QString::fromLatin1(name), type, 0, {}, false}; }
IndexDef index(const char* name, const char* field, bool unique = false)
{
    return IndexDef{QString::fromLatin1(name), {QString::fromLatin1(field)}, unique, false};
}
} // namespace

void addOrderTables(data::Catalogue& c)
{
    c.addOrComplete(TableDef{QStringLiteral("Order_Detail"), {longField("Order_Number")},
                              {index("Order_Number", "Order_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Order_Deletes"), {longField("Order_Number")},
                              {index("Order_Number", "Order_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Invoices"),
                              {longField("Invoice_Number"), longField("Invoice_Order_Number"), longField("C_Number"),
                               field("Invoice_Date", FieldType::Date), field("Invoice_Total", FieldType::Currency)},
                              {index("PrimaryKey", "Invoice_Number", true), index("Invoice_Order_Number", "Invoice_Order_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Invoices_Changed"), {longField("Order_Number"), longField("Invoice_Number")},
                              {index("Order_Number", "Order_Number"), index("Invoice_Number", "Invoice_Number")}});
}

void addPurchasingTables(data::Catalogue& c)
{
    c.addOrComplete(TableDef{QStringLiteral("PO_Header"), {longField("PO_Number")}, {index("PrimaryKey", "PO_Number", true)}});
    c.addOrComplete(TableDef{QStringLiteral("PO_Header_Updated"), {longField("PO_Number")}, {index("PO_Number", "PO_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("Diskette_Programs"),
                              {FieldDef{QStringLiteral("Program_ID"), FieldType::Text, 10, {}, false},
                               FieldDef{QStringLiteral("Program_Desc"), FieldType::Text, 50, {}, false}},
                              {index("Program_ID", "Program_ID"), index("Program_Desc", "Program_Desc")}});
    // Receipts waiting for the daily update's confirmation; the support utilities clear them.
    c.addOrComplete(TableDef{QStringLiteral("PO_Receipts_Confirm"),
                              {field("Item_Number", FieldType::Text), field("control_date", FieldType::Date),
                               field("control_time", FieldType::Text), longField("line_number"),
                               field("PO_Confirmed", FieldType::YesNo)},
                              {index("Item_Number", "Item_Number")}});
}

void addReceivableTables(data::Catalogue& c)
{
    c.addOrComplete(TableDef{QStringLiteral("AR_Log"), {longField("P_Number")}, {index("P_Number", "P_Number")}});
    c.addOrComplete(TableDef{QStringLiteral("AR_Updated"), {longField("P_Number")}, {index("P_Number", "P_Number")}});
}

} // namespace kx::app
