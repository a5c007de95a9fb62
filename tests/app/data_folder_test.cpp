/*
 * Runs the program's start-up against data folders in different states and checks the settings,
 * the menu and the database it leaves behind. TestWorld supplies a complete folder; most tests
 * first take tables, columns or rows away to imitate an older one, then call Startup::run and
 * query the main database for what was added. Rows inserted before the run show that existing data
 * is kept and numbered. A test that starts twice calls restart in between and afterwards fetches
 * the database from the world again. The remaining tests cover the flag files, the derivation of
 * paths and the patching of the inventory status database.
 */
#include "app/data_folder.h"
#include "app/startup.h"
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "db/schema_ops.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QDir>

namespace kx {
namespace {

using app::MenuState;

TEST(DataFolder, AnEmptyFolderSwitchesEverythingOff)
{
    test::TestWorld w;
    MenuState menu;
    // An ASSERT, because nothing checked below means anything if start-up did not complete.
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    for (const char* name : {"mnuPostQB", "mnuPOS", "mnuQuickAdd", "mnuFinanceCharges", "mnuPicker",
                             "mnuUpdateVersion", "mnuUpdateOther", "mnuImport"})
        EXPECT_FALSE(menu.isEnabled(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuSupport")));
    EXPECT_FALSE(menu.isVisible(QStringLiteral("Frame2"), false));
    const Settings& s = w.session->settings;
    for (bool b : {s.licenseExpiryBypass, s.customerPasswordLookup, s.mod10Only, s.pickPreview, s.caseUpcScan,
                   s.packUpcScan, s.validationBypass, s.lockItemFields, s.miscDbPresent, s.invStatusDbPresent,
                   s.pickLogEnabled, s.otherTaxOnPriceCost})
        EXPECT_FALSE(b);
    // The one switch here that is on in an empty folder, which is why it is not in the list above.
    EXPECT_TRUE(s.offInvoiceAllowances);
    EXPECT_EQ(s.prebookPath, w.dataFolder() + QStringLiteral("PREBOOKS/"));
    EXPECT_EQ(s.specialReportPath, w.dataFolder());
    EXPECT_EQ(s.ePickSettings, QStringLiteral("0"));
    EXPECT_EQ(s.priceCalcDate, QDate::currentDate());
}

TEST(DataFolder, AnOlderDatabaseGetsTheGlSummaryAndTheMovementKey)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE GL_Summary"));
    w.main().execute(QStringLiteral("DROP TABLE Receiving_Updated"));
    w.main().execute(QStringLiteral("DROP TABLE Inventory_Override"));
    w.main().execute(QStringLiteral("DROP TABLE Import_File_Orders"));
    w.main().execute(QStringLiteral("DROP TABLE EInvoice_Pending"));
    // Dereferencing copies the catalogue's definition, so taking a field off changes this copy and
    // not the catalogue that start-up compares with.
    db::TableDef oldMovements = *app::catalogue().find(data::DbKind::Main, QStringLiteral("Receiving_Updated"));
    // Relies on Movement_ID being the last field in the catalogue. If a field is added after it
    // there, this line removes the wrong one and the table is no longer an older one.
    oldMovements.fields.pop_back();
    w.main().createTable(oldMovements);
    // The row is entered while the table has no key, so that start-up has an existing row to
    // number.
    w.main().insert(QStringLiteral("Receiving_Updated"), {{QStringLiteral("Item_Number"), 5}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // A new table alone would not do: the summary must also come filled with its standard
    // accounts.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT GL_Description FROM GL_Summary WHERE GL_Code = 9000093"))
                  .toString(),
              QStringLiteral("ACCOUNTS RECEIVABLE"));
    // The only row that was there gets the first key, 1.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Movement_ID FROM Receiving_Updated")).toInt(), 1);
    EXPECT_TRUE(w.main().hasTable(QStringLiteral("Inventory_Override")));
    EXPECT_TRUE(w.main().hasTable(QStringLiteral("Import_File_Orders")));
    EXPECT_TRUE(w.main().hasTable(QStringLiteral("EInvoice_Pending")));
}

// An invoice whose run was killed before its e-invoice file had its name: the next start makes the file
// from what the invoice recorded, in the e-invoice folder the option names (which the program never makes:
// the run that was killed had it there).
TEST(DataFolder, AStartMakesTheEInvoiceFilesThatKilledRunsLeft)
{
    test::TestWorld w;
    const QString edi = w.root() + QStringLiteral("EINVOICE/");
    ASSERT_TRUE(QDir().mkpath(edi));
    // Any existing row for option 103 is removed first, so that the folder named below is the only
    // value to be found.
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 103"));
    w.main().insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), 103},
                     {QStringLiteral("Description"), QStringLiteral("EDI Path")},
                     {QStringLiteral("Option_Value"), edi}});
    // The row carries the file's name and its full text, so start-up can write the file without
    // working out the invoice again.
    w.main().insert(QStringLiteral("EInvoice_Pending"),
                    {{QStringLiteral("Invoice_Number"), 1001},
                     {QStringLiteral("C_Number"), 120},
                     {QStringLiteral("EInvoice"), 4},
                     {QStringLiteral("File_Name"), QStringLiteral("000120_001001.ord")},
                     {QStringLiteral("File_Text"), QStringLiteral("one\r\ntwo\r\n")}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_EQ(files::readTextAsNamed(edi + QStringLiteral("000120_001001.ord")),
              QStringLiteral("one\r\ntwo\r\n"));
    // The row goes once its file is made; if it stayed, each later start would find the same work
    // again.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EInvoice_Pending")).toInt(), 0);
}

// Places flag files and side databases in the data folder and checks that each acts on its own
// feature. Most need only exist; two are also read for their content.
TEST(DataFolder, SideDatabasesAndFlagFilesSwitchTheirFeatures)
{
    test::TestWorld w;
    // The spelling of the names varies in upper and lower case, so the search cannot depend on one
    // exact form.
    for (const char* name : {"QB_BILLS.MDB", "pickLog.mdb", "skus.mdb", "OT_CalcOnNet.inf", "OT_CalcPriceCost.inf",
                             "Pick_Prompt.inf", "case_scan_OFF.inf", "pack_scan.inf", "Kestrix_misc.mdb"})
        w.touch(QString::fromLatin1(name));
    // The blanks around the values and the part after the comma must be dropped: "db=
    // /srv/old/items.mdb" gives the path alone, and "Table= Stock , other" gives "Stock".
    w.touch(QStringLiteral("itemImport.inf"), QStringLiteral("db=  /srv/old/items.mdb\r\nTable= Stock , other"));
    // Read as comma-separated fields with one caption line per field. The first line splits into
    // "Closed Friday" and "Monday", while the quoted one keeps its comma, loses its quotes and
    // stays whole.
    w.touch(QStringLiteral("menu.txt"), QStringLiteral("Closed Friday, Monday\r\n\"Call Ann, ext 4\"\r\n"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const Settings& s = w.session->settings;
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuPostQB")));
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuPicker")));
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuQuickAdd")));
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuImport")));
    // No file for this feature was placed, so it must stay off while its neighbours are switched
    // on.
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("mnuPOS")));
    EXPECT_TRUE(s.pickLogEnabled);
    EXPECT_TRUE(s.otherTaxOnNet);
    // Both other-tax files are present, and only one basis can apply: the net one takes precedence
    // over price and cost.
    EXPECT_FALSE(s.otherTaxOnPriceCost);
    EXPECT_TRUE(s.pickPreview);
    // This file's name ends in OFF, so its presence must not turn case scanning on, whereas
    // pack_scan.inf does turn pack scanning on.
    EXPECT_FALSE(s.caseUpcScan);
    EXPECT_TRUE(s.packUpcScan);
    EXPECT_TRUE(s.miscDbPresent);
    EXPECT_EQ(s.itemImportDbPath, QStringLiteral("/srv/old/items.mdb"));
    EXPECT_EQ(s.itemImportTable, QStringLiteral("Stock"));
    EXPECT_EQ(menu.captions.value(QStringLiteral("Label3")),
              QStringLiteral("Closed Friday\r\nMonday\r\nCall Ann, ext 4\r\n"));
    EXPECT_TRUE(menu.isVisible(QStringLiteral("Frame2"), false));
}

// A data folder made before item specials had their own key gets it at start-up: the specials are
// numbered in the order they were entered, new ones go on from there, and order lines get the field.
TEST(DataFolder, AnOlderFolderGetsTheKeyOfItemSpecials)
{
    test::TestWorld w;
    db::Database& main = w.main();
    // A copy of the catalogue's definition, which also brings its list of indexes into the older
    // table.
    db::TableDef older = *app::catalogue().find(data::DbKind::Main, QStringLiteral("Inventory_Specials"));
    // Depends on the key being the first field of the definition in the catalogue.
    older.fields.erase(older.fields.begin()); // Special_ID
    main.execute(QStringLiteral("DROP TABLE Inventory_Specials"));
    main.createTable(older);
    main.execute(QStringLiteral("ALTER TABLE Order_Detail DROP COLUMN Special_ID"));
    // The limits are entered as 50 and then 40, against their numerical order, so numbering by
    // value would give a different result from numbering by entry.
    for (const int limit : {50, 40})
        main.insert(QStringLiteral("Inventory_Specials"),
                    {{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("Units_Limit"), limit}});

    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // Entered after the run and without a key, to show that the column goes on counting by itself:
    // the two old rows have 1 and 2, so this one must get 3.
    main.insert(QStringLiteral("Inventory_Specials"), {{QStringLiteral("Item_Number"), 1002}, {QStringLiteral("Units_Limit"), 9}});
    QStringList rows;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Special_ID, Item_Number, Units_Limit FROM Inventory_Specials "
                                                     "ORDER BY Special_ID")))
        rows << QStringLiteral("%1 %2 %3").arg(r.value(QStringLiteral("Special_ID")).toInt())
                    .arg(r.value(QStringLiteral("Item_Number")).toInt())
                    .arg(r.value(QStringLiteral("Units_Limit")).toInt());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 1001 50"), QStringLiteral("2 1001 40"), QStringLiteral("3 1002 9")}));
    QStringList indexes;
    for (const db::IndexDef& ix : main.indexes(QStringLiteral("Inventory_Specials"))) indexes << ix.name;
    // Adding the key must not cost the table its index by item number.
    EXPECT_TRUE(indexes.contains(QStringLiteral("I_Number"))) << indexes.join(u',').toStdString();
    main.insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 1}, {QStringLiteral("Line_Number"), 1},
                                                 {QStringLiteral("Special_ID"), 2}});
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Special_ID FROM Order_Detail")).toInt(), 2);

    // A second start finds nothing to add.
    MenuState again;
    // The session is restarted before the second start, and the count below goes through w.main()
    // because main was obtained before the restart.
    w.restart();
    ASSERT_TRUE(app::Startup(*w.session, again, w.root()).run());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Specials")).toInt(), 3);
}

// The users of an older folder get an empty device PIN, and their rows stay as they were.
TEST(DataFolder, AnOlderFolderGetsTheUsersDevicePin)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("ALTER TABLE Users DROP COLUMN Device_PIN"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const auto admin = main.first(QStringLiteral("SELECT * FROM Users WHERE UserNumber = 1"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->value(QStringLiteral("UserID")).toString(), QStringLiteral("ADMIN"));
    // The column's presence is tested separately, since a null value alone would not distinguish
    // an empty PIN from a column that was never added.
    ASSERT_TRUE(admin->contains(QStringLiteral("Device_PIN")));
    EXPECT_TRUE(admin->value(QStringLiteral("Device_PIN")).isNull());
}

// The subclasses of an older folder get their retail and kept fields with their defaults, and its
// open-stock promotions their category and a key in the order they were entered.
TEST(DataFolder, AnOlderFolderGetsThePromotionTablesFields)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("DROP TABLE Inventory_Subclass"));
    // Written out by hand rather than cut down from the catalogue, because several fields are
    // missing and not just one.
    main.createTable(
        db::TableDef{QStringLiteral("Inventory_Subclass"),
                     {data::textField("Price_Subclass", 10), data::textField("Subclass_Description", 50),
                      data::typedField("off_price", db::FieldType::YesNo, 0)},
                     {}});
    main.insert(QStringLiteral("Inventory_Subclass"),
                {{QStringLiteral("Price_Subclass"), QStringLiteral("CA")}});
    main.execute(QStringLiteral("DROP TABLE Inventory_OpenPromo"));
    main.createTable(db::TableDef{
        QStringLiteral("Inventory_OpenPromo"),
        {data::typedField("Item_Number", db::FieldType::Long, 0), data::textField("OpenPromotion", 50)},
        {}});
    // The higher item number goes in first, so the expected keys (1 for 77, 2 for 12) can only
    // come from the order of entry.
    for (const int number : {77, 12})
        main.insert(QStringLiteral("Inventory_OpenPromo"), {{QStringLiteral("Item_Number"), number}});

    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const auto subclass = main.first(QStringLiteral("SELECT * FROM Inventory_Subclass"));
    ASSERT_TRUE(subclass);
    EXPECT_EQ(subclass->value(QStringLiteral("off_price")).toInt(), 0); // kept as it was
    // The added fields do not all start at 0, so each must get its own default: -1 here and 0 for
    // the retail key.
    EXPECT_EQ(subclass->value(QStringLiteral("Ext_Line")).toInt(), -1);
    EXPECT_EQ(subclass->value(QStringLiteral("Retail_ID")).toInt(), 0);
    EXPECT_TRUE(subclass->contains(QStringLiteral("Retail2_Cutoff")));
    QStringList rows;
    // Promo_Category is selected though it is not printed: the query can run only if that column
    // was added.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT OpenPromo_ID, Item_Number, Promo_Category FROM "
                                                     "Inventory_OpenPromo ORDER BY OpenPromo_ID")))
        rows << QStringLiteral("%1 %2")
                    .arg(r.value(QStringLiteral("OpenPromo_ID")).toInt())
                    .arg(r.value(QStringLiteral("Item_Number")).toInt());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 77"), QStringLiteral("2 12")}));
}

// A data folder made before the commission rates and the workstation's company totals gets both.
TEST(DataFolder, AnOlderFolderGetsTheRatesAndTheTotalsWorkstation)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("ALTER TABLE Salesman_Sales_History DROP COLUMN commision_rate"));
    db::TableDef older = *app::catalogue().find(data::DbKind::Main, QStringLiteral("Salesman_Temp_Totals"));
    older.fields.pop_back(); // Workstation_ID
    // The indexes are cleared together with the field, so that none of them refers to a column the
    // older table does not have.
    older.indexes.clear();
    main.execute(QStringLiteral("DROP TABLE Salesman_Temp_Totals"));
    main.createTable(older);
    main.insert(QStringLiteral("Salesman_Temp_Totals"), {{QStringLiteral("S_Number"), 99}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // The table holds the single row entered above, so this reads the value given to a row that
    // existed before the column did.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Workstation_ID FROM Salesman_Temp_Totals")).toInt(), 0);
    // The history rows already there (one per salesperson and category) get a rate of 0.
    EXPECT_EQ(
        main.scalar(QStringLiteral("SELECT COUNT(*) FROM Salesman_Sales_History WHERE commision_rate = 0"))
            .toInt(),
        30 * 12);
}

// A data folder made before every database had salespeople 1 to 30 gets those it lacks at start-up.
TEST(DataFolder, AnOlderFolderGetsTheSalespeopleItLacks)
{
    test::TestWorld w;
    db::Database& main = w.main();
    // Leaves salespeople 1 to 20. Their history is cut in the same way, so both tables lack
    // numbers 21 to 30.
    main.execute(QStringLiteral("DELETE FROM Salesman WHERE S_Number > 20"));
    main.execute(QStringLiteral("DELETE FROM Salesman_Sales_History WHERE S_Number > 20"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // Ten salespeople come back, 21 to 30. With 12 history rows for each of the 30, the history
    // must return to 360, which also shows that the first 20 were not given theirs twice.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Salesman WHERE S_Number > 20")).toInt(), 10);
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Salesman_Sales_History")).toInt(), 30 * 12);
}

TEST(DataFolder, AnOlderFolderGetsThePriceCalculatorsTables)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("DROP TABLE Inventory_CalculationFormulas"));
    main.execute(QStringLiteral("DROP TABLE Inventory_Futures"));
    // The formulas table is missing altogether, while this one exists with three fields only, so
    // start-up has to create the one and extend the other.
    main.createTable({QStringLiteral("Inventory_Futures"),
                      {{QStringLiteral("Item_Number"), db::FieldType::Long},
                       {QStringLiteral("Date_Effective"), db::FieldType::Date},
                       {QStringLiteral("Price1"), db::FieldType::Currency}},
                      {}});
    main.insert(QStringLiteral("Inventory_Futures"),
                {{QStringLiteral("Item_Number"), 5}, {QStringLiteral("Price1"), 2.5}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // One query touches three of the later fields, so a single missing column is enough to make it
    // fail.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Price5 + Invoice_Cost + Retail3 FROM Inventory_Futures"))
                  .toDouble(),
              0);
    // The price entered before the run must survive the extension of its table.
    EXPECT_DOUBLE_EQ(main.scalar(QStringLiteral("SELECT Price1 FROM Inventory_Futures")).toDouble(), 2.5);
    // An insert shows that the new table can be used, not only that it exists.
    main.insert(QStringLiteral("Inventory_CalculationFormulas"), {{QStringLiteral("Item_Number"), 5}});
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_CalculationFormulas")).toInt(), 1);
}

// An older folder without the posted purchase orders, the items' GL accounts and the pre-books gets
// them, and its purchase orders and extended tax rules get their later fields.
TEST(DataFolder, AnOlderFolderGetsThePostingAndTaxRuleTables)
{
    test::TestWorld w;
    db::Database& main = w.main();
    for (const char* table : {"PO_Header_Updated", "Inventory_GL", "Inventory_Prebooks"})
        main.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    main.execute(QStringLiteral("ALTER TABLE PO_Header DROP COLUMN Post_Manual"));
    main.execute(QStringLiteral("DROP TABLE Taxrules"));
    main.createTable({QStringLiteral("Taxrules"),
                      {{QStringLiteral("TaxClass"), db::FieldType::Long},
                       {QStringLiteral("Taxcode"), db::FieldType::Long},
                       {QStringLiteral("Taxrule"), db::FieldType::Text}},
                      {}});
    // The two rules are identical on purpose: nothing but a new key can tell them apart
    // afterwards.
    for (const char* rule : {"RETAIL >=2", "RETAIL >=2"})
        main.insert(QStringLiteral("Taxrules"), {{QStringLiteral("TaxClass"), 0},
                                                 {QStringLiteral("Taxcode"), 5},
                                                 {QStringLiteral("Taxrule"), QString::fromLatin1(rule)}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    for (const char* table : {"PO_Header_Updated", "Inventory_GL", "Inventory_Prebooks"})
        EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
    // COUNT over a named column needs that column to exist, so this fails if Post_Manual was not
    // put back. The result is 0 because the test enters no purchase orders.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(Post_Manual) FROM PO_Header")).toInt(), 0);
    // DISTINCT makes the check strict: if both rows had been given the same key, the count would
    // be 1.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(DISTINCT Rule_ID) FROM Taxrules")).toInt(), 2)
        << "equal rules told apart by their new key";
}

// An older folder's truck stock without its restock level and indexes gets them; the pending transfers
// and the posted route files come as new tables.
TEST(DataFolder, AnOlderFolderGetsTheRouteStockTables)
{
    test::TestWorld w;
    db::Database& main = w.main();
    for (const char* table : {"Inventory_Salesman", "Route_Transfers", "Route_Sales_Files"})
        main.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    // An older file's posted invoices without the customer-and-date index (the server's names differ).
    if (!main.onServer()) main.execute(QStringLiteral("DROP INDEX \"Invoices_Updated:CustomerDate\""));
    main.createTable({QStringLiteral("Inventory_Salesman"),
                      {{QStringLiteral("S_Number"), db::FieldType::Long},
                       {QStringLiteral("Item_Number"), db::FieldType::Long},
                       {QStringLiteral("OnHand"), db::FieldType::Double}},
                      {}});
    // A row from before the change, used below to see which restock level existing stock is given.
    main.insert(QStringLiteral("Inventory_Salesman"),
                {{QStringLiteral("S_Number"), 3},
                 {QStringLiteral("Item_Number"), 100},
                 {QStringLiteral("OnHand"), 4}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // Existing truck stock starts with a level of 0.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Reorder_Level FROM Inventory_Salesman")).toInt(), 0);
    QStringList indexes;
    for (const db::IndexDef& ix : main.indexes(QStringLiteral("Inventory_Salesman")))
        indexes << ix.name;
    EXPECT_TRUE(indexes.contains(QStringLiteral("Salesman_Item")))
        << indexes.join(QLatin1Char(' ')).toStdString();
    // The list is used again for another table, and names left from the first would blur the
    // second check.
    indexes.clear();
    for (const db::IndexDef& ix : main.indexes(QStringLiteral("Invoices_Updated")))
        indexes << ix.name;
    // The index was dropped under its name with the table in front,
    // "Invoices_Updated:CustomerDate", but the data layer lists it as "CustomerDate" alone.
    EXPECT_TRUE(indexes.contains(QStringLiteral("CustomerDate"))) << "a customer's posted invoices by date";
    for (const char* table : {"Route_Transfers", "Route_Sales_Files"})
        EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
}

// An older folder gets the table the QuickBooks requests record their tickets in.
TEST(DataFolder, AnOlderFolderGetsTheQuickBooksTickets)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("DROP TABLE QB_Tickets"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // Writing a ticket proves that the new table has the three columns named here, which a mere
    // count would not.
    main.insert(QStringLiteral("QB_Tickets"), {{QStringLiteral("Ticket"), QStringLiteral("t-1")},
                                               {QStringLiteral("Work_Kind"), QStringLiteral("Bill")},
                                               {QStringLiteral("Ticket_State"), QStringLiteral("sent")}});
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM QB_Tickets")).toInt(), 1);
}

// The snack-food work table of an older folder, without the runs' own key, is made anew; a keyed one
// keeps its rows.
TEST(DataFolder, AnOlderFolderGetsTheSnackFoodWorkTableWithItsRunKey)
{
    test::TestWorld w;
    db::Database& main = w.main();
    main.execute(QStringLiteral("DROP TABLE FLItemTracking"));
    // The old form, without Run_ID, and with one row in it so that the test can see whether the
    // table was replaced or merely extended.
    main.execute(QStringLiteral("CREATE TABLE FLItemTracking (Item_Number INTEGER, C_Number INTEGER)"));
    main.execute(QStringLiteral("INSERT INTO FLItemTracking (Item_Number, C_Number) VALUES (1, 2)"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // The old row is gone: without a run's key the table is replaced, and its content is not
    // carried over.
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM FLItemTracking")).toInt(), 0);
    // This row has the key, so the second start must recognise the table as current and leave it
    // alone.
    main.insert(QStringLiteral("FLItemTracking"), {{QStringLiteral("Run_ID"), QStringLiteral("r")},
                                                   {QStringLiteral("Item_Number"), 1}});
    MenuState again;
    // main belongs to the session before the restart, hence the fresh w.main() in the last check.
    w.restart();
    ASSERT_TRUE(app::Startup(*w.session, again, w.root()).run());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM FLItemTracking WHERE Run_ID = 'r'")).toInt(), 1);
}

TEST(DataFolder, DolphinFlagIsLookedForInTheWorkingFolderOnly)
{
    test::TestWorld w;
    // The flag is placed in the data folder, which is not the working folder of the first start.
    w.touch(QStringLiteral("dolphin.inf"));
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_FALSE(w.session->settings.dolphinHandheld.toBool());
    MenuState again;
    w.restart();
    // The third argument is the working folder. The same file that was ignored a moment ago is
    // found once that argument names the folder it lies in.
    ASSERT_TRUE(app::Startup(*w.session, again, w.dataFolder()).run());
    EXPECT_TRUE(w.session->settings.dolphinHandheld.toBool());
}

// Needs no world: the paths are plain text built from the settings, and no file has to exist.
TEST(DataFolder, DatabasePathsFollowTheDataFolder)
{
    Settings s;
    // The folder already ends in a slash, as the file names are joined straight on to it.
    s.dataFolder = QStringLiteral("/srv/shop/");
    app::deriveDatabasePaths(s);
    EXPECT_EQ(s.mainDbPath, QStringLiteral("/srv/shop/Kestrix.mdb"));
    EXPECT_EQ(s.optionDefinitionsDbPath, QStringLiteral("/srv/shop/KX_options.mdb"));
    EXPECT_EQ(s.miscDbPath, QStringLiteral("/srv/shop/Kestrix_misc.mdb"));
    EXPECT_EQ(s.arArchiveDbPath, QStringLiteral("/srv/shop/ar_archive.mdb"));
    // The program's folder is tidied first: the blanks around it go and the missing slash is
    // added, giving "/opt/kestrix/". The temporary database follows this folder, not the data
    // folder.
    app::setProgramPaths(s, QStringLiteral(" /opt/kestrix "));
    EXPECT_EQ(s.appPath, QStringLiteral("/opt/kestrix/"));
    EXPECT_EQ(s.tempDbPath, QStringLiteral("/opt/kestrix/temp.mdb"));
}

} // namespace
} // namespace kx

namespace kx {
namespace {

// One case of the status database patch: the tables it starts with, the number of boxes expected,
// and what the database must contain afterwards.
struct StatusDb {
    const char* setup; // "Table:Field,Field$;Table:Field": $ a Currency field, else Long
    int boxes;
    // Looked at only when a box is expected, so cases without one leave it empty.
    const char* firstTitle;
    // Refers to a table with exactly the spelling Sales_Categories.
    bool hasCategories;
    bool hasCost;
};

// The tables are made through the data layer, which keeps their names as spelled on either engine.
void makeTables(db::Database& db, const QString& setup)
{
    // For "Inventory_Status:Item_Number,Cost$;Sales_Categories:Sales_Category" this makes two
    // tables: the first with a Long Item_Number and a Currency Cost, the second with one Long
    // field.
    for (const QString& table : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        db::TableDef def{table.section(QLatin1Char(':'), 0, 0), {}, {}};
        // Taken by value, because the type mark is cut off the name below.
        for (QString f : table.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
            const bool money = f.endsWith(QLatin1Char('$'));
            if (money) f.chop(1);
            def.fields.push_back({f, money ? db::FieldType::Currency : db::FieldType::Long});
        }
        db.createTable(def);
    }
}

TEST(InventoryStatusPatch, AddsWhatIsMissingOnceAndReportsWhatItCannot)
{
    // The first case lacks both additions and gets them; the second has both and stays silent. The
    // third has no status table, which is reported, yet the categories are still made. In the
    // fourth the lower-case table is in the way of the new one, which gives the error box, while
    // the cost field is added all the same.
    const StatusDb cases[] = {
        {"Inventory_Status:Item_Number", 0, "", true, true},
        {"Inventory_Status:Item_Number,Cost$;Sales_Categories:Sales_Category", 0, "", true, true},
        {"Other:x", 1, "invstatus.mdb patch", true, false},
        {"Inventory_Status:Item_Number;sales_categories:x", 1, "Error: 3010", false, true},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        {
            // The scope closes the database before start-up opens the same file.
            auto db = db::Database::create(w.dataFolder() + QStringLiteral("invStatus.mdb"));
            makeTables(*db, QString::fromLatin1(c.setup));
        }
        app::MenuState menu;
        ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
        // The database counts as present even in the cases where the patch had something to
        // report.
        EXPECT_TRUE(w.session->settings.invStatusDbPresent);
        ASSERT_EQ(static_cast<int>(w.ui.messages().size()), c.boxes) << c.setup;
        if (c.boxes) { EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.firstTitle)) << c.setup; }
        // Opened afresh, so the checks see what was stored in the file.
        auto db = db::Database::open(w.dataFolder() + QStringLiteral("invStatus.mdb"));
        EXPECT_EQ(db->hasTable(QStringLiteral("Sales_Categories")), c.hasCategories) << c.setup;
        bool cost = false;
        // The third case has no such table, so its fields are asked for only after the table is
        // known to exist.
        if (db->hasTable(QStringLiteral("Inventory_Status")))
            for (const auto& f : db->fields(QStringLiteral("Inventory_Status"))) cost = cost || f.name == QLatin1String("Cost");
        EXPECT_EQ(cost, c.hasCost) << c.setup;
    }
}

// A database brought to this version by the schema patches has no row keys of the equipment, the
// trade-show entries and the buyer's-guide reports, nor the workstation of the frozen-food summary:
// start-up gives them, the rows there numbered in the order they were entered.
TEST(DataFolder, APatchedFolderGetsTheRowKeysItsTablesLack)
{
    test::TestWorld w;
    db::Database& main = w.main();
    // Pairs each table with the one field that is taken out of it and must be back after start-up.
    const struct {
        const char* table;
        const char* field;
    } lacking[] = {{"Equipment", "Equipment_ID"}, {"Trade_Show", "TradeShow_Entry_ID"},
                   {"Buyers_Guide_Definitions", "BG_ID"}, {"Equip_CustomerSummary", "Workstation"}};
    for (const auto& l : lacking) {
        // A fresh copy per table, so the catalogue keeps the full definition from which the
        // lacking field is restored.
        db::TableDef older = *app::catalogue().find(data::DbKind::Main, QString::fromLatin1(l.table));
        // The field is found by name, so its position in the catalogue does not matter.
        std::erase_if(older.fields, [&](const db::FieldDef& f) { return f.name == QLatin1String(l.field); });
        // Indexes over the removed field have to go too, as the table could not be created with an
        // index on a column it lacks.
        std::erase_if(older.indexes, [&](const db::IndexDef& ix) { return ix.fields.contains(QString::fromLatin1(l.field)); });
        main.execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(l.table)));
        main.createTable(older);
    }
    // Two rows without a key, entered in a known order, for the numbering check at the end.
    for (const char* serial : {"S-1", "S-2"})
        main.insert(QStringLiteral("Equipment"), {{QStringLiteral("C_Number"), 100}, {QStringLiteral("Serial_Number"), serial}});
    MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    // The field must be back in all four tables; the numbering is then followed through for the
    // equipment alone.
    for (const auto& l : lacking)
        EXPECT_TRUE(db::fieldNamed(main, QString::fromLatin1(l.table), QString::fromLatin1(l.field))) << l.table;
    QStringList rows;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Equipment_ID, Serial_Number FROM Equipment ORDER BY Equipment_ID")))
        rows << r.value(QStringLiteral("Equipment_ID")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("Serial_Number")).toString();
    // S-1 was entered first and so gets 1, and S-2 gets 2.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 S-1"), QStringLiteral("2 S-2")}));
}

} // namespace
} // namespace kx
