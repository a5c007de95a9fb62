// The QuickBooks exchange fields and ledger rows, the posted purchase totals by category, the
// promotion and buyers-guide definitions, the other-tobacco amounts and the changed-invoice table,
// the direct-ship marks and the purchase-order filler text (9.0), the confirmed default, the pending
// quantities and the price-list columns (9.1), the store identifiers and the e-invoice settings
// (9.2), the special GL numbers, the GL names per item, the adjustment definitions and the shipped
// side databases put in place (9.3).
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "data/patch_runner.h"
#include "platform/error.h"
#include "db/schema_ops.h"

#include <QDir>
#include <QFile>

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

// Access stores a true Yes/No value as -1, not 1. Used both as a field default and as a bound
// value, so rows filled by a patch and rows added later compare equal.
const QVariant kTrue = -1;

// One source for the text that the GL rows and the text fills of patches 842, 844 and 920 bind, so
// that they all store the same value.
QString emptyText()
{
    return QString(QLatin1String(""));
}

// Adds a general-ledger summary row of a fixed group; the unique GL code refuses it when it is there.
void addGlRow(db::Database& db, int group1, int code, const char* description)
{
    // GL_Group2 is fixed at 0 in the SQL, and the other values are bound. There is no look-up
    // first: the insert itself is the test for a code that is there already, so a caller must not
    // expect an existing row to be updated.
    db.execute(QStringLiteral("INSERT INTO GL_Summary (GL_Group1, GL_Group2, GL_Code, GL_Description, GL_AccountName) "
                              "VALUES (:g1, 0, :c, :d, :a)"),
               {{QStringLiteral(":g1"), group1}, {QStringLiteral(":c"), code},
                {QStringLiteral(":d"), QString::fromLatin1(description)}, {QStringLiteral(":a"), emptyText()}});
}

// The purchase-order freight and other charges of the QuickBooks bills (also run by the GL reload tool).
int addPoChargeRows(PatchEnv& env)
{
    // Both codes lie in the range that patch 822 moves old codes into: an old code 94 shifted
    // there is now 9000094, and this insert would then be refused.
    addGlRow(env.db, 16, 9000094, "PO - FREIGHT CHARGE");
    addGlRow(env.db, 16, 9000095, "PO - OTHER CHARGES");
    return 0;
}

// The cash invoices' bank deposit, read with the receivable rows 9000090 to 9000093.
int addCashInvoiceRow(PatchEnv& env)
{
    // Group 14, unlike the group 16 of the two purchase-order charges, although the code follows
    // directly on theirs.
    addGlRow(env.db, 14, 9000096, "CASH INVOICES / BANK DEPOSIT");
    return 0;
}

// The pair of fields that patch 842 adds to Invoices_Updated, AR_Updated and AR_Log. The flag
// defaults to 0 and the date has no default, so a row not yet transferred carries no date; the
// fill steps accordingly reset the flag alone.
std::vector<db::FieldDef> qbTransfer()
{
    return {field("QB_Transfer", FieldType::YesNo, 0), field("QB_TransferDate", FieldType::Date)};
}

// Pads the number to two digits: 1 gives Purchases01 and 12 gives Purchases12. Patch 843 uses it
// for the field definitions and for the SQL that zeroes them, so the two cannot drift apart in
// spelling.
QString purchasesField(int n)
{
    return QStringLiteral("Purchases%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The twelve report rows; the first row refused by the unique description ends the step.
int addBuyersGuideRows(PatchEnv& env)
{
    // Prepared once and run twelve times. Each pass binds both placeholders again before exec, so
    // no value is carried over from the pass before.
    db::Statement insert(env.db, QStringLiteral("INSERT INTO Buyers_Guide_Definitions (BG_Description, BG_ReportName) "
                                                "VALUES (:d, :r)"));
    // 0 gives "Buyers Guide" with buy_gide.rpt, 1 gives "Buyers Guide (01)" with buy_gide1.rpt,
    // and 11 gives "Buyers Guide (11)" with buy_gide11.rpt. Row 0 is the plain one without a
    // number.
    for (int n = 0; n < 12; ++n) {
        const QString description = n == 0 ? QStringLiteral("Buyers Guide")
                                           : QStringLiteral("Buyers Guide (%1)").arg(n, 2, 10, QLatin1Char('0'));
        // The number is padded in the description but not in the report name, so one cannot be
        // derived from the other by copying the digits.
        const QString report = n == 0 ? QStringLiteral("buy_gide.rpt") : QStringLiteral("buy_gide%1.rpt").arg(n);
        insert.bind({{QStringLiteral(":d"), description}, {QStringLiteral(":r"), report}});
        insert.exec();
    }
    return 0;
}

// 250 characters in groups of ten: "X", then the last digit of 2 to 24, then "X" again.
QString poFillerText()
{
    // Ten characters here, 23 groups of ten from the loop and ten at the end make the 250.
    QString out = QString(10, QLatin1Char('X'));
    // Adding the last digit to '0' gives one character per group: k = 9 writes "9999999999", k =
    // 10 starts again with zeros, and k = 24 ends the run with fours.
    for (int k = 2; k <= 24; ++k) out += QString(10, QLatin1Char(char('0' + k % 10)));
    return out + QString(10, QLatin1Char('X'));
}

// Fields whose default is only for rows added later: the rows there keep no value. (The engine gives
// the rows there a new field's default, so they are emptied again in the same step.)
std::vector<PatchOp> fieldsLeftEmpty(const char* table, const std::vector<db::FieldDef>& defs)
{
    // For the first call this builds "OTP_Level = NULL, OTP_State_Code = NULL, ..." from the same
    // definitions that are added, so a field put in the list is emptied as well. The list must
    // hold at least one field, otherwise the UPDATE has nothing after SET.
    QStringList empty;
    for (const db::FieldDef& f : defs) empty << f.name + QStringLiteral(" = NULL");
    // The two operations form the whole step and their order matters, since the UPDATE names
    // columns that the first one creates. The table and field names are put into the text because
    // SQL parameters can stand for values but not for names.
    return {fields(table, defs),
            patch_op::Statements{{{QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(table), empty.join(QStringLiteral(", "))), {}}}}};
}

// Only joins folder and name; it does not look whether the file is there. The callers make that
// test themselves, because a missing file means something different to each of them.
QString inDataFolder(const PatchEnv& env, const char* name)
{
    return QDir(env.dataFolder).filePath(QString::fromLatin1(name));
}

// The special GL account and amount of the QuickBooks bills, in their own database beside the main one.
int addBillSpecialFields(PatchEnv& env)
{
    const QString path = inDataFolder(env, "qb_bills.mdb");
    // A missing bills database is reported as a result code and not as an exception, and it is
    // checked before open is called.
    if (!db::Database::exists(path)) return patch_code::qbBillsNotFound;
    // A second connection, separate from the one in env, so transactions on the main database do
    // not cover what is done here. It is declared before the transactions and therefore outlives
    // them: C++ destroys locals in reverse order, so each transaction ends while its connection is
    // still open.
    const std::unique_ptr<db::Database> bills = db::Database::open(path);
    const QString table = QStringLiteral("QB_Invoices");
    // Each field is kept once added, as in the main database's field steps.
    {
        // The account field and its permission for zero-length text share one commit, so the field
        // is not kept without the setting that belongs to it. The braces end this transaction
        // before the next one starts on the same connection.
        db::Transaction tx(*bills);
        db::addFieldChecked(*bills, table, db::FieldDef{QStringLiteral("Special_GL_Account"), FieldType::Text, 100, {}});
        db::setAllowZeroLength(*bills, table, QStringLiteral("Special_GL_Account"), true);
        tx.commit();
    }
    // Separate from the account field: if adding the amount fails, the account field committed
    // above stays. The amount is a Currency field that starts at 0.
    db::Transaction tx(*bills);
    db::addFieldChecked(*bills, table, db::FieldDef{QStringLiteral("Special_GL_Amount"), FieldType::Currency, 0, 0});
    tx.commit();
    return 0;
}

// A side database shipped with a program update takes its place when the data folder has none; one
// there already is kept, and so is the shipped copy then.
struct ShippedCopy {
    // The name the program works with; the next field is the name under which the update delivers
    // the file. Both are looked up in the data folder.
    const char* name;
    const char* shipped;
    // The result codes of the three outcomes, in the order in which they are tested: the target
    // exists, neither file exists, the shipped file was renamed. Each database brings its own
    // three, so a code tells both the file and the outcome: for qb_bills.mdb, 999993 means that
    // neither was found.
    int there, neither, moved;
};
int putShippedCopyInPlace(const PatchEnv& env, const ShippedCopy& c)
{
    const QString target = inDataFolder(env, c.name);
    // Has to come before the rename. QFile::rename does not overwrite an existing file but fails,
    // so without this test a folder that is already complete would end in the error below instead
    // of an ordinary result.
    if (db::Database::exists(target)) return c.there;
    const QString shipped = inDataFolder(env, c.shipped);
    // With no target and nothing to rename, the step reports this and leaves the folder as it is;
    // no empty database is created.
    if (!QFile::exists(shipped)) return c.neither;
    // A rename and not a copy: the shipped file is gone afterwards, and a later run finds the
    // target and returns the "there" code. A failed rename is thrown with both paths in the
    // message, unlike the three expected outcomes, which are returned.
    if (!QFile::rename(shipped, target))
        throw Error(75, QStringLiteral("%1 could not be renamed to %2.").arg(shipped, target));
    return c.moved;
}

// The lambda runs long after this function has returned, so it holds its own copy of the record.
// The record stores bare pointers, which is sound only as long as the names passed in live for the
// whole program, as the string literals below do.
PatchStep shippedCopyStep(int number, const char* label, ShippedCopy copy)
{
    // Number 15 gives PATCH_930_15, the same form as the names written out for the other function
    // steps.
    const QString name = QStringLiteral("PATCH_930_%1").arg(number);
    return step(number, label, {patch_op::Function{name, [copy](PatchEnv& env) { return putShippedCopyInPlace(env, copy); }}});
}

// A step of 930 that works on the data folder: on the delivered database the main database's own run does it.
PatchStep mainFolderOnly(PatchStep s)
{
    // The skip label is derived from the step's own label: "QB BILLS" becomes "QB BILLS (VEZED
    // SKIP)". The step comes in by value, so the caller has to use the one returned.
    s.dbfixSkipLabel = s.label + QStringLiteral(" (VEZED SKIP)");
    return s;
}

} // namespace

// Registers patches 842 to 930 without running anything. Most fields come as a pair of steps: one
// adds the field with a default for rows to come, the next writes the starting value into the rows
// already there. The pairs must stay in that order, because the second names the column the first
// creates.
void addPatches842To930(PatchSteps& steps)
{
    // The single fill of step 12 covers both purchase-order tables, so it has to stand after steps
    // 10 and 11. The three QB fills write the flag and leave QB_TransferDate without a value. The
    // two GL rows of step 9 are data and not structure, and that step carries its own skip label.
    steps[842] = {
        step(1, "PREBOOKS", {fields("Inventory_Prebooks", {text("PB_Message", 28)}, {QStringLiteral("PB_Message")})}),
        guarded(step(2, "PREBOOKS UPDT",
                     {statements({sql("UPDATE Inventory_Prebooks SET PB_Message = :e", {{QStringLiteral(":e"), emptyText()}})})})),
        step(3, "VENDOR", {fields("Vendor", {text("QB_Name", 50)}, {QStringLiteral("QB_Name")})}),
        guarded(step(4, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET QB_Name = :e", {{QStringLiteral(":e"), emptyText()}})})})),
        step(5, "INVOICES_UPDATED QB", {fields("Invoices_Updated", qbTransfer())}),
        guarded(step(6, "INVOICES_UPDATED QB UPDT", {statements({sql("UPDATE Invoices_Updated SET QB_Transfer = 0")})})),
        step(7, "AR_UPDATED QB", {fields("AR_Updated", qbTransfer())}),
        guarded(step(8, "AR_UPDATED QB UPDT", {statements({sql("UPDATE AR_Updated SET QB_Transfer = 0")})})),
        skippedInDbfix(step(9, "ADD GL RECORDS",
                            {patch_op::Function{QStringLiteral("PATCH_842_09"), addPoChargeRows}}),
                       "ADD GL RECORDS (VEZED SKIP)"),
        step(10, "PO_HEADER", {fields("PO_Header", {field("QB_Reference", FieldType::Long, 0)})}),
        step(11, "PO_HEADER_UPDATED", {fields("PO_Header_Updated", {field("QB_Reference", FieldType::Long, 0)})}),
        guarded(step(12, "PO_HEADERS UPDT",
                     {statements({sql("UPDATE PO_Header SET QB_Reference = 0"), sql("UPDATE PO_Header_Updated SET QB_Reference = 0")})})),
        step(13, "AR_LOG QB", {fields("AR_Log", qbTransfer())}),
        guarded(step(14, "AR_LOG QB UPDT", {statements({sql("UPDATE AR_Log SET QB_Transfer = 0")})})),
    };

    // Built side by side in the loop: the definitions for step 1 of patch 843 and the matching
    // assignments for its step 2.
    std::vector<db::FieldDef> purchases;
    QStringList zeroes;
    // Counts from 1 to 12 inclusive, giving Purchases01 to Purchases12; each pass adds one
    // Currency field with default 0 and one "= 0" assignment.
    for (int n = 1; n <= 12; ++n) {
        purchases.push_back(db::FieldDef{purchasesField(n), FieldType::Currency, 0, 0});
        zeroes << purchasesField(n) + QStringLiteral(" = 0");
    }
    // The twelve assignments are joined into one UPDATE, so the table is passed over once instead
    // of twelve times. Step 8 has to stand before step 9: it makes the table that receives the
    // report rows, and its unique index on the description is what refuses them a second time.
    steps[843] = {
        step(1, "PO_UPDATED", {fields("PO_Header_Updated", purchases)}),
        guarded(step(2, "PO_UPDATED UPDT",
                     {patch_op::Statements{{{QStringLiteral("UPDATE PO_Header_Updated SET ") + zeroes.join(QStringLiteral(", ")), {}}}}})),
        step(3, "INVENTORY", {fields("Inventory", {field("BumpToMinimum", FieldType::Long, 0)})}),
        guarded(step(4, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET BumpToMinimum = 0")})})),
        step(5, "PROMO DEF TABLE",
             {newTable(tableOf("Promotion_Definitions", {field("Promo_Number", FieldType::Long, 0), text("Promo_Description", 30)},
                               {index("Promo_Number", true)}))}),
        step(6, "ROUTES", {fields("routes", {field("Route_Tracking_ID", FieldType::Long, 0)})}),
        guarded(step(7, "ROUTES UPDT", {statements({sql("UPDATE routes SET Route_Tracking_ID = 0")})})),
        step(8, "BUYERS GUIDE TABLE",
             {newTable(tableOf("Buyers_Guide_Definitions", {text("BG_Description", 30), text("BG_ReportName", 30)},
                               {index("BG_Description", true)}))}),
        skippedInDbfix(step(9, "ADD BG REPORT NAMES", {patch_op::Function{QStringLiteral("PATCH_843_09"), addBuyersGuideRows}}),
                       "ADD BG REPORT NAMES (VEZED SKIP)"),
    };

    // Bound by the prebook fill in step 12, where the one :t serves both flags and :e the delivery
    // code.
    const db::Params yes{{QStringLiteral(":t"), kTrue}, {QStringLiteral(":e"), emptyText()}};
    // Confirmed starts here with default 0 and patch 903 later changes that default to true, so
    // the value a new order line gets depends on how far the database has been patched. The
    // prebook flags go the other way: they are on from the start, for existing prebooks as well as
    // new ones. Step 6 has no fill after it on purpose, since its own second operation empties the
    // new fields.
    steps[844] = {
        step(1, "ORDER DETAIL",
             {fields("Order_Detail", {field("Confirmed", FieldType::YesNo, 0), field("OTP_Amount_State", FieldType::Currency, 0),
                                      field("OTP_Amount_County", FieldType::Currency, 0), field("OTP_Amount_City", FieldType::Currency, 0)})}),
        guarded(step(2, "ORDER DETAIL UPDT",
                     {statements({sql("UPDATE Order_Detail SET Confirmed = 0, OTP_Amount_State = 0, OTP_Amount_County = 0, "
                                      "OTP_Amount_City = 0")})})),
        step(3, "ORDER HEADER", {fields("Order_Header", {field("Original_Invoice_Number", FieldType::Long, 0)})}),
        guarded(step(4, "ORDER HEADER UPDT", {statements({sql("UPDATE Order_Header SET Original_Invoice_Number = 0")})})),
        step(5, "INVOICE CHANGES TABLE",
             {newTable(tableOf("Invoices_Changed",
                               {field("Order_Number", FieldType::Long), field("Invoice_Number", FieldType::Long),
                                field("Invoice_Date", FieldType::Date), field("C_Number", FieldType::Long),
                                field("Original_Invoice_Amount", FieldType::Currency, 0), field("Date_Changed", FieldType::Date),
                                field("UserNumber", FieldType::Long), field("Final_Invoice_Number", FieldType::Long)},
                               {index("Order_Number"), index("Invoice_Number")}))}),
        // The posted lines are left for the other-tobacco conversion to fill.
        step(6, "ITEM TRACKING",
             fieldsLeftEmpty("Item_Tracking", {field("OTP_Level", FieldType::Byte, 0), field("OTP_State_Code", FieldType::Byte, 0),
                                               field("OTP_County_Code", FieldType::Byte, 0), field("OTP_City_Code", FieldType::Byte, 0)})),
        step(7, "INVOICES", {fields("Invoices", {field("HouseChargeApplied", FieldType::Currency, 0)})}),
        guarded(step(8, "INVOICES UPDT", {statements({sql("UPDATE Invoices SET HouseChargeApplied = 0")})})),
        step(9, "INVOICES_UPDATED", {fields("Invoices_Updated", {field("HouseChargeApplied", FieldType::Currency, 0)})}),
        guarded(step(10, "INVOICES_UPDATED UPDT", {statements({sql("UPDATE Invoices_Updated SET HouseChargeApplied = 0")})})),
        step(11, "PREBOOKS",
             {fields("Inventory_Prebooks", {field("PB_AddAsNewOrder", FieldType::YesNo, kTrue), field("PB_PromptAtOrder", FieldType::YesNo, kTrue),
                                            text("PB_DeliveryCode", 1)},
                     {QStringLiteral("PB_DeliveryCode")})}),
        guarded(step(12, "PREBOOKS UPDT",
                     {statements({sql("UPDATE Inventory_Prebooks SET PB_AddAsNewOrder = :t, PB_PromptAtOrder = :t, PB_DeliveryCode = :e", yes)})})),
    };

    // This step and the next start with no operations and are completed by the loop, since the
    // five filler fields differ only in their number. They must be complete before steps[900] is
    // assigned, because the list takes copies.
    PatchStep fillerDefault = step(3, "PO HEADER FILL DEFAULT", {});
    PatchStep fillerRows = step(4, "PO HEADER FILL UPDT", {});
    std::vector<std::pair<QString, db::Params>> fillerUpdates;
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("filler%1").arg(n);
        // A default reaches only rows added later; the UPDATE collected in the next lines gives
        // the existing rows the same text. Both take it from poFillerText, so old and new headers
        // match.
        fillerDefault.ops.push_back(patch_op::Default{QStringLiteral("PO_Header"), name, poFillerText()});
        fillerUpdates.push_back({QStringLiteral("UPDATE PO_Header SET %1 = :f").arg(name), {{QStringLiteral(":f"), poFillerText()}}});
    }
    // The five updates become one operation of a single step. The vector is moved from here and
    // must not be used again below.
    fillerRows.ops.push_back(patch_op::Statements{std::move(fillerUpdates)});
    // Step 2 clears the mark on all lines before setting it on some, so its outcome does not
    // depend on earlier values: a line of a type 3 order goes to 0 and then to -1, a line of a
    // type 1 order stays at 0.
    steps[900] = {
        step(1, "ORDER DETAIL", {fields("Order_Detail", {field("DirectShip", FieldType::YesNo, 0)})}),
        // The lines of direct-ship orders (type 3) are marked in one statement; lines without a header stay False.
        skippedInDbfix(guarded(step(2, "ORDER DETAIL UPDT",
                                    {statements({sql("UPDATE Order_Detail SET DirectShip = 0"),
                                                 sql("UPDATE Order_Detail SET DirectShip = :t WHERE Order_Number IN "
                                                     "(SELECT Order_Number FROM Order_Header WHERE Order_Type = 3)",
                                                     {{QStringLiteral(":t"), kTrue}})})})),
                       "ORDER DETAIL UPDT (VEZED SKIP)"),
        fillerDefault,
        fillerRows,
    };

    // Trade_Code gets a unique index, so step 1 needs a table without repeated codes; the two
    // AR_Details indexes accept repeats. Step 5 alters only the default: order lines already there
    // keep the Confirmed value they have. Inventory_Pending holds at most one row per item, so
    // pending quantities have to be added to that row and not inserted as new ones.
    steps[903] = {
        step(1, "CLASS OF TRADE - SET INDEX", {patch_op::Index{QStringLiteral("Class_Of_Trade"), index("Trade_Code", true)}}),
        step(2, "AR_DETAILS - SET INDEX P_Number", {patch_op::Index{QStringLiteral("AR_Details"), index("P_Number")}}),
        step(3, "AR_DETAILS - SET INDEX Invoice", {patch_op::Index{QStringLiteral("AR_Details"), index("Applied_To_Invoice")}}),
        skippedInDbfix(step(4, "GL CASH INVOICE ACCT - Add 9000096", {patch_op::Function{QStringLiteral("PATCH_903_04"), addCashInvoiceRow}}),
                       "GL CASH INVOICE ACCT (VEZED SKIP)"),
        step(5, "SET ORDER CONFIRMED DEFAULT", {patch_op::Default{QStringLiteral("Order_Detail"), QStringLiteral("Confirmed"), kTrue}}),
        step(6, "CREATE INVENTORY PENDING",
             {newTable(tableOf("Inventory_Pending",
                               {field("Item_Number", FieldType::Long, 0), field("Pending_PO", FieldType::Double, 0),
                                field("Pending_PO_Units", FieldType::Double, 0), field("Pending_Orders", FieldType::Double, 0),
                                field("Pending_Orders_Units", FieldType::Double, 0)},
                               {index("Item_Number", true)}))}),
        step(7, "CPLIST (Add P1 - P6)",
             {fields("CPLIST", {field("OffInvoice_Amount", FieldType::Currency, 0), field("P1", FieldType::Currency, 0),
                                field("P2", FieldType::Currency, 0), field("P3", FieldType::Currency, 0),
                                field("P4", FieldType::Currency, 0), field("P5", FieldType::Currency, 0),
                                field("P6", FieldType::Currency, 0), field("Taxes", FieldType::Currency, 0)})}),
    };

    // The password column holds what the e-invoice settings store: sealed, so wider than a password.
    const auto whole = [](const char* name) { return field(name, FieldType::Long, 0); };
    // EDI_Number is unique, so there is one settings row per number. The whole-number fields,
    // among them the two counters GSCounter and TransCounter, start at 0. Step 5 creates a table
    // without rows and therefore needs no fill, unlike the customer and inventory fields before
    // it.
    steps[920] = {
        step(1, "CUSTOMER", {fields("Customer", {text("C_StoreID", 80), text("C_StoreIDQ", 2)},
                                    {QStringLiteral("C_StoreID"), QStringLiteral("C_StoreIDQ")})}),
        guarded(step(2, "CUSTOMER UPDT",
                     {statements({sql("UPDATE Customer SET C_StoreID = :e, C_StoreIDQ = :e", {{QStringLiteral(":e"), emptyText()}})})})),
        step(3, "INVENTORY", {fields("Inventory", {field("AvgCost", FieldType::Currency, 0)})}),
        guarded(step(4, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET AvgCost = 0")})})),
        step(5, "CREATE EDI810 SETTINGS",
             {newTable(tableOf("EDI810_Settings",
                               {whole("EDI_Number"), whole("EDI_Type"), text("IXSenderIDQ", 2), text("IXSenderID", 15),
                                text("IXRcvrIDQ", 2), text("IXRcvrID", 15), whole("GSCounter"), text("GSSenderID", 15),
                                text("GSRcvrID", 15), whole("TransCounter"), whole("GroupNo"), text("D_Name", 60), text("D_IDQ", 2),
                                text("D_ID", 80), text("INV_UM", 2), text("INV_PIDQ", 2), text("ElementEnd", 1),
                                text("SegmentEnd", 1), text("EDI_Group", 20), text("FTP_Host", 100), text("FTP_User", 50),
                                text("FTP_Password", 255), text("FTP_Directory", 50)},
                               {index("EDI_Number", true)}))}),
    };

    // The adjustment reference is a key: the empty text is refused by its rule.
    const std::vector<db::FieldDef> adjustments{text("AR_Ref", 10), text("GL_AccountName", 100), text("AR_Type", 3)};
    // LASTAPPLIED_TEMP gets two unique indexes, one on the payment and one on the invoice; patch
    // 940 drops the second again. Step 14 changes a qb_bills.mdb that is already there, while step
    // 15 puts the shipped one in place when there is none. With only the shipped file present,
    // step 14 therefore returns its not-found code and step 15 then renames the file, which step
    // 14 has not altered in that run.
    steps[930] = {
        step(1, "VENDOR", {fields("Vendor", {whole("V_Order_IntervalDays"), whole("V_Lead_TimeDays")})}),
        guarded(step(2, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_Order_IntervalDays = 0, V_Lead_TimeDays = 0")})})),
        step(3, "ORDER DETAIL", {fields("Order_Detail", {whole("GL_Special")})}),
        guarded(step(4, "ORDER DETAIL UPDT", {statements({sql("UPDATE Order_Detail SET GL_Special = 0")})})),
        step(5, "PO DETAIL", {fields("PO_Detail", {whole("GL_Special")})}),
        guarded(step(6, "PO DETAIL UPDT", {statements({sql("UPDATE PO_Detail SET GL_Special = 0")})})),
        step(7, "RCV UPDATED", {fields("Receiving_Updated", {whole("GL_Special")})}),
        guarded(step(8, "RCV UPDATED UPDT", {statements({sql("UPDATE Receiving_Updated SET GL_Special = 0")})})),
        step(9, "ITEM TRACKING",
             fieldsLeftEmpty("Item_Tracking", {field("Sales_Cat", FieldType::Byte, 0), field("GL_Special", FieldType::Byte, 0)})),
        step(10, "CREATE CUSTOMER ORDER",
             {newTable(tableOf("Cust_Order", {whole("C_Number"), whole("Item_Number"), field("Qty", FieldType::Double, 0), text("Delivery_Code", 1)},
                               {index("C_Number"), index("Item_Number")}))}),
        step(11, "CREATE INVENTORY_GL",
             {newTable(tableOf("Inventory_GL",
                               {whole("Item_Number"), text("GL_AccountName_SALES", 100), text("GL_AccountName_INVENTORY", 100),
                                text("GL_AccountName_COGS", 100), text("GL_AccountName_PURCHASES", 100)},
                               {index("Item_Number", true)}))}),
        step(12, "CREATE ADJ DEFS",
             {patch_op::Table{tableOf("ADJ_Definitions", adjustments, {index("AR_Ref", true)}),
                              {QStringLiteral("GL_AccountName"), QStringLiteral("AR_Type")}},
              patch_op::Rule{QStringLiteral("ADJ_Definitions"), QStringLiteral("AR_Ref"), QStringLiteral("<>\"\""),
                             QStringLiteral("An adjustment reference may not be empty.")}}),
        step(13, "CREATE LASTAPPLIED_TEMP",
             {newTable(tableOf("LASTAPPLIED_TEMP", {whole("P_Number"), whole("Invoice_Number"), field("LastApplied_Date", FieldType::Date)},
                               {index("P_Number", true), index("Invoice_Number", true)}))}),
        mainFolderOnly(step(14, "QB BILLS", {patch_op::Function{QStringLiteral("PATCH_930_14"), addBillSpecialFields}})),
        mainFolderOnly(shippedCopyStep(15, "COPY/RENAME QB_BILLS.MDB", {"qb_bills.mdb", "qb_bills_updt.mdb", 999992, 999993, 999994})),
        mainFolderOnly(shippedCopyStep(16, "COPY/RENAME INVHISTORY.MDB", {"invhistory.mdb", "invhistory_updt.mdb", 999995, 999996, 999997})),
        mainFolderOnly(shippedCopyStep(17, "COPY/RENAME AR_ARCHIVE.MDB", {"ar_archive.mdb", "ar_archive_updt.mdb", 999998, 999999, 1000000})),
    };
}

} // namespace kx::data
