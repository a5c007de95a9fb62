/*
 * Declares the database layout that the manufacturer exports and reports work on, and adds one
 * report to the same catalogue. The PM tables form a chain: sales lines and promotion totals feed
 * the extract, whose lines are matched by customer number to the outlets and by SKU to the item
 * records. These tables hold a single week at a time. The two tables at the end are shared
 * differently, with a run or workstation column that tells their rows apart. The field widths here
 * are those of the tables; a writer cuts or pads again to the columns of its file.
 */
#include "manufacturers/manufacturers_data.h"

#include "data/report_library.h"

namespace kx::manufacturers
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

// FLItemTracking and Equip_CustomerSummary are left out on purpose of this list: their rows can
// belong to another run or workstation, and emptying them whole would take those rows away too. A
// table that is added for one week's extraction has to be named here as well as registered below,
// or rows of an earlier week would stay in it.
QStringList workTables()
{
    return {QStringLiteral("PMItemTracking"), QStringLiteral("PMExtractTable"), QStringLiteral("PMRoiTable"),
            QStringLiteral("PMUirTable"), QStringLiteral("PMPromoTotal")};
}

// Column names are a contract with the SQL in the writers, which spell them out as text, so a
// renamed column shows up only when a query runs. The counter columns matter as well: the PM
// writer sorts by UIR_ID and ROI_ID to repeat the order of insertion.
void registerManufacturerData(data::Catalogue& c)
{
    // The three helpers pass 0 along with the type, unlike the counters and dates below, which are
    // declared by type alone.
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long, 0); };
    // A double holds whole numbers exactly up to 2^53, about 9.0e15, so a twelve-digit code in
    // CaseUPC or RetailUPC keeps all its digits.
    const auto number = [](const char* name) { return typedField(name, FieldType::Double, 0); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    // Every sales line is a row of its own (Line_ID), so two equal lines of two invoices count twice.
    c.addOrComplete(TableDef{
        QStringLiteral("PMItemTracking"),
        {typedField("Line_ID", FieldType::Counter), whole("C_Number"), whole("Promo_Number"),
         whole("Item_Number"), number("Quantity_Shipped"), typedField("Invoice_Date", FieldType::Date),
         money("Price"), textField("Project_Identifier", 2),
         typedField("Cig_Promo_Code", FieldType::Integer, 0), whole("Pack"), textField("Delivery_Code", 1)},
        {indexOn("Item_Number", "Item_Number")}});
    // One row per item: the index on Item_Number sets both flags, as the PrimaryKey index of
    // Equip_CustomerSummary does.
    c.addOrComplete(TableDef{QStringLiteral("PMPromoTotal"),
                             {whole("Item_Number"), number("QuantityTotal")},
                             {indexOn("Item_Number", "Item_Number", true, true)}});
    // Neither index is unique, since a customer may have many lines of one SKU; the PM writer adds
    // them up by customer, SKU and UPC. It joins on these two columns to PMRoiTable and
    // PMUirTable, whose own indexes do allow only one row per key. That matters for the sums: a
    // second outlet row for the same customer would make a shipped quantity of 5 count as 10. The
    // sign of Quantity_Shipped is kept, because it separates returns from sales.
    c.addOrComplete(TableDef{QStringLiteral("PMExtractTable"),
                             {typedField("Line_ID", FieldType::Counter), whole("C_Number"),
                              whole("Promo_Number"), whole("Item_Number"), number("Quantity_Shipped"),
                              typedField("Invoice_Date", FieldType::Date), money("Price"),
                              typedField("Cig_Promo_Code", FieldType::Integer, 0), textField("Promotion", 50),
                              textField("SKU_Number", 12)},
                             {indexOn("C_Number", "C_Number"), indexOn("SKU_Number", "SKU_Number")}});
    // Rows in the order they were added (ROI_ID, UIR_ID): the writers go through them so.
    c.addOrComplete(
        TableDef{QStringLiteral("PMRoiTable"),
                 {typedField("ROI_ID", FieldType::Counter), whole("C_Number"), textField("C_ClassOfTrade", 5),
                  textField("C_Name", 50), textField("C_Address1", 40), textField("C_Address2", 40),
                  textField("C_City", 40), textField("C_State", 2), textField("C_Zip", 10),
                  whole("C_StatementAccount"), textField("Ch_Name", 50), textField("Ch_Address1", 40),
                  textField("Ch_Address2", 40), textField("Ch_City", 40), textField("Ch_State", 2),
                  textField("Ch_Zip", 10), textField("C_Phone", 12)},
                 {indexOn("C_Number", "C_Number", true)}});
    // One record per SKU.
    c.addOrComplete(
        TableDef{QStringLiteral("PMUirTable"),
                 {typedField("UIR_ID", FieldType::Counter),
                  textField("SKU_Number", 12),
                  textField("UPC_Number", 15),
                  textField("Item_Desc", 50),
                  textField("Sticks", 4),
                  whole("Cig_Sticks"),
                  textField("Pack", 10),
                  textField("Size", 8),
                  number("UnitOunces"),
                  whole("Price_Class"),
                  textField("Price_ClassDesc", 6),
                  number("Inventory"),
                  textField("Promo_Code", 1),
                  textField("Promo_Description", 50),
                  textField("Project_ID", 2),
                  textField("MSA_Category_Code", 6),
                  number("CaseUPC"),
                  number("RetailUPC"),
                  db::FieldDef{QStringLiteral("NACS"), FieldType::Text, 6, QStringLiteral("000000"), false},
                  db::FieldDef{QStringLiteral("NACS_Unit"), FieldType::Text, 1, QStringLiteral("E"), false},
                  number("Recd_Units"),
                  money("Recd_Dollars"),
                  number("OnOrder_Units"),
                  money("OnOrder_Dollars")},
                 {indexOn("SKU_Number", "SKU_Number", true)}});
    // The snack-food exports' lines, each run's under its own Run_ID, so runs on two workstations at once
    // never meet; Run_Stamp (seconds since 1970) lets a later run clear what an old one left behind.
    c.addOrComplete(TableDef{QStringLiteral("FLItemTracking"),
                             {typedField("Line_ID", FieldType::Counter), textField("Run_ID", 40),
                              number("Run_Stamp"), whole("Item_Number"), textField("Project_Identifier", 10),
                              whole("C_Number"), typedField("Invoice_Date", FieldType::Date),
                              number("Quantity_Shipped"), textField("Delivery_Code", 1),
                              textField("Vendor_ItemNumberAlpha", 20), whole("Vendor_ItemNumber"),
                              textField("Reference", 20), textField("C_ClassOfTrade", 5), textField("C_Name", 50),
                              textField("C_Address", 40), textField("C_City", 40), textField("C_State", 2),
                              textField("C_Zip", 10), money("Price")},
                             {indexOn("Run_ID", "Run_ID")}});
    // The frozen-food sales report's freezers per customer, one set of rows per workstation, so two
    // workstations printing at once keep their own.
    c.addOrComplete(
        TableDef{QStringLiteral("Equip_CustomerSummary"),
                 {whole("Workstation"), whole("C_Number"), typedField("C_EquipmentSummary", FieldType::Memo)},
                 {db::IndexDef{QStringLiteral("PrimaryKey"),
                               {QStringLiteral("Workstation"), QStringLiteral("C_Number")},
                               true,
                               true},
                  indexOn("C_Number", "C_Number")}});
    // This appends without looking for an existing entry, so a second call on the same catalogue
    // would list the report twice.
    c.reports.push_back(
        data::reportResource(QStringLiteral("manufacturers"), QStringLiteral("QK_SalesReport.rpt")));
}

} // namespace kx::manufacturers
