/*
 * Fills the settings and menu state that depend on which folders are in use and which files lie in
 * them. The path functions only build strings: setFolderDefaults and deriveDatabasePaths read
 * dataFolder, so it must be set, with its closing slash, before they run. testSideDatabases and
 * testFlagFiles then look at what is actually present and switch menu entries and options to
 * match.
 */
#include "app/data_folder.h"

#include "db/db.h"
#include "platform/files.h"

namespace kx::app {

using files::fileExists;

void setProgramPaths(Settings& s, const QString& programFolder)
{
    s.appPath = files::withSlash(programFolder.trimmed());
    // Built from appPath, so the line above has to come first. The temporary database thus lies
    // beside the program and not in the data folder.
    s.tempDbPath = s.appPath + QStringLiteral("temp.mdb");
}

// Copies the value dataFolder has now; if dataFolder changes later, this must run again or the
// paths keep pointing at the old folder. The same holds for deriveDatabasePaths.
void setFolderDefaults(Settings& s)
{
    s.specialReportPath = s.dataFolder;
    s.orderPoPath = s.dataFolder;
    s.poImportPath = s.dataFolder;
    s.invoiceRegisterPath = s.dataFolder;
    s.paymentJournalPath = s.dataFolder;
    s.ordersExportPath = s.dataFolder;
    s.taxRightPath.clear();
    s.ePickPath.clear();
    s.ePickSettings = QStringLiteral("0");
    s.ePickLogReturns = true;
    s.prebookPath = s.dataFolder + QStringLiteral("PREBOOKS/");
}

// Does not test whether the databases exist; several are optional, and testSideDatabases finds out
// which are there.
void deriveDatabasePaths(Settings& s)
{
    const QString& d = s.dataFolder;
    s.mainDbPath = d + QStringLiteral("Kestrix.mdb");
    s.qbBillsDbPath = d + QStringLiteral("qb_bills.mdb");
    s.registerCloseoutDbPath = d + QStringLiteral("registerCloseout.mdb");
    s.fieldDupRollbackDbPath = d + QStringLiteral("fieldDupRollback.mdb");
    s.optionDefinitionsDbPath = d + QStringLiteral("KX_options.mdb");
    s.pickLogDbPath = d + QStringLiteral("pickLog.mdb");
    s.arArchiveDbPath = d + QStringLiteral("ar_archive.mdb");
    s.skusDbPath = d + QStringLiteral("skus.mdb");
    s.miscDbPath = d + QStringLiteral("Kestrix_misc.mdb");
}

// Returns whether invStatus.mdb is present; the other findings go into the settings and the menu.
bool testSideDatabases(Settings& s, MenuState& menu)
{
    const QString& d = s.dataFolder;
    // Files in the folder, or schemas on its server; an unreachable server stops start-up here (3024).
    const QStringList databases = db::Database::databasesIn(d);
    // The wanted name is lower-cased before the lookup, so "Kestrix_misc.mdb" is searched as
    // "kestrix_misc.mdb". This relies on the list holding lower-case names.
    auto present = [&](const char* name) { return databases.contains(QString::fromLatin1(name).toLower()); };
    menu.enable(QStringLiteral("mnuPostQB"), present("qb_bills.mdb"));
    menu.enable(QStringLiteral("mnuPOS"), present("registerCloseout.mdb"));
    if (const auto menuFile = files::findFile(d, QStringLiteral("menu.txt"))) {
        // Starts from the caption already there and appends one line per item, so running this
        // twice on the same menu state adds the items twice.
        QString caption = menu.captions.value(QStringLiteral("Label3"));
        for (const QString& item : files::commaItems(files::readText(*menuFile, d)))
            caption += item + QStringLiteral("\r\n");
        menu.captions.insert(QStringLiteral("Label3"), caption);
        menu.show(QStringLiteral("Frame2"), true);
    }
    menu.enable(QStringLiteral("mnuQuickAdd"), present("skus.mdb"));
    menu.enable(QStringLiteral("mnuFinanceCharges"), present("financeCharges.mdb"));
    s.invHistoryDbPresent = present("invHistory.mdb");
    s.invStatusDbPresent = present("invStatus.mdb");
    s.miscDbPresent = present("Kestrix_misc.mdb");
    const bool pickLog = present("pickLog.mdb");
    menu.enable(QStringLiteral("mnuPicker"), pickLog);
    s.pickLogEnabled = pickLog;
    menu.enable(QStringLiteral("mnuUpdateVersion"), fileExists(d, versionPackageName()));
    menu.enable(QStringLiteral("mnuUpdateOther"), fileExists(d, otherFilesPackageName()));
    menu.enable(QStringLiteral("mnuSupport"), true);
    return s.invStatusDbPresent;
}

namespace {
void readItemImport(Settings& s, const QString& path, const QString& dataFolder)
{
    for (const QString& item : files::commaItems(files::readText(path, dataFolder))) {
        // Only the keyword is compared in upper case; the value keeps its spelling. "db=
        // Items.mdb" sets the path to "Items.mdb". If a keyword occurs twice the last one wins,
        // and a missing one leaves its setting unchanged.
        if (item.left(3).toUpper() == QLatin1String("DB=")) s.itemImportDbPath = item.mid(3).trimmed();
        else if (item.left(6).toUpper() == QLatin1String("TABLE=")) s.itemImportTable = item.mid(6).trimmed();
    }
}
} // namespace

// A flag is on when its file exists; the content does not matter. Only itemImport.inf is also
// read. Flags are assigned either way, so a removed file turns its option off at the next run.
void testFlagFiles(Settings& s, MenuState& menu, const QString& workingFolder)
{
    const QString& d = s.dataFolder;
    auto flag = [&](const char* name) { return fileExists(d, QString::fromLatin1(name)); };
    // Looked up in the working folder, unlike the flags below, which come from the data folder.
    s.dolphinHandheld = fileExists(workingFolder, QStringLiteral("dolphin.inf"));
    s.licenseExpiryBypass = flag("VerifyExpiration_BYPASS.inf");
    s.customerPasswordLookup = flag("cpassword_lookup.inf");
    s.mod10Only = flag("mod10only.inf");
    s.promoPriceOverride = flag("promo3_priceoverride.inf");
    s.ignoreAltDesc = flag("ignore_alt_desc.inf");
    s.cashBundles = flag("cash_bundles.inf");
    s.poVendorWarning = flag("po_warning.inf");
    s.dataSelectOld = flag("dataselect_old.inf");
    s.alphaLookupOld = flag("alphalookup_old.inf");
    s.storedSelectionBypass = flag("stored_item_bypass.inf");
    s.formulaPricingEnabled = flag("formula_enable.inf");
    s.spotCheckBySection = flag("spotcheck_bysection.inf");
    s.boldElements = flag("bold_elements.inf");
    s.validationBypass = flag("validation_bypass.inf");
    s.otherTaxOnNet = flag("OT_CalcOnNet.inf");
    s.otherTaxOnBase = flag("OT_CalcOnBase.inf");
    // Gives way to the other two, so it must be set after them. With both OT_CalcOnNet.inf and
    // OT_CalcPriceCost.inf present, only otherTaxOnNet is true. Net and base do not exclude each
    // other here.
    s.otherTaxOnPriceCost = flag("OT_CalcPriceCost.inf") && !s.otherTaxOnNet && !s.otherTaxOnBase;
    s.pricingPlus = flag("pricingPlus.inf");
    s.unitCount = flag("unit_count.inf");
    s.printBalanceOnInvoice = flag("invoice_balance.inf");
    s.collateInvoices = flag("collate_invoice.inf");
    s.showCustomerInfoOnNewOrder = flag("ar_prompt.inf");
    s.pickPreview = flag("pick_prompt.inf");
    s.caseUpcScan = false;
    if (flag("case_scan.inf")) s.caseUpcScan = true;
    s.packUpcScan = false;
    if (flag("pack_scan.inf")) s.packUpcScan = true;
    // po_net.inf feeds poPriceFromInvoiceCost, which gets its start value (true) before the option
    // rows anyway; only option 8004 switches it.
    s.poPriceFromInvoiceCost = flag("po_net.inf");
    s.poIncludeUnitSales = flag("po_units.inf");
    s.lockItemFields = flag("lock_Item_Fields.inf");
    s.cashDrawerOnPrinterPort = flag("cashdrawer_is_printer.inf");
    if (const auto itemImport = files::findFile(d, QStringLiteral("itemImport.inf"))) {
        readItemImport(s, *itemImport, d);
        menu.enable(QStringLiteral("mnuImport"), true);
    } else {
        // Disabled explicitly, so an entry enabled by an earlier run does not stay on after the
        // file is gone.
        menu.enable(QStringLiteral("mnuImport"), false);
    }
    // Set without looking for a file.
    s.offInvoiceAllowances = true;
}

void assignStartValues(Settings& s)
{
    s.reportNameDisplay = false;
    // Taken once, at the call; the setting does not follow the clock past midnight by itself.
    s.priceCalcDate = QDate::currentDate();
    s.alphaPattern.clear();
    s.alphaPatternPrevious.clear();
    s.lookupItemNumber = 0;
    s.quarterlyReportingEnabled = false;
    // Replaces what testFlagFiles stored from po_net.inf if that ran earlier, so the order of the
    // two calls decides which value remains.
    s.poPriceFromInvoiceCost = true;
}

} // namespace kx::app
