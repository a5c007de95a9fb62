#include "admin/flag_files.h"
#include "app/main_menu_jobs.h"
#include "app/settings_row.h"
#include "common/summaries.h"
#include "common/ui/window_registry.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/frmCustRept.h"
#include "db/db.h"
#include "einvoice/ui/eInvoices.h"
#include "items/item_pricing.h"
#include "platform/error.h"
#include "platform/ftp.h"
#include "posting/posting_orders.h"
#include "pricelists/ui/price_list_windows.h"
#include "reports/tracking_selection.h"
#include "reports/ui/frmDataSel_new.h"
#include "reports/ui/report_windows.h"
#include "support/builders.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kx
{
namespace
{

using test::Planted;

// What each site takes of its shared folder: true when the planted name was listed, offered, read or
// deleted. `own`: the site lists a folder configured as such, which may itself be a link, so a
// sub-folder linked out is no fault there.
struct ListingSite {
    const char* site;
    const char* sub; // the folder it lists, beneath the data folder
    const char* name;
    bool own;
    std::function<bool(test::TestWorld& w, const QString& data, const QString& folder, const QString& name)>
        took;
};

bool opens(const QString& path)
{
    try {
        db::Database::open(path);
        return true;
    } catch (const Error& e) {
        EXPECT_TRUE(e.number() == err::BadFileName || e.number() == err::PathFileAccess ||
                    e.number() == err::DbFileNotFound)
            << e.number() << " " << e.description().toStdString();
        return false;
    }
}

// The windows and jobs that list a shared folder by its names offer only its regular files: a link, a
// dangling link, a pipe or a sub-folder linked out of the data folder is neither offered, followed,
// read nor deleted, and nothing waits.
TEST(SharedListings, NothingPlantedIsListedFollowedOrWaitedOn)
{
    const ListingSite sites[] = {
        {"flag files", "", "cash_bundles.inf", true,
         [](test::TestWorld&, const QString&, const QString& folder, const QString& name) {
             return admin::listFlagFiles(folder).contains(name);
         }},
        {"route sales files", "Remote", "route.RMU", true,
         [](test::TestWorld&, const QString&, const QString& folder, const QString& name) {
             return app::routeSalesFiles(folder).files.contains(name);
         }},
        {"price create-side marker", "", "BAR_CreatePrices.txt", true,
         [](test::TestWorld&, const QString&, const QString& folder, const QString&) {
             return app::hasCreateSideMarker(folder);
         }},
        {"picking files of a posted order", "epick", "ORDER.001234.20240305.1.ORD", true,
         [](test::TestWorld& w, const QString&, const QString& folder, const QString& name) {
             const QString key = QStringLiteral("001234.20240305");
             EXPECT_TRUE(posting::queueEpickFiles(w.main(), folder, {key}).isEmpty());
             struct stat st;
             return ::lstat(QFile::encodeName(folder + name).constData(), &st) != 0; // deleted
         }},
        // A folder of database files without a server: the files themselves are opened.
        {"database files", "side", "side.mdb", true,
         [](test::TestWorld&, const QString&, const QString& folder, const QString& name) {
             return db::Database::databasesIn(folder).contains(name);
         }},
        {"a database opened by its name or another spelling", "side", "side.mdb", true,
         [](test::TestWorld&, const QString&, const QString& folder, const QString& name) {
             return opens(folder + name) || opens(folder + name.toUpper());
         }},
        {"item picture", "img", "1234.jpg", false,
         [](test::TestWorld&, const QString& data, const QString&, const QString&) {
             try {
                 common::loadPicture(items::itemPicturePath(data, 1234), data);
                 return true;
             } catch (const Error& e) {
                 return e.number() == common::errInvalidPicture; // the planted bytes were read
             }
         }},
        {"customer screen's cigarette list", "", "ccig.txt", true,
         [](test::TestWorld& w, const QString&, const QString&, const QString&) {
             common::WindowRegistry registry;
             pricelists::registerPriceListWindows(registry);
             customers::CustMain screen(*w.session, &registry);
             return screen.mnuCigt->isEnabled();
         }},
        {"saved selections of the report window", "storedNumbers", "north.pc", false,
         [](test::TestWorld& w, const QString&, const QString&, const QString&) {
             common::WindowRegistry registry;
             reports::registerReportWindows(registry);
             customers::frmCustRept window(*w.session, nullptr, &registry);
             return window.newerScreen()->mnuPCat->isEnabled();
         }},
        // The partners' folders (here ACME) the e-invoice window offers.
        {"e-invoice partner folders", "EINV/ACME", "000001_000001.txt", false,
         [](test::TestWorld& w, const QString& data, const QString&, const QString&) {
             w.session->settings.eInvoicePath = data + QStringLiteral("EINV/");
             einvoice::eInvoices window(*w.session);
             window.setPath(w.session->settings.eInvoicePath);
             for (int i = 0; i < window.Dir1->count(); ++i) {
                 const QString path = window.Dir1->item(i)->data(Qt::UserRole).toString();
                 if (i > 0 && QFileInfo(path.chopped(1)).isSymLink()) return true;
             }
             return false;
         }},
    };
    for (const auto& site : sites) {
        for (const Planted what :
             {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
            if (site.own && what == Planted::FolderLinkOut) continue;
            SCOPED_TRACE(std::string(site.site) + " x " + test::plantedName(what));
            test::TestWorld w;
            test::addCustomer(w.main(), 1, QStringLiteral("A"));
            test::PlantedFolders f(w.dataFolder());
            const QString sub = QString::fromLatin1(site.sub);
            const QString name = QString::fromLatin1(site.name);
            QDir().mkpath(QFileInfo(f.data + sub).path());
            f.plant(what, sub, name);
            const QString folder = sub.isEmpty() ? f.data : f.data + sub + QLatin1Char('/');
            bool took = false;
            test::runBounded([&] { took = site.took(w, f.data, folder, name); }, folder + name);
            EXPECT_FALSE(took) << "the planted name was taken";
            f.expectOutsideUntouched();
        }
    }
}

} // namespace
} // namespace kx
