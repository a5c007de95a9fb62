// The purchase-order line's receiving comparison and delivery code, the broken units received, the
// items' taxable status and breakable flag, the month-end receivables table and the general-ledger
// summary with its standard rows. Definitions are the ones this version's tables hold.
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/error.h"

namespace kx::data {

using namespace build;
using db::FieldType;

// Builds the whole plan in memory and then writes it row by row, matched on GL_Code. It serves
// step 8 of this patch and, by the name PATCH_819_08, the tool that reloads the summary, so it has
// to bear being run over a filled table.
int seedGlSummary(PatchEnv& env)
{
    // The plan has six codes for each of at most twelve categories before the fixed rows at 9000073.
    db::Database& db = env.db;
    // The order matters: a category's codes come from its place in this list, not from its own
    // number. A category added in the middle moves those after it up by six codes.
    const auto categories = db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                                   "ORDER BY Sales_Category"));
    // Twelve categories take 12 x 6 = 72 codes, 9000001 to 9000072. A thirteenth would start at
    // 9000073, the code of SALES TAX. The check comes before any write, so a refusal leaves
    // GL_Summary untouched.
    if (categories.size() > 12)
        throw Error(err::DuplicateKey, QStringLiteral("The GL code plan has room for twelve sales categories; there are %1.")
                                           .arg(categories.size()));
    // The place of a text here, counted from 1, becomes GL_Group2; reordering them would change
    // the meaning of codes already in use.
    static const char* const kinds[] = {" : SALES", " : COGS", " : COGS(2)", " : TAXES", " : PURCHASES", " : INVENTORY"};
    // group1 is a variant because it carries Sales_Category just as it was read, while the fixed
    // rows put a plain number there. group2 is 1 to 6 for category rows and 0 for fixed ones.
    struct PlanRow {
        qlonglong code;
        QVariant group1;
        int group2;
        QString description;
    };
    std::vector<PlanRow> plan;
    // Raised before each use, so the first code is 9000001. The third category's COGS row, kind 2,
    // gets 9000000 + 2 x 6 + 2 = 9000014.
    qlonglong code = 9000000;
    for (const db::Row& c : categories)
        for (int kind = 1; kind <= 6; ++kind)
            plan.push_back({++code, c.value(QStringLiteral("Sales_Category")), kind,
                            c.value(QStringLiteral("Category_Desc")).toString() + QString::fromLatin1(kinds[kind - 1])});
    // These codes do not depend on how many categories there are; with fewer than twelve, the
    // codes between the last category and 9000073 are simply not in the plan.
    const struct {
        qlonglong code;
        int group1;
        const char* description;
    } fixed[] = {{9000073, 13, "SALES TAX"},
                 {9000074, 13, "DEPOSITS"},
                 {9000075, 13, "DELIVERY"},
                 {9000076, 13, "OTHER CHARGE"},
                 {9000077, 13, "NYS PREPAID"},
                 {9000090, 14, "AR PAYMENTS / BANK DEPOSIT"},
                 {9000091, 14, "AR - ADJUSTMENTS"},
                 {9000092, 14, "AR - RETURN CHECK"},
                 {9000093, 15, "ACCOUNTS RECEIVABLE"}};
    for (const auto& f : fixed) plan.push_back({f.code, f.group1, 0, QString::fromLatin1(f.description)});
    // A row of the plan gets its groups and description and keeps the account name given to it; rows
    // outside the plan stay as they are.
    db::Statement update(db, QStringLiteral("UPDATE GL_Summary SET GL_Group1 = :g1, GL_Group2 = :g2, "
                                            "GL_Description = :d WHERE GL_Code = :c"));
    // The account name starts as empty text, which step 7 allows for the text fields of
    // GL_Summary.
    db::Statement insert(db, QStringLiteral("INSERT INTO GL_Summary (GL_Group1, GL_Group2, GL_Code, GL_Description, "
                                            "GL_AccountName) VALUES (:g1, :g2, :c, :d, :a)"));
    for (const PlanRow& r : plan) {
        update.bind({{QStringLiteral(":g1"), r.group1}, {QStringLiteral(":g2"), r.group2}, {QStringLiteral(":d"), r.description},
                     {QStringLiteral(":c"), r.code}});
        update.exec();
        // A row was there and has been updated; inserting it as well would break the unique index
        // on GL_Code.
        if (update.rowsAffected() > 0) continue;
        insert.bind({{QStringLiteral(":g1"), r.group1}, {QStringLiteral(":g2"), r.group2}, {QStringLiteral(":c"), r.code},
                     {QStringLiteral(":d"), r.description}, {QStringLiteral(":a"), QString(QLatin1String(""))}});
        insert.exec();
    }
    return 0;
}

// Only describes the patch; nothing touches a database until a runner or tool takes up the steps.
// Their order counts: steps 3 and 5 fill fields that the steps before them add, and step 8 needs
// the table of step 7.
void addPatch819(PatchSteps& steps)
{
    const std::vector<db::FieldDef> monthEnd = {
        field("MonthEnd_Date", FieldType::Date), field("Process_Date", FieldType::Date),
        field("AR_TotalBalance", FieldType::Double, 0), field("AR_I", FieldType::Double, 0),
        field("AR_C", FieldType::Double, 0), field("AR_A", FieldType::Double, 0), field("AR_R", FieldType::Double, 0)};
    // Both groups default to 99, so a row inserted without them stands apart from the plan's rows,
    // which set both.
    const std::vector<db::FieldDef> glSummary = {
        field("GL_Group1", FieldType::Long, 99), field("GL_Group2", FieldType::Long, 99), field("GL_Code", FieldType::Long, 0),
        text("GL_Description", 50), text("GL_AccountName", 100), field("GL_PeriodStartDate", FieldType::Date),
        field("GL_PeriodEndDate", FieldType::Date), field("GL_PeriodAmount", FieldType::Double, 0),
        field("Amount_DB", FieldType::Double, 0), field("Amount_CR", FieldType::Double, 0)};
    // The guarded updates run only when the step before did not find its field there, or when
    // forced, so values entered since are not reset on an ordinary rerun. Step 8 is left out on
    // the delivered empty database, where its own label is used instead.
    steps[819] = {
        step(1, "PO DETAIL",
             {fields("PO_Detail", {text("Delivery_Code", 1), field("Compare_Qty", FieldType::Double, 0),
                                   field("Compare_Option", FieldType::Long, 0)},
                     {QStringLiteral("Delivery_Code")})}),
        step(2, "REC UPDATED", {fields("Receiving_Updated", {field("BrokenUnitsRecd", FieldType::Double, 0)})}),
        guarded(step(3, "PO DETAIL+ UPDT",
                     {statements({{QStringLiteral("UPDATE PO_Detail SET Compare_Qty = 0, Compare_Option = 0"), {}},
                                  {QStringLiteral("UPDATE Receiving_Updated SET BrokenUnitsRecd = 0"), {}}})})),
        step(4, "INVENTORY",
             {fields("Inventory", {db::FieldDef{QStringLiteral("Taxable_Status"), FieldType::Text, 1, QStringLiteral("S")},
                                   field("Breakable", FieldType::YesNo, 0)},
                     {QStringLiteral("Taxable_Status")})}),
        guarded(step(5, "INVENTORY UPDT",
                     {statements({{QStringLiteral("UPDATE Inventory SET Taxable_Status = :s, Breakable = 0"),
                                   {{QStringLiteral(":s"), QStringLiteral("S")}}}})})),
        step(6, "AR MONTH END TABLE", {patch_op::Table{db::TableDef{QStringLiteral("AR_MonthEnd"), monthEnd, {}}, {}}}),
        step(7, "GL SUMMARY TABLE",
             {patch_op::Table{db::TableDef{QStringLiteral("GL_Summary"), glSummary, {index("GL_Code", true)}},
                              textFields(glSummary)}}),
        skippedInDbfix(step(8, "ADD GL RECORDS", {patch_op::Function{QStringLiteral("PATCH_819_08"), seedGlSummary}}),
                       "ADD GL RECORDS ((VEZED SKIP))"),
    };
}

} // namespace kx::data
