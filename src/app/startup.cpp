#include "app/startup.h"

#include "app/counter_check.h"
#include "app/data_folder.h"
#include "app/inventory_status_patch.h"
#include "app/distributor.h"
#include "app/markers.h"
#include "app/options.h"
#include "app/report_refresh.h"
#include "app/security_steps.h"
#include "app/settings_row.h"
#include "app/workstation_init.h"
#include "platform/convert.h"
#include "data/catalogue.h"
#include "db/schema_ops.h"
#include "admin/installation_secrets.h"
#include "admin/secrets_upgrade.h"
#include "customers/salespeople.h"
#include "einvoice/einvoice_file.h"
#include "pricelists/customer_price_list.h"

namespace kx::app {

namespace {
const QString kControlContext = QStringLiteral(" KXCONTRL.MDB ");
const QString kBreak2 = QStringLiteral("\r\n\r\n");
} // namespace

Startup::Startup(Session& session, MenuState& menu, QString workingFolder)
    : m_session(session), m_s(session.settings), m_menu(menu), m_workingFolder(std::move(workingFolder))
{
}

Startup::~Startup() = default;

QString Startup::errorMessage(const Error& e, const QString& failureContext)
{
    QString text;
    switch (e.number()) {
    case err::DbFileNotFound: text = QStringLiteral("Data Path is incorrect or file not found at this location."); break;
    case err::InvalidPath:
        text = QStringLiteral("Data Path is not correct. A Network Path may not be accessable.");
        break;
    case err::NotADatabase: text = QStringLiteral("Database is corrupted."); break;
    case err::NoPrinter:
        text = QStringLiteral("Printer assigment error. Make sure at least one printer is installed and/or visible "
                              "on this workstation.");
        break;
    default:
        return QStringLiteral("An unexpected file error has occurred.") + kBreak2 + e.description() + failureContext;
    }
    return text + kBreak2 + e.description();
}

QStringList startupFailureKeeps()
{
    return {QStringLiteral("mnuFile"),  QStringLiteral("mnuFileExit"), QStringLiteral("mnuSetup"),
            QStringLiteral("mnuWorkSetup"), QStringLiteral("mnuHelp"), QStringLiteral("mnuAbout"),
            QStringLiteral("mnuTrouble")};
}

void Startup::showStartupError(const Error& e)
{
    m_s.startupErrorNumber = e.number();
    const QString text = errorMessage(e, m_failureContext) + kBreak2 +
                         QStringLiteral("Click 'Help | Troubleshooting a Problem' for possible solutions.");
    m_session.interaction().message(text, QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok, Icon::None);
    m_menu.commandButtonsDisabled = true;
    // The settings after the failure point were never loaded and nobody signed on: only the way out,
    // the workstation's own set-up (to mend its data folder) and help stay usable.
    m_menu.locks.push_back(startupFailureKeeps());
}

bool Startup::run()
{
    // Steps 1 to 3 touch no file.
    m_s.versionText = versionText();
    m_s.dbVersionMajor = 0;
    m_s.dbVersionMinor = 0;
    m_s.startupErrorNumber = 0;
    m_s.supportOverrides = false;
    m_menu.enable(QStringLiteral("mnuSoundCheck"), false);
    setProgramPaths(m_s, m_session.programFolder());
    m_s.controlDbPath = m_s.appPath + QStringLiteral("KXcontrl.mdb");
    m_failureContext = kControlContext;

    const auto stop = [this](const Error& e) {
        m_control.reset();
        m_session.closeMainDb();
        showStartupError(e);
        reportOptionProblems();
        return false;
    };
    try {
        guardedPhase();
    } catch (const Error& e) {
        return stop(e);
    } catch (const std::exception& e) {
        return stop(Error(err::DatabaseGeneric, QString::fromLocal8Bit(e.what())));
    }
    try {
        tolerantPhase();
    } catch (const Error& e) {
        // The settings could not be read: the program does not go on with defaults in their place.
        return stop(e);
    }
    reportOptionProblems();
    return true;
}

// After the load, whatever its end: the option rows whose values could not be used, in one box.
void Startup::reportOptionProblems()
{
    if (m_optionProblems.empty()) return;
    tolerate([&] {
        m_session.interaction().message(optionProblemsText(m_optionProblems), optionProblemsTitle(), Buttons::Ok,
                                        Icon::Exclamation);
    });
    m_optionProblems.clear();
}

void Startup::guardedPhase()
{
    Interaction& ui = m_session.interaction();
    // Step 5: bring an older control database up to date.
    fieldCheck(m_s.controlDbPath);
    fieldCheck761(m_s.controlDbPath, ui);
    fieldCheck798(m_s.controlDbPath, ui);
    tableCheck808(m_s.controlDbPath, ui);

    // Step 6: the control connection and its one row.
    m_control = db::Database::open(m_s.controlDbPath);
    m_localControl = readLocalControl(*m_control);
    m_s.dataFolder = dataFolderFrom(value::requireText(m_localControl.value(QStringLiteral("DataPath"))));
    // Step 7
    setProgramPaths(m_s, m_session.programFolder());
    setFolderDefaults(m_s);
    // Step 8
    m_s.remoteFolder =
        remoteFolderFrom(value::requireText(m_localControl.value(QStringLiteral("RemotePath"))));
    readWorkstationKind(m_s, m_localControl);
    m_failureContext.clear();
    // Steps 9 to 11
    deriveDatabasePaths(m_s);
    if (testSideDatabases(m_s, m_menu)) patchRollback(m_session);
    testFlagFiles(m_s, m_menu, m_workingFolder);
    // Step 12
    readWorkstationRecord(m_s, m_localControl, *m_control, m_session.printers());
    // Step 13
    db::Database& main = m_session.mainDb();
    // Steps 14 and 15
    m_distributor = readDistributor(m_session, main);
    fillProgramList(main, m_menu);
    // Step 16: start values before the option rows; the entries the option rows may enable again.
    assignStartValues(m_s);
    assignOptionDefaults(m_s);
    m_menu.enable(QStringLiteral("mnuItemHistPurge"), false);
    m_menu.enable(QStringLiteral("mnuStamped"), false);
    m_menu.enable(QStringLiteral("mnuSpec"), false);
    // Step 17: the option rows. A row whose value cannot be used keeps its settings and is reported
    // once the load is over, rather than stopping the program at every workstation.
    m_optionProblems = loadOptionRows(m_session.mainDb(), m_s, m_menu);
    // Step 18: the menus that follow the options, and the program list's selection.
    if (!m_s.prebooksEnabled) m_menu.enable(QStringLiteral("mnuPreBook"), false);
    if (!m_s.routeInventoryEnabled) m_menu.enable(QStringLiteral("mnuRouteInv"), false);
    if (m_s.alternateColors) m_menu.captions.insert(QStringLiteral("Shape2.color"), QStringLiteral("#FFFFC0"));
    selectProgram(m_s, m_menu);
    // Step 19
    m_menu.captions.insert(QStringLiteral("Label5"), QStringLiteral("Software ") + m_s.versionText);
    m_menu.show(QStringLiteral("Label5"), true);
    // Step 20: the counter-file check reports its own failures; its panel is hidden afterwards.
    counterCheck900(m_session, m_menu);
    m_menu.show(QStringLiteral("Frame4"), false);
}

void Startup::tolerate(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        // The tolerant phase skips a failing step without a word.
    }
}

void Startup::tolerantPhase()
{
    // Step 21
    tolerate([&] { showDistributor(m_s, m_distributor, m_menu); });
    // Step 22
    tolerate([&] {
        if (!m_session.mainDb().first(QStringLiteral("SELECT 1 FROM Inventory_ExpandPrice")))
            m_menu.enable(QStringLiteral("mnuDupPriceX"), false);
    });
    // An older database gets the fields this version reads, the Settings ones before the row is read:
    // the settings, the key of an item special that an order line keeps, the payment log's and the
    // receivable entries' fields, the vendors' later fields and the programs' identification numbers,
    // the salespeople's commission rates and the workstation of the company sales totals, the
    // subclasses' retail and kept fields, the open-stock promotions' category and row key, the row
    // keys of the customer item promotions, the shipper components and the extended tax rules, the
    // users' device PIN, the purchase orders' deferred posting mark and location, the posted lines'
    // row key and the posted movements' key; the row keys of the equipment, the trade-show entries and
    // the buyer's-guide reports and the workstation of the frozen-food summary, which the schema
    // patches' tables lack.
    for (const char* table :
         {"Settings", "Order_Detail", "Inventory_Specials", "POS_PaymentLog", "Cust_Receivables", "Vendor",
          "Diskette_Programs", "Salesman_Sales_History", "Salesman_Temp_Totals", "Inventory_Subclass",
          "Inventory_OpenPromo", "Inventory_SpecialsX", "Inventory_Components", "Taxrules", "Users",
          "PO_Header", "Item_Tracking", "Receiving_Updated", "Equipment", "Trade_Show", "Buyers_Guide_Definitions",
          "Equip_CustomerSummary"})
        tolerate([&] {
            if (const db::TableDef* def = catalogue().find(data::DbKind::Main, QString::fromLatin1(table)))
                data::addMissingFields(m_session.mainDb(), *def);
        });
    // The price calculator's saved formulas, the future prices' money fields, the price lists' work
    // table with its run key, the promotional money, the posted purchase orders and their receipt log,
    // the items' GL accounts, the salespeople's stock, its pending transfers and the posted route files,
    // the pre-books, the override log, the invoice reprint's work table, the QuickBooks tickets, the
    // marks of the imported files' orders, the manufacturer files' work tables, the New York schedules'
    // work table and the e-invoice files still to be made, for an older database.
    for (const char* table :
         {"Inventory_CalculationFormulas", "Inventory_Futures", "cplist", "inventory_pm_money", "PO_Header_Updated",
          "PO_Receipts_Confirm", "Inventory_GL", "Inventory_Salesman", "Route_Transfers",
          "Route_Sales_Files", "Inventory_Prebooks", "Inventory_Override", "invoice_reprint", "QB_Tickets",
          "Import_File_Orders", "PMItemTracking", "PMPromoTotal", "PMExtractTable", "PMRoiTable", "PMUirTable",
          "CG6", "EInvoice_Pending"})
        tolerate([&] {
            const db::TableDef* def = catalogue().find(data::DbKind::Main, QString::fromLatin1(table));
            if (!def) return;
            if (m_session.mainDb().tables().contains(def->name, Qt::CaseInsensitive))
                data::addMissingFields(m_session.mainDb(), *def);
            else
                m_session.mainDb().createTable(*def);
        });
    // What a folder patched or made by an earlier version holds otherwise than this version's tables:
    // the lines' location as a number, the local tax codes' state code as a small number, and the
    // indexes of the override log, the receipts, the payment log, the report groups, the applied
    // payments, the classes of trade and the frozen-food summary (its key per workstation too).
    for (const char* table : {"Order_Detail", "TaxRates_City", "TaxRates_County", "Inventory_Override",
                              "PO_Receipts_Confirm", "POS_PaymentLog", "report", "LASTAPPLIED_TEMP", "Class_Of_Trade",
                              "Equip_CustomerSummary"})
        tolerate([&] {
            const db::TableDef* def = catalogue().find(data::DbKind::Main, QString::fromLatin1(table));
            if (!def || !db::tableNamed(m_session.mainDb(), def->name)) return;
            data::widenFieldTypes(m_session.mainDb(), *def);
            data::addMissingIndexes(m_session.mainDb(), *def);
        });
    // The snack-food work table holds nothing worth keeping between runs: one made before runs had
    // their own key is made anew.
    tolerate([&] {
        const db::TableDef* def = catalogue().find(data::DbKind::Main, QStringLiteral("FLItemTracking"));
        if (!def) return;
        db::Database& main = m_session.mainDb();
        if (main.tables().contains(def->name, Qt::CaseInsensitive)) {
            bool keyed = false;
            for (const db::FieldDef& f : main.fields(def->name))
                keyed = keyed || f.name.compare(QLatin1String("Run_ID"), Qt::CaseInsensitive) == 0;
            if (keyed) return;
            main.execute(QStringLiteral("DROP TABLE FLItemTracking"));
        }
        main.createTable(*def);
    });
    // The route stock's indexes, for an older database: a truck's sales by date, and one truck row per
    // item (left out while the rows there would break it; the postings add to the first row anyway);
    // a customer's posted invoices by date.
    for (const auto& [table, index] :
         {std::pair{"Item_Tracking", "WarehouseDate"}, std::pair{"Inventory_Salesman", "Salesman_Item"},
          std::pair{"Invoices_Updated", "CustomerDate"}})
        tolerate([&] {
            const db::TableDef* def = catalogue().find(data::DbKind::Main, QString::fromLatin1(table));
            if (!def) return;
            for (const db::IndexDef& have : m_session.mainDb().indexes(def->name))
                if (have.name.compare(QLatin1String(index), Qt::CaseInsensitive) == 0) return;
            for (const db::IndexDef& ix : def->indexes)
                if (ix.name == QLatin1String(index)) m_session.mainDb().createIndex(def->name, ix);
        });
    // Salespeople 1 to 30 come with every database; one made before they did gets those it lacks.
    tolerate([&] { customers::addMissingSalespeople(m_session.mainDb()); });
    // The checks of the columns of an older database, where they can go in without the tables being
    // made again (on a server); an SQLite file gets them at its next compaction.
    tolerate([&] { db::holdDefinitions(m_session.mainDb(), false); });
    // The room for rewritten rows on the pages of an older server database's busiest tables.
    tolerate([&] { data::holdRewriteRoom(m_session.mainDb()); });
    // The GL summary of a database made before it: the table with its permanent rows.
    tolerate([&] {
        db::Database& main = m_session.mainDb();
        const db::TableDef* def = catalogue().find(data::DbKind::Main, QStringLiteral("GL_Summary"));
        if (!def || main.tables().contains(def->name, Qt::CaseInsensitive)) return;
        db::Transaction tx(main);
        main.createTable(*def);
        for (const data::SeedRows& seed : catalogue().mainSeeds)
            if (seed.table == def->name)
                for (const db::Row& row : seed.rows)
                    main.insert(seed.table, row);
        tx.commit();
    });
    // The report definitions this version brings: new ones put in, changed defaults offered once.
    tolerate([&] { refreshReportDefinitions(m_session); });
    // Side databases of an older version get the tables and fields this one writes; then what the
    // outbox still holds for them is said at every start until it is in.
    for (const data::SideDatabase& side : catalogue().sides)
        tolerate([&] {
            const QString path = m_s.dataFolder + side.fileName;
            if (db::Database::exists(path)) data::bringSideUpToDate(side, path);
        });
    // A server role the installation guide forbids is named on the main window for as long as it runs.
    tolerate([&] {
        if (const auto warning = db::serverRoleWarning(m_session.mainDb()))
            m_menu.serverRoleWarning = *warning;
    });
    tolerate([&] {
        if (const auto waiting = m_session.mainDb().sideWritesWaiting(
                QStringLiteral("Work saved earlier is not all in yet:")))
            m_session.interaction().message(waiting->description(),
                                            QStringLiteral("Error: %1").arg(waiting->number()), Buttons::Ok);
    });
    // Step 23
    readSettingsRow(m_session, m_session.mainDb(), m_menu,
                    [this](const std::function<void()>& f) { tolerate(f); });
    // Step 24
    tolerate([&] {
        if (m_control) readWorkstationOptions(m_s, *m_control);
    });
    // The e-invoice files of saved invoices whose runs were killed before the files had their names;
    // those that still cannot be made are told at every start.
    tolerate([&] { einvoice::makePendingEInvoiceFiles(m_session, einvoice::TellPending::Again); });
    // The price-list rows that programs of this workstation left when they ended.
    tolerate([&] {
        pricelists::deleteEndedPriceListRuns(m_session.mainDb(), pricelists::priceListRunKey(m_s));
    });
    // Step 25: the control connection is released. The main connection stays: a running workstation
    // holds its shared open until it exits, so sole use elsewhere sees it.
    tolerate([&] { m_control.reset(); });
    // Step 26
    tolerate([&] {
        m_menu.enable(QStringLiteral("mnuEquip"), m_s.equipmentEnabled);
        m_menu.enable(QStringLiteral("mnuQEquip"), m_s.equipmentEnabled);
    });
    // The installation's codes (support, manager, ...), as the hashes they are kept in; a house-charge
    // password still kept in clear becomes its code here.
    tolerate([&] {
        auto main = db::Database::open(m_s.mainDbPath);
        admin::loadInstallationSecrets(m_s, *main);
        tolerate([&] { admin::carryOverHouseChargePassword(m_s, *main, m_s.dataFolder); });
    });
    const Tolerate tolerant = [this](const std::function<void()>& f) { tolerate(f); };
    // Step 27: sign-on and the level of every element.
    signOnAndLevels(m_session, m_menu, tolerant);
    // Step 28: the price-file entries, after the levels so that any level gets them.
    tolerate([&] { enablePriceFileEntries(m_s, m_menu); });
    // Step 29
    tolerate([&] { resetLastPromotion(m_s); });
    // Step 30: the daily-update lock.
    tolerate([&] {
        updateTest(m_session);
        if (m_s.dailyUpdateBlocked) m_menu.locks.push_back(dailyUpdateLockKeeps());
    });
    // Step 31
    tolerate([&] { versionCheck(m_session, m_menu); });
    // Step 32: permissions and the last menu restrictions, after the locks: they only take away.
    applyLastRestrictions(m_session, m_menu, tolerant);
    tolerate([&] { m_session.mainDb(); });
}

} // namespace kx::app
