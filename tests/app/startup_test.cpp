#include "app/startup.h"
#include "app/report_refresh.h"
#include "app/workstation_init.h"
#include "admin/installation_secrets.h"
#include "db/schema_ops.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kx {
namespace {

using app::MenuState;
using app::Startup;

const QString kHint = QStringLiteral("\r\n\r\nClick 'Help | Troubleshooting a Problem' for possible solutions.");

struct StartRun {
    bool ok;
    MenuState menu;
};

StartRun startUp(test::TestWorld& w)
{
    StartRun r;
    r.ok = Startup(*w.session, r.menu, w.root()).run();
    return r;
}

TEST(Startup, AFreshFolderStartsReady)
{
    test::TestWorld w;
    const StartRun r = startUp(w);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(w.ui.messages().empty());
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.dataFolder, w.dataFolder());
    EXPECT_EQ(s.mainDbPath, w.dataFolder() + QStringLiteral("Kestrix.mdb"));
    EXPECT_EQ(s.appPath, w.programFolder());
    EXPECT_EQ(s.startupErrorNumber.toInt(), 0);
    EXPECT_EQ(r.menu.captions.value(QStringLiteral("Label5")), QStringLiteral("Software ") + versionText());
    EXPECT_FALSE(r.menu.commandButtonsDisabled);
    EXPECT_TRUE(w.session->mainDbOpen()); // held from the end of the load to exit
}

// A server role that the installation guide forbids (the test cluster's own role is a superuser)
// is named on the main window, with the guide; on SQLite there is none.
TEST(Startup, AServerRoleThatReachesTooFarIsNamedWithTheGuide)
{
    test::TestWorld w;
    const StartRun r = startUp(w);
    ASSERT_TRUE(r.ok);
    if (!w.session->mainDb().onServer()) {
        EXPECT_TRUE(r.menu.serverRoleWarning.isEmpty());
        return;
    }
    const QString role =
        w.session->mainDb().scalar(QStringLiteral("SELECT CAST(current_user AS text)")).toString();
    EXPECT_EQ(
        r.menu.serverRoleWarning,
        QStringLiteral("Warning: the database server role %1 is a superuser. Every workstation connects "
                       "as this role, and it reaches the server's files, its programs or its other "
                       "connections; give the program a role that is neither, as docs/installation.md "
                       "says.")
            .arg(role));
    EXPECT_TRUE(w.ui.messages().empty()); // no box: a line that stays on the main window
}

// A data folder made by an earlier version: a default it lacks is put in without a word; one it holds
// as an earlier version installed it is offered once in place of the old; one changed at the site stays.
TEST(Startup, NewDefaultReportsArePutInAndChangedOnesOfferedOnce)
{
    test::TestWorld w;
    w.session->settings.dataFolder = w.dataFolder();
    const QString folder = w.dataFolder();
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(folder + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    const auto read = [&](const char* name) {
        QFile f(folder + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray current = read("c_list.rpt");
    ASSERT_FALSE(current.isEmpty());
    const QByteArray old = "[Report]\r\nTitle=Customer List\r\nTable=Customer\r\n";
    const QSet<QString> earlier{QStringLiteral("c_list.rpt\t") + data::reportDigest(old),
                                QStringLiteral("aging.rpt\t") + data::reportDigest(old)};
    QFile::remove(folder + QStringLiteral("s_summry.rpt"));
    write("c_list.rpt", old);                     // as an earlier version installed it
    write("aging.rpt", "[Report]\nTitle=Ours\n"); // changed at the site

    w.ui.answer(Answer::No);
    EXPECT_EQ(app::refreshReportDefinitions(*w.session, earlier), 1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("New Report Layouts"));
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("\r\n\r\nc_list.rpt\r\n\r\n")))
        << w.ui.messages()[0].text.toStdString();
    EXPECT_EQ(read("c_list.rpt"), old); // declined
    EXPECT_FALSE(read("s_summry.rpt").isEmpty());
    EXPECT_EQ(read("aging.rpt"), QByteArray("[Report]\nTitle=Ours\n"));

    // Asked once for this program's defaults, whatever the answer was.
    w.ui.clear();
    EXPECT_EQ(app::refreshReportDefinitions(*w.session, earlier), 0);
    EXPECT_TRUE(w.ui.messages().empty());

    // Another program's defaults ask again; yes replaces the old file with the current default.
    QFile::remove(folder + QStringLiteral("kx_reports_offered.txt"));
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(app::refreshReportDefinitions(*w.session, earlier), 1);
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(read("c_list.rpt"), current);
    EXPECT_EQ(read("aging.rpt"), QByteArray("[Report]\nTitle=Ours\n"));
}

// Every default the program installs is listed among the versions it has installed, so a data folder
// that holds it is offered the next one (scripts/report-versions lists them).
TEST(Startup, EveryCurrentDefaultReportIsAmongTheShippedVersions)
{
    for (const data::DefaultReport& r : app::catalogue().reports)
        EXPECT_TRUE(data::shippedReportVersions().contains(r.fileName.toLower() + QLatin1Char('\t') +
                                                           data::reportDigest(r.text)))
            << r.fileName.toStdString() << ": run scripts/report-versions";
}

TEST(Startup, MissingControlDatabaseEndsIn3024)
{
    test::TestWorld w;
    QFile::remove(w.controlDbPath());
    const StartRun r = startUp(w);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    const auto& box = w.ui.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error: 3024"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Data Path is incorrect or file not found at this location.\r\n\r\n")));
    EXPECT_TRUE(box.text.endsWith(kHint));
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_TRUE(r.menu.commandButtonsDisabled);
    EXPECT_EQ(w.session->settings.startupErrorNumber.toInt(), 3024);
}

// A data folder whose databases are on a server nobody answers at: 3024 with the server's reason.
TEST(Startup, AnUnreachableServerIs3024WithTheServersReason)
{
    test::TestWorld w;
    w.removeMainDatabase();
    QFile::remove(w.dataFolder() + db::serverFileName());
    w.touch(db::serverFileName(),
            QStringLiteral("host=%1nowhere\nport=5\ndatabase=kestrix\nuser=kx\n").arg(w.root()));
    const StartRun r = startUp(w);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    const auto& box = w.ui.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error: 3024"));
    EXPECT_TRUE(
        box.text.contains(QStringLiteral("Could not reach the database server (database kestrix on ")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("nowhere/.s.PGSQL.5")))
        << box.text.toStdString(); // libpq's reason
    EXPECT_EQ(w.session->settings.startupErrorNumber.toInt(), 3024);
}

TEST(Startup, DataFolderWithoutMainDatabaseFailsAtItsOpening)
{
    test::TestWorld w;
    w.touch(QStringLiteral("pick_prompt.inf"));
    w.removeMainDatabase();
    const StartRun r = startUp(w);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3024"));
    // Steps before the main database ran: flag files and printers are set.
    EXPECT_TRUE(w.session->settings.pickPreview);
    EXPECT_EQ(w.session->settings.defaultPrinterName, QStringLiteral("Office Laser"));
    // ...the steps after it did not.
    EXPECT_FALSE(r.menu.captions.contains(QStringLiteral("Label5")));
}

TEST(Startup, UnexpectedFailuresNameTheControlDatabaseUntilItsRowIsRead)
{
    const struct {
        const char* sql;
        bool context;
    } cases[] = {
        {"DELETE FROM LocalControl", true},                      // no row
        {"UPDATE LocalControl SET PC_Type = NULL", true},        // last field read with the context
        {"UPDATE LocalControl SET wandPort = NULL", false},      // read after the context was cleared
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        w.control()->execute(QString::fromLatin1(c.sql));
        const StartRun r = startUp(w);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.sql;
        const QString text = w.ui.messages()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("An unexpected file error has occurred.\r\n\r\n"))) << c.sql;
        EXPECT_EQ(text.endsWith(QStringLiteral(" KXCONTRL.MDB ") + kHint), c.context) << c.sql;
    }
}

TEST(Startup, OldControlDatabaseIsExtendedOnceAndPrintersFilled)
{
    test::TestWorld w;
    {
        auto c = w.control();
        c->execute(QStringLiteral("DROP TABLE LocalControl"));
        c->execute(QStringLiteral("DROP TABLE Workstation_Options"));
        c->execute(QStringLiteral("CREATE TABLE LocalControl (DataPath VARCHAR(255), RemotePath VARCHAR(255), "
                                  "InvoicePrinter INTEGER, PicklistPrinter INTEGER, Registration_Number INTEGER, "
                                  "Invoice_Code INTEGER, wandPort SMALLINT, Invoice_Flag BIT, POS_Flag BIT)"));
        c->insert(QStringLiteral("LocalControl"),
                  {{QStringLiteral("DataPath"), w.dataFolder()}, {QStringLiteral("RemotePath"), w.dataFolder()},
                   {QStringLiteral("InvoicePrinter"), 2}, {QStringLiteral("PicklistPrinter"), 0},
                   {QStringLiteral("Registration_Number"), 1}, {QStringLiteral("Invoice_Code"), 0},
                   {QStringLiteral("wandPort"), 1}, {QStringLiteral("Invoice_Flag"), -1}});
    }
    const StartRun r = startUp(w);
    EXPECT_TRUE(r.ok);
    const auto boxes = w.ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.text, QStringLiteral("New Control Fields Have Been Created"));
        EXPECT_EQ(b.title, programTitle());
    }
    auto c = w.control();
    EXPECT_TRUE(c->hasTable(QStringLiteral("Workstation_Options")));
    const auto row = *c->first(QStringLiteral("SELECT * FROM LocalControl"));
    EXPECT_EQ(row.value(QStringLiteral("Printer_01")).toString(), QStringLiteral("Warehouse Label"));
    EXPECT_EQ(row.value(QStringLiteral("Printer_02")).toString(), QStringLiteral("Front Counter"));
    EXPECT_EQ(row.value(QStringLiteral("Printer_03")).toString(), QStringLiteral("Office Laser"));
    EXPECT_EQ(row.value(QStringLiteral("Printer_04")).toString(), QStringLiteral("Front Counter"));
    EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("N/A")); // until the next start
    EXPECT_EQ(w.session->settings.upcTrimMode, 1);
    EXPECT_EQ(w.session->settings.workstationId, 0);

    // A second start finds everything in place: no boxes, the filled names read.
    w.ui.clear();
    w.restart();
    EXPECT_TRUE(startUp(w).ok);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("Warehouse Label"));
}

TEST(Startup, ControlDatabaseWithSomeAddedFieldsStillStarts)
{
    test::TestWorld w;
    {
        auto c = w.control();
        c->execute(QStringLiteral("ALTER TABLE LocalControl DROP COLUMN Printer_03"));
        c->execute(QStringLiteral("UPDATE LocalControl SET Workstation_ID = 7, Printer_01 = 'Front Counter'"));
    }
    EXPECT_TRUE(startUp(w).ok);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.session->settings.workstationId, 7);
    EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("Front Counter"));
    EXPECT_EQ(w.session->settings.statementPrinterName, QStringLiteral("N/A"));
}

TEST(Startup, PrinterIndexOutsideTheListAndNoPrinterAtAll)
{
    {
        test::TestWorld w;
        w.control()->execute(QStringLiteral("UPDATE LocalControl SET InvoicePrinter = 9"));
        EXPECT_FALSE(startUp(w).ok);
        EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Error: 9"));
    }
    test::TestWorld w;
    FixedPrinterCatalog none({}, {});
    Session session(w.programFolder(), w.ui, none);
    MenuState menu;
    EXPECT_FALSE(Startup(session, menu, w.root()).run());
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 484"));
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(
        QStringLiteral("Printer assigment error. Make sure at least one printer is installed and/or visible on this "
                       "workstation.\r\n\r\n")));
}

TEST(Startup, DefaultPrinterIsTheFirstOfItsName)
{
    test::TestWorld w;
    FixedPrinterCatalog twice({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}, QStringLiteral("B"));
    w.control()->execute(QStringLiteral("UPDATE LocalControl SET Printer_01 = 'A', Printer_02 = 'A', "
                                        "Printer_03 = 'A', Printer_04 = 'A'"));
    Session session(w.programFolder(), w.ui, twice);
    MenuState menu;
    EXPECT_TRUE(Startup(session, menu, w.root()).run());
    EXPECT_EQ(session.settings.defaultPrinterIndex, 1);
}

TEST(Startup, FolderTextsFromTheWorkstationRecord)
{
    const struct {
        const char* in;
        const char* out;
    } data[] = {{"F:/shop/data", "F:/shop/data/"},
                {"F:\\shop\\data\\", "F:/shop/data/"},
                {"  /srv/shop/data  ", "/srv/shop/data/"},
                {"/srv/shop/data/  ", "/srv/shop/data/  "}};
    for (const auto& c : data)
        EXPECT_EQ(app::dataFolderFrom(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(app::remoteFolderFrom(QStringLiteral("C:\\remote")), QStringLiteral("C:\\remote/"));
    EXPECT_EQ(app::remoteFolderFrom(QStringLiteral(" /remote/ ")), QStringLiteral(" /remote/ "));
}

TEST(Startup, AnEmptyDataPathIsAStartUpErrorNotTheRootFolder)
{
    for (const char* path : {"", "   "}) {
        test::TestWorld w;
        w.control()->execute(QStringLiteral("UPDATE LocalControl SET DataPath = :p"),
                             {{QStringLiteral(":p"), QString::fromLatin1(path)}});
        const StartRun r = startUp(w);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3044"));
        EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("DataPath in KXcontrl.mdb) is empty")));
        EXPECT_NE(w.session->settings.dataFolder, QStringLiteral("/"));
    }
}

TEST(Startup, CreatingTheOptionTableFailsWithItsOwnBoxAndStartUpGoesOn)
{
    test::TestWorld w;
    {
        auto c = w.control();
        c->execute(QStringLiteral("DROP TABLE Workstation_Options"));
        c->execute(QStringLiteral("CREATE TABLE workstation_options (x INTEGER)"));
    }
    EXPECT_TRUE(startUp(w).ok);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error Creating Table"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3010"));
}

// A folder made or patched by an earlier version holds the lines' location as a number, the local tax
// codes' state code as a small number and lacks indexes of this version's: start-up brings them to
// this version's definitions, every value kept, so the lines sort by their locations as texts.
TEST(Startup, AnOlderFoldersDefinitionsAreBroughtToThisVersions)
{
    test::TestWorld w;
    auto& m = w.main();
    const auto older = [&](const char* table, const std::function<void(db::TableDef&)>& change) {
        db::TableDef def = *app::catalogue().find(data::DbKind::Main, QString::fromLatin1(table));
        change(def);
        m.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        m.createTable(def);
    };
    older("Order_Detail", [](db::TableDef& def) {
        for (db::FieldDef& f : def.fields)
            if (f.name == QLatin1String("Location")) f = db::FieldDef{f.name, db::FieldType::Long, 0, {}, false};
    });
    older("TaxRates_City", [](db::TableDef& def) {
        for (db::FieldDef& f : def.fields)
            if (f.name == QLatin1String("StateTaxCode")) f.type = db::FieldType::Integer;
    });
    older("POS_PaymentLog", [](db::TableDef& def) { def.indexes.clear(); });
    for (const auto& [line, location] : {std::pair{1, 9}, std::pair{2, 10}})
        m.insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 700}, {QStringLiteral("Line_Number"), line},
                                                  {QStringLiteral("Location"), location}});
    m.insert(QStringLiteral("TaxRates_City"), {{QStringLiteral("StateTaxCode"), 12}, {QStringLiteral("TaxCode"), 3}});

    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const auto type = [&](const char* table, const char* field) {
        const auto f = db::fieldNamed(m, QString::fromLatin1(table), QString::fromLatin1(field));
        return f ? std::pair{f->type, f->size} : std::pair{db::FieldType::Memo, -1};
    };
    EXPECT_EQ(type("Order_Detail", "Location"), (std::pair{db::FieldType::Text, 50}));
    EXPECT_EQ(type("TaxRates_City", "StateTaxCode"), (std::pair{db::FieldType::Long, 0}));
    QStringList locations;
    for (const db::Row& r : m.rows(QStringLiteral("SELECT Location FROM Order_Detail ORDER BY Location")))
        locations << r.value(QStringLiteral("Location")).toString();
    EXPECT_EQ(locations, (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
    m.insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 700}, {QStringLiteral("Line_Number"), 3},
                                              {QStringLiteral("Location"), QStringLiteral("B-12")}});
    m.insert(QStringLiteral("TaxRates_City"), {{QStringLiteral("StateTaxCode"), 40000}, {QStringLiteral("TaxCode"), 4}});
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT StateTaxCode FROM TaxRates_City WHERE TaxCode = 3")).toInt(), 12);
    QStringList indexes;
    for (const db::IndexDef& ix : m.indexes(QStringLiteral("POS_PaymentLog"))) indexes << ix.name;
    indexes.sort();
    EXPECT_EQ(indexes, (QStringList{QStringLiteral("Control_Date"), QStringLiteral("P_Number")}));
}

// On a server the item table keeps half of each page for the rows' next versions: a new folder's is made
// so and an older folder's takes it at start-up, so that a job that rewrites every item's prices puts
// each row's new version on its own page and writes no index entry for it.
TEST(Startup, AServersItemPagesKeepRoomForRewrittenRowsFromTheFolderOrItsStartUp)
{
    test::TestWorld w;
    auto& m = w.main();
    if (!m.onServer()) GTEST_SKIP() << "SQLite rewrites a row in its place";
    const auto pageFill = [&] {
        return m.scalar(QStringLiteral("SELECT COALESCE(array_to_string(reloptions, ','), '') FROM "
                                       "pg_catalog.pg_class WHERE relname = 'inventory' AND "
                                       "relnamespace = to_regnamespace(current_schema())"))
            .toString();
    };
    EXPECT_EQ(pageFill(), QStringLiteral("fillfactor=50")) << "a new folder";
    m.execute(QStringLiteral("ALTER TABLE Inventory RESET (fillfactor)")); // as an older folder has it
    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_EQ(pageFill(), QStringLiteral("fillfactor=50")) << "after start-up";

    std::vector<QVariantList> items;
    for (int i = 1; i <= 400; ++i)
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), 1.0});
    m.insertMany(QStringLiteral("Inventory"),
                 {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Price1")}, items);
    db::Transaction t(m);
    m.execute(QStringLiteral("UPDATE Inventory SET Price1 = 2.5, Retail1 = 3.99"));
    const db::Row written = *m.first(QStringLiteral("SELECT n_tup_upd AS rows, n_tup_hot_upd AS kept FROM "
                                                    "pg_catalog.pg_stat_xact_user_tables WHERE relid = "
                                                    "to_regclass('inventory')"));
    EXPECT_GE(written.value(QStringLiteral("rows")).toInt(), 400);
    EXPECT_EQ(written.value(QStringLiteral("kept")).toInt(), written.value(QStringLiteral("rows")).toInt());
}

// The lists name a site's fields before the stop field in a site's order, whatever order the table in
// hand holds them in; fields a site's table does not have before the stop never travel.
TEST(Startup, LoadFieldNamesTakeASitesFieldsBeforeTheStopByName)
{
    test::TestWorld w;
    auto& m = w.main();
    // Only the fields these lists read, whatever the catalogue holds of the tables.
    for (const char* name : {"Inventory", "Customer", "Vendor"})
        m.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(name)));
    // Made through the data layer, which keeps the names as spelled on either engine.
    auto table = [&](const char* name, std::initializer_list<const char*> fields) {
        db::TableDef def{QString::fromLatin1(name), {}, {}};
        for (const char* f : fields)
            def.fields.push_back({QString::fromLatin1(f), db::FieldType::Long});
        m.createTable(def);
    };
    table("Inventory", {"MSA_Category_Code", "Item_Number", "NACS"});
    table("Customer", {"C_X", "C_Name", "C_ChainStore", "C_Number", "C_StoreID"});
    table("Vendor", {"QB_Name", "V_Description", "Primary_Vendor"});
    app::FieldNameLists lists;
    app::loadFieldNames(w.mainDbPath(), lists);
    const auto names = [](const std::array<QString, 121>& list) {
        QStringList out;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].isEmpty()) out << QStringLiteral("%1:%2").arg(i).arg(list[i]);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(names(lists.inventory), "1:Item_Number");
    EXPECT_EQ(names(lists.customer), "1:C_Number 2:C_Name");
    EXPECT_EQ(names(lists.vendor), "1:Primary_Vendor 2:V_Description");
}

// A site's house-charge password from before it was an installation code: in option 5100 and in the
// data folder's 1137.inf, both in clear.
void setOption5100(test::TestWorld& w, const QVariant& value)
{
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 5100"));
    w.main().execute(QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value) "
                                    "VALUES (5100, 'HOUSE CHARGE PASSWORD', :v)"),
                     {{QStringLiteral(":v"), value}});
}

QVariant option5100(test::TestWorld& w)
{
    return w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 5100"));
}

QString houseChargeRow(test::TestWorld& w)
{
    return w.main()
        .scalar(QStringLiteral("SELECT Setting_Value FROM Installation_Settings WHERE Setting_Name = :n"),
                {{QStringLiteral(":n"), admin::secretName(admin::Secret::HouseChargePassword)}})
        .toString();
}

bool matchesHouseCharge(test::TestWorld& w, const QString& typed)
{
    return admin::secretMatches(w.session->settings, admin::Secret::HouseChargePassword, typed);
}

TEST(Startup, AClearHouseChargePasswordBecomesTheCodeOnceAndIsCleared)
{
    const struct {
        const char* option; // nullptr: no row
        const char* fileName;
        const char* file;   // nullptr: no file
        const char* accepted;
        const char* refused;
    } cases[] = {
        {"  Pass123  ", "1137.inf", nullptr, "pass123", "Pass12"},
        {"ABCDEFGHIJKLMN", "1137.inf", nullptr, "abcdefghij", "ABCDEFGHIJKLMN"}, // the option's 10
        {nullptr, "1137.inf", " till, other\r\nsecond\r\n", "TILL", "other"},
        // The file's word replaced the option's: it is the one carried over.
        {"optpw", "1137.INF", "filepw\r\n", "FilePw", "optpw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accepted);
        test::TestWorld w;
        if (c.option) setOption5100(w, QString::fromLatin1(c.option));
        if (c.file) w.touch(QString::fromLatin1(c.fileName), QString::fromLatin1(c.file));
        ASSERT_TRUE(startUp(w).ok);
        EXPECT_TRUE(w.ui.messages().empty());
        EXPECT_TRUE(matchesHouseCharge(w, QString::fromLatin1(c.accepted)));
        EXPECT_FALSE(matchesHouseCharge(w, QString::fromLatin1(c.refused)));
        // The clear copies are gone: the option holds nothing, the file is removed.
        if (c.option) { EXPECT_EQ(option5100(w).toString(), QString()); }
        EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("1137.inf")));
        const QString stored = houseChargeRow(w);
        EXPECT_FALSE(stored.isEmpty());
        // A hash, not the word: the word's letters may turn up by chance among the hash's own, so only
        // the form is checked (a short word like "TILL" does, about once in ten thousand runs).
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
        EXPECT_NE(stored.compare(QString::fromLatin1(c.accepted).trimmed(), Qt::CaseInsensitive), 0);

        // A second start finds nothing to carry over: the stored hash stays as it was.
        w.restart();
        ASSERT_TRUE(startUp(w).ok);
        EXPECT_EQ(houseChargeRow(w), stored);
        EXPECT_TRUE(matchesHouseCharge(w, QString::fromLatin1(c.accepted)));
        EXPECT_TRUE(w.ui.messages().empty());
    }
}

TEST(Startup, NoClearHouseChargePasswordLeavesTheCodeAlone)
{
    test::TestWorld w;
    setOption5100(w, QStringLiteral("   "));
    admin::setInstallationSecret(w.session->settings, w.main(), admin::Secret::HouseChargePassword,
                                 QStringLiteral("KEPT"));
    const QString stored = houseChargeRow(w);
    ASSERT_TRUE(startUp(w).ok);
    EXPECT_EQ(houseChargeRow(w), stored);
    EXPECT_TRUE(matchesHouseCharge(w, QStringLiteral("kept")));
    EXPECT_EQ(option5100(w).toString(), QStringLiteral("   "));
}

// The code, the emptied option and the file's removal go together: a write that fails changes none of
// them (the password still holds for this run), and a stop after the commit leaves the file to the
// next open, which removes it.
TEST(Startup, CarryingTheHouseChargePasswordOverIsOneStep)
{
    {
        test::TestWorld w;
        setOption5100(w, QStringLiteral("optpw"));
        w.touch(QStringLiteral("1137.inf"), QStringLiteral("filepw"));
        test::failWrites(w.main(), QStringLiteral("Options_Other"), QStringLiteral("UPDATE"),
                         QStringLiteral("OLD.ID_Number = 5100"));
        ASSERT_TRUE(startUp(w).ok);
        EXPECT_TRUE(houseChargeRow(w).isEmpty());
        EXPECT_EQ(option5100(w).toString(), QStringLiteral("optpw"));
        EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("1137.inf")));
        EXPECT_TRUE(matchesHouseCharge(w, QStringLiteral("FILEPW")));
    }
    test::TestWorld w;
    w.touch(QStringLiteral("1137.inf"), QStringLiteral("filepw"));
    int stops = 0;
    db::setOutboxSeam([&](const QString& target) {
        if (QFileInfo(target).fileName() == QLatin1String("1137.inf") && stops++ == 0)
            throw std::runtime_error("stopped");
    });
    ASSERT_TRUE(startUp(w).ok);
    EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("1137.inf")));
    const QString stored = houseChargeRow(w);
    EXPECT_FALSE(stored.isEmpty());
    w.restart();
    ASSERT_TRUE(startUp(w).ok);
    db::setOutboxSeam({});
    EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("1137.inf")));
    EXPECT_EQ(houseChargeRow(w), stored);
    EXPECT_TRUE(matchesHouseCharge(w, QStringLiteral("filepw")));
}

// Every start brings the side databases up to the fields this version writes, and says what the outbox
// still holds for a side database that cannot take it, until it is in.
TEST(Startup, OlderSideDatabasesAreBroughtUpAndWaitingSideRowsAreSaidAtEveryStart)
{
    test::TestWorld w;
    const QString archive = w.dataFolder() + QStringLiteral("ar_archive.mdb");
    db::Database::open(archive)->execute(QStringLiteral("ALTER TABLE AR_Details DROP COLUMN P_Ref"));
    ASSERT_TRUE(startUp(w).ok);
    EXPECT_TRUE(w.ui.messages().empty());
    bool hasField = false;
    for (const db::FieldDef& f : db::Database::open(archive)->fields(QStringLiteral("AR_Details")))
        hasField = hasField || f.name.compare(QLatin1String("P_Ref"), Qt::CaseInsensitive) == 0;
    EXPECT_TRUE(hasField);

    if (w.main().onServer()) return; // no outbox there
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(QLatin1String("ar_archive.mdb"))) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    {
        db::Transaction tx(w.main());
        w.main().sideInsert(archive, QStringLiteral("AR_Details"), {{QStringLiteral("P_Number"), 7}});
        tx.commit();
    }
    for (int start = 0; start < 2; ++start) {
        w.restart();
        w.ui.clear();
        ASSERT_TRUE(startUp(w).ok);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 61"));
        EXPECT_TRUE(w.ui.messages()[0].text.startsWith(
            QStringLiteral("Work saved earlier is not all in yet:\r\n\r\n1 change waits to go into ar_archive.mdb")))
            << w.ui.messages()[0].text.toStdString();
    }
    db::setOutboxSeam({});
    w.restart();
    w.ui.clear();
    ASSERT_TRUE(startUp(w).ok);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(db::Database::open(archive)->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(), 1);
}

// Start-up that cannot read the settings stops with the reason, rather than go on with defaults in
// their place (every gate would then stand on settings nobody chose).
TEST(Startup, SettingsThatCannotBeReadStopStartUpWithTheReason)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("DROP TABLE Settings"));
    // A row that fails as it is read, on either engine.
    main.execute(main.onServer()
                     ? QStringLiteral("CREATE VIEW Settings AS SELECT 1 / 0 AS Flag04")
                     : QStringLiteral("CREATE VIEW Settings AS SELECT abs(-9223372036854775807 - 1) "
                                      "AS Flag04"));
    const StartRun r = startUp(w);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.menu.commandButtonsDisabled);
    const auto shown = w.ui.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].title, QStringLiteral("Error: 3000"));
    EXPECT_TRUE(shown[0].text.endsWith(kHint)) << shown[0].text.toStdString();
    EXPECT_EQ(w.session->settings.startupErrorNumber.toInt(), err::DatabaseGeneric);
}

} // namespace
} // namespace kx
