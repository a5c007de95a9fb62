// The customer equipment work table and the move of old GL summary codes into the plan's range, the
// order's delivery charge, the salespeople's stock, the sales-tax selection of customers and items
// filled from their tax data, the item messages, the customer item promotions, the order line's second
// message and the items' never-discount flag. Definitions are the patches' own.
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/error.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {
// Codes below 100 of older databases move up by 9000000 (empty codes stay). A code whose moved value
// is taken already leaves every code as it was.
int shiftGlCodes(PatchEnv& env)
{
    // The self-join pairs a row below 100 with the row that already holds its moved value: if 94
    // and 9000094 both exist, the row for 94 joins and the step throws. This has to come before
    // the UPDATE, so that a clash is found while no code has moved yet and is reported by its
    // cause.
    if (env.db.first(QStringLiteral("SELECT 1 AS taken FROM GL_Summary a JOIN GL_Summary b ON b.GL_Code = a.GL_Code + :shift "
                                    "WHERE a.GL_Code < 100"),
                     {{QStringLiteral(":shift"), 9000000}}))
        throw Error(err::DuplicateKey, QStringLiteral("A GL code below 100 moved up by 9000000 is taken already."));
    // 94 becomes 9000094, while 100 and above stay. A NULL code fails the comparison and is left
    // alone; 0 does not, and becomes 9000000. Codes from 0 to 99 land far above the limit, so a
    // second run finds nothing of them to move.
    env.db.execute(QStringLiteral("UPDATE GL_Summary SET GL_Code = GL_Code + :shift WHERE GL_Code < 100"),
                   {{QStringLiteral(":shift"), 9000000}});
    return 0;
}

} // namespace

// Only describes the work: each assignment puts a patch's list of steps under its number,
// replacing any list there, and no database is touched here. The shift function above is handed
// over as a value and called when its step runs.
void addPatches822To840(PatchSteps& steps)
{
    // Step 02 runs first and carries the checkpoint.
    PatchStep equipment = step(2, "TEMP EQUIP TABLE",
                               {newTable(tableOf("Equip_CustomerSummary",
                                                 {field("C_Number", FieldType::Long, 0), field("C_EquipmentSummary", FieldType::Memo)},
                                                 {index("C_Number")}))});
    // Must be set before the list below is built, because the list takes a copy of this step; a
    // change to the local variable afterwards would not reach it.
    equipment.checkpoint = true;
    steps[822] = {
        equipment,
        skippedInDbfix(step(1, "GL ADD 9000000", {patch_op::Function{QStringLiteral("PATCH_822_01"), shiftGlCodes}}),
                       "GL ADD 9000000 (VEZED SKIP)"),
    };
    // The index is the position in the list, not the step number: position 1 holds the GL step,
    // which is numbered 1 but stands second. Reordering the list would make this line clear the
    // flag of another step.
    steps[822][1].checkpoint = false;

    // The fill names a column that step 1 adds, so it has to follow it. It writes only the amount;
    // the Delivery_Charge mark is not touched by it.
    steps[824] = {
        step(1, "ORDER HEADER",
             {fields("Order_Header", {field("Delivery_Charge", FieldType::YesNo), field("Delivery_Amount", FieldType::Currency, 0)})}),
        guarded(step(2, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET Delivery_Amount = 0")})})),
    };

    // One row per item and salesperson: the two-column index is unique, the two single ones are
    // not. Item 5 may stand with salespeople 1 and 2, but a second row for item 5 and salesperson
    // 1 is refused.
    db::TableDef salesman = tableOf("Inventory_Salesman",
                                    {field("Item_Number", FieldType::Long), field("S_Number", FieldType::Long),
                                     field("OnHand", FieldType::Double, 0), field("OnHandUnits", FieldType::Double, 0),
                                     field("Reorder_Level", FieldType::Double, 0)},
                                    {index("Item_Number"), index("S_Number"),
                                     db::IndexDef{QStringLiteral("Salesman_Item"),
                                                  {QStringLiteral("Item_Number"), QStringLiteral("S_Number")}, true, false}});
    steps[828] = {step(1, "SALESMAN INVENTORY TABLE", {newTable(std::move(salesman))})};

    // Shared by the first statement of both fills in patch 831, which puts "N" on all rows before
    // narrower statements raise some of them. It matches the default given to the two new fields.
    const db::Params none{{QStringLiteral(":n"), QStringLiteral("N")}};
    // The order of the customer statements decides the result. A customer with county code 3 and
    // status "Tax" goes from "N" to "S" and ends at "A"; with status "Tax" and no codes it still
    // ends at "A". A NULL code does not count as a tax code, since NULL <> 0 is not true. Items
    // have just two outcomes: "S" when Taxable is not 0, otherwise "N".
    steps[831] = {
        step(1, "CUSTOMER",
             {fields("Customer", {db::FieldDef{QStringLiteral("C_SalesTaxSelect"), FieldType::Text, 1, QStringLiteral("N")}},
                     {QStringLiteral("C_SalesTaxSelect")})}),
        // A later statement overrides an earlier one: taxed customers "A", those with a tax code "S".
        guarded(step(2, "CUSTOMER UPDT",
                     {statements({sql("UPDATE Customer SET C_SalesTaxSelect = :n", none),
                                  sql("UPDATE Customer SET C_SalesTaxSelect = :s WHERE C_SalesTaxCode <> 0 "
                                      "OR taxCodeCounty <> 0 OR taxCodeCity <> 0",
                                      {{QStringLiteral(":s"), QStringLiteral("S")}}),
                                  sql("UPDATE Customer SET C_SalesTaxSelect = :a WHERE UPPER(C_Status) = :tax",
                                      {{QStringLiteral(":a"), QStringLiteral("A")}, {QStringLiteral(":tax"), QStringLiteral("TAX")}})})})),
        step(3, "INVENTORY",
             {fields("Inventory", {db::FieldDef{QStringLiteral("I_SalesTaxSelect"), FieldType::Text, 1, QStringLiteral("N")}},
                     {QStringLiteral("I_SalesTaxSelect")})}),
        guarded(step(4, "INVENTORY UPDT",
                     {statements({sql("UPDATE Inventory SET I_SalesTaxSelect = :n", none),
                                  sql("UPDATE Inventory SET I_SalesTaxSelect = :s WHERE Taxable <> 0",
                                      {{QStringLiteral(":s"), QStringLiteral("S")}})})})),
    };

    // None of the three new tables has a unique index, so an item can carry several messages and
    // promotions, and the database itself does not stop the same customer, item and promotion
    // being entered twice. Promo_Active defaults to -1, the Yes/No true value, so a customer
    // promotion is active unless the writer says otherwise.
    steps[840] = {
        step(1, "INV MESSAGE TABLE",
             {newTable(tableOf("Inventory_Message", {field("Item_Number", FieldType::Long), text("Item_Message", 100)},
                               {index("Item_Number")}))}),
        step(2, "INV SPECIALSX TABLE",
             {newTable(tableOf("Inventory_SpecialsX",
                               {field("Item_Number", FieldType::Long), field("Promotion_Number", FieldType::Long),
                                field("Begin_Date", FieldType::Date), field("End_Date", FieldType::Date), text("Promo_Description", 30),
                                field("Promo_Amt", FieldType::Currency, 0), field("Promo_Pct", FieldType::Currency, 0),
                                field("Promo_Amt_Cost", FieldType::Currency, 0), field("Promo_Pct_Cost", FieldType::Currency, 0),
                                field("Units_On_Promotion", FieldType::Double, 0)},
                               {index("Item_Number"), index("Promotion_Number")}))}),
        step(3, "CUST SPECIALSX TABLE",
             {newTable(tableOf("Cust_SpecialsX",
                               {field("C_Number", FieldType::Long, 0), field("Item_Number", FieldType::Long, 0),
                                field("Promotion_Number", FieldType::Long, 0), field("Promo_Active", FieldType::YesNo, -1)},
                               {index("C_Number"), index("Item_Number"), index("Promotion_Number")}))}),
        step(4, "ORDER DETAIL", {fields("Order_Detail", {text("Item_MessageX", 100)}, {QStringLiteral("Item_MessageX")})}),
        guarded(step(5, "ORDER DETAIL UPDT",
                     {statements({sql("UPDATE Order_Detail SET Item_MessageX = :e", {{QStringLiteral(":e"), QString(QLatin1String(""))}})})})),
        step(6, "INVENTORY", {fields("Inventory", {field("I_NeverDiscount", FieldType::YesNo, 0)})}),
        guarded(step(7, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET I_NeverDiscount = 0")})})),
    };
}

} // namespace kx::data
