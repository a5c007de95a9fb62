#include "admin/permission_list.h"
#include "app/control_db.h"
#include "app/startup.h"
#include "app/workstation_init.h"
#include "customers/route_update.h"
#include "data/patch_runner.h"
#include "data/site_field_order.h"
#include "data/schema_dump.h"
#include "db/schema_ops.h"
#include "platform/jet/jet_read.h"
#include "receivables/receivables.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/patch_undo.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kx {
namespace {

QString golden(const char* name)
{
    return QString::fromUtf8(test::fileBytes(QStringLiteral(KX_PATCH_GOLDEN) + QString::fromLatin1(name)));
}

// With KX_WRITE_LAYOUTS naming a folder, the layouts the tests make are written there for review.
void keepForReview(const char* name, const QString& dump)
{
    const QString folder = qEnvironmentVariable("KX_WRITE_LAYOUTS");
    if (folder.isEmpty()) return;
    QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dump.toUtf8());
}

// A dump's lines, each field and index line led by its table's name.
QStringList qualified(const QString& dump)
{
    QStringList out;
    QString table;
    for (const QString& l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (l.startsWith(QLatin1String("table "))) table = l.mid(6);
        out << (l.startsWith(QLatin1String("table ")) ? l : table + QStringLiteral(": ") + l);
    }
    return out;
}

// The lines of one dump that the other lacks, marked - and +.
QString differences(const QString& expected, const QString& actual)
{
    const QStringList e = qualified(expected);
    const QStringList a = qualified(actual);
    QString out;
    for (const QString& l : e)
        if (!a.contains(l)) out += QStringLiteral("- ") + l + QLatin1Char('\n');
    for (const QString& l : a)
        if (!e.contains(l)) out += QStringLiteral("+ ") + l + QLatin1Char('\n');
    return out;
}

TEST(PatchLayouts, TheDeliveredLayoutIsThisVersionsLessWhatEveryPatchMakes)
{
    test::TestWorld w;
    db::Database& db = w.main();
    data::takeAwayWhatPatchesMake(db, test::listedPatches(792, 1490));
    // The receivable details lived in the main database until patch 1210 moved their rows to the
    // archive, which alone keeps the table now: back as the archive has it, less the indexes that
    // patch 903 gave it.
    db::TableDef details = receivables::arDetailsTableDef();
    std::erase_if(details.indexes, [](const db::IndexDef& ix) {
        return ix.name == QLatin1String("P_Number") || ix.name == QLatin1String("Applied_To_Invoice");
    });
    db.createTable(details);
    const QString made = data::schemaDump(db);
    keepForReview("layout_before_patches.txt", made);
    // Databases of that age hold the lines' location as a number; this version keeps it as text.
    EXPECT_EQ(differences(data::layoutBeforePatches(), made).toStdString(),
              "- Order_Detail: field Location Long 0\n+ Order_Detail: field Location Text 50\n");
}


// An empty database of the delivered layout beside the world's main one, and a runner over it.
struct Delivered {
    explicit Delivered(test::TestWorld& w, bool dbfix = false)
        : db(db::Database::create(w.dataFolder() + QStringLiteral("vezED.mdb"))),
          runner(*db, state, data::patchList(), w.ui, [this](const QString& l) { lines << l; }, w.dataFolder(),
                 QDate(2026, 12, 20), QStringLiteral("20261220.093015"))
    {
        data::createFromSchemaDump(*db, data::layoutBeforePatches());
        state.autoRun = true;
        state.dbfixMode = dbfix;
        runner.ensureRecord();
    }
    // Runs the program's patches from the first through the one of that number.
    void runThrough(int last)
    {
        for (const data::Patch& p : data::patchList())
            if (p.name.mid(6).toInt() <= last) runner.runPatch(p.name);
    }
    std::unique_ptr<db::Database> db;
    data::PatchRunState state;
    QStringList lines;
    data::PatchRunner runner;
};

TEST(PatchLayouts, ADumpMakesItsOwnLayoutAgain)
{
    test::TestWorld w;
    Delivered d(w);
    EXPECT_EQ(data::schemaDump(*d.db), data::layoutBeforePatches());
    // A line it cannot read is refused before anything is made.
    auto other = db::Database::create(w.dataFolder() + QStringLiteral("other.mdb"));
    for (const char* dump : {"table T\nfield A Whole 0\n", "field A Long 0\n", "table T\nindex I unique\n",
                             "table T\nfield A Text 5 default=\"x\n"}) {
        try {
            data::createFromSchemaDump(*other, QString::fromLatin1(dump));
            ADD_FAILURE() << dump;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3075) << dump;
        }
        EXPECT_TRUE(other->tables().filter(QRegularExpression(QStringLiteral("^[^S]"))).isEmpty()) << dump;
    }
}

// What this version's tables have that the patches' road does not give (-), and what the road leaves
// that this version's tables lack or hold otherwise (+), the empty-text flags aside, which this
// version's tables do not record (their validation rules are compared: a new folder gets the road's):
// - this version's own row keys and keys (the buyer's-guide reports', the equipment's, the
//   trade-show entries', the item specials', the frozen-food summary's workstation) and indexes of its
//   own (the override log, the receipts, the payment log, the report groups, the applied-payments work
//   table's key of customer and entry), which start-up adds to a patched database; the item's NACS_ID,
//   which patch 1070 drops and this version keeps; the lines' location as text (a copy of the item's
//   location, sorted as text), which the delivered layout holds as a number;
// - the adjustment reference required (both refuse an empty one by the patch's rule);
// - the receivable details, which this version keeps in the archive alone, and the patches' work
//   tables (month-end balances, customer orders, ledger subtotals) with their indexes.
// Every other definition is the road's: fields, types, sizes, defaults, indexes and rules.
const char* const kRoadDifferences =
    "- ADJ_Definitions: field AR_Ref Text 10 required rule=\"<>\\\"\\\"\" "
    "text=\"An adjustment reference may not be empty.\"\n"
    "- Buyers_Guide_Definitions: field BG_ID Counter 0\n"
    "- Equip_CustomerSummary: field Workstation Long 0 default=0\n"
    "- Equip_CustomerSummary: index PrimaryKey unique primary : Workstation C_Number\n"
    "- Equipment: field Equipment_ID Counter 0\n"
    "- Equipment: index PrimaryKey unique primary : Equipment_ID\n"
    "- Inventory: field NACS_ID Long 0 default=0\n"
    "- Inventory_Override: index Control_Date : Control_Date\n"
    "- Inventory_Override: index Item_Number : Item_Number\n"
    "- Inventory_SpecialsX: field SpecialX_ID Counter 0\n"
    "- LASTAPPLIED_TEMP: index C_Number_P_Number unique : C_Number P_Number\n"
    "- Order_Detail: field Location Text 50\n"
    "- PO_Receipts_Confirm: index Item_Number : Item_Number Control_Date\n"
    "- PO_Receipts_Confirm: index PO_Number : PO_Number\n"
    "- POS_PaymentLog: index Control_Date : Control_Date\n"
    "- POS_PaymentLog: index P_Number : P_Number\n"
    "- report: index Group_ID : Group_ID\n"
    "- Trade_Show: field TradeShow_Entry_ID Counter 0\n"
    "+ ADJ_Definitions: field AR_Ref Text 10 rule=\"<>\\\"\\\"\" "
    "text=\"An adjustment reference may not be empty.\"\n"
    "+ table AR_Details\n"
    "+ AR_Details: field P_Number Long 0\n"
    "+ AR_Details: field C_Number Long 0\n"
    "+ AR_Details: field Posting_Date Date 0\n"
    "+ AR_Details: field P_Ref Text 50\n"
    "+ AR_Details: field P_Date Date 0\n"
    "+ AR_Details: field P_Amount Currency 0\n"
    "+ AR_Details: field Applied_To_Type Text 1\n"
    "+ AR_Details: field Applied_To_Ref Text 50\n"
    "+ AR_Details: field Applied_To_PNumber Long 0\n"
    "+ AR_Details: field Applied_To_InvoiceDate Date 0\n"
    "+ AR_Details: field Applied_To_Invoice Long 0\n"
    "+ AR_Details: field Applied_To_InvoiceAmount Currency 0\n"
    "+ AR_Details: field Applied_Amount Currency 0\n"
    "+ AR_Details: field Auto_Applied YesNo 0 default=0\n"
    "+ AR_Details: field Applied_From_Credit YesNo 0 default=0\n"
    "+ AR_Details: field Applied_From_CreditInvoice Long 0\n"
    "+ AR_Details: field Control_Date Date 0\n"
    "+ AR_Details: field Control_Time Date 0\n"
    "+ AR_Details: field Status Integer 0 default=0\n"
    "+ AR_Details: index Applied_To_Invoice : Applied_To_Invoice\n"
    "+ AR_Details: index Applied_To_PNumber : Applied_To_PNumber\n"
    "+ AR_Details: index C_Number : C_Number\n"
    "+ AR_Details: index P_Number : P_Number\n"
    "+ table AR_MonthEnd\n"
    "+ AR_MonthEnd: field MonthEnd_Date Date 0\n"
    "+ AR_MonthEnd: field Process_Date Date 0\n"
    "+ AR_MonthEnd: field AR_TotalBalance Double 0 default=0\n"
    "+ AR_MonthEnd: field AR_I Double 0 default=0\n"
    "+ AR_MonthEnd: field AR_C Double 0 default=0\n"
    "+ AR_MonthEnd: field AR_A Double 0 default=0\n"
    "+ AR_MonthEnd: field AR_R Double 0 default=0\n"
    "+ table Cust_Order\n"
    "+ Cust_Order: field C_Number Long 0 default=0\n"
    "+ Cust_Order: field Item_Number Long 0 default=0\n"
    "+ Cust_Order: field Qty Double 0 default=0\n"
    "+ Cust_Order: field Delivery_Code Text 1\n"
    "+ Cust_Order: index C_Number : C_Number\n"
    "+ Cust_Order: index Item_Number : Item_Number\n"
    "+ table GL_SummarySubtotals\n"
    "+ GL_SummarySubtotals: field GL_Code Long 0 default=0\n"
    "+ GL_SummarySubtotals: field GL_Description Text 50\n"
    "+ GL_SummarySubtotals: field GL_AccountName Text 100\n"
    "+ GL_SummarySubtotals: field GL_PeriodAmount Double 0 default=0\n"
    "+ GL_SummarySubtotals: field Amount_DB Double 0 default=0\n"
    "+ GL_SummarySubtotals: field Amount_CR Double 0 default=0\n"
    "+ GL_SummarySubtotals: field GL_Option Text 50\n"
    "+ GL_SummarySubtotals: field GL_Value Text 50\n"
    "+ GL_SummarySubtotals: index GL_Code : GL_Code\n"
    "+ LASTAPPLIED_TEMP: index P_Number unique : P_Number\n"
    "+ Order_Detail: field Location Long 0\n";

// Field definitions read from the patches' own texts, written down apart from the program's tables and
// from the reviewed layouts (both made by the same hand as the patches): what the road must make of them.
// A date default of the day is a date stamp, a text with the empty text allowed "zl".
const char* const kPatchDefinitions[] = {
    // 808: the equipment and the alias UPC tables.
    "Equipment: field C_Number Long 0 default=0", "Equipment: field Serial_Number Text 30 zl",
    "Equipment: field Property_Tag Text 30 zl", "Equipment: field Model Text 30 zl",
    "Equipment: field Primary_Vendor Long 0 default=0", "Equipment: field Placement_Date Date 0 stamp=date",
    "Equipment: field Notes Text 100 zl", "Inventory_UPC_Alias: field Item_Number Long 0 default=0",
    "Inventory_UPC_Alias: field UPC_Number Double 0 default=0", "Inventory_UPC_Alias: field Status Long 0 default=0",
    // 817: the subclass's retail cutoffs.
    "Inventory_SubClass: field Retail1 Double 0 default=0", "Inventory_SubClass: field Retail1_Cutoff Date 0 stamp=date",
    "Inventory_SubClass: field Retail2 Double 0 default=0", "Inventory_SubClass: field Retail2_Cutoff Date 0 stamp=date",
    "Inventory_SubClass: field Retail_ID Long 0 default=0",
    // 840: the item messages and the item specials.
    "Inventory_Message: field Item_Number Long 0", "Inventory_Message: field Item_Message Text 100 zl",
    "Inventory_SpecialsX: field Item_Number Long 0", "Inventory_SpecialsX: field Promotion_Number Long 0",
    "Inventory_SpecialsX: field Begin_Date Date 0", "Inventory_SpecialsX: field End_Date Date 0",
    "Inventory_SpecialsX: field Promo_Description Text 30 zl", "Inventory_SpecialsX: field Promo_Amt Currency 0 default=0",
    "Inventory_SpecialsX: field Units_On_Promotion Double 0 default=0",
    // 1480: the invoice costs.
    "Invoices_Costs: field Invoice_Number Long 0 default=0", "Invoices_Costs: field Invoice_Date Date 0 stamp=date",
    "Invoices_Costs: field Invoice_Source Long 0 default=0", "Invoices_Costs: field NetCost01 Currency 0 default=0",
    "Invoices_Costs: field AvgCost12 Currency 0 default=0",
};

// The delivered layout patched through 8.4, 12.0, 13.6 and 14.9 ends at the reviewed layouts of those
// versions, the last of them this version's save the differences above; a second run changes nothing.
TEST(PatchLayouts, TheRoadPassesTheReviewedLayoutsAndASecondRunChangesNothing)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld w;
    Delivered d(w);
    int done = 0;
    QString patched;
    for (const auto& [last, file] : {std::pair{840, "after_840.txt"}, std::pair{1200, "after_1200.txt"},
                                     std::pair{1360, "after_1360.txt"}, std::pair{1490, "after_1490.txt"}}) {
        SCOPED_TRACE(file);
        for (const data::Patch& p : data::patchList())
            if (const int n = p.name.mid(6).toInt(); n > done && n <= last) d.runner.runPatch(p.name);
        done = last;
        EXPECT_EQ(d.state.unexpectedErrors, 0) << d.lines.join(QLatin1Char('\n')).toStdString();
        patched = data::schemaDump(*d.db);
        keepForReview(file, patched);
        EXPECT_EQ(differences(golden(file), patched).toStdString(), "");
        EXPECT_EQ(patched, golden(file));
    }
    const QStringList road = qualified(patched);
    for (const char* definition : kPatchDefinitions)
        EXPECT_TRUE(road.contains(QString::fromLatin1(definition))) << definition;
    QStringList compared;
    for (QString l : patched.split(QLatin1Char('\n'))) {
        l.replace(QStringLiteral(" zl"), QString());
        compared << l;
    }
    EXPECT_EQ(differences(data::schemaDump(w.main()), compared.join(QLatin1Char('\n'))).toStdString(), kRoadDifferences);

    // Again: every patch finds its first change made and ends there (those without a continue check run
    // to their end), and nothing changes.
    d.lines.clear();
    d.runThrough(1490);
    EXPECT_EQ(d.state.unexpectedErrors, 0) << d.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d.lines.filter(QStringLiteral(":COMPLETE:")),
              (QStringList{QStringLiteral("PATCH 1300:COMPLETE:"), QStringLiteral("PATCH 1320:COMPLETE:"),
                           QStringLiteral("PATCH 1410:COMPLETE:")}));
    EXPECT_EQ(data::schemaDump(*d.db), patched);
}

TEST(PatchLayouts, TheDbfixModeBringsADeliveredDatabaseToThisVersionWithoutItsRows)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld w;
    Delivered(w, true);
    w.session->closeMainDb();
    data::PatchMaster master(data::PatchMasterSetup{w.ui, w.dataFolder(), w.mainDbPath(), QStringLiteral("Velmora Distributing"),
                                                    nullptr, [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 30, 15)); },
                                                    &app::catalogue()});
    QStringList lines;
    master.onStatus = [&](const QString& l) { lines << l; };
    w.ui.answer(Answer::Ok);
    master.go(data::GoChoice{static_cast<int>(data::patchList().size()) - 1, true, true, false});
    EXPECT_EQ(master.state.unexpectedErrors, 0) << lines.join(QLatin1Char('\n')).toStdString();
    for (const char* skipped : {"PATCH 819:ADD GL RECORDS ((VEZED SKIP)):OK", "PATCH 822:GL ADD 9000000 (VEZED SKIP):OK"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(skipped))) << skipped;
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 1490:COMPLETE:")));
    EXPECT_EQ(lines.filter(QStringLiteral("AUTO RUN:")),
              (QStringList{QStringLiteral("AUTO RUN::"), QStringLiteral("AUTO RUN:CURRENT VERSION TABLES:OK"),
                           QStringLiteral("AUTO RUN:Process Complete:")}));
    master.release();
    // The road's layout with what this version has besides: every field of this version's tables, its
    // indexes, and the lines' location as the text it is here.
    auto vezed = db::Database::open(w.dataFolder() + QStringLiteral("vezED.mdb"));
    const QString dump = data::schemaDump(*vezed);
    QString lost = differences(golden("after_1490.txt"), dump);
    lost.remove(QRegularExpression(QStringLiteral("^[+].*\\n"), QRegularExpression::MultilineOption));
    EXPECT_EQ(lost.toStdString(), "- Order_Detail: field Location Long 0\n");
    EXPECT_TRUE(qualified(dump).contains(QStringLiteral("Order_Detail: field Location Text 50")));
    EXPECT_TRUE(qualified(dump).contains(QStringLiteral("POS_PaymentLog: index Control_Date : Control_Date")));
    for (const db::TableDef& t : app::catalogue().tables(data::DbKind::Main))
        for (const db::FieldDef& f : t.fields) EXPECT_TRUE(db::fieldNamed(*vezed, t.name, f.name)) << t.name.toStdString() << "." << f.name.toStdString();
    // No seeded ledger rows: only the three further-charge rows, which patch 1160 adds in either mode.
    EXPECT_EQ(vezed->scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE GL_Code NOT IN (9000149, 9000150, 9000151)")).toInt(), 0);
}

// The world's main database taken back to the layout before the patches and patched through the last.
void patchFromTheFirstLayout(test::TestWorld& w)
{
    db::Database& db = w.main();
    data::takeAwayWhatPatchesMake(db, data::patchList());
    db.createTable(receivables::arDetailsTableDef());
    data::PatchRunState state;
    state.autoRun = true;
    QStringList lines;
    data::PatchRunner runner(db, state, data::patchList(), w.ui, [&](const QString& l) { lines << l; },
                             w.dataFolder(), QDate(2026, 12, 20), QStringLiteral("20261220.093015"));
    runner.ensureRecord();
    for (const data::Patch& p : data::patchList()) runner.runPatch(p.name);
    EXPECT_EQ(state.unexpectedErrors, 0) << lines.join(QLatin1Char('\n')).toStdString();
}

// Every table and field name of a database after a start-up (tables without regard to case), as
// "TABLE" and "TABLE.Field" lines.
QStringList namesAfterStartup(test::TestWorld& w)
{
    app::MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    QStringList out;
    for (const QString& t : w.main().tables()) {
        out << t.toUpper();
        for (const db::FieldDef& f : w.main().fields(t)) out << t.toUpper() + QLatin1Char('.') + f.name;
    }
    return out;
}

// A new data folder and one whose main database went from the layout before the patches through every
// patch hold the same tables and fields once each has started, but for these, with their reasons:
// - in the patched folder only: the patcher's records of its steps (both folders keep the field
//   properties, a new one for its validation rules); the receivable details, emptied by
//   patch 1210 into the archive (this version keeps them in the archive alone); the patches' work
//   tables that nothing in this version reads (the month-end balances of patch 819, the customer
//   orders of patch 930, the ledger subtotals of patch 1100);
// - in the new folder only: the item's NACS_ID, which patch 1070 drops (the route update file, which
//   reads the item fields up to NACS_ID or NACS, stops at NACS there). The fields of this version that
//   no patch makes (the row keys of the
//   buyer's-guide reports, the equipment, the item specials and the trade-show entries, the frozen-food
//   summary's workstation) come with the start-up.
TEST(PatchLayouts, ANewFolderAndAPatchedOneHoldTheSameTablesAndFieldsAfterAStartUp)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld fresh;
    const QStringList made = namesAfterStartup(fresh);
    const QString madeDump = data::schemaDump(fresh.main());

    test::TestWorld patched;
    patchFromTheFirstLayout(patched);
    EXPECT_FALSE(db::fieldNamed(patched.main(), QStringLiteral("Equipment"), QStringLiteral("Equipment_ID"))); // before the start-up
    const QStringList road = namesAfterStartup(patched);
    QStringList roadDump;
    for (QString l : data::schemaDump(patched.main()).split(QLatin1Char('\n'))) {
        l.replace(QStringLiteral(" zl"), QString());
        roadDump << l;
    }
    // Field by field and index by index, the tables above aside.
    QString defined;
    for (const QString& l : differences(madeDump, roadDump.join(QLatin1Char('\n'))).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString table = l.mid(2).section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), -1).toUpper();
        if (!QStringList{QStringLiteral("AR_DETAILS"), QStringLiteral("AR_MONTHEND"), QStringLiteral("CUST_ORDER"),
                         QStringLiteral("GL_SUMMARYSUBTOTALS")}
                 .contains(table))
            defined += l + QLatin1Char('\n');
    }
    // The one list of what a new folder holds otherwise than a patched one, after a start-up, field
    // rules included: the adjustment reference required (both have the patch's rule that refuses the
    // empty text; the patch leaves the field not required); the equipment's key, which a patched folder holds as its counter
    // field's own key; the item's NACS_ID (above);
    // and the applied-payments work table's unique entry number, which patch 1030 gives it besides the
    // key of customer and entry that this version writes by (entry numbers are unique, so it refuses
    // nothing that key takes).
    EXPECT_EQ(defined.toStdString(),
              "- ADJ_Definitions: field AR_Ref Text 10 required rule=\"<>\\\"\\\"\" "
              "text=\"An adjustment reference may not be empty.\"\n"
              "- Equipment: index PrimaryKey unique primary : Equipment_ID\n- Inventory: field NACS_ID Long 0 default=0\n"
              "+ ADJ_Definitions: field AR_Ref Text 10 rule=\"<>\\\"\\\"\" "
              "text=\"An adjustment reference may not be empty.\"\n"
              "+ LASTAPPLIED_TEMP: index P_Number unique : P_Number\n");

    QStringList differences;
    for (const QString& l : made)
        if (!road.contains(l, Qt::CaseInsensitive)) differences << QStringLiteral("- ") + l;
    for (const QString& l : road)
        if (!made.contains(l, Qt::CaseInsensitive)) differences << QStringLiteral("+ ") + l;
    QStringList tables;
    for (const QString& d : differences)
        if (!d.contains(QLatin1Char('.'))) tables << d;
    EXPECT_EQ(tables.join(QLatin1Char('\n')).toStdString(),
              "+ AR_DETAILS\n+ AR_MONTHEND\n+ CUST_ORDER\n+ GL_SUMMARYSUBTOTALS\n+ SCHEMA_PATCHSTEPS");
    QStringList fields;
    for (const QString& d : differences)
        if (d.contains(QLatin1Char('.')) && !tables.contains(d.section(QLatin1Char('.'), 0, 0))) fields << d;
    EXPECT_EQ(fields.join(QLatin1Char('\n')).toStdString(), "- INVENTORY.NACS_ID");
}

// What the route update file and the price update file carry of a world after its start-up: the names
// of the fields of each list (in lower case, as the tables may spell them otherwise) and the route
// file's customer and item rows, field by field.
std::map<QString, QStringList> carriedByTheUpdateFiles(test::TestWorld& w)
{
    app::MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    db::Database& m = w.main();
    test::addCustomer(m, 5, QStringLiteral("FIVE"), {{QStringLiteral("C_Salesman"), 7}, {QStringLiteral("C_Zip"), QStringLiteral("12345")}});
    test::addItem(m, 100, QStringLiteral("COLA"),
                  {{QStringLiteral("Price1"), 12.34}, {QStringLiteral("CaseCount"), 10}, {QStringLiteral("Sales_Category"), 1}});
    std::map<QString, QStringList> out;
    const auto lower = [](QStringList l) {
        for (QString& n : l) n = n.toLower();
        return l;
    };
    const customers::RouteFieldLists route = customers::loadFieldNames(m, customers::checkHostFields(m));
    out[QStringLiteral("route customer")] = lower(route.customer);
    out[QStringLiteral("route inventory")] = lower(route.inventory);
    app::FieldNameLists price;
    app::loadFieldNames(w.mainDbPath(), price);
    for (const auto& [name, list] : {std::pair{"price customer", &price.customer}, std::pair{"price inventory", &price.inventory},
                                     std::pair{"price vendor", &price.vendor}})
        for (std::size_t i = 1; i < list->size() && !(*list)[i].isEmpty(); ++i) out[QString::fromLatin1(name)] << (*list)[i].toLower();

    const QString templ = w.dataFolder() + customers::routeUpdateTemplateName();
    if (!QFile::exists(templ)) customers::writeRouteUpdateTemplate(app::catalogue().main, templ);
    bool compact = false;
    w.ui.answer(Answer::Yes);
    EXPECT_TRUE(customers::runRouteUpdate(*w.session, customers::RouteUpdateChoices{0, QStringLiteral("All Salespersons"),
                                                                                  QDate::currentDate().addDays(-60), false, false},
                                          compact));
    const jet::File file = jet::File::open(w.dataFolder() + customers::routeUpdateFileName(0));
    for (const char* table : {"Customer", "Inventory"}) {
        const auto& columns = file.table(QString::fromLatin1(table)).columns;
        for (const jet::Row& r : file.rows(QString::fromLatin1(table)))
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // The template's NACS_ID is filled where the folder still has the field (a patched one
                // has dropped it): the one named difference of the two folders that reaches the file.
                if (columns[i].name.compare(QLatin1String("NACS_ID"), Qt::CaseInsensitive) == 0) continue;
                const auto money = columns[i].type == jet::Type::Currency ? jet::currencyValue(r.at(int(i)))
                                                                          : std::nullopt;
                out[QString::fromLatin1(table)] << columns[i].name.toLower() + QLatin1Char('=') +
                                                       (money ? QString::number(money->toDouble()) : r.at(int(i)).toString());
            }
    }
    return out;
}

// The route update file and the price update file name the masters' fields from a site's table order,
// not from the order of the folder in hand: from a new folder and from a patched one they carry the
// same fields, and an item's prices, case count and category arrive as they are.
TEST(PatchLayouts, TheUpdateFilesCarryTheSameFieldsFromANewFolderAndAPatchedOne)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld fresh;
    const auto made = carriedByTheUpdateFiles(fresh);
    test::TestWorld patched;
    patchFromTheFirstLayout(patched);
    // A site's order is the road's.
    for (const char* table : {"Customer", "Inventory", "Vendor"}) {
        const QStringList order = data::siteFieldOrder(QString::fromLatin1(table));
        QStringList road;
        for (const db::FieldDef& f : patched.main().fields(QString::fromLatin1(table))) road << f.name;
        EXPECT_EQ(road.mid(0, order.size()), order) << table;
    }
    const auto road = carriedByTheUpdateFiles(patched);
    for (const auto& [what, list] : made) {
        SCOPED_TRACE(what.toStdString());
        ASSERT_TRUE(road.count(what));
        QStringList a = list;
        QStringList b = road.at(what);
        if (what == QLatin1String("Customer") || what == QLatin1String("Inventory")) {
            a.sort();
            b.sort();
        }
        EXPECT_EQ(a.join(QLatin1Char('\n')).toStdString(), b.join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_EQ(made.at(QStringLiteral("route customer")).size(), 60); // with PriceLevel_Default
    EXPECT_EQ(made.at(QStringLiteral("route inventory")).size(), 77);
    EXPECT_EQ(made.at(QStringLiteral("price customer")).size(), 57);
    for (const char* value : {"price1=12.34", "casecount=10", "sales_category=1", "description=COLA"})
        EXPECT_TRUE(made.at(QStringLiteral("Inventory")).contains(QString::fromLatin1(value))) << value;
    EXPECT_TRUE(made.at(QStringLiteral("Customer")).contains(QStringLiteral("c_zip=12345")));
}

// A folder whose main database is in the layout before the patches, with this version's rows.
void backBeforeThePatches(test::TestWorld& w)
{
    db::Database& db = w.main();
    data::takeAwayWhatPatchesMake(db, data::patchList());
    db.createTable(receivables::arDetailsTableDef());
    db.insert(QStringLiteral("Inventory_SubClass"), {{QStringLiteral("Price_Subclass"), QStringLiteral("A")}, {QStringLiteral("off_price"), 0}});
    db.insert(QStringLiteral("Inventory_SubClass"), {{QStringLiteral("Price_Subclass"), QStringLiteral("B")}, {QStringLiteral("off_price"), -1}});
    db.insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 1001}});
    w.session->closeMainDb();
}

// GO with Auto Run from a list position, no backup, the version recorded; stopped where `stop` throws.
void goFrom(test::TestWorld& w, int from, std::function<void(const QString&, int)> stop = {})
{
    data::PatchMaster master(data::PatchMasterSetup{w.ui, w.dataFolder(), w.mainDbPath(), QStringLiteral("Velmora"), nullptr,
                                                    [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 30, 15)); }});
    master.beforeStepCommit = std::move(stop);
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    if (!master.beforeStepCommit) w.ui.answer(Answer::Yes);
    master.go(data::GoChoice{from, true, false, false});
}

// Stopped inside patch 817 and started again from the first entry, the road ends as one never stopped.
TEST(PatchLayouts, ARoadStoppedInsideAPatchAndStartedAgainFromTheFirstEntryEndsAsOneNeverStopped)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld whole;
    backBeforeThePatches(whole);
    goFrom(whole, 0);
    test::TestWorld w;
    backBeforeThePatches(w);
    EXPECT_THROW(goFrom(w, 0,
                        [](const QString& patch, int step) {
                            if (patch == QLatin1String("PATCH 817") && step == 3) throw std::runtime_error("stopped");
                        }),
                 std::runtime_error);
    goFrom(w, 0);
    // The subclass conversion of step 03, the items' manufacturer of step 05, the version.
    const auto rows = [](db::Database& db) {
        QStringList out;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT Price_Subclass, off_price, Off_Cost, Ext_Line, Retail1_Cutoff "
                                                       "FROM Inventory_SubClass ORDER BY Price_Subclass")))
            for (const QVariant& v : r.values()) out << v.toString();
        out << db.scalar(QStringLiteral("SELECT Manufacturer FROM Inventory WHERE Item_Number = 1001")).toString();
        out << db.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")).toString();
        return out;
    };
    EXPECT_EQ(differences(data::schemaDump(whole.main()), data::schemaDump(w.main())).toStdString(), "");
    EXPECT_EQ(rows(w.main()), rows(whole.main()));
}

} // namespace
} // namespace kx
