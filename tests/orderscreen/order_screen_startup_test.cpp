#include "einvoice/einvoice_file.h"
#include "admin/receipt_lines.h"
#include "admin/users_fixture.h"
#include "orderscreen/order_screen_menu.h"
#include "orderscreen/order_screen_startup.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

namespace kx::orderscreen
{

using namespace kx::einvoice;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// A world whose current folder is a folder of its own, with the stand-in devices.
struct StartWorld : test::TestWorld {
    // The base world is built before this body runs, so root() can already be used. The folder has
    // to exist before inCurrent is called, since QFile::open creates a file but not its folder.
    StartWorld() { QDir().mkpath(currentFolder()); }
    QString currentFolder() const { return root() + QStringLiteral("cwd/"); }
    void inCurrent(const QString& name) const
    {
        // A marker file works by its name or its mere presence, so it is created empty; QFile's
        // destructor closes it.
        QFile f(currentFolder() + name);
        f.open(QIODevice::WriteOnly);
    }
    OrderScreenStart start()
    {
        // Start-up works on this world's own context and devices, so a test can look at w.context,
        // w.poleDisplay and w.printers afterwards. Settings and marker files must be in place
        // before the call.
        return startOrderScreen(*session, context, currentFolder(),
                                OrderScreenServices{poleDisplay, printers, eInvoice});
    }
    Settings& s() { return session->settings; }

    OrderContext context;
    NotedPoleDisplay poleDisplay;
    PdfPrinterSetup printers;
    EdiSetupPreparation eInvoice;
};

TEST(OrderScreenStartup, AFreshDatabaseOpensTheScreenWithNoOrder)
{
    StartWorld w;
    // Old values are planted so that a start-up which leaves them alone fails: 77 must become 0,
    // and none of the quick-addition values equals one expected below.
    w.context.order.currentOrder = 77;
    w.session->settings.quickAdd = QuickAddChoices{2, 3, 4, QStringLiteral("Kept"), 6, 1.5, 0.5};
    const OrderScreenStart start = w.start();
    EXPECT_EQ(start.failedStep, 0);
    EXPECT_TRUE(start.printerTest);
    EXPECT_EQ(w.printers.invoicePrinter, PrinterCatalog::pdfPrinterName());
    ASSERT_TRUE(start.lookups.has_value());
    EXPECT_TRUE(w.ui.transcript().empty());
    EXPECT_EQ(start.layout.caption, QStringLiteral("Order Entry"));
    EXPECT_EQ(w.context.order.currentOrder, 0);
    // The fallback "?" tells a missing caption from an empty one: the entry must exist and be
    // blank.
    EXPECT_EQ(start.layout.captions.value(QStringLiteral("CLabel_7"), QStringLiteral("?")), QString());
    // The order's own entries wait for an order; the cash drawer for counter sales or a drawer.
    for (const char* off : {"mnuInvoice", "mnuChangeLine", "mnuDelete", "mnuSort", "Command6", "mnu10", "mnuOpen"})
        EXPECT_FALSE(start.layout.isEnabled(QString::fromLatin1(off))) << off;
    EXPECT_TRUE(start.layout.isEnabled(QStringLiteral("mnuNew")));
    EXPECT_FALSE(start.layout.idleTimerOn); // option 5118 at 0
    EXPECT_FALSE(start.layout.captions.contains(QStringLiteral("lblTimer")));
    EXPECT_FALSE(w.poleDisplay.openPort());
    // The counter's quick addition starts on category 10 and class 100 again.
    const QuickAddChoices& quickAdd = w.session->settings.quickAdd;
    EXPECT_EQ(quickAdd.category, 10);
    EXPECT_EQ(quickAdd.priceClass, 100);
    EXPECT_EQ(quickAdd.otpLevel, 0);
    EXPECT_EQ(quickAdd.description, QString());
    EXPECT_EQ(quickAdd.pack, 1);
    EXPECT_EQ(quickAdd.price, 0);
    EXPECT_EQ(w.context.order.overrideCopies, -1);
    EXPECT_EQ(w.context.reportChoices.startDate, QDate::currentDate());
}

TEST(OrderScreenStartup, SettingsFilesAndOptionsGiveTheScreensChoices)
{
    const struct {
        const char* what;
        std::function<void(StartWorld&)> set;
        std::function<void(const StartWorld&, const OrderScreenStart&)> check;
    } cases[] = {
        {"two cost option", [](StartWorld& w) { w.s().twoCostOption = true; },
         [](const StartWorld&, const OrderScreenStart& st) {
             EXPECT_EQ(st.layout.caption, QStringLiteral("Order Entry - TWO COST OPTION"));
         }},
        {"invoice override file over the workstation format",
         [](StartWorld& w) {
             // The override wins although the workstation names station.rpt. Its value is the part
             // of the file name between the underscore and the extension: invoiceoverride_ALT.inf
             // gives ALT.
             w.s().workstationInvoiceFormat = QStringLiteral("station.rpt");
             w.inCurrent(QStringLiteral("invoiceoverride_ALT.inf"));
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             EXPECT_EQ(st.config.invoiceReport, QStringLiteral("ALT"));
         }},
        {"LP2 is counter pricing",
         [](StartWorld& w) { w.s().workstationPricingOption = QStringLiteral("LP2"); },
         [](const StartWorld&, const OrderScreenStart& st) {
             // LP2 is rewritten to POS, and the spelling that was given is kept in pricingOption2.
             // The next case shows lower-case lp2 treated alike and kept as lp2.
             EXPECT_EQ(st.config.pricingOption, QStringLiteral("POS"));
             EXPECT_EQ(st.config.pricingOption2, QStringLiteral("LP2"));
             EXPECT_FALSE(st.config.bundleFlag);
             EXPECT_TRUE(st.config.allowCash);
             EXPECT_TRUE(st.layout.isEnabled(QStringLiteral("mnuOpen")));
         }},
        {"lp2 from the override file",
         [](StartWorld& w) {
             // Bundle_Flag is stored as nonzero so that the false expected below has to come from
             // lp2 and not from the row. The override file also beats the workstation's SEL.
             w.setOnlyRow(QStringLiteral("Settings"),
                          {{QStringLiteral("Bundle_Flag"), -1}, {QStringLiteral("Flag01"), 0}});
             w.s().workstationPricingOption = QStringLiteral("SEL");
             w.inCurrent(QStringLiteral("pricingoptionoverride_lp2.inf"));
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             EXPECT_EQ(st.config.pricingOption, QStringLiteral("POS"));
             EXPECT_EQ(st.config.pricingOption2, QStringLiteral("lp2"));
             EXPECT_FALSE(st.config.bundleFlag);
             EXPECT_TRUE(st.config.allowCash);
         }},
        {"lower-case ctl stays ctl",
         [](StartWorld& w) {
             w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("ctl")}});
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             // Unlike lp2, lower-case ctl is not turned into counter pricing: it is passed on as
             // written, the second option stays empty and the cash drawer entry stays disabled.
             EXPECT_EQ(st.config.pricingOption, QStringLiteral("ctl"));
             EXPECT_EQ(st.config.pricingOption2, QString());
             EXPECT_FALSE(st.layout.isEnabled(QStringLiteral("mnuOpen")));
         }},
        {"a cash drawer without counter pricing",
         [](StartWorld& w) { w.s().workstationCashDrawer = QStringLiteral("1"); },
         [](const StartWorld&, const OrderScreenStart& st) {
             EXPECT_TRUE(st.layout.isEnabled(QStringLiteral("mnuOpen")));
         }},
        {"NYC keeps the New York rates",
         [](StartWorld& w) {
             // This case and the next differ only in the letter case of the option, so the
             // comparison with NYC is case-sensitive: NYC keeps the 1.7 read from NYS_SalesTax,
             // nyc ends with a zero rate.
             w.s().nyRatesOnlyForNy = true;
             w.s().workstationPricingOption = QStringLiteral("NYC");
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             EXPECT_EQ(st.config.NYSRate20, Currency::fromDouble(1.7));
         }},
        {"nyc zeroes them",
         [](StartWorld& w) {
             w.s().nyRatesOnlyForNy = true;
             w.s().workstationPricingOption = QStringLiteral("nyc");
         },
         [](const StartWorld&, const OrderScreenStart& st) { EXPECT_EQ(st.config.NYSRate20, Currency()); }},
        {"idle time-out", [](StartWorld& w) { w.s().orderIdleTimeout = 15; },
         [](const StartWorld&, const OrderScreenStart& st) {
             // The option counts in minutes: 15 gives a limit of 15:00, and the clock starts at
             // 0:00.
             EXPECT_TRUE(st.layout.idleTimerOn);
             EXPECT_EQ(st.layout.captions.value(QStringLiteral("lblTimer")),
                       QStringLiteral("Timeout Clock: 0:00 / 15:00"));
         }},
        {"menus by the options",
         [](StartWorld& w) {
             w.s().retailLabelMode = 1;
             w.s().runningTotalMode = 1;
             w.s().officeCopyReport = QStringLiteral("office.rpt");
             w.s().restrictOrderMenus = 1;
             w.s().ePickPath = QStringLiteral("/epick/");
             w.s().eInvoicePath = QStringLiteral("/einv/");
             w.s().autoScanDefault = true;
             w.s().alternateColors = true;
         },
         [](const StartWorld& w, const OrderScreenStart& st) {
             const OrderScreenLayout& l = st.layout;
             EXPECT_EQ(l.captions.value(QStringLiteral("mnuPicklist")),
                       QStringLiteral("Print Retail Labels For Picking"));
             EXPECT_TRUE(l.isVisible(QStringLiteral("Label1_5")));
             EXPECT_TRUE(l.isEnabled(QStringLiteral("mnuOffice")));
             EXPECT_FALSE(l.isEnabled(QStringLiteral("mnuSection")));
             EXPECT_FALSE(l.isEnabled(QStringLiteral("mnuReprint")));
             EXPECT_FALSE(l.isEnabled(QStringLiteral("mnuRecallConfirm"))); // order confirmation off
             EXPECT_TRUE(l.isEnabled(QStringLiteral("mnuEpick")));
             EXPECT_TRUE(l.isEnabled(QStringLiteral("mnueinvoice")));
             // Automatic scanning is held twice, as state in the context and as a visible label in
             // the layout, and the two have to agree.
             EXPECT_TRUE(w.context.display.autoScan);
             EXPECT_TRUE(l.isVisible(QStringLiteral("lblAutoScan")));
             EXPECT_EQ(l.gridColour, QStringLiteral("#ffffc0"));
         }},
        {"grid by the invoice change mode",
         [](StartWorld& w) {
             w.s().invoiceChangeMode = 1;
             w.s().useMsaDescription = true;
             w.s().settingsPricingOption = QStringLiteral("NYC");
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             // The whole set is compared, so one column hidden too many fails just as one too few
             // does.
             EXPECT_EQ(st.layout.hiddenColumns, (QSet<int>{4, 8, 9, 12, 13}));
         }},
        {"balance on the invoice",
         [](StartWorld& w) {
             w.s().printBalanceOnInvoice = true;
             w.s().invoiceBalanceMode = 1;
         },
         [](const StartWorld& w, const OrderScreenStart& st) {
             // Mode 1 gives Detail, and the choice has to show alike in the context, in the text
             // of Label9 and in the enabled menu entry.
             EXPECT_EQ(w.context.display.balancePrint, OrderDisplay::BalancePrint::Detail);
             EXPECT_EQ(st.layout.captions.value(QStringLiteral("Label9")), QStringLiteral("PRINT-Detail"));
             EXPECT_TRUE(st.layout.isVisible(QStringLiteral("Label9")));
             EXPECT_TRUE(st.layout.isEnabled(QStringLiteral("mnuPrintBal")));
         }},
        {"seven footer rows",
         [](StartWorld& w) {
             for (int i = 1; i <= 7; ++i)
                 admin::addReceiptLine(w.main(), QStringLiteral("R%1").arg(i), false);
         },
         [](const StartWorld&, const OrderScreenStart& st) {
             // Footer rows are joined in pairs with nothing between them: R1R2 in the first
             // disclaimer, R5R6 in the third. Three pairs hold six rows, so the seventh is
             // dropped.
             EXPECT_EQ(st.config.disclaim1, QStringLiteral("R1R2"));
             EXPECT_EQ(st.config.disclaim3, QStringLiteral("R5R6"));
             for (const QString& t : {st.config.disclaim1, st.config.disclaim2, st.config.disclaim3})
                 EXPECT_FALSE(t.contains(QStringLiteral("R7")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps settings, rows and marker files from leaking into the
        // next. The tax table is emptied first so that the row with rate 1.7 is the only one, and
        // c.set runs before start-up because the settings are read there.
        StartWorld w;
        w.main().execute(QStringLiteral("DELETE FROM NYS_SalesTax"));
        w.main().execute(QStringLiteral("INSERT INTO NYS_SalesTax (Desc20, Tax20) VALUES ('NY 20', 1.7)"));
        c.set(w);
        const OrderScreenStart st = w.start();
        EXPECT_EQ(st.failedStep, 0);
        c.check(w, st);
    }
}

TEST(OrderScreenStartup, OnlyTheWorkstationsPoleDisplayPortOpens)
{
    StartWorld w;
    w.inCurrent(QStringLiteral("poledisplay.inf"));
    // With poledisplay.inf present the display shares the wand's port number, so wandComPort 3
    // gives OwnPort 3.
    w.s().wandComPort = 3;
    w.start();
    EXPECT_EQ(w.poleDisplay.openPort(), (PolePort{PolePort::OwnPort, 3}));

    StartWorld both;
    both.inCurrent(QStringLiteral("poledisplay.inf"));
    // With both the file and a workstation display, the workstation's port is the one opened. The
    // text "2" becomes port number 2 of the DisplayWindow kind.
    both.s().workstationPoleDisplay = QStringLiteral("2");
    both.start();
    EXPECT_EQ(both.poleDisplay.openPort(), (PolePort{PolePort::DisplayWindow, 2}));
}

TEST(OrderScreenStartup, AFailingStepTellsItsErrorAndEndsStartUp)
{
    StartWorld w;
    w.s().workstationPoleDisplay = QStringLiteral("2");
    // Start-up runs in numbered steps. This row makes step 33 fail, after the pole display has
    // opened and before the printer test and the lookups, so those two results stay unset.
    w.main().execute(QStringLiteral("INSERT INTO Sales_Categories (Sales_Category) VALUES (13)"));
    const OrderScreenStart st = w.start();
    EXPECT_EQ(st.failedStep, 33);
    EXPECT_FALSE(st.printerTest); // the window closes once shown
    EXPECT_FALSE(st.lookups.has_value());
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("9"));
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("13")));
    EXPECT_TRUE(w.poleDisplay.openPort()); // opened at step 12; the window's closing releases it

    StartWorld letter;
    // A port that is not a number fails in step 12 itself, so here no port is left open.
    letter.s().workstationPoleDisplay = QStringLiteral("X");
    EXPECT_EQ(letter.start().failedStep, 12);
    EXPECT_EQ(letter.ui.messages().at(0).title, QStringLiteral("13"));
    EXPECT_FALSE(letter.poleDisplay.openPort());
}

// The user of an order screen whose permissions withhold the invoice register, or who is the super
// administrator, or whose start-up failed after the printers were set up.
struct SecuredWorld : StartWorld {
    explicit SecuredWorld(const QString& level)
    {
        // The tables and the signed-on values in the settings have to describe the same user 7. No
        // sign-on runs in these tests, so the settings are filled by hand before start() reads
        // them.
        test::securityOn(*this);
        test::addUserRow(*this, 7, QStringLiteral("CLERK"), QStringLiteral("Clerk"), QStringLiteral("PW"), level);
        test::withhold(*this, 7, QStringLiteral("frmOrderEntry"), QStringLiteral("Other: Allow Invoice Register"));
        test::withhold(*this, 7, QStringLiteral("frmOrderEntry"), QStringLiteral("Other: Allow Change Line"));
        s().securityOn = true;
        s().signedOnUserNumber = 7;
        s().signedOnSecurityLevel = level.toDouble();
        s().paymentsAllowed = true;
    }
};

TEST(OrderScreenStartup, PermissionsWithholdTheUsersRightsButNotTheSuperAdministrators)
{
    {
        SecuredWorld w(QStringLiteral("5"));
        const OrderScreenStart st = w.start();
        EXPECT_FALSE(st.layout.isEnabled(QStringLiteral("mnuInvoiceRegister")));
        EXPECT_FALSE(w.context.rights.allowInvoiceRegister);
        EXPECT_FALSE(w.context.rights.allowChangeLine);
        EXPECT_TRUE(w.context.rights.allowDeleteLine);
        EXPECT_TRUE(w.context.rights.allowPayments);
    }
    {
        // The same two rights are withheld in the tables for this user, but level 999 overrides
        // them.
        SecuredWorld w(QStringLiteral("999"));
        const OrderScreenStart st = w.start();
        EXPECT_TRUE(st.layout.isEnabled(QStringLiteral("mnuInvoiceRegister")));
        EXPECT_TRUE(w.context.rights.allowInvoiceRegister);
        EXPECT_TRUE(w.context.rights.allowChangeLine);
    }
    {
        // The lookup sets fail after the printer step: the permissions are applied all the same.
        SecuredWorld w(QStringLiteral("5"));
        w.main().execute(QStringLiteral("INSERT INTO CigTotals (Cig_Number) VALUES (11)"));
        const OrderScreenStart st = w.start();
        // Step 45 lies after the printer test, hence printerTest is true here, unlike in the
        // failure at step 33. The entry must be disabled even though start-up ended early.
        EXPECT_EQ(st.failedStep, 45);
        EXPECT_TRUE(st.printerTest);
        EXPECT_FALSE(st.layout.isEnabled(QStringLiteral("mnuInvoiceRegister")));
    }
}

TEST(OrderScreenStartup, TheMainMenusOpenerSetsThreeEntries)
{
    Settings s;
    OrderScreenLayout l = designLayout();
    OrderDisplay d;
    // Default settings leave all three entries off. The second call reuses the same layout and
    // display, so the function must also be able to switch entries on. mnuPrevPick is a mark in
    // the display state, hence displayMark instead of isEnabled.
    applyMainMenuOpener(l, d, s);
    EXPECT_FALSE(l.isEnabled(QStringLiteral("mnuLabels")));
    EXPECT_FALSE(l.isEnabled(QStringLiteral("mnuPPH")));
    EXPECT_FALSE(displayMark(d, QStringLiteral("mnuPrevPick")));
    s.retailLabelMode = 2;
    s.pricePromptHistory = true;
    s.pickPreview = true;
    applyMainMenuOpener(l, d, s);
    EXPECT_TRUE(l.isEnabled(QStringLiteral("mnuLabels")));
    EXPECT_TRUE(l.isEnabled(QStringLiteral("mnuPPH")));
    EXPECT_TRUE(displayMark(d, QStringLiteral("mnuPrevPick")));
    // The arguments are minutes, seconds and the limit in minutes.
    EXPECT_EQ(idleClockText(3, 30, 15), QStringLiteral("Timeout Clock: 3:30 / 15:00"));
}

} // namespace
} // namespace kx::orderscreen
