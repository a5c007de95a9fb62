// Version 9.4 to 10.3: the receivable inquiry's work table, equipment status, the item NACS ID,
// posted purchase-order GL specials, e-invoice credits, stock-movement costs, the other-tobacco rate
// table, control dates, receipt confirmations, UPC alias priority, substitutes, report groups, the
// permission tables, route transfers, distributor identifiers, the POS payment log, the state tax
// code of the county and city codes with their indexes, the customer's order day, the other-tobacco
// report link, null item sections, the prepaid cigarette tax and the changed-invoice reference.
#include "data/patches/patches_940_1030.h"

#include "data/patch_runner.h"
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/error.h"
#include "db/schema_ops.h"

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

// Holds the supplier of the permission rows for the whole program. It returns a reference, so the
// setter below can assign through it and createPermissionList reads what was set. Until then the
// function object is empty, which callers must test before calling it.
std::function<std::vector<db::Row>()>& permissionSource()
{
    // A static inside the function is created on the first call, so it exists even when another
    // file's start-up code sets the source early.
    static std::function<std::vector<db::Row>()> source;
    return source;
}

QString empty() { return QString(QLatin1String("")); }
// The :e binding shared by the report fill of patch 960 and the two section fills of patch 1020.
db::Params emptyTextParam() { return {{QStringLiteral(":e"), empty()}}; }

// A date field of a new table whose rows get the day they are added; a field, new or added, whose
// rows added later get the moment they are added (of which its readers take the time of day).
db::FieldDef day(const char* name)
{
    db::FieldDef f = field(name, FieldType::Date);
    f.stamp = db::Stamp::Date;
    return f;
}
db::FieldDef timed(const char* name)
{
    db::FieldDef f = field(name, FieldType::Date);
    f.stamp = db::Stamp::DateTime;
    return f;
}

// A unique index over values the rows repeat is not made: the step keeps its other work, the run
// counts the refusal as an unexpected error and each repeated value goes to the log.
patch_op::Function uniqueIndexOrDuplicates(const char* name, const char* table, const char* column)
{
    // Table and column are copied into strings that the lambda keeps by value, because it runs
    // after this function has returned.
    const QString t = QString::fromLatin1(table);
    const QString c = QString::fromLatin1(column);
    return patch_op::Function{QString::fromLatin1(name), [t, c](PatchEnv& env) {
                                  try {
                                      // The index takes the name of its column and covers that
                                      // column alone. When this succeeds, the function skips the
                                      // handler and returns 0.
                                      db::createIndexChecked(env.db, t, db::IndexDef{c, {c}, true, false});
                                  } catch (const Error& e) {
                                      // Only repeated values are handled here. Any other failure,
                                      // such as one about the table itself, is passed on unchanged
                                      // by the bare throw, so it is not mistaken for a data
                                      // problem.
                                      if (e.number() != err::DuplicateKey) throw;
                                      // The query below has to carry these names in its text, as
                                      // they cannot be bound. They are therefore read from the
                                      // database's own definitions, which match without regard to
                                      // case, and quoted before use.
                                      const QString col = db::Database::quoteName(db::fieldNamed(env.db, t, c)->name);
                                      const QString from = db::Database::quoteName(*db::tableNamed(env.db, t));
                                      // Gives one row per repeated value with its count. If
                                      // UPC_Number 12345 stands in three rows, the note reads
                                      // "DUPLICATE Inventory_UPC_Alias.UPC_Number = 12345 (3
                                      // ROWS)". Rows with NULL are left out. The ordering makes
                                      // the notes come in the same sequence for the same data.
                                      for (const db::Row& r : env.db.rows(
                                               QStringLiteral("SELECT %1 AS v, COUNT(*) AS n FROM %2 WHERE %1 IS NOT NULL "
                                                              "GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1")
                                                   .arg(col, from)))
                                          env.notes << QStringLiteral("  DUPLICATE %1.%2 = %3 (%4 ROWS)")
                                                           .arg(t, c, r.value(QStringLiteral("v")).toString())
                                                           .arg(r.value(QStringLiteral("n")).toLongLong());
                                      // Returned instead of thrown, so the operation before it in
                                      // the step, the new Priority field in patch 960, is not
                                      // undone by an exception. The column is then left without
                                      // its unique index, and code that reads it must expect
                                      // repeats.
                                      return patch_code::duplicateIndexData;
                                  }
                                  return 0;
                              }};
}

// The master permission list written anew on the database under patch (its own connection would
// wait on the sole use the run holds).
int createPermissionList(PatchEnv& env)
{
    // Tested before the DELETE, so a program that has set no source gets an error and keeps the
    // list it had.
    if (!permissionSource()) throw Error(err::TableMissing, QStringLiteral("The permission list is not available."));
    // The whole list is cleared and written again, so running the step twice does not double the
    // entries, and entries dropped from the source disappear. Rows added to this table by hand are
    // lost as well.
    env.db.execute(QStringLiteral("DELETE FROM Users_PermissionsList"));
    // The first pair of parentheses fetches the function object and the second calls it. The rows
    // come back by value and live until the loop ends. Each must fit the columns that step 2 of
    // patch 980 gives the table.
    for (const db::Row& row : permissionSource()()) env.db.insert(QStringLiteral("Users_PermissionsList"), row);
    return 0;
}

// Runs only when that step of the patch ended 0 in this run (or, with forced, when forced).
PatchStep gated(PatchStep s, int gateStep, bool forced)
{
    // This is the number given to step(), counted from 1, and not the position in the list. The
    // gate looks at a step of the same patch, so that step must stand earlier in the list for its
    // result to be known.
    s.gateStep = gateStep;
    // Patch 980 passes true: forcing the creation of the permission tables raises the
    // administrators again. Patch 1000 passes false, because its gated steps delete rows, and a
    // forced re-run must not empty the tables a second time.
    s.gateForced = forced;
    return s;
}

// Returns an operation to be placed inside a step, not a step of its own. The name serves as index
// name and column name alike, and the index accepts repeated values.
patch_op::Index indexStep(const char* table, const char* name)
{
    return patch_op::Index{QString::fromLatin1(table), index(name)};
}

// The single definition behind both step 5 of patch 990 and step 4 of patch 1000, which drops the
// table and makes it again. A change here alters what both patches create. The table has no index,
// and its control date and time are stamped when a row is added, so writers can leave them out.
db::TableDef paymentLog()
{
    return tableOf("POS_PaymentLog",
                   {field("User_Number", FieldType::Long, 0), field("Workstation_ID", FieldType::Long, 0),
                    field("Amount", FieldType::Currency, 0), text("Reference", 10), field("Confirmation", FieldType::YesNo, 0),
                    day("Control_Date"), timed("Control_Time"), field("C_Number", FieldType::Long, 0)},
                   {});
}

} // namespace

// Has to be called before step 3 of patch 980 runs; otherwise that step throws instead of filling
// the list. The source is only stored here and is called when the step runs, so whatever it refers
// to must still exist then. A second call replaces the first source.
void setPermissionListSource(std::function<std::vector<db::Row>()> source) { permissionSource() = std::move(source); }

// Describes patches 940 to 1030 under their numbers; the work itself is done when the steps are
// run. Fields added to existing tables are mostly followed by a fill for the rows there, while
// fields of new tables need none.
void addPatches940To1030(PatchSteps& steps)
{
    // The fill in step 11 sets the costs and the transfer flag but not QB_TransferDate, which
    // keeps no value until a transfer. Step 13 removes the unique index on the invoice, so
    // payments 7 and 8 may both have invoice 500 as their last applied one; the unique index on
    // P_Number stays, with one row per payment.
    steps[940] = {
        step(1, "LASTAPPLIED_TEMP", {fields("LASTAPPLIED_TEMP", {field("C_Number", FieldType::Long, 0)})}),
        step(2, "EQUIPMENT", {fields("Equipment", {text("Status", 1)}, {QStringLiteral("Status")})}),
        guarded(step(3, "EQUIPMENT UPDT",
                     {statements({sql("UPDATE Equipment SET Status = :p", {{QStringLiteral(":p"), QStringLiteral("P")}})})})),
        step(4, "INVENTORY", {fields("Inventory", {field("NACS_ID", FieldType::Long, 0)})}),
        guarded(step(5, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET NACS_ID = 0")})})),
        step(6, "PO_HEADER_UPDATED",
             {fields("PO_Header_Updated", {field("GL_Special", FieldType::Long, 0), field("GL_Special_ItemNumber", FieldType::Long, 0),
                                           field("GL_Special_Purchases", FieldType::Currency, 0)})}),
        guarded(step(7, "PO_HEADER_UPDATED UPDT",
                     {statements({sql("UPDATE PO_Header_Updated SET GL_Special = 0, GL_Special_ItemNumber = 0, "
                                      "GL_Special_Purchases = 0")})})),
        step(8, "EDI SETTINGS", {fields("EDI810_Settings", {field("AllowCredits", FieldType::YesNo, 0)})}),
        guarded(step(9, "EDI SETTINGS UPDT", {statements({sql("UPDATE EDI810_Settings SET AllowCredits = 0")})})),
        step(10, "RECEIVING",
             {fields("Receiving_Updated", {field("BaseCost", FieldType::Currency, 0), field("NetCost", FieldType::Currency, 0),
                                           field("AvgCost", FieldType::Currency, 0), field("QB_Transfer", FieldType::YesNo, 0),
                                           field("QB_TransferDate", FieldType::Date)})}),
        guarded(step(11, "RECEIVING UPDT",
                     {statements({sql("UPDATE Receiving_Updated SET BaseCost = 0, NetCost = 0, AvgCost = 0, QB_Transfer = 0")})})),
        step(12, "CREATE NEW TAX TABLE",
             {newTable(tableOf("TaxRates_OTP",
                               {field("Tax_Type", FieldType::Long, 0), field("Tax_Code_State", FieldType::Long, 0),
                                field("Tax_Code_County", FieldType::Long, 0), field("Tax_Code_City", FieldType::Long, 0),
                                text("Tax_Description", 25), field("OTP_Number", FieldType::Long, 0),
                                field("OTP_Rate", FieldType::Currency, 0), field("OTP_Option", FieldType::Long, 0),
                                field("OTP_Pct", FieldType::YesNo, 0), field("OTP_Stamp", FieldType::Long, 0),
                                field("OTP_StampCost", FieldType::Currency, 0), field("OTP_StampsOnHand", FieldType::Double, 0)},
                               {}))}),
        // The index made by patch 930 as "Invoice_Number": names match without regard to case.
        step(13, "DELETE LASTAPPLIED INDEX",
             {patch_op::DropIndex{QStringLiteral("LASTAPPLIED_TEMP"), QStringLiteral("invoice_number")}}),
    };

    // No fill follows these three fields: the patch itself has no statement that writes a control
    // date into rows already there.
    steps[950] = {
        step(1, "PO HEADER UPDATED", {fields("PO_Header_Updated", {dated("Control_Date")})}),
        step(2, "INVOICES", {fields("Invoices", {dated("Control_Date")})}),
        step(3, "INVOICES UPDATED", {fields("Invoices_Updated", {dated("Control_Date")})}),
    };

    // In step 2 the Priority field comes first and the unique index second, so repeated UPC
    // numbers cost only the index. Substitutes are indexed by item without being unique: item 10
    // can name 11 and 12 in two rows. The link runs one way, so 10 as a substitute for 11 needs a
    // row of its own.
    steps[960] = {
        step(1, "PO_RECEIPTS_CONFIRM",
             {newTable(tableOf("PO_Receipts_Confirm",
                               {field("Item_Number", FieldType::Long, 0), field("Onhand_Before_Post", FieldType::Double, 0),
                                field("OnhandUnits_Before_Post", FieldType::Double, 0), field("PO_Received", FieldType::Double, 0),
                                field("PO_ReceivedUnits", FieldType::Double, 0), day("Control_Date"), timed("Control_Time"),
                                field("PO_Number", FieldType::Long, 0), field("PO_Confirmed", FieldType::YesNo, 0)},
                               {}))}),
        step(2, "UPC ALIAS",
             {fields("Inventory_UPC_Alias", {field("Priority", FieldType::Long, 0)}),
              uniqueIndexOrDuplicates("PATCH_960_02", "Inventory_UPC_Alias", "UPC_Number")}),
        step(3, "INV SUBSTITUTES",
             {newTable(tableOf("Inventory_Substututes",
                               {field("Item_Number", FieldType::Long, 0), field("Item_Number_Substitute", FieldType::Long, 0)},
                               {index("Item_Number")}))}),
        step(4, "CUSTOMER", {fields("Customer", {field("No_Substitutes", FieldType::YesNo, 0)})}),
        guarded(step(5, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET No_Substitutes = 0")})})),
        step(6, "REPORT",
             {fields("Report", {field("Group_ID", FieldType::Long, 0), text("Report_Name", 50)}, {QStringLiteral("Report_Name")})}),
        guarded(step(7, "REPORT UPDT", {statements({sql("UPDATE Report SET Group_ID = 0, Report_Name = :e", emptyTextParam())})})),
    };

    // The fill gives receipts already recorded the type "P" and zero quantities for the start of
    // the day. It reaches only rows present when it runs, so code that adds receipts has to set
    // the type itself.
    steps[970] = {
        step(1, "PO_RECEIPTS_CONFIRM",
             {fields("PO_Receipts_Confirm",
                     {text("Receipts_Type", 1), field("Day_Begin_OnHand", FieldType::Double, 0),
                      field("Day_Begin_OnHandU", FieldType::Double, 0)},
                     {QStringLiteral("Receipts_Type")})}),
        guarded(step(2, "PO_RECEIPTS_CONFIRM UPDT",
                     {statements({sql("UPDATE PO_Receipts_Confirm SET Receipts_Type = :p, Day_Begin_OnHand = 0, "
                                      "Day_Begin_OnHandU = 0",
                                      {{QStringLiteral(":p"), QStringLiteral("P")}})})})),
    };

    // Step 3 writes into the table made by step 2 and must follow it. UserSecurity is compared and
    // set as text, hence the quoted-style values "99" and "999" instead of numbers. The gate on
    // step 1 keeps a plain re-run, in which the tables are there already, from raising users
    // again.
    steps[980] = {
        step(1, "USER PERMISSIONS",
             {newTable(tableOf("Users_Permissions",
                               {field("UserNumber", FieldType::Long, 0), text("FormName", 30), text("ElementName", 30),
                                field("Permission", FieldType::Long, 0)},
                               {index("UserNumber"), index("FormName")}))}),
        step(2, "USER PERMISSIONS LIST",
             {newTable(tableOf("Users_PermissionsList",
                               {field("FormSEQ", FieldType::Long, 0), text("FormName", 30), text("ParentFormName", 30),
                                text("ElementName", 30), text("Description", 30)},
                               {index("FormName")}))}),
        skippedInDbfix(step(3, "ADD PERMISSIONS", {patch_op::Function{QStringLiteral("PATCH_980_03"), createPermissionList}}),
                       "ADD PERMISSIONS (VEZED SKIP)"),
        step(4, "RCV UPDATED",
             {fields("Receiving_Updated", {field("UserNumber", FieldType::Long, 0), dated("Control_Date"), timed("Control_Time")})}),
        guarded(step(5, "RCV UPDATED UPDT", {statements({sql("UPDATE Receiving_Updated SET UserNumber = 0")})})),
        // Only with the permission tables new: a user set back to 99 since stays there.
        gated(step(6, "UPDATE ADMIN PERMISSIONS",
                   {statements({sql("UPDATE Users SET UserSecurity = :new WHERE UserSecurity = :old",
                                    {{QStringLiteral(":new"), QStringLiteral("999")}, {QStringLiteral(":old"), QStringLiteral("99")}})})}),
              1, true),
    };

    // Workstation_ID is 0 on orders taken before this patch, so 0 cannot tell one workstation from
    // another. The index on ID in Distributor_Other is not unique, so one ID may have several
    // titled values. The payment log made in step 5 is dropped and made again by patch 1000 when
    // that patch first adds its line number.
    steps[990] = {
        step(1, "ORDER HEADER", {fields("Order_Header", {field("Workstation_ID", FieldType::Long, 0)})}),
        guarded(step(2, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET Workstation_ID = 0")})})),
        step(3, "ROUTE TRANSFERS",
             {newTable(tableOf("Route_Transfers",
                               {field("Item_Number", FieldType::Long, 0), field("Transfer_Salesman", FieldType::Long, 0),
                                field("Qty", FieldType::Double, 0), field("Qty_Units", FieldType::Double, 0),
                                field("Line_Number", FieldType::Long, 0), field("User_Number", FieldType::Long, 0), day("Control_Date")},
                               {index("Item_Number")}))}),
        step(4, "DISTRIBUTOR OTHER INFO",
             {newTable(tableOf("Distributor_Other",
                               {field("ID", FieldType::Long, 0), text("Title", 30), text("Description", 30), text("Value", 100)},
                               {index("ID")}))}),
        step(5, "POS PAYMENT LOG", {newTable(paymentLog())}),
    };

    // The emptied receipts and the payment log made again only when the line number is new: a re-run,
    // forced or not, keeps their rows.
    steps[1000] = {
        step(1, "PO_RECEIPTS_CONFIRM", {fields("PO_Receipts_Confirm", {field("Line_Number", FieldType::Long, 0)})}),
        gated(step(2, "PO_RECEIPTS_CONFIRM DEL", {statements({sql("DELETE FROM PO_Receipts_Confirm")})}), 1, false),
        gated(step(3, "POS PAYMENT LOG DEL", {patch_op::DropTable{QStringLiteral("POS_PaymentLog")}}), 1, false),
        gated(step(4, "POS PAYMENT LOG REV.", {newTable(paymentLog())}), 1, false),
    };

    // Gives the city and county tables the same StateTaxCode field, a Long with default 0, so the
    // two stay alike.
    const auto stateCode = [](const char* table) {
        return fields(table, {field("StateTaxCode", FieldType::Long, 0)});
    };
    // Each old TaxCode index is dropped before a new one is made, because the new one takes the
    // same name. The new ones accept repeats, so county code 5 can be entered once for state 1 and
    // again for state 2, told apart by StateTaxCode. That column is indexed too, which is why
    // steps 1 and 3 must come before steps 8 and 10. Codes already there start with state 0 until
    // someone assigns one.
    steps[1010] = {
        step(1, "TAX CODES (City)", {stateCode("TaxRates_City")}),
        guarded(step(2, "TAX CODES (City) UPDT", {statements({sql("UPDATE TaxRates_City SET StateTaxCode = 0")})})),
        step(3, "TAX CODES (County)", {stateCode("TaxRates_County")}),
        guarded(step(4, "TAX CODES (County) UPDT", {statements({sql("UPDATE TaxRates_County SET StateTaxCode = 0")})})),
        step(5, "OTP TAX RULES", {fields("TaxRates_OTP", {field("OTP_SpecialRule", FieldType::Long, 0)})}),
        guarded(step(6, "OTP TAX RULES UPDT", {statements({sql("UPDATE TaxRates_OTP SET OTP_SpecialRule = 0")})})),
        step(7, "DELETE TAXCODE COUNTY INDEX", {patch_op::DropIndex{QStringLiteral("TaxRates_County"), QStringLiteral("TaxCode")}}),
        // The tables spelled as the patch spells them: names match without regard to case.
        step(8, "ADD NEW TAXCODE COUNTY INDEXES", {indexStep("Taxrates_County", "TaxCode"), indexStep("Taxrates_County", "StateTaxCode")}),
        step(9, "DELETE TAXCODE CITY INDEX", {patch_op::DropIndex{QStringLiteral("TaxRates_City"), QStringLiteral("TaxCode")}}),
        step(10, "ADD NEW TAXCODE CITY INDEXES", {indexStep("Taxrates_City", "TaxCode"), indexStep("Taxrates_City", "StateTaxCode")}),
        step(11, "ADD NEW TAXRATE OTP INDEXES",
             {indexStep("Taxrates_OTP", "Tax_Code_State"), indexStep("Taxrates_OTP", "Tax_Code_County"),
              indexStep("Taxrates_OTP", "Tax_Code_City"), indexStep("Taxrates_OTP", "OTP_Number")}),
        step(12, "CUSTOMER ORDER DAY", {fields("Customer", {field("C_OrderDay", FieldType::Long, 0)})}),
        guarded(step(13, "CUSTOMER ORDER DAY UPDT", {statements({sql("UPDATE Customer SET C_OrderDay = 0")})})),
    };

    // Each tax starts out linked to itself: OT_Number 12 gets report link 12, so reports that
    // group by the link give the same groups as before until a link is changed. Step 5 touches
    // only sections that are NULL, so sections with a value are kept and a repeat finds nothing
    // left to change.
    steps[1020] = {
        step(1, "OTP REPORT LINK",
             {fields("OtherTaxes", {field("OT_Number_ReportLink", FieldType::Double, 0)}),
              indexStep("OtherTaxes", "OT_Number_ReportLink")}),
        guarded(step(2, "OTP REPORT LINK UPDT", {statements({sql("UPDATE OtherTaxes SET OT_Number_ReportLink = OT_Number")})})),
        step(3, "ORDER DETAIL", {fields("Order_Detail", {field("OTP_CalcOption", FieldType::Long, 0)})}),
        guarded(step(4, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET OTP_CalcOption = 0")})})),
        step(5, "SECTION NULL UPDT",
             {statements({sql("UPDATE Inventory SET Section = :e WHERE Section IS NULL", emptyTextParam()),
                          sql("UPDATE Inventory SET Section2 = :e WHERE Section2 IS NULL", emptyTextParam())})}),
    };

    // Both fills write 0, so order lines from before this patch show no prepaid tax, and invoice
    // changes recorded earlier carry reference 0. Code that reads Reference_Code has to accept 0
    // as a value of old rows.
    steps[1030] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", {field("Cig_PrepaidTax", FieldType::Currency, 0)})}),
        guarded(step(2, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET Cig_PrepaidTax = 0")})})),
        step(3, "INVOICES CHANGED", {fields("Invoices_Changed", {field("Reference_Code", FieldType::Integer, 0)})}),
        guarded(step(4, "INVOICES CHANGED UPDT", {statements({sql("UPDATE Invoices_Changed SET Reference_Code = 0")})})),
    };
}

} // namespace kx::data
