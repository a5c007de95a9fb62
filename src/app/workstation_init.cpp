#include "app/workstation_init.h"
#include "app/state_report_menu.h"

#include "customers/route_update.h"

#include "accounting/accounting_data.h"
#include "admin/admin_data.h"
#include "admin/flag_files.h"
#include "admin/installation_secrets.h"
#include "admin/option_editor.h"
#include "common/stored_secret.h"
#include "counter/register_closeout.h"
#include "customers/customers_data.h"
#include "data/init.h"
#include "db/db.h"
#include "einvoice/einvoice_data.h"
#include "filings/florida/florida_data.h"
#include "filings/michigan/michigan_data.h"
#include "filings/newyork/newyork_data.h"
#include "invoicing/invoicing_data.h"
#include "items/items_data.h"
#include "maintenance/import_layouts.h"
#include "maintenance/maintenance_data.h"
#include "maintenance/price_update.h"
#include "manufacturers/manufacturers_data.h"
#include "orderimport/orderimport_data.h"
#include "orders/orders_data.h"
#include "picking/picking_data.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/jet/jet_read.h"
#include "posting/posting_data.h"
#include "pricelists/pricelists_data.h"
#include "pricing/pricing_data.h"
#include "purchasing/purchasing_data.h"
#include "receivables/receivables.h"
#include "reports/report_definitions.h"
#include "stock/stock_data.h"
#include "taxes/taxes_data.h"
#include "vendors/vendors_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace kx::app {

const data::Catalogue& catalogue()
{
    static const data::Catalogue c = [] {
        data::Catalogue c;
        addStartupTables(c);
        admin::registerAdminData(c);
        customers::registerCustomerData(c);
        reports::registerReportData(c);
        receivables::registerReceivableData(c);
        items::registerItemData(c);
        stock::registerStockData(c);
        pricing::registerPricingData(c);
        pricelists::registerPriceListData(c);
        vendors::registerVendorData(c);
        purchasing::registerPurchasingData(c);
        orders::registerOrderData(c);
        orderimport::registerOrderImportData(c);
        einvoice::registerEInvoiceData(c);
        invoicing::registerInvoicingData(c);
        counter::registerCounterData(c);
        picking::registerPickingData(c);
        posting::registerPostingData(c);
        manufacturers::registerManufacturerData(c);
        taxes::registerTaxData(c);
        maintenance::registerMaintenanceData(c);
        // Its GL plan has a block per sales category of the items' seed.
        accounting::registerAccountingData(c);
        filings::registerMichiganData(c);
        filings::registerFloridaData(c);
        maintenance::registerImportData(c);
        filings::registerNewYorkData(c);
        // From the tables of every area, so it goes last.
        maintenance::registerPriceUpdateData(c);
        return c;
    }();
    return c;
}

namespace {
QString installationCodesText(const admin::StartingCodes& made)
{
    QStringList lines;
    for (const admin::Secret which : admin::allSecrets) {
        QString code = QStringLiteral("not set");
        for (const auto& [secret, drawn] : made.codes)
            if (secret == which) code = drawn;
        lines << admin::secretCaption(which) + QStringLiteral(": ") + code;
    }
    return lines.join(QStringLiteral("\n"));
}
} // namespace

QString initWorkstation(const QString& programFolder, const QString& dataFolder,
                        const std::optional<db::ServerConnection>& server,
                        const std::function<admin::StartingCodes()>& startingCodes, bool offerFlags,
                        const QStringList& onRequest, const QString& filingState)
{
    // A state that is no state, or one the program does not file for, is refused before anything is made.
    const std::optional<db::Row> filing =
        filingState.isEmpty() ? std::nullopt : std::optional<db::Row>(admin::filingStateRow(filingState));
    if (filing && !hasStateFilings(filing->value(QStringLiteral("Option_Value")).toString()))
        throw Error(3163, QStringLiteral("Special Reporting has no filings for the state \"%1\"; it files for %2.")
                              .arg(filingState, filingStates().join(QStringLiteral(", "))));
    // A state whose filing keeps its own database gets it with the folder made for that state.
    QStringList sides = onRequest;
    if (filing && filing->value(QStringLiteral("Option_Value")).toString() == QLatin1String("FL") &&
        !sides.contains(filings::floridaFileName()))
        sides << filings::floridaFileName();
    // Codes only for a main database that is made: a further workstation's run draws and tells none.
    admin::StartingCodes codes;
    const data::InitResult made = data::initFolders(
        catalogue(), programFolder, dataFolder, server,
        [&] {
            codes = startingCodes();
            std::vector<data::SeedRows> seeds{{admin::installationSettingsTable(), codes.rows}};
            if (filing) seeds.push_back({QStringLiteral("Options_Other"), {*filing}});
            return seeds;
        },
        sides);
    if (made.mainPath.isEmpty())
        return QStringLiteral("Created %1 naming the existing data folder %2; nothing there was changed.\n"
                              "Users sign on as they do at the other workstations.")
            .arg(made.controlPath, made.dataFolder);
    // A new data folder lists every feature under the options window's "Extra Settings", switched off.
    if (offerFlags) admin::offerFeatureFlags(made.dataFolder);
    // The remote folder the workstations name by default. Only the program's account and its group may
    // write into it: a remote order file named with source digit 0 has its prices taken as the host's
    // own, so a file nobody outside that group can place is what lets the import trust them.
    const QString remote = files::withSlash(made.dataFolder) + QStringLiteral("Remote");
    files::makeFolder(remote, made.dataFolder);
    // The key that seals the stored passwords the program reads back; kept beside, never in, the database.
    common::makeSecretKey(made.dataFolder);
    // The route devices' update database is made from this template; a site's own is used as it comes.
    const QString routeTemplate = customers::routeUpdateTemplateName();
    if (!files::fileExists(made.dataFolder, routeTemplate))
        customers::writeRouteUpdateTemplate(catalogue().main, files::withSlash(made.dataFolder) + routeTemplate);
    // Everything the new data folder holds is for the program's group only, whatever the umask made it.
    files::makeGroupOnlyAsNamed(made.dataFolder);
    // Except the connection file, which says where the workstations send their password: only a file
    // that nobody but its owner may change is used.
    db::keepServerFileOwnersOnly(made.dataFolder);
    // The only time the first administrator's password and the installation's codes are shown; the
    // database keeps them hashed.
    const QString mainPlace =
        made.serverDescribed.isEmpty()
            ? made.mainPath
            : QStringLiteral("the main database on the server (%1)").arg(made.serverDescribed);
    return QStringLiteral("Created %1 naming the data folder %2, and %3 with %4 report definitions.\n"
                          "The super administrator ADMIN signs on with the password %5 (change it under "
                          "Setup, User Information).\n"
                          "The installation's codes, drawn for this data folder and shown only this once "
                          "(a super administrator changes them under Edit, Options, Security, Installation "
                          "Codes):\n%6\n%7")
        .arg(made.controlPath, made.dataFolder, mainPlace)
        .arg(made.reportsInstalled)
        .arg(admin::firstAdministratorPassword(), installationCodesText(codes),
             filing
                 ? QStringLiteral("Reports, Special Reporting files for the state %1.")
                       .arg(filing->value(QStringLiteral("Option_Value")).toString())
                 : QStringLiteral("Reports, Special Reporting stays off until the filing state is set: the "
                                  "distributor's state when Distributor Information is first saved, or "
                                  "option 100 under Edit, Options (docs/installation.md)."));
}

namespace
{
// Copies a program under a passing name and renames it over an older copy, so a workstation never
// finds half a program.
void putProgram(const QFileInfo& from, const QString& target, const QString& programFolder)
{
    const QString passing = target + QStringLiteral(".new");
    QFile::remove(passing);
    if (!QFile::copy(from.absoluteFilePath(), passing) ||
        !QFile::setPermissions(passing, from.permissions()) ||
        ::rename(QFile::encodeName(passing).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(passing);
        throw Error(err::PathFileAccess,
                    QStringLiteral("The program could not be put into %1: copy %2 there to start it from "
                                   "that folder.")
                        .arg(QDir(programFolder).absolutePath(), from.absoluteFilePath()));
    }
}
} // namespace

QStringList helperPrograms()
{
    return {jet::readerProgramName()};
}

QString installProgram(const QString& fromFolder, const QString& programFolder)
{
    const QString name = QStringLiteral("Kestrix");
    const QString source = files::withSlash(fromFolder);
    const QFileInfo from(source + name);
    if (!from.isFile()) return {};
    const QString folder = files::withSlash(QDir(programFolder).absolutePath());
    const QString target = folder + name;
    if (QFileInfo(target).canonicalFilePath() == from.canonicalFilePath()) return {};
    // The helpers first: a program found in the folder finds what it starts beside it.
    QStringList missing;
    QStringList put;
    for (const QString& helper : helperPrograms()) {
        const QFileInfo h(source + helper);
        if (h.isFile()) {
            putProgram(h, folder + helper, programFolder);
            put << folder + helper;
        } else {
            missing << helper;
        }
    }
    putProgram(from, target, programFolder);
    // Every program copied is named, so the user sees what the folder now holds.
    QString told = QStringLiteral("The program is now in the program folder as %1").arg(target);
    if (!put.isEmpty())
        told += QStringLiteral(", with its %1 %2")
                    .arg(put.size() == 1 ? QStringLiteral("helper") : QStringLiteral("helpers"),
                         put.join(QStringLiteral(", ")));
    told += QStringLiteral("; start it from there.");
    if (!missing.isEmpty())
        told += QStringLiteral("\nThe program's %1 %2 not beside kestrix-init: copy %3 into %4 too, or "
                               "the program reads no Jet file (a supplier's catalogue) and writes no route "
                               "update file.")
                    .arg(missing.size() == 1 ? QStringLiteral("helper") : QStringLiteral("helpers"),
                         missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                         missing.join(QStringLiteral(", ")), QDir(programFolder).absolutePath());
    return told;
}

} // namespace kx::app
