#include "admin/sign_on.h"
#include "admin/users_fixture.h"
#include "app/main_menu_elements.h"
#include "app/main_menu_jobs.h"
#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "platform/print/print.h"
#include "platform/print/text_document.h"
#include "support/test_world.h"

#include <QStatusBar>

#include <QSet>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace kx {
namespace {

TEST(MainMenuWindow, OpensReadyOnAFreshDataFolder)
{
    test::TestWorld w;
    app::MainMenu window(*w.session, w.root());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora Package"));
    EXPECT_EQ(window.objectName(), QStringLiteral("MainMenu"));
    // Start-up leaves every button usable; the window disables those whose windows are not built yet.
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command8",
                             "Command9"}) {
        auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(app::usable(window.startupState(), QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Command7")), nullptr);
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Software ") + versionText());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuCreatePrice"))->isEnabled());
    EXPECT_TRUE(window.entry(QStringLiteral("mnuSupport"))->isEnabled());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuPOS"))->isEnabled());
    EXPECT_NE(window.entry(QStringLiteral("mnuFutureAll")), nullptr);
    window.show();
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/MainMenu.png"));
}

// A workstation without a printer prints into the data folder's PDF folder: the status line says where.
TEST(MainMenuWindow, TheStatusLineNamesTheFileThePdfPrinterWrote)
{
    test::TestWorld w;
    QString file;
    {
        app::MainMenu window(*w.session, w.root());
        print::TextDocument doc(QStringLiteral("Invoice 77"));
        doc.printLine(QStringLiteral("one line"));
        file = print::printPages(w.printers, doc, PrinterCatalog::pdfPrinterName(), 1, w.dataFolder());
        EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Printed to the file ") + file);
        EXPECT_EQ(print::printPages(w.printers, doc, QStringLiteral("Front Counter"), 1, w.dataFolder()), QString());
        EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Printed to the file ") + file);
    }
    // A closed main window is told nothing.
    print::TextDocument doc(QStringLiteral("Invoice 78"));
    doc.printLine(QStringLiteral("one line"));
    EXPECT_NO_THROW(print::printPages(w.printers, doc, PrinterCatalog::pdfPrinterName(), 1, w.dataFolder()));
}

TEST(MainMenuWindow, FailedStartDisablesEveryCommandButton)
{
    test::TestWorld w;
    QFile::remove(w.controlDbPath());
    app::MainMenu window(*w.session, w.root());
    for (QPushButton* b : window.findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3024"));
}

TEST(MainMenuWindow, FailedStartLeavesOnlyTheWayOutSetUpAndHelpAndHoldsNoDatabase)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE Distributor")); // the load fails once the database is open
    w.session->closeMainDb();
    app::MainMenu window(*w.session, w.root());
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3078"));
    for (const char* kept : {"mnuFileExit", "mnuWorkSetup", "mnuTrouble", "mnuAbout"})
        EXPECT_TRUE(window.entry(QString::fromLatin1(kept))->isEnabled()) << kept;
    for (const char* locked : {"mnuSetupDist", "mnuSetupOptions", "mnuUsers", "mnuClearOrders", "mnuUp", "mnuBat",
                               "mnuSupport", "mnuReportsCustomer"})
        EXPECT_FALSE(window.entry(QString::fromLatin1(locked))->isEnabled()) << locked;
    EXPECT_FALSE(w.session->mainDbOpen());
    EXPECT_NO_THROW(db::Database::open(w.mainDbPath(), db::OpenMode::Exclusive));
}

// A data folder where the super administrator signs on, so that no level, lock or permission disables
// anything and what the window disables is its own doing.
struct SuperWorld : test::TestWorld {
    SuperWorld()
    {
        test::securityOn(*this);
        // Option 5, the item-code database and the two update packages let start-up enable the sound
        // check, the quick item additions and the updates.
        main().insert(
            QStringLiteral("Options_Other"),
            {{QStringLiteral("ID_Number"), 5}, {QStringLiteral("Option_Value"), QStringLiteral("Y")}});
        // Option 208 switches the equipment entries on.
        main().insert(
            QStringLiteral("Options_Other"),
            {{QStringLiteral("ID_Number"), 208}, {QStringLiteral("Option_Value"), QStringLiteral("Y")}});
        // Option 223 (markup settings) and an expanded price let it enable the markup and expanded-price
        // mass updates.
        main().insert(
            QStringLiteral("Options_Other"),
            {{QStringLiteral("ID_Number"), 223}, {QStringLiteral("Option_Value"), QStringLiteral("0000")}});
        main().insert(QStringLiteral("Inventory_ExpandPrice"), {{QStringLiteral("Item_Number"), 1}});
        for (const char* file : {"skus.mdb", "KestrixUpdate.run", "KestrixFiles.run"})
            touch(QString::fromLatin1(file));
        test::addUserRow(*this, 14, QStringLiteral("SUPER"), QStringLiteral("Super"), QStringLiteral("PW"),
                         QStringLiteral("999"));
        session->closeMainDb();
        session->signOnWindow = [](Session& s) {
            EXPECT_EQ(admin::signOn(s, QStringLiteral("SUPER"), QStringLiteral("pw")),
                      admin::SignOnStep::Done);
        };
    }
};

// What using a wired entry shows first: a window (by its name), a message (by its title), the main
// window closing, or nothing (the tone, silent here without its wave file).
enum class Shows { Window, Message, Closes, Submenu, Nothing };
struct Wired {
    const char* element;
    Shows shows;
    const char* what;
};
// Every entry and button whose window or job is built; everything else must be disabled.
const Wired kWired[] = {
    {"Command2", Shows::Window, "InvMaint"},
    {"Command3", Shows::Window, "frmPOEntry"},
    {"Command4", Shows::Window, "frmOrderEntry"},
    // The receivables screen opens on the lowest customer; with none its opening fails.
    {"Command5", Shows::Message, "AR Error"},
    {"Command8", Shows::Window, "I_QAdjOpt"},
    {"Command9", Shows::Window, "Clear"},
    // The first program of the list has no window built yet; "RAZEZEZU: COMBINED 'TOB'" has (below).
    {"Command6", Shows::Window, "Tracking_Razezezu"}, // the first program, "Cigarettes: RAZEZEZU"
    {"mnuFileExit", Shows::Closes, ""},
    {"mnuSetupDist", Shows::Window, "Distrib"},
    {"mnuSetupOptions", Shows::Window, "frmOptions"},
    {"mnuSetupSales", Shows::Window, "SalesCat"},
    {"mnuSetupTerms", Shows::Window, "InvTerms"},
    {"mnuSetupCig", Shows::Window, "CigTotals"},
    {"mnuSetupPrice", Shows::Window, "PriceClass"},
    {"mnuVendor", Shows::Window, "VendMain"},
    {"mnuOtherM", Shows::Window, "VendorPrograms"},
    {"mnuUnfair", Shows::Window, "unfairTrade"},
    {"mnuCPDup", Shows::Window, "Q_CPMaint"},
    {"mnuSetupSubclass", Shows::Window, "frmSubclass"},
    {"mnuPromoDef", Shows::Window, "PromoDef"},
    {"mnuOpenPromo", Shows::Window, "PromoCode1"},
    {"mnuPCF", Shows::Window, "itemPriceFormulas"},
    {"mnuWorkSetup", Shows::Window, "workstation"},
    {"mnuReceiptLines", Shows::Window, "receipt_lines"},
    {"mnuUsers", Shows::Window, "users"},
    {"mnuEDI", Shows::Window, "EDI_Def"},
    {"mnuSoundCheck", Shows::Nothing, ""},
    {"mnuClearOrders", Shows::Message, "Clear Order Entry Screen"},
    {"mnuQuickAdd", Shows::Message, "Quick Item Add"},
    {"mnuValPro", Shows::Message, "Cigarette 'PM' Validation"},
    {"mnuUpdateVersion", Shows::Message, "Update My Workstation"},
    {"mnuUpdateOther", Shows::Message, "Update My Workstation"},
    {"mnuSupport", Shows::Window, "supportUtil"},
    {"mnuAdj", Shows::Window, "ADJ_Defs"},
    {"mnuUp", Shows::Message, "Clear Entry"},
    {"mnuBat", Shows::Message, "Clear Entry"},
    {"mnuIutil", Shows::Submenu, ""},
    {"mnuQB", Shows::Submenu, ""},
    {"mnuGLSUM", Shows::Window, "GL_Summary"},
    {"mnuQBsetup", Shows::Window, "QB_GL_Setup"},
    {"mnuInvMain", Shows::Window, "InvMain"},
    {"mnuTaxCodes", Shows::Window, "taxcodes"},
    {"mnuReseq", Shows::Window, "frmReseq"},
    {"mnuResort", Shows::Window, "frmResort"},
    {"mnuRestoreI", Shows::Window, "quarterRestore"},
    {"mnuWandLoad", Shows::Window, "WandLoad"},
    {"mnuImportData", Shows::Submenu, ""},
    // The Metrologic screen; without a link settings file it first says so.
    {"mnuUpUPC", Shows::Message, "Retrieve Settings"},
    {"mnuConf", Shows::Message, "Retrieve Settings"},
    {"mnuTransI", Shows::Message, "Inventory Copy"},
    {"mnuRestI", Shows::Message, "Inventory Retrieve"},
    {"mnuAbout", Shows::Window, "About"},
    {"mnuTrouble", Shows::Window, "frmTrouble"},
    {"mnuReportsCustomer", Shows::Window, "frmCustRept"},
    {"mnuTrack", Shows::Window, "ItemTracking"},
    {"mnuCompare", Shows::Submenu, ""},
    {"mnuCompareItems", Shows::Window, "compareReports"},
    {"mnuCompareCat", Shows::Window, "compareReports"},
    {"mnuReportsInventory", Shows::Window, "frmInvReports"},
    {"mnuCDef", Shows::Window, "customReports"},
    {"mnuBuyersDef", Shows::Window, "buyersGuideReports"},
    {"mnuReportsOther", Shows::Window, "frmOtherRept"},
    {"mnuEquip", Shows::Window, "EquipMain"},
    {"mnuQEquip", Shows::Window, "Q_EquipMaint"},
    {"mnuClassOfTrade", Shows::Window, "ClassOfTrade"},
    {"mnuQuickCust", Shows::Window, "Q_CustMaint"},
    {"mnuMod", Shows::Window, "numReassign"},
    {"mnuCSV", Shows::Window, "importData"},
    {"mnuQuick", Shows::Window, "Q_InvMaint"},
    {"mnuQPromo", Shows::Window, "Q_PromoPricing"},
    {"mnuQuickExpanded", Shows::Window, "Q_InvMaintExpanded"},
    {"mnuQuickMU", Shows::Window, "Q_InvMaintMU"},
    {"mnuQMSA", Shows::Window, "Q_InvMaintMSA"},
    {"mnuQonhand", Shows::Window, "Q_InvQtyMaint"},
    {"mnuMainSalesp", Shows::Window, "SalesmanForm"},
    {"mnuRoutes", Shows::Window, "Routes"},
    {"mnuDelCharge", Shows::Window, "deliveryCharge"},
    {"mnuImportRoute", Shows::Window, "routeSalesImport"},
    {"mnuRReport", Shows::Window, "routeInv"},
    {"mnuRCreate", Shows::Window, "routeTransfer"},
    {"mnuCRU", Shows::Window, "routeUpdateFile2"},
    {"mnuDelType", Shows::Window, "DeliveryTypes"},
    {"mnuInvoiceSetup", Shows::Window, "InvoiceInfo"},
    // The price mass updates; without a roll-back database the price and markup screens first say so.
    {"mnuDup", Shows::Submenu, ""},
    {"mnuDupPrice", Shows::Message, "Rollback Option"},
    {"mnuDupPriceX", Shows::Window, "frmFieldSet2X"},
    {"mnuMU", Shows::Message, "Rollback Option"},
    {"mnuDupOther", Shows::Message, "Rollback Option"},
    {"mnuGen", Shows::Message, "Rollback Option"},
    {"mnuPreBook", Shows::Window, "frmPrebook"},
    {"mnuTradeShow", Shows::Submenu, ""},
    {"mnuTST", Shows::Window, "tradeShow"},
    {"mnuTSP", Shows::Window, "TradeShow_Input"},
    // Without its picture folder the window says first that it cannot work.
    {"mnuImage", Shows::Message, "ERROR: 76"},
    {"mnuFuture", Shows::Submenu, ""},
    {"mnuFutureList", Shows::Submenu, ""},
    {"mnuFutureAll", Shows::Nothing, ""}, // printed to the report's own destination
    {"mnuFutureNon", Shows::Nothing, ""},
    {"mnuFutureImp", Shows::Nothing, ""},
    {"mnuFutureUpdate", Shows::Window, "datePrompt"},
    {"mnutprint", Shows::Window, "datePrompt"},
    {"mnuDbView", Shows::Window, "dbview2"},
    {"mnuClearLock", Shows::Window, "clearLocks"},
    {"mnuCreateSpecial", Shows::Window, "frmSpecialOutput"},
    {"mnuImportUST", Shows::Window, "ImportUST"},
    {"mnuOther", Shows::Window, "frmOtherTaxReports"},
    {"mnuOther2", Shows::Window, "frmOtherTaxReports2"},
};

TEST(MainMenuWiring, EveryBuiltEntryOpensItsWindowOrRunsItsJob)
{
    for (const Wired& c : kWired) {
        SuperWorld w;
        app::MainMenu window(*w.session, w.root());
        window.show();
        QAction* a = window.entry(QString::fromLatin1(c.element));
        auto* b = window.findChild<QPushButton*>(QString::fromLatin1(c.element));
        ASSERT_TRUE(a || b) << c.element;
        ASSERT_TRUE(a ? a->isEnabled() : b->isEnabled()) << c.element;
        if (c.shows == Shows::Submenu) continue;
        w.ui.clear();
        if (a) a->trigger();
        else b->click();
        EXPECT_EQ(window.isVisible(), c.shows != Shows::Closes) << c.element;
        if (c.shows == Shows::Closes || c.shows == Shows::Nothing) {
            EXPECT_TRUE(w.ui.transcript().empty()) << c.element;
            continue;
        }
        ASSERT_FALSE(w.ui.transcript().empty()) << c.element;
        const auto& first = w.ui.transcript().front();
        EXPECT_EQ(first.kind, c.shows == Shows::Window ? QStringLiteral("dialog") : QStringLiteral("message"))
            << c.element;
        EXPECT_EQ(c.shows == Shows::Window ? first.text : first.title, QString::fromLatin1(c.what))
            << c.element;
    }
}

TEST(MainMenuWiring, TheRazezezuProgramsOpenTheirWindows)
{
    const struct {
        const char* program;
        const char* window;
    } cases[] = {{"RAZEZEZU: COMBINED 'TOB'", "Tracking_Razezezu_TOB"},
                 {"RAZEZEZU: COMBINED FILE", "Tracking_Razezezu"},
                 {"RAZEZEZU: A.D.A.M.S.", "Tracking_Razezezu"}};
    for (const auto& c : cases) {
        SuperWorld w;
        app::MainMenu window(*w.session, w.root());
        window.show();
        const int entry = window.Combo1->findText(QString::fromLatin1(c.program));
        ASSERT_GE(entry, 0) << c.program;
        window.Combo1->setCurrentIndex(entry);
        w.ui.clear();
        window.Command6->click();
        ASSERT_FALSE(w.ui.transcript().empty()) << c.program;
        EXPECT_EQ(w.ui.transcript().front().kind, QStringLiteral("dialog"));
        EXPECT_EQ(w.ui.transcript().front().text, QString::fromLatin1(c.window)) << c.program;
    }
}

TEST(MainMenuWiring, EverythingElseIsDisabled)
{
    SuperWorld w;
    app::MainMenu window(*w.session, w.root());
    QSet<QString> wired;
    for (const Wired& c : kWired)
        wired.insert(QString::fromLatin1(c.element));
    // The customer screen behind its button, the customer-field submenu over the tax-code entry, and
    // the two other-tax windows.
    wired << QStringLiteral("Command1") << QStringLiteral("mnuCustDup") << QStringLiteral("mnuOT")
          << QStringLiteral("mnuOTDef");
    int checked = 0;
    for (const app::MainMenuElement& e : app::mainMenuElements()) {
        if (e.kind == app::ElementKind::Button) {
            EXPECT_EQ(window.findChild<QPushButton*>(e.name)->isEnabled(), wired.contains(e.name))
                << e.name.toStdString();
            ++checked;
        } else if (e.kind == app::ElementKind::Menu && !e.parent.isEmpty() && !e.caption.isEmpty()) {
            EXPECT_EQ(window.entry(e.name)->isEnabled(), wired.contains(e.name)) << e.name.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The window disables only: an entry start-up disabled stays so although its job is built.
TEST(MainMenuWiring, WiringEnablesNothingStartUpDisabled)
{
    test::TestWorld w; // sound off and no update package in the data folder
    app::MainMenu window(*w.session, w.root());
    for (const char* name : {"mnuSoundCheck", "mnuUpdateVersion", "mnuUpdateOther"}) {
        ASSERT_FALSE(app::usable(window.startupState(), QString::fromLatin1(name))) << name;
        EXPECT_FALSE(window.entry(QString::fromLatin1(name))->isEnabled()) << name;
    }
}

// "Import Items" is there only for a data folder with the import's settings file.
TEST(MainMenuWiring, ImportItemsNeedsItsSettingsFile)
{
    for (const bool settingsFile : {false, true}) {
        SuperWorld w;
        if (settingsFile) w.touch(QStringLiteral("ITEMIMPORT.INF"), QStringLiteral("DB=/other/Other.mdb\r\n"));
        app::MainMenu window(*w.session, w.root());
        EXPECT_EQ(window.entry(QStringLiteral("mnuImport"))->isEnabled(), settingsFile);
    }
}

// An area that registers its window later finds its entry or button enabled and opening it, with no
// change to the main window: an entry by its own name or a prepared entry by the window's (every main
// button's window is built).
TEST(MainMenuWiring, AWindowRegisteredLaterEnablesItsEntry)
{
    const struct {
        const char* registered;
        const char* element;
    } cases[] = {
        {"mnuUpdateVersion", "mnuUpdateVersion"},
    };
    for (const auto& c : cases) {
        SuperWorld w;
        int opened = 0;
        app::MainMenu window(*w.session, w.root(), nullptr, [&](common::WindowRegistry& r) {
            r.add(QString::fromLatin1(c.registered), [&opened](QWidget*, Session&) {
                ++opened;
                return common::AfterWindow::Nothing;
            });
        });
        const QString name = QString::fromLatin1(c.element);
        if (auto* b = window.findChild<QPushButton*>(name)) {
            ASSERT_TRUE(b->isEnabled()) << c.element;
            b->click();
        } else {
            ASSERT_TRUE(window.entry(name)->isEnabled()) << c.element;
            window.entry(name)->trigger();
        }
        EXPECT_EQ(opened, 1) << c.element;
    }
}

TEST(MainMenuWiring, TheManufacturerFileWindowFollowsTheSelectedProgram)
{
    const struct {
        int itemValue;
        const char* text;
        const char* window;
    } cases[] = {
        {0, "RAZEZEZU: COMBINED 'TOB'", "Tracking"}, // a single manufacturer's program, whatever its name
        {1, "RAZEZEZU: COMBINED 'TOB'", "Tracking_Razezezu_TOB"},
        {2, "INFOMETRICS", "Tracking_Razezezu_INFOMETRICS"},
        {1, "RAZEZEZU: COMBINED FILE", "Tracking_Razezezu"},
        {1, "razezezu: combined 'tob'", "Tracking_Razezezu"}, // the texts compare exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::manufacturerFileWindow(c.itemValue, QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.window))
            << c.text;
}

} // namespace
} // namespace kx
