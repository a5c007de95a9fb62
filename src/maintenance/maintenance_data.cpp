#include "maintenance/maintenance_data.h"

namespace kx::maintenance
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{
FieldDef money(const char* name)
{
    return typedField(name, FieldType::Currency, 0);
}
FieldDef dbl(const char* name)
{
    return typedField(name, FieldType::Double, 0);
}

// The item history as the daily update adds to it and the clearing runs roll it. Its week fields and
// year quantities are defined with the item master; these are the rest.
TableDef itemHistory()
{
    std::vector<FieldDef> f = {typedField("Item_Number", FieldType::Long, 0)};
    for (const char* n :
         {"Units_Ytd", "Units_Last_Year", "Month_Begin", "Month_Sales", "Month_Returns", "Month_Receipts",
          "Month_Adjustments", "InventoryH_Onhand", "InventoryH_UnitsOnhand", "InventoryH_Onhand2",
          "InventoryH_UnitsOnhand2", "InventoryH_Unsaleable_Onhand", "InventoryH_Unsaleable_UnitsOnhand"})
        f.push_back(dbl(n));
    for (const char* n : {"Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD", "AvgCostH"})
        f.push_back(money(n));
    return TableDef{QStringLiteral("Inventory_History"),
                    std::move(f),
                    {indexOn("PrimaryKey", "Item_Number", true, true)}};
}

TableDef salespersonHistory()
{
    std::vector<FieldDef> f = {typedField("S_Number", FieldType::Long, 0),
                               typedField("Sales_Category", FieldType::Integer, 0)};
    for (const char* n : {"Sales_WTD", "Cost_WTD", "Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD"})
        f.push_back(money(n));
    return TableDef{QStringLiteral("Salesman_Sales_History"),
                    std::move(f),
                    {db::IndexDef{QStringLiteral("PrimaryKey"),
                                  {QStringLiteral("S_Number"), QStringLiteral("Sales_Category")},
                                  true,
                                  true}}};
}

// One row per item and snapshot; a snapshot is the rows of one kind letter and one date.
TableDef snapshotTable()
{
    return TableDef{
        snapshotTableName(),
        {textField("InvCode", 1), typedField("DateCreated", FieldType::Date),
         typedField("Item_Number", FieldType::Long, 0), typedField("Sales_Category", FieldType::Integer, 0),
         textField("Description", 30), typedField("Pack", FieldType::Long, 0), dbl("Inventory_Onhand"),
         dbl("Inventory_UnitsOnHand"), money("BaseCost"), money("NetCost"), dbl("Invoice_Cost"),
         money("AvgCost"), textField("Description50", 50), typedField("Control_Time", FieldType::Date)},
        {db::IndexDef{QStringLiteral("Snapshot"),
                      {QStringLiteral("InvCode"), QStringLiteral("DateCreated")},
                      false,
                      false},
         indexOn("Item_Number", "Item_Number")}};
}
} // namespace

void registerMaintenanceData(data::Catalogue& c)
{
    c.addOrComplete(itemHistory());
    c.addOrComplete(salespersonHistory());
    c.addOrComplete(TableDef{QStringLiteral("Cust_Sales_History"),
                             {typedField("C_Number", FieldType::Long, 0),
                              typedField("Sales_Category", FieldType::Integer, 0), money("Sales_MTD"),
                              money("Cost_MTD"), money("Sales_YTD"), money("Cost_YTD")},
                             {}});
    c.addOrComplete(
        TableDef{QStringLiteral("TaxRates"),
                 {typedField("TaxCode", FieldType::Integer, 0), dbl("TaxMTD"), dbl("TaxQTD"), dbl("TaxYTD")},
                 {}});
    c.addOrComplete(TableDef{QStringLiteral("Inventory"),
                             {typedField("Item_Number", FieldType::Long, 0), dbl("Inventory_Onhand"),
                              dbl("Inventory_UnitsOnhand"), dbl("Inventory_Quarterly")},
                             {}});
    c.addSideTable(snapshotStoreName(), snapshotTable());
}

} // namespace kx::maintenance
