/*
 * Adds the maintenance module's data to the shared catalogue: the stock snapshot table, registered
 * as a side table under its own store file, and one report resource. The table definition is built
 * afresh from small field helpers, which fix the type of each group of columns.
 */
#include "maintenance/maintenance_data.h"

#include "data/report_library.h"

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

// One row per item and snapshot; a snapshot is the rows of one kind letter and one date.
TableDef snapshotTable()
{
    // The Snapshot index covers InvCode and DateCreated, the pair that identifies one snapshot, so
    // its rows can be found together; the other index serves lookups by item.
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
    c.addSideTable(snapshotStoreName(), snapshotTable());
    c.reports.push_back(data::reportResource(QStringLiteral("maintenance"), QStringLiteral("prod_futurePrice.rpt")));
}

} // namespace kx::maintenance
