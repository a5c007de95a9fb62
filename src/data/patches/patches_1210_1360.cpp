// The item description's width gate, vendors' purchase-order folders, the bills' further charges,
// the payment log's receipt and media, the item history's snapshots, prepaid taxes in purchasing and
// the bills, item images, customers' mobile numbers, the override log and the order lines' average-cost
// comparison. Definitions are the ones this version's tables hold.
#include "data/patch_runner.h"
#include "data/patches/patch_bills.h"
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/schema_ops.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

// A database whose item description is still 30 characters wide (or has none) goes no further.
int descriptionWideEnough(PatchEnv& env)
{
    const auto f = db::fieldNamed(env.db, QStringLiteral("Inventory"), QStringLiteral("Description"));
    return !f || f->size == 30 || f->size == 0 ? patch_code::shutDownDescLength : 0;
}

// Unit lines ("U" in capitals only) compare with their item's average cost, every other line and a
// unit line of a missing item with its own. The engines fold letter case in text comparisons: the
// one comparison that must not is given its binary collation.
int fillAvgCostCompare(PatchEnv& env)
{
    const QString exact = env.db.onServer() ? QStringLiteral("COLLATE \"C\"") : QStringLiteral("COLLATE BINARY");
    env.db.execute(QStringLiteral("UPDATE Order_Detail SET AvgCostCompare = CASE WHEN Delivery_Code %1 = :u AND EXISTS "
                                  "(SELECT 1 FROM Inventory i WHERE i.Item_Number = Order_Detail.Item_Number) "
                                  "THEN (SELECT MIN(i.AvgCost) FROM Inventory i WHERE i.Item_Number = Order_Detail.Item_Number) "
                                  "ELSE AvgCost END")
                       .arg(exact),
                   {{QStringLiteral(":u"), QStringLiteral("U")}});
    return 0;
}

std::vector<db::FieldDef> numbered(const char* stem)
{
    std::vector<db::FieldDef> out;
    for (int slot = 1; slot <= 12; ++slot)
        out.push_back(db::FieldDef{QString::fromLatin1(stem) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')),
                                   FieldType::Currency, 0, 0});
    return out;
}

// The engine gives rows already there a new field's default; these fields stay empty in them.
patch_op::Statements leftEmpty(const char* table, const QStringList& fields)
{
    QStringList sets;
    for (const QString& f : fields) sets << f + QStringLiteral(" = NULL");
    return patch_op::Statements{{{QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(table), sets.join(QStringLiteral(", "))), {}}}};
}

PatchStep billsStep(int patch, int number, std::vector<db::FieldDef> defs)
{
    PatchStep s = skippedInDbfix(step(number, "QB_BILLS.MDB - NEW FIELDS",
                                      {patch_op::Function{QStringLiteral("PATCH_%1_%2").arg(patch).arg(number, 2, 10, QLatin1Char('0')),
                                                          [defs](PatchEnv& env) { return addBillFields(env, defs); }}}),
                                 "QB_BILLS.MDB - NEW FIELDS (VEZED SKIP)");
    return s;
}

db::Params emptyTexts(int count)
{
    db::Params p;
    for (int i = 0; i < count; ++i) p.push_back({QStringLiteral(":e%1").arg(i), QString(QLatin1String(""))});
    return p;
}

} // namespace

void addPatches1210To1360(PatchSteps& steps)
{
    // No continue check: only a shut-down ends the patch.
    PatchStep gate = step(1, "DESC - FIELD LENGTH TEST", {patch_op::Function{QStringLiteral("PATCH_1300_01"), descriptionWideEnough}});
    gate.checkpoint = false;
    gate.shutDownTest = true;
    steps[1300] = {gate};

    steps[1310] = {
        step(1, "VENDOR", {fields("Vendor", {text("V_PO_OutputFolder", 50)}, {QStringLiteral("V_PO_OutputFolder")})}),
        guarded(step(2, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_PO_OutputFolder = :e0", emptyTexts(1))})})),
    };

    steps[1320] = {billsStep(1320, 1,
                             {field("OtherCharge2", FieldType::Currency, 0), field("Discounts", FieldType::Currency, 0),
                              field("PrepaidTax", FieldType::Currency, 0)})};

    steps[1330] = {
        step(1, "POS PAYMENT LOG",
             {fields("POS_PaymentLog", {field("P_Number", FieldType::Long, 0), field("Media_Type", FieldType::Long, 0)})}),
        guarded(step(2, "POS PAYMENT LOG UPDT", {statements({sql("UPDATE POS_PaymentLog SET P_Number = 0, Media_Type = 0")})})),
    };

    steps[1340] = {
        step(1, "INVENTORY HISTORY",
             {fields("Inventory_History", {field("InventoryH_Onhand", FieldType::Double, 0), field("InventoryH_UnitsOnhand", FieldType::Double, 0),
                                           field("AvgCostH", FieldType::Currency, 0)}),
              leftEmpty("Inventory_History", {"InventoryH_Onhand", "InventoryH_UnitsOnhand", "AvgCostH"})}),
    };

    std::vector<db::FieldDef> posted = numbered("PrePaidTax");
    posted.push_back(field("QB_Transfer", FieldType::YesNo, 0));
    posted.push_back(field("QB_TransferDate", FieldType::Date));
    QStringList zeroed;
    for (int slot = 1; slot <= 12; ++slot) zeroed << QStringLiteral("PrePaidTax%1 = 0").arg(slot, 2, 10, QLatin1Char('0'));
    steps[1350] = {
        step(1, "PO HEADER UPDATED", {fields("PO_Header_Updated", posted)}),
        guarded(step(2, "PO HEADER UPDT",
                     {patch_op::Statements{{{QStringLiteral("UPDATE PO_Header_Updated SET ") + zeroed.join(QStringLiteral(", ")) +
                                                 QStringLiteral(", QB_Transfer = 0"),
                                             {}}}}})),
        step(3, "PO DETAIL",
             {fields("PO_Detail", {field("Sales_Category", FieldType::Long, 0), field("PrePaid_Taxes", FieldType::Currency, 0)})}),
        guarded(step(4, "PO DETAIL UPDT", {statements({sql("UPDATE PO_Detail SET Sales_Category = 0, PrePaid_Taxes = 0")})})),
        step(5, "VENDOR",
             {fields("Vendor", {field("StateTax_Code", FieldType::Long, 0), field("CountyTax_Code", FieldType::Long, 0),
                                field("CityTax_Code", FieldType::Long, 0)})}),
        guarded(step(6, "VENDOR UPDT",
                     {statements({sql("UPDATE Vendor SET StateTax_Code = 0, CountyTax_Code = 0, CityTax_Code = 0")})})),
        billsStep(1350, 7, numbered("PrePaidTax")),
        step(8, "RECEIVING", {fields("Receiving_Updated", {field("PrePaid_Taxes", FieldType::Currency, 0)})}),
        guarded(step(9, "RECEIVING UPDT", {statements({sql("UPDATE Receiving_Updated SET PrePaid_Taxes = 0")})})),
    };

    // Step 04 is not there.
    steps[1360] = {
        step(1, "INVENTORY", {fields("Inventory", {field("Image", FieldType::YesNo, 0)})}),
        guarded(step(2, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET Image = 0")})})),
        step(3, "INVENTORY HISTORY",
             {fields("Inventory_History",
                     {field("InventoryH_Onhand2", FieldType::Double, 0), field("InventoryH_UnitsOnhand2", FieldType::Double, 0)}),
              leftEmpty("Inventory_History", {"InventoryH_Onhand2", "InventoryH_UnitsOnhand2"})}),
        step(5, "CUSTOMER", {fields("Customer", {text("C_PhoneMobile", 12)}, {QStringLiteral("C_PhoneMobile")})}),
        guarded(step(6, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET C_PhoneMobile = :e0", emptyTexts(1))})})),
        step(7, "INVENTORY OVERRIDE",
             {newTable(tableOf("Inventory_Override",
                               {field("Item_Number", FieldType::Long, 0), field("Code", FieldType::Integer, 0),
                                field("Value_Before", FieldType::Double, 0), field("Value_After", FieldType::Double, 0),
                                dated("Control_Date"),
                                // the moment of the entry, as this version's table keeps it
                                db::FieldDef{QStringLiteral("Control_Time"), FieldType::Date, 0, {}, false, db::Stamp::DateTime},
                                field("User_Number", FieldType::Long, 0)},
                               {}))}),
        step(8, "ORDER DETAIL", {fields("Order_Detail", {field("AvgCostCompare", FieldType::Currency, 0)})}),
        guarded(step(9, "ORDER DETAIL UPDT", {patch_op::Function{QStringLiteral("PATCH_1360_09"), fillAvgCostCompare}})),
    };
}

} // namespace kx::data
