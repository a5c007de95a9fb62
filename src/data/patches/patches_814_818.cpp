// Order-header change due and order type, purchase-order types, the deposits by state, the subclass
// pricing fields with the conversion of the subclasses there, the item manufacturer, the CG6 work
// table, the off-invoice cost of order lines, the item invoice cost and the subclasses' new defaults.
// Definitions are the patches' own.
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {
// Every subclass gets off_price; the off-invoice cost and the extended line follow what off_price was
// (both when it was off or empty, neither when it was on); the new pricing fields start from nothing
// and the cut-offs from the day of the run. One statement for all, values bound.
int convertSubclasses(PatchEnv& env)
{
    env.db.execute(QStringLiteral("UPDATE Inventory_Subclass SET "
                                  "Off_Cost = CASE WHEN off_price IS NOT NULL AND off_price <> 0 THEN 0 ELSE -1 END, "
                                  "Ext_Line = CASE WHEN off_price IS NOT NULL AND off_price <> 0 THEN 0 ELSE -1 END, "
                                  "off_price = -1"));
    env.db.execute(QStringLiteral("UPDATE Inventory_Subclass SET Off_Before_PriceCalc = 0, Ext_Criteria = 0, "
                                  "State_Code = 0, County_Code = 0, City_Code = 0, Retail1 = 0, Retail1_Cutoff = :day, "
                                  "Retail1_Unlimited = 0, Retail2 = 0, Retail2_Cutoff = :day, Retail2_Unlimited = 0, "
                                  "Retail_ID = 0"),
                   {{QStringLiteral(":day"), env.runDay.toString(Qt::ISODate)}});
    return 0;
}
} // namespace

void addPatches814To818(PatchSteps& steps)
{
    steps[814] = {
        step(1, "ORDER_HEADER",
             {fields("Order_Header", {field("POS_ChangeDue", FieldType::Double, 0), field("Order_Type", FieldType::Long, 0)})}),
        guarded(step(2, "ORDER_HEADER UPDT",
                     {statements({sql("UPDATE Order_Header SET Order_Type = 0, POS_ChangeDue = 0")})})),
    };

    steps[815] = {
        step(1, "PO_HEADER", {fields("PO_Header", {field("PO_Type", FieldType::Long, 0)})}),
        step(2, "PO_HEADER_UPDATED", {fields("PO_Header_Updated", {field("PO_Type", FieldType::Long, 0)})}),
        guarded(step(3, "PO HEADER+ UPDT",
                     {statements({sql("UPDATE PO_Header SET PO_Type = 0"), sql("UPDATE PO_Header_Updated SET PO_Type = 0")})})),
    };

    // The retail cut-offs have no default in this version's tables: the conversion dates the rows
    // there, and the subclass screen dates new ones.
    const std::vector<db::FieldDef> subclass = {
        field("Off_Cost", FieldType::YesNo, 0),     field("Off_Before_PriceCalc", FieldType::YesNo, 0),
        field("Ext_Line", FieldType::YesNo, 0),     field("Ext_Criteria", FieldType::YesNo, 0),
        text("State_Abbrev", 2),                    field("State_Code", FieldType::Long, 0),
        field("County_Code", FieldType::Long, 0),   field("City_Code", FieldType::Long, 0),
        field("Retail1", FieldType::Double, 0),     dated("Retail1_Cutoff"),
        field("Retail1_Unlimited", FieldType::YesNo, 0), field("Retail2", FieldType::Double, 0),
        dated("Retail2_Cutoff"),   field("Retail2_Unlimited", FieldType::YesNo, 0),
        field("Retail_ID", FieldType::Long, 0)};
    const std::vector<db::FieldDef> deposits = {field("Item_Number", FieldType::Long, 0), text("C_State", 2),
                                                field("C_SalesTaxCode", FieldType::Long, 0),
                                                field("DepositAmount", FieldType::Double, 0)};
    const std::vector<db::FieldDef> cg6 = {
        field("Item_Number", FieldType::Long, 0),  text("Code", 1),
        field("PO_Number", FieldType::Long, 0),    field("Invoice_Number", FieldType::Long, 0),
        field("Order_Number", FieldType::Long, 0), field("Transaction_Date", FieldType::Date),
        field("C_Number", FieldType::Long, 0),     field("Quantity", FieldType::Double, 0)};
    steps[817] = {
        step(1, "STATE DEPOSIT TABLE",
             {patch_op::Table{db::TableDef{QStringLiteral("Inventory_DepositState"), deposits, {index("Item_Number")}},
                              textFields(deposits)}}),
        step(2, "SUBCLASS", {fields("Inventory_Subclass", subclass, textFields(subclass))}),
        guarded(step(3, "SUBCLASS UPDT", {patch_op::Function{QStringLiteral("PATCH_817_03"), convertSubclasses}})),
        step(4, "INVENTORY", {fields("Inventory", {field("Manufacturer", FieldType::Long, 0)})}),
        // Only the items there now: new ones start at 0.
        guarded(step(5, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET Manufacturer = :m", {{QStringLiteral(":m"), 99999}})})})),
        step(6, "CG6 TABLE",
             {patch_op::Table{db::TableDef{QStringLiteral("CG6"), cg6,
                                           {index("Item_Number"), index("Invoice_Number"), index("C_Number")}},
                              textFields(cg6)}}),
    };

    steps[818] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", {field("OffInvoice_Cost", FieldType::Double, 0)})}),
        guarded(step(2, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET OffInvoice_Cost = OffInvoice_Amount")})})),
        step(3, "INVENTORY", {fields("Inventory", {field("Invoice_Cost", FieldType::Double, 0)})}),
        guarded(step(4, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET Invoice_Cost = 0")})})),
        step(5, "SET SUBCLASS DEFAULT",
             {patch_op::Default{QStringLiteral("Inventory_Subclass"), QStringLiteral("off_price"), true},
              patch_op::Default{QStringLiteral("Inventory_Subclass"), QStringLiteral("Ext_Line"), true}}),
    };
}

} // namespace kx::data
