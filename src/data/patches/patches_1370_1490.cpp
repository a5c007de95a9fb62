// The customers' point-of-sale tender flags (added, renamed with a final C, the old names dropped),
// the item override's stock, pack and QuickBooks reset fields and the bills' purchase amounts, item
// minimum and maximum quantities, the purchase-order line's case weight from its item, the delivery
// types and trade-show offers, the other-tobacco break point and report link, special tax units, the
// order line's unconfirmed default, vendor tax identifiers and status, the invoice cost slots, the
// price-book flag, and the price formulas' further texts and codes with the futures' further prices.
// Definitions are the patches' own.
#include "common/text.h"
#include "data/patch_runner.h"
#include "data/patches/patch_bills.h"
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/error.h"
#include "db/schema_ops.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

// Shared by the rename test, the renames of 1410 and the drops of 1430; the steps that add or
// update fields spell the table name out themselves.
const QString kCustomer = QStringLiteral("Customer");
// One list drives three patches: 1370 adds these fields, 1410 renames them and 1430 drops the
// names as written here. The UPDATE in 1370 spells the five names by hand, so a change to this
// list has to be made there as well.
const char* const kTenders[] = {"POS_Cash", "POS_Check", "POS_Credit", "POS_Other", "POS_House"};

// Patch 1410 gave the tender flags their final C: patch 1370 has nothing left to do.
int tendersRenamedBefore(PatchEnv& env)
{
    // POS_CashC stands for all five flags, since 1410 renames them together in one step. When it
    // is missing the result is 0 and the steps of 1370 go on to add the old names.
    return db::fieldNamed(env.db, kCustomer, QStringLiteral("POS_CashC")) ? patch_code::renamedBefore : 0;
}

// The order line's flag starts unconfirmed: a True default becomes False; any other (or no such
// field) is taken as done before.
int confirmedDefaultOff(PatchEnv& env)
{
    // The definition is read from the live schema, so the decision rests on the default the table
    // has now and not on which patches were recorded.
    const auto f = db::fieldNamed(env.db, QStringLiteral("Order_Detail"), QStringLiteral("Confirmed"));
    // The field is tested before its default is read, so a table without Confirmed leaves here
    // without touching an empty result. A field that has no default leaves with the same code.
    if (!f || f->defaultValue.isNull()) return 3191;
    const QString text = f->defaultValue.toString().trimmed();
    bool number = false;
    const double value = text.toDouble(&number);
    // A default may be stored as a number or as a word. "-1" and "1" parse and are not 0, so they
    // count as true; "0" parses and is false. "Yes" does not parse and is matched by word in any
    // letter case, while "No" or an empty text matches none of the words and counts as false.
    const bool isTrue = number ? value != 0
                               : text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                     text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
                                     text.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0;
    // A default that is already off leaves the schema untouched, so calling this again after a
    // successful change ends here with 3191 instead of 0.
    if (!isTrue) return 3191;
    // Only the default changes, which affects lines added later. The lines already in the table
    // are cleared by the second step of patch 1450.
    db::setFieldDefault(env.db, QStringLiteral("Order_Detail"), f->name, 0);
    return 0;
}

// The invoice's cost slots: each stem followed by its slot number, 01 to 12.
db::TableDef invoicesCosts()
{
    // The invoice's own fields come first and the 36 cost fields are appended after them, which
    // makes 39 fields in the table.
    std::vector<db::FieldDef> defs = {field("Invoice_Number", FieldType::Long, 0), dated("Invoice_Date"),
                                      field("Invoice_Source", FieldType::Long, 0)};
    // The stem is the outer loop, so the columns run NetCost01 to NetCost12, then BaseCost01 to
    // BaseCost12, then AvgCost01 to AvgCost12. The padding to two digits gives slot 1 the name
    // NetCost01; code that builds these names from a slot number has to pad the same way.
    for (const char* stem : {"NetCost", "BaseCost", "AvgCost"})
        for (int slot = 1; slot <= 12; ++slot)
            defs.push_back(db::FieldDef{QString::fromLatin1(stem) + common::zeroPadLeft(slot, 2), FieldType::Currency, 0, 0});
    return db::TableDef{QStringLiteral("Invoices_Costs"), std::move(defs), {index("Invoice_Number")}};
}

// Takes the step by value and hands back the changed copy, so the flag can be cleared right inside
// a patch's step list without a named variable.
PatchStep noCheckpoint(PatchStep s)
{
    s.checkpoint = false;
    return s;
}

} // namespace

// Only describes the patches: the functions and statements placed in steps do their work later,
// when they are run with a PatchEnv. Each assignment sets a patch's whole list, so a second one
// for the same number would replace the first. The patches build on each other in number order:
// 1410 renames what 1370 added and alters the Trade_Show table made by 1400. New fields mostly
// come in pairs of steps, where the default serves rows added later and the UPDATE sets the rows
// already there.
void addPatches1370To1490(PatchSteps& steps)
{
    // Empty texts, one parameter each.
    const auto emptyTexts = [](int count) {
        // The names count up from :e0, so emptyTexts(3) supplies :e0, :e1 and :e2. The count
        // passed has to match the placeholders in the statement it is used with.
        db::Params p;
        for (int i = 0; i < count; ++i) p.push_back({QStringLiteral(":e%1").arg(i), QString(QLatin1String(""))});
        return p;
    };

    // The rename test has no number of its own in the patch (0 marks a patch's end in the record).
    PatchStep renameTest = step(1, "CUSTOMER", {patch_op::Function{QStringLiteral("PATCH_1370_00"), tendersRenamedBefore}});
    // The step is built with number 1 like the CUSTOMER step after it, so it is renumbered here to
    // keep the two apart.
    renameTest.number = -1;
    std::vector<db::FieldDef> tenders;
    // -1 is the yes value for these flags, so customers added later start with every tender
    // switched on, matching what the second step writes into the existing rows.
    for (const char* name : kTenders) tenders.push_back(field(name, FieldType::YesNo, -1));
    // The rename test has to stay first. Once the fields step had run on a table that already
    // holds the C names, the old names would stand beside them.
    steps[1370] = {
        renameTest,
        step(1, "CUSTOMER", {fields("Customer", tenders)}),
        guarded(step(2, "CUSTOMER UPDT",
                     {statements({sql("UPDATE Customer SET POS_Cash = -1, POS_Check = -1, POS_Credit = -1, "
                                      "POS_Other = -1, POS_House = -1")})})),
    };

    // Built outside the step list because the function of step 3 in patch 1380 needs its own copy.
    // That function runs after addPatches1370To1490 has returned, so it captures the vector by
    // value; a reference would point to a local that is gone.
    std::vector<db::FieldDef> purchases;
    // Gives PurchasesPO_01 to PurchasesPO_12, padded so that all twelve names have the same
    // length.
    for (int slot = 1; slot <= 12; ++slot)
        purchases.push_back(db::FieldDef{QStringLiteral("PurchasesPO_") + common::zeroPadLeft(slot, 2), FieldType::Currency, 0, 0});
    // The update in step 2 touches only rows with Code 0 and leaves the reset flag and its two
    // dates out; other override rows keep what adding the fields gave them.
    steps[1380] = {
        step(1, "INVENTORY OVERRIDE",
             {fields("Inventory_Override", {field("Inventory_Onhand", FieldType::Double, 0),
                                            field("Inventory_UnitsOnHand", FieldType::Double, 0), field("Pack", FieldType::Long, 0),
                                            field("QB_Reset", FieldType::YesNo, 0), dated("QB_Reset_StartDate"),
                                            dated("QB_Reset_EndDate")})}),
        guarded(step(2, "INVENTORY OVERRIDE UPDT",
                     {statements({sql("UPDATE Inventory_Override SET Inventory_Onhand = 0, Inventory_UnitsOnHand = 0, "
                                      "Pack = 0 WHERE Code = 0")})})),
        // The delivered empty database does not change the bills database of the data folder.
        skippedInDbfix(step(3, "QB_BILLS.MDB - NEW FIELDS",
                            {patch_op::Function{QStringLiteral("PATCH_1380_03"),
                                                [purchases](PatchEnv& env) { return addBillFields(env, purchases); }}}),
                       "QB_BILLS.MDB - NEW FIELDS (VEZED SKIP)"),
    };

    // In step 9 the inner query must yield one value per line, so MIN picks the lowest weight if
    // an item number occurs more than once: 12.5 and 14 give 12.5. MIN skips Nulls, so the result
    // is Null only when no matching item has a weight. The EXISTS test keeps that case apart from
    // a missing item, which a plain replacement of Null by 0 would not.
    steps[1390] = {
        step(1, "INVENTORY",
             {fields("Inventory", {field("MinimumQTY", FieldType::Double, 0), field("MaximumQTY", FieldType::Double, 0)})}),
        guarded(step(2, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET MinimumQTY = 0, MaximumQTY = 0")})})),
        step(3, "INVENTORY HISTORY",
             {fields("Inventory_History", {field("InventoryH_Unsaleable_Onhand", FieldType::Double, 0),
                                           field("InventoryH_Unsaleable_UnitsOnhand", FieldType::Double, 0)})}),
        step(4, "INV SUBCLASS", {fields("Inventory_Subclass", {field("Promotion_Number", FieldType::Long, 0)})}),
        guarded(step(5, "INV SUBCLASS UPDT", {statements({sql("UPDATE Inventory_Subclass SET Promotion_Number = 0")})})),
        step(6, "INV PREBOOK", {fields("Inventory_Prebooks", {field("Promotion_Number", FieldType::Long, 0)})}),
        guarded(step(7, "INV PREBOOK UPDT", {statements({sql("UPDATE Inventory_Prebooks SET Promotion_Number = 0")})})),
        step(8, "PO DETAIL", {fields("PO_Detail", {field("CaseWeight", FieldType::Double, 0)})}),
        // Every line gets its item's case weight (a Null one stays Null); a line without an item, 0.
        guarded(step(9, "PO DETAIL UPDT",
                     {statements({sql("UPDATE PO_Detail SET CaseWeight = CASE WHEN EXISTS (SELECT 1 FROM Inventory i "
                                      "WHERE i.Item_Number = PO_Detail.Item_Number) THEN (SELECT MIN(i.CaseWeight) "
                                      "FROM Inventory i WHERE i.Item_Number = PO_Detail.Item_Number) ELSE 0 END")})})),
    };

    // Delivery_ID starts at 0 in invoices, updated invoices, order headers and customers.
    // Delivery_Types is created without rows, so this patch gives that 0 no description.
    // Trade_Show gets the index that 1410 later drops and makes anew, so a change to it here has
    // to be checked against that patch.
    steps[1400] = {
        step(1, "INV PREBOOK", {fields("Inventory_Prebooks", {field("Vendor_Number", FieldType::Long, 0)})}),
        guarded(step(2, "INV PREBOOK UPDT", {statements({sql("UPDATE Inventory_Prebooks SET Vendor_Number = 0")})})),
        step(3, "INVOICES", {fields("Invoices", {field("Delivery_ID", FieldType::Long, 0)})}),
        guarded(step(4, "INVOICES UPDT", {statements({sql("UPDATE Invoices SET Delivery_ID = 0")})})),
        step(5, "ORDER HEADER",
             {fields("Order_Header", {field("Delivery_ID", FieldType::Long, 0), field("ePick", FieldType::YesNo, 0)})}),
        guarded(step(6, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET Delivery_ID = 0, ePick = 0")})})),
        step(7, "INVOICES UPDATED", {fields("Invoices_Updated", {field("Delivery_ID", FieldType::Long, 0)})}),
        guarded(step(8, "INVOICES UPDATED UPDT", {statements({sql("UPDATE Invoices_Updated SET Delivery_ID = 0")})})),
        step(9, "CUSTOMER", {fields("Customer", {field("Delivery_ID", FieldType::Long, 0)})}),
        guarded(step(10, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET Delivery_ID = 0")})})),
        step(11, "DELIVERY TYPES (NEW TABLE)",
             {newTable(tableOf("Delivery_Types", {field("Delivery_ID", FieldType::Long, 0), text("Delivery_Description", 30)},
                               {index("Delivery_ID", true)}))}),
        step(12, "TRADE SHOW (NEW TABLE)",
             {newTable(tableOf("Trade_Show",
                               {field("TradeShow_ID", FieldType::Long, 0), field("TradeShow_Vendor", FieldType::Long, 0),
                                field("TradeShow_Item_Number", FieldType::Long, 0), text("TradeShow_Description", 50),
                                field("TradeShow_Qty", FieldType::Double, 0), field("TradeShow_QtyBroken", FieldType::Double, 0),
                                field("TradeShow_Price", FieldType::Currency, 0), field("TradeShow_Discount", FieldType::Currency, 0),
                                dated("TradeShow_ShipDate"), field("TradeShow_Option", FieldType::Long, 0)},
                               {index("TradeShow_ID", true)}))}),
    };

    // No continue check: every step runs whatever the one before it left.
    std::vector<PatchOp> renames;
    // Each pair turns a name such as POS_Cash into POS_CashC, the field that tendersRenamedBefore
    // looks for. A different ending here would leave that test blind to the rename.
    for (const char* name : kTenders)
        renames.push_back(patch_op::RenameField{kCustomer, QString::fromLatin1(name), QString::fromLatin1(name) + QLatin1Char('C')});
    // The old index on TradeShow_ID is dropped before the new one is made on the same field, so
    // steps 2 and 3 cannot change places. The new one is built without the extra true argument
    // that patch 1400 passed.
    steps[1410] = {
        noCheckpoint(step(1, "CUST POS RENAME", renames)),
        step(2, "DELETE TRADESHOW INDEX", {patch_op::DropIndex{QStringLiteral("Trade_Show"), QStringLiteral("TradeShow_ID")}}),
        step(3, "CREATE NEW TRADESHOW INDEX", {patch_op::Index{QStringLiteral("Trade_Show"), index("TradeShow_ID")}}),
        step(4, "TRADE SHOW", {fields("Trade_Show", {text("TradeShow_ItemGroup", 10)}, {QStringLiteral("TradeShow_ItemGroup")})}),
        guarded(step(5, "TRADE SHOW UPDT", {statements({sql("UPDATE Trade_Show SET TradeShow_ItemGroup = :e0", emptyTexts(1))})})),
        step(6, "PREBOOK",
             {fields("Inventory_Prebooks", {field("PB_Discount", FieldType::Currency, 0), field("PB_Option", FieldType::Long, 0)})}),
        guarded(step(7, "PREBOOK UPDT", {statements({sql("UPDATE Inventory_Prebooks SET PB_Discount = 0, PB_Option = 0")})})),
    };

    // In step 3 the index comes after the field within the same step, because it needs the field
    // to exist. Step 4 then links each tax to itself: a row with OT_Number 3 gets 3 as its report
    // link.
    steps[1420] = {
        step(1, "OTP TAXRATES",
             {fields("TaxRates_OTP", {field("OTP_BreakPoint", FieldType::Currency, 0), field("OTP_Rate2", FieldType::Currency, 0)})}),
        guarded(step(2, "OTP TAXRATES UPDT", {statements({sql("UPDATE TaxRates_OTP SET OTP_BreakPoint = 0, OTP_Rate2 = 0")})})),
        step(3, "OTP REPORT LINK",
             {fields("OtherTaxes", {field("OT_Number_ReportLinkByte", FieldType::Byte, 0)}),
              patch_op::Index{QStringLiteral("OtherTaxes"), index("OT_Number_ReportLinkByte")}}),
        guarded(step(4, "OTP REPORT LINK UPDT",
                     {statements({sql("UPDATE OtherTaxes SET OT_Number_ReportLinkByte = OT_Number")})})),
    };

    std::vector<PatchOp> drops;
    // Uses the names without the final C, so the renamed flags stay. It belongs after 1410:
    // dropping the fields before the rename would lose the customers' settings with them.
    for (const char* name : kTenders) drops.push_back(patch_op::DropField{kCustomer, QString::fromLatin1(name)});
    steps[1430] = {step(1, "DELETE CUSTOMER POS FIELDS", drops)};

    steps[1440] = {
        step(1, "INVENTORY", {fields("Inventory", {field("SpecialTaxUnits", FieldType::Currency, 0)})}),
        guarded(step(2, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET SpecialTaxUnits = 0")})})),
    };

    // Step 1 changes what new lines start with and step 2 what the present ones hold. The update
    // has no condition, so lines already marked confirmed are cleared too.
    steps[1450] = {
        step(1, "ORDER DETAIL - Default Confirmed", {patch_op::Function{QStringLiteral("PATCH_1450_01"), confirmedDefaultOff}}),
        guarded(step(2, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET Confirmed = 0")})})),
    };

    // Both text fields are named a second time in the last argument of fields, as with the other
    // text fields added to existing tables here; a further one would go in both lists.
    steps[1460] = {
        step(1, "VENDOR", {fields("Vendor", {text("V_TID", 20), text("V_FEIN", 11)}, {QStringLiteral("V_TID"), QStringLiteral("V_FEIN")})}),
        guarded(step(2, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_TID = :e0, V_FEIN = :e1", emptyTexts(2))})})),
    };

    steps[1470] = {
        step(1, "VENDOR", {fields("Vendor", {text("V_Status", 10)}, {QStringLiteral("V_Status")})}),
        guarded(step(2, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_Status = :e0", emptyTexts(1))})})),
    };

    // The two flags start opposite ways: PriceBook_Include is on for old and new items alike,
    // ThisStateOnly is off. In each case the field's default and the UPDATE carry the same value
    // and should change together. The cost table starts empty, as no step here copies costs from
    // existing invoices.
    steps[1480] = {
        step(1, "INVOICE COST TABLE", {newTable(invoicesCosts())}),
        step(2, "INVENTORY", {fields("Inventory", {field("PriceBook_Include", FieldType::YesNo, -1)})}),
        guarded(step(3, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET PriceBook_Include = -1")})})),
        step(4, "INVENTORY EXC STATE", {fields("Inventory_ExcludeState", {field("ThisStateOnly", FieldType::YesNo, 0)})}),
        guarded(step(5, "INVENTORY EXC STATE UPDT", {statements({sql("UPDATE Inventory_ExcludeState SET ThisStateOnly = 0")})})),
    };

    // The formulas' second code is set in the rows there; the third only rows added later get.
    steps[1490] = {
        step(1, "CALCULATION FORMULAS",
             {fields("Inventory_CalculationFormulas",
                     {text("R02", 30), text("R03", 30), field("CalculationCode2", FieldType::Long, 0),
                      field("CalculationCode3", FieldType::Long, 0), text("MC", 30)},
                     {QStringLiteral("R02"), QStringLiteral("R03"), QStringLiteral("MC")}),
              // The engine gives the rows there the new fields' defaults; the third code stays empty in them.
              statements({sql("UPDATE Inventory_CalculationFormulas SET CalculationCode3 = NULL")})}),
        guarded(step(2, "CALCULATION FORMULAS UPDT",
                     {statements({sql("UPDATE Inventory_CalculationFormulas SET R02 = :e0, R03 = :e1, MC = :e2, "
                                      "CalculationCode2 = 0",
                                      emptyTexts(3))})})),
        step(3, "INVENTORY FUTURES",
             {fields("Inventory_Futures", {field("Price5", FieldType::Currency, 0), field("Price6", FieldType::Currency, 0),
                                           field("Invoice_Cost", FieldType::Currency, 0)})}),
        guarded(step(4, "INVENTORY FUTURES UPDT",
                     {statements({sql("UPDATE Inventory_Futures SET Price5 = 0, Price6 = 0, Invoice_Cost = 0")})})),
    };
}

} // namespace kx::data
