// The saved price-calculation formulas, the customer's retail rounding, average and invoice costs on
// receipts and order lines, the NACS codes of items, customer and vendor fields, the tax-calculation
// types and costs of order lines and posted lines, the GL summary subtotals, the order's other charge
// and e-invoice amount, the brand family of items, formula keys by class, category or vendor, points,
// unsaleable stock, the purchase order's further charges with their GL summary rows, markups, the
// 50-character line description and the order's confirmed and ePick flags.
#include "common/text.h"
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

const QString kEmpty = QString(QLatin1String(""));

// Unlike the field definitions made with text(), this one names its own default, so
// storedRowsLeftEmpty() sees a valid defaultValue and sets the field back to Null in the stored
// rows. The default is also what a later row gets when its writer leaves the field out.
db::FieldDef textWithDefault(const char* name, int size, const QString& dflt)
{
    return db::FieldDef{QString::fromLatin1(name), FieldType::Text, size, dflt};
}

// Turns literals into the string list that fields() and storedRowsLeftEmpty() take as their last
// argument. The names have to match those of the field definitions in the same step, since nothing
// here compares the two lists.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// A field step whose table gets no update step: rows stored before keep no value in the new fields
// (the engines give them the default when the column comes with one), rows added later get it.
std::vector<PatchOp> storedRowsLeftEmpty(const char* table, std::vector<db::FieldDef> defs, QStringList zeroLength = {})
{
    // Only fields with a default are listed, as only those can have put a value into stored rows.
    // The loop must stay ahead of the std::move of defs below, which leaves the vector without its
    // definitions.
    QStringList empty;
    for (const db::FieldDef& f : defs)
        if (f.defaultValue.isValid()) empty << f.name + QStringLiteral(" = NULL");
    std::vector<PatchOp> ops{fields(table, std::move(defs), std::move(zeroLength))};
    // Without a field to reset, no statement is added, because an UPDATE with nothing after SET is
    // not valid SQL. For the nacs and nacsUnit definitions of patch 1070 the text holds "NACS =
    // NULL, NACS_Unit = NULL". It has no WHERE and so reaches every row, which is right only
    // directly after the fields were added, before anything writes to them.
    if (!empty.isEmpty())
        ops.push_back(patch_op::Statements{{{QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(table), empty.join(QStringLiteral(", "))), {}}}});
    return ops;
}

// The first word of the description without its surrounding blanks, at most 20 characters; the
// empty text for a Null, empty or blank description.
QString brandFamily(const QVariant& description)
{
    const QString text = common::blankIfEmpty(description).toString();
    // The range from..to is narrowed from both ends without copying the text. For a description
    // made only of blanks, from runs up to to, the second loop stops at once and the word comes
    // out with length 0.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    // The search starts at from, so leading blanks cannot end the word. With "  Blue Label " from
    // is 2, to is 12 and the blank is found at 6, so end is 6 and the result is the four
    // characters "Blue". A single word has its end at to, whether or not blanks follow it. Only
    // the space character separates words; a tab or a hyphen stays part of the family.
    const qsizetype space = text.indexOf(QLatin1Char(' '), from);
    const qsizetype end = space < 0 || space > to ? to : space;
    // The limit of 20 is the width of the Brand_Family field that patch 1130 adds; change the two
    // together.
    return text.mid(from, std::min<qsizetype>(end - from, 20));
}

// Every item's brand family from its description: the descriptions read once, the family made here
// (the engines' string functions differ) and written with one prepared update.
int fillBrandFamilies(PatchEnv& env)
{
    const auto items = env.db.rows(QStringLiteral("SELECT Item_Number, Description FROM Inventory"));
    // Prepared once ahead of the loop, so each item costs only a bind and an exec. The row is
    // found by Item_Number alone, which is why the query above reads that column beside the
    // description.
    db::Statement update(env.db, QStringLiteral("UPDATE Inventory SET Brand_Family = :b WHERE Item_Number = :i"));
    for (const db::Row& item : items) {
        update.bind({{QStringLiteral(":b"), brandFamily(item.value(QStringLiteral("Description")))},
                     {QStringLiteral(":i"), item.value(QStringLiteral("Item_Number"))}});
        update.exec();
    }
    return 0;
}

// No points yet on any item; both points dates the day of the run.
int resetItemPoints(PatchEnv& env)
{
    // A function step rather than plain SQL text because the day comes from the PatchEnv, which
    // exists only when the step runs; the other steps are put together beforehand with fixed
    // values. Without a WHERE, it sets every item, and start and end fall on the same day.
    env.db.execute(QStringLiteral("UPDATE Inventory SET Points = 0, Points_StartDate = :s, Points_EndDate = :e"),
                   {{QStringLiteral(":s"), env.runDay}, {QStringLiteral(":e"), env.runDay}});
    return 0;
}

// The GL summary rows of the purchase order's further charges, in order; the first the table refuses
// (a code there already) ends the work, the rows saved before it stay.
int addPoChargeGlRows(PatchEnv& env)
{
    // Code and description are all that differs between the three rows; the group numbers and the
    // account name are the same for each and stand in the insert below.
    const struct {
        int code;
        const char* description;
    } rows[] = {{9000149, "PO - OTHER CHARGES 2"}, {9000150, "PO - DISCOUNTS"}, {9000151, "PO - PREPAID TAXES"}};
    for (const auto& r : rows) {
        // One transaction per row, not one around the loop: if 9000150 is refused, its own
        // transaction is dropped uncommitted, 9000149 stays committed and 9000151 is not tried. A
        // single transaction would take the first row back as well.
        db::Transaction row(env.db);
        env.db.insert(QStringLiteral("GL_Summary"), db::Row{{QStringLiteral("GL_Group1"), 16},
                                                            {QStringLiteral("GL_Group2"), 0},
                                                            {QStringLiteral("GL_Code"), r.code},
                                                            {QStringLiteral("GL_Description"), QString::fromLatin1(r.description)},
                                                            {QStringLiteral("GL_AccountName"), kEmpty}});
        row.commit();
    }
    return 0;
}

} // namespace

// Only describes the work: each entry is a list of steps under its patch number, and no database
// is touched until a runner carries the steps out. Assigning to steps[n] replaces whatever the map
// held for that number. Within a patch the field step stands before the update that fills it,
// since the UPDATE names columns that must exist by then.
void addPatches1040To1200(PatchSteps& steps)
{
    const auto formulaText = [](const char* name) { return text(name, 30); };
    // The index keeps an item to one formula row until patch 1140 replaces it. The second step has
    // nothing to do with the new table: it clears Nulls from two customer fields, and its WHERE
    // leaves filled values alone, so repeating it changes nothing.
    steps[1040] = {
        step(1, "ITEM CALC FORMULA TABLE",
             {newTable(tableOf("Inventory_CalculationFormulas",
                               {field("Item_Number", FieldType::Long, 0), formulaText("NC"), formulaText("BC"), formulaText("P01"),
                                formulaText("P02"), formulaText("P03"), formulaText("P04"), formulaText("P05"), formulaText("P06"),
                                formulaText("R01"), field("CalculationCode", FieldType::Integer, 0)},
                               {index("Item_Number", true)}))}),
        step(2, "C_STATUS NULL UPDT",
             {statements({sql("UPDATE Customer SET C_Status = :e WHERE C_Status IS NULL", {{QStringLiteral(":e"), kEmpty}}),
                          sql("UPDATE Customer SET C_Zip = :e WHERE C_Zip IS NULL", {{QStringLiteral(":e"), kEmpty}})})}),
    };

    // Ten characters, exactly the width of C_RetailRounding. The same string serves as the field's
    // default and as the value written to stored customers, so old and new customers start out
    // equal.
    const QString rounding = QStringLiteral("0123456789");
    steps[1050] = {
        step(1, "CUSTOMER", {fields("Customer", {textWithDefault("C_RetailRounding", 10, rounding)}, names({"C_RetailRounding"}))}),
        guarded(step(2, "CUSTOMER UPDT",
                     {statements({sql("UPDATE Customer SET C_RetailRounding = :r", {{QStringLiteral(":r"), rounding}})})})),
    };

    // Each UPDATE repeats by hand the columns of the field step before it, so a column added to
    // one list belongs in the other too. New_AVG_Cost is added to both tables, with the same type.
    steps[1060] = {
        step(1, "RECEIVING",
             {fields("Receiving_Updated", {field("Current_AvgCost", FieldType::Currency, 0), field("OnHand_At_AvgCost", FieldType::Double, 0),
                                           field("Pending_At_AvgCost", FieldType::Double, 0), field("New_AVG_Cost", FieldType::Currency, 0)})}),
        guarded(step(2, "RECEIVING UPDT",
                     {statements({sql("UPDATE Receiving_Updated SET Current_AvgCost = 0, OnHand_At_AvgCost = 0, "
                                      "Pending_At_AvgCost = 0, New_AVG_Cost = 0")})})),
        step(3, "ORDER DETAIL",
             {fields("Order_Detail", {field("Covered_By_OnHand", FieldType::Double, 0), field("Uncovered_By_OnHand", FieldType::Double, 0),
                                      field("New_AVG_Cost", FieldType::Currency, 0)})}),
        guarded(step(4, "ORDER_DETAIL UPDT",
                     {statements({sql("UPDATE Order_Detail SET Covered_By_OnHand = 0, Uncovered_By_OnHand = 0, New_AVG_Cost = 0")})})),
    };

    // One definition used for both Inventory and PMUirTable, so width and default cannot drift
    // apart between the two. The default fills the six characters completely.
    const db::FieldDef nacs = textWithDefault("NACS", 6, QStringLiteral("000000"));
    const db::FieldDef nacsUnit = textWithDefault("NACS_Unit", 1, QStringLiteral("E"));
    // The two tables treat stored rows differently: items are set to "000000" and "E" by steps 3
    // and 5, while the rows already in PMUirTable are left Null by step 6. Code reading PMUirTable
    // has to expect both Null and the defaults.
    steps[1070] = {
        step(1, "DELETE INENTORY NACS", {patch_op::DropField{QStringLiteral("Inventory"), QStringLiteral("NACS_ID")}}),
        step(2, "INVENTORY NACS", {fields("Inventory", {nacs}, names({"NACS"}))}),
        guarded(step(3, "INVENTORY UPDT",
                     {statements({sql("UPDATE Inventory SET NACS = :n", {{QStringLiteral(":n"), QStringLiteral("000000")}})})})),
        step(4, "INVENTORY NACS Unit", {fields("Inventory", {nacsUnit}, names({"NACS_Unit"}))}),
        guarded(step(5, "INVENTORY UPDT",
                     {statements({sql("UPDATE Inventory SET NACS_Unit = :u", {{QStringLiteral(":u"), QStringLiteral("E")}})})})),
        step(6, "PMUIR",
             storedRowsLeftEmpty("PMUirTable",
                                 {field("CaseUPC", FieldType::Double, 0), field("RetailUPC", FieldType::Double, 0), nacs, nacsUnit,
                                  field("Recd_Units", FieldType::Double, 0), field("Recd_Dollars", FieldType::Currency, 0),
                                  field("OnOrder_Units", FieldType::Double, 0), field("OnOrder_Dollars", FieldType::Currency, 0)},
                                 names({"NACS", "NACS_Unit"}))),
    };

    // Each field step of 1080 ends the patch when its outcome does.
    std::vector<PatchStep> p1080 = {
        step(1, "CUSTOMER",
             {fields("Customer", {textWithDefault("C_FEIN", 11, kEmpty), field("C_OperationHours1", FieldType::Integer, 0),
                                  field("C_OperationHours2", FieldType::Integer, 0)},
                     names({"C_FEIN"}))}),
        guarded(step(2, "CUSTOMER UPDT",
                     {statements({sql("UPDATE Customer SET C_FEIN = :e, C_OperationHours1 = 0, C_OperationHours2 = 0",
                                      {{QStringLiteral(":e"), kEmpty}})})})),
        step(3, "VENDOR", {fields("Vendor", {field("V_PO_Format", FieldType::Integer, 0)})}),
        guarded(step(4, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_PO_Format = 0")})})),
        step(5, "PO HEADER", {fields("PO_Header", {field("PO_DeliveredBy", FieldType::Long, 0)})}),
        guarded(step(6, "PO HEADER UPDT", {statements({sql("UPDATE PO_Header SET PO_DeliveredBy = 0")})})),
        step(7, "PO UPDATED", {fields("PO_Header_Updated", {field("PO_DeliveredBy", FieldType::Long, 0)})}),
        guarded(step(8, "PO UPDATED UPDT", {statements({sql("UPDATE PO_Header_Updated SET PO_DeliveredBy = 0")})})),
    };
    // These are positions in the vector, counted from 0, not step numbers: 2, 4 and 6 are steps 3,
    // 5 and 7, the field steps of Vendor, PO_Header and PO_Header_Updated. A step put in before
    // them shifts the positions. The flags must be set before the list is moved into the map.
    for (int i : {2, 4, 6}) p1080[i].checkpoint = true;
    steps[1080] = std::move(p1080);

    // Posted lines written before this patch keep Null in the six fields: their readers count it as 0.
    const auto lineCosts = [] {
        // Returns a fresh vector on each call, as each step takes over the definitions it is
        // given. Order_Detail and Item_Tracking thus get the same six fields with the same types.
        return std::vector<db::FieldDef>{field("TaxCalcType_State", FieldType::Byte, 0), field("TaxCalcType_County", FieldType::Byte, 0),
                                         field("TaxCalcType_City", FieldType::Byte, 0), field("BaseCost", FieldType::Currency, 0),
                                         field("Invoice_Cost", FieldType::Currency, 0), field("AvgCost", FieldType::Currency, 0)};
    };
    // Built outside the list so that its checkpoint flag can be set before it is copied in. Its
    // place in the list, not this line, decides that it comes after the order lines.
    PatchStep tracking = step(3, "ITEM TRACKING", storedRowsLeftEmpty("Item_Tracking", lineCosts()));
    tracking.checkpoint = true;
    steps[1090] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", lineCosts())}),
        guarded(step(2, "ORDER_DETAIL UPDT",
                     {statements({sql("UPDATE Order_Detail SET BaseCost = 0, Invoice_Cost = 0, AvgCost = 0, TaxCalcType_State = 0, "
                                      "TaxCalcType_County = 0, TaxCalcType_City = 0")})})),
        tracking,
    };

    // The index on GL_Code is made without the unique flag that the formula table of 1040 passes,
    // so a code may occur in more than one subtotal row.
    steps[1100] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("Other_Amount", FieldType::Currency, 0)})}),
        guarded(step(2, "ORDER_HEADER UPDT", {statements({sql("UPDATE Order_Header SET Other_Amount = 0")})})),
        step(3, "GL SUMMARY SUBTOTAL TABLE",
             {newTable(tableOf("GL_SummarySubtotals",
                               {field("GL_Code", FieldType::Long, 0), text("GL_Description", 50), text("GL_AccountName", 100),
                                field("GL_PeriodAmount", FieldType::Double, 0), field("Amount_DB", FieldType::Double, 0),
                                field("Amount_CR", FieldType::Double, 0), text("GL_Option", 50), text("GL_Value", 50)},
                               {index("GL_Code")}))}),
    };

    // Orders stored before this patch had their other charge; new ones have none until set.
    steps[1110] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("Other_Charge", FieldType::YesNo, 0)})}),
        guarded(step(2, "ORDER_HEADER UPDT", {statements({sql("UPDATE Order_Header SET Other_Charge = -1")})})),
    };

    // Despite its name, eInvoice holds a number and is no yes/no flag; orders stored before get 0.
    steps[1120] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("eInvoice", FieldType::Double, 0)})}),
        guarded(step(2, "ORDER_HEADER UPDT", {statements({sql("UPDATE Order_Header SET eInvoice = 0")})})),
    };

    // Step 2 relies on the field from step 1 and fills it from each item's description. It runs
    // once, so a description changed afterwards does not alter the family through this patch.
    // Invoice_Cost is a Double on the receiving lines here, but Currency on the order and posted
    // lines of 1090.
    steps[1130] = {
        step(1, "INVENTORY", {fields("Inventory", {text("Brand_Family", 20)}, names({"Brand_Family"}))}),
        guarded(step(2, "INVENTORY UPDT", {patch_op::Function{QStringLiteral("PATCH_1130_02"), fillBrandFamilies}})),
        step(3, "REC UPDATED", storedRowsLeftEmpty("Receiving_Updated", {field("Invoice_Cost", FieldType::Double, 0)})),
    };

    // Until this patch a formula belongs to one item alone; from here several rows of an item may be
    // keyed by a price class, a sales category or a primary vendor.
    steps[1140] = {
        step(1, "PRICE FORMULAS",
             {fields("Inventory_CalculationFormulas", {field("Price_Class", FieldType::Long, 0), field("Sales_Category", FieldType::Long, 0),
                                                       field("Primary_Vendor", FieldType::Long, 0)})}),
        guarded(step(2, "PRICE FORMULAS UPDT",
                     {statements({sql("UPDATE Inventory_CalculationFormulas SET Price_Class = 0, Sales_Category = 0, Primary_Vendor = 0")})})),
        step(3, "DELETE FORMULA INDEX",
             {patch_op::DropIndex{QStringLiteral("Inventory_CalculationFormulas"), QStringLiteral("item_number")}}),
        step(4, "CREATE NEW FORMULA INDEX", {patch_op::Index{QStringLiteral("Inventory_CalculationFormulas"), index("Item_Number")}}),
    };

    // Items, invoices and order lines end up with 0 points in their stored rows, while the stored
    // rows of Invoices_Updated keep Null. A sum or comparison over both invoice tables has to
    // allow for that.
    steps[1150] = {
        step(1, "INVENTORY",
             {fields("Inventory", {field("Points", FieldType::Long, 0), dated("Points_StartDate"), dated("Points_EndDate")})}),
        guarded(step(2, "INVENTORY UPDT", {patch_op::Function{QStringLiteral("PATCH_1150_02"), resetItemPoints}})),
        step(3, "CUSTOMER", {fields("Customer", {field("Service_Charge", FieldType::YesNo, 0)})}),
        guarded(step(4, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET Service_Charge = 0")})})),
        step(5, "INVOICES", {fields("Invoices", {field("Points", FieldType::Long, 0)})}),
        guarded(step(6, "INVOICES UPDT", {statements({sql("UPDATE Invoices SET Points = 0")})})),
        step(7, "ORDER DETAIL", {fields("Order_Detail", {field("Points", FieldType::Long, 0)})}),
        guarded(step(8, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET Points = 0")})})),
        step(9, "INVOICES UPDATED", storedRowsLeftEmpty("Invoices_Updated", {field("Points", FieldType::Long, 0)})),
        step(10, "PMUIR", storedRowsLeftEmpty("PMUirTable", {field("Cig_Sticks", FieldType::Long, 0)})),
    };

    // Shared by PO_Header and PO_Header_Updated, so both carry the same three amounts. A call per
    // table is needed because the vector is handed over to the step.
    const auto poCharges = [] {
        return std::vector<db::FieldDef>{field("PO_MiscCharge2", FieldType::Double, 0), field("PO_Discounts", FieldType::Double, 0),
                                         field("PO_PrepaidTaxes", FieldType::Double, 0)};
    };
    // Step 5 zeroes both header tables at once and therefore stands after both field steps. The
    // header amounts are Double, the PrepaidTaxes of a detail line Currency. The GL rows come
    // last, so a refused code there cannot hold up the fields.
    steps[1160] = {
        step(1, "INVENTORY",
             {fields("Inventory", {field("Unsaleable_Onhand", FieldType::Double, 0), field("Unsaleable_UnitsOnhand", FieldType::Double, 0)})}),
        guarded(step(2, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET Unsaleable_Onhand = 0, Unsaleable_UnitsOnhand = 0")})})),
        step(3, "PO HEADER", {fields("PO_Header", poCharges())}),
        step(4, "PO HEADER UPDATED", {fields("PO_Header_Updated", poCharges())}),
        guarded(step(5, "PO HEADER+ UPDT",
                     {statements({sql("UPDATE PO_Header SET PO_MiscCharge2 = 0, PO_Discounts = 0, PO_PrepaidTaxes = 0"),
                                  sql("UPDATE PO_Header_Updated SET PO_MiscCharge2 = 0, PO_Discounts = 0, PO_PrepaidTaxes = 0")})})),
        step(6, "PO DETAIL", {fields("PO_Detail", {field("PrepaidTaxes", FieldType::Currency, 0)})}),
        guarded(step(7, "PO DETAIL UPDT", {statements({sql("UPDATE PO_Detail SET PrepaidTaxes = 0")})})),
        step(8, "ADD GL RECORDS", {patch_op::Function{QStringLiteral("PATCH_1160_08"), addPoChargeGlRows}}),
    };

    std::vector<db::FieldDef> markups;
    // Seven levels give fourteen fields, a markup and its yes/no partner for each: "P01" becomes
    // P01MU with default 0 and P01PCT with default -1, the stored form of yes. The UPDATE of patch
    // 1170 spells out the same fourteen names, so a level added here must be added there too.
    for (const char* level : {"P01", "P02", "P03", "P04", "P05", "P06", "BC"}) {
        markups.push_back(db::FieldDef{QString::fromLatin1(level) + QStringLiteral("MU"), FieldType::Currency, 0, 0});
        markups.push_back(db::FieldDef{QString::fromLatin1(level) + QStringLiteral("PCT"), FieldType::YesNo, 0, -1});
    }
    // The definitions are moved into step 1, so markups is of no further use after it. Step 2
    // writes the same values as the defaults, which puts stored items on the same footing as later
    // ones.
    steps[1170] = {
        step(1, "INVENTORY", {fields("Inventory", std::move(markups))}),
        guarded(step(2, "INVENTORY UPDT",
                     {statements({sql("UPDATE Inventory SET P01MU = 0, P02MU = 0, P03MU = 0, P04MU = 0, P05MU = 0, P06MU = 0, "
                                      "BCMU = 0, P01PCT = -1, P02PCT = -1, P03PCT = -1, P04PCT = -1, P05PCT = -1, P06PCT = -1, "
                                      "BCPCT = -1")})})),
        step(3, "CUSTOMER", {fields("Customer", {field("PriceLevel_Default", FieldType::Byte, 0)})}),
        guarded(step(4, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET PriceLevel_Default = 0")})})),
    };

    // Copies the existing description of every line, so stored lines have text in the new field at
    // once; a line whose Description is Null stays Null. A plain UPDATE is enough because the copy
    // needs no string functions, unlike the brand family of 1130.
    steps[1180] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", {text("Description50", 50)}, names({"Description50"}))}),
        guarded(step(2, "ORDER_DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET Description50 = Description")})})),
        step(3, "PO DETAIL", {fields("PO_Detail", {text("Description50", 50)}, names({"Description50"}))}),
        guarded(step(4, "PO DETAIL UPDT", {statements({sql("UPDATE PO_Detail SET Description50 = Description")})})),
    };

    // Every stored order becomes unconfirmed, however old it is. Compare patch 1110, which sets
    // its flag to -1 in the stored orders.
    steps[1190] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("Confirmed", FieldType::YesNo, 0)})}),
        guarded(step(2, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET Confirmed = 0")})})),
    };

    // As with Confirmed, the flag starts at 0 in stored orders, including any for which a pick was
    // made earlier.
    steps[1200] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("ePickCreated", FieldType::YesNo, 0)})}),
        guarded(step(2, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET ePickCreated = 0")})})),
    };
}

} // namespace kx::data
