/*
 * Drives the order-entry window from the outside: each test builds its own TestWorld (database,
 * session, recorded messages and dialogs), puts a frmOrderEntry over it, acts on its menu entries,
 * buttons and boxes, and then reads back labels, order state and database rows. Dialogs are
 * answered by a handler given to w.ui.onDialog, so checks on a dialog run inside that handler,
 * while the dialog is open. Other windows come through a WindowRegistry, which a test fills with
 * small lambdas to see what the screen opens. Most tests put an order on screen by writing to
 * window.context() directly, and one goes through the new-order command. Locks are judged over a
 * second database connection.
 */
#include "admin/ui/signonConfirm.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/myMsgBox.h"
#include "common/ui/window_registry.h"
#include "customers/customer_lookup.h"
#include "customers/routes.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/CustSel.h"
#include "customers/ui/EquipMain.h"
#include "customers/ui/Q_CustMaint.h"
#include "customers/ui/Q_EquipMaint.h"
#include "customers/ui/Sel_Lookup.h"
#include "customers/ui/customerSet.h"
#include "customers/ui/frmCustRept.h"
#include "orders/order_pricing.h"
#include "orders/order_repository.h"
#include "orders/receivable_guard.h"
#include "orders/ui/custOrderMessage.h"
#include "orderimport/ui/frmPrebook.h"
#include "orderimport/ui/frmPrebookProcess.h"
#include "orderimport/ui/frmPrebookRecall.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_windows.h"
#include "pricing/ui/Q_CPMaint.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/manualAR.h"
#include "reports/ui/tracking_lookups.h"
#include "receivables/ui/statemnt.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// One expected menu entry: the action's object name, its caption with the mnemonic marks, and its
// shortcut as text. An empty key means that the entry must have no shortcut.
struct Element {
    const char* name;
    const char* caption;
    const char* key;
};

// The menu of the order screen, top menus with their entries depth first, separators as "-".
// clang-format off
const Element kMenu[] = {
    {"mnuFile", "&File", ""}, {"mnuFileExit", "&Main Menu", ""},
    {"mnuEdit", "&Edit", ""}, {"mnuNew", "&New Order", "F2"}, {"mnuRecall", "&Recall an Order", "F4"},
    {"mnuInvoice", "Print &Invoice", "F8"}, {"mnuPick", "&Print Picklist", "F9"},
    {"mnuOLabels", "Print Bundle Labels", ""}, {"mnuProdLabels", "Print Product Labels", ""},
    {"mnuRMA", "Print Order 'RMA'", ""}, {"mnuDelete", "&Delete This Order", ""},
    {"mnuPay", "Receive Payment On Account", ""}, {"mnuEditSep1", "-", ""},
    {"mnuChangeLine", "Chan&ge Line", "F3"}, {"mnuDeleteLine", "Delete &Line", "F6"},
    {"mnuOpenPromo", "Open Stock Promotion", ""},
    {"mnuSubT", "Display &Subtotal", "F12"}, {"mnuOrderMessage", "Order Message", "Ctrl+S"},
    {"mnuEditSep2", "-", ""}, {"mnuRecallConfirm", "Recall with Confirmation", "Ctrl+W"},
    {"mnuReceiveConfirm", "Confirm Order From Wand", ""}, {"mnuEditSep3", "-", ""},
    {"mnuWand", "Receive / Create Orders from Wand", "Ctrl+R"}, {"mnuAuto", "Auto Invoice Wand Orders", "Ctrl+A"},
    {"mnuBatch", "Batch Invoice by Route", "Ctrl+B"}, {"mnuEditSep4", "-", ""},
    {"mnuRemote", "Process Remote Orders", ""}, {"mnuPO", "Process PO File (Create Order from PO)", ""},
    {"mnuPreBook", "Process Prebooks (Create Orders From Prebooks)", ""},
    {"mnuReports", "&Reports", ""}, {"mnuPicklist", "&Print Picklist(s)", ""},
    {"mnuOutstanding", "&Outstanding Orders", ""}, {"mnuPendAll", "All Orders", ""},
    {"mnuPendNon", "Non-Invoiced Orders Only", ""}, {"mnuEmpty", "Empty Orders", ""},
    {"mnuRouteO", "Route Orders", ""}, {"mnuRouteList", "&Route Manifest", ""},
    {"mnuRouteCollections", "Route Collections", ""}, {"mnuRC", "Current Orders", ""},
    {"mnuRA", "All Customers", ""}, {"mnuHazMat", "Haz Mat Manifest", ""},
    {"mnuOverrides", "Remote Order Price Overrides", ""}, {"mnuInvoiceRegister", "&Invoice Register", ""},
    {"mnuSummary", "Order File Item &Summary / Create PO", ""}, {"mnuOLine", "Order File Line Item Detail", ""},
    {"mnuGO", "Group By Order", ""}, {"mnuGI", "Group by Item", ""},
    {"mnuLostSales", "Lost Sales - Current Orders", ""}, {"mnuLostItem", "By Item", ""},
    {"mnuLostCust", "By Customer", ""}, {"mnuReprint", "Reprint Updated Invoice", ""},
    {"mnuDeleteOrders", "Deleted Orders", ""}, {"mnuChangeInvoice", "Changed/Deleted Invoices", ""},
    {"mnuOffice", "Batch Print Invoice Office Copies", ""}, {"mnuSection", "'SECTION' Picklists / Labels", ""},
    {"mnuSectionSummary", "Section Summary", ""}, {"mnuSectionLabels", "Section Labels", ""},
    {"mnuSectionLabelsCO", "Section Labels (Current Order)", ""}, {"mnuSectionDetail", "Section Detail", ""},
    {"mnuDiscC", "Invoice Discrepancies - Current Orders", ""}, {"mnuDisc", "Invoice Discrepancies - Updated", ""},
    {"mnuOptions", "&Options", ""}, {"mnuChangeDate", "Change Invoice &Date Setting", ""},
    {"mnuOpen", "&Open Cash Drawer", "Ctrl+O"}, {"mnuLabels", "Print Retail Labels (for this order only)", ""},
    {"mnuPrev", "When Printing Invoice (Preview to screen)", ""},
    {"mnuPrevPick", "When Printing Picklist (Preview to screen)", ""},
    {"mnuPPH", "Price Prompt w/History", "Ctrl+H"}, {"mnuRunning", "Clear Running Total", "Ctrl+T"},
    {"mnuForce", "Force Alpha Lookup", "Ctrl+F"},
    {"mnuTools", "&Tools", ""}, {"mnu01", "Input Screen 01", "Shift+F1"}, {"mnu02", "Input Screen 02", "Shift+F2"},
    {"mnu03", "Input Screen 03", "Shift+F3"}, {"mnu04", "Input Screen 04", "Shift+F4"},
    {"mnu05", "Input Screen 05", "Shift+F5"}, {"mnu06", "Input Screen 06", "Shift+F6"},
    {"mnu07", "Input Screen 07", "Shift+F7"}, {"mnu08", "Input Screen 08 ", "Shift+F8"},
    {"mnu09", "Input Screen 09", "Shift+F9"}, {"mnu10", "Input Screen 10", "Shift+F11"},
    {"mnuFkey", "F-Key Item Lookup", "F11"}, {"mnuQuick", "Quick Item Entry", "Ctrl+Q"},
    {"mnuAutoScan", "Auto Scan QTY 1 ", "Shift+F12"}, {"mnuCustInfo", "Customer Information", "Ctrl+I"},
    {"mnuOrderInfo", "Order Information", ""}, {"mnuLineDetail", "Line Item Detail Information", ""},
    {"mnueinvoice", "Send/Purge eInvoices", ""}, {"mnuCreateX", "Create PO Export File", ""},
    {"mnuLocate", "Locate Order / Invoice Number", ""}, {"mnuInvoiceMessage", "Invoice Message", ""},
    {"mnuToolsSep1", "-", ""},
    {"mnuPrintBal", "Print Customer Balance", ""}, {"mnuBalDetail", "Balance: Detail", "F5"},
    {"mnuBalSum", "Balance: Summary", "F7"}, {"mnuToolInput", "&Modify Input Screens", ""},
    {"mnuReview", "Route Review / Ediit / Export", ""}, {"mnuToolsSep2", "-", ""},
    {"mnuEpick", "ePick Administrator", ""},
    {"mnuSort", "&Sort", ""}, {"mnuSortLine", "Sort by Line Number", ""},
    {"mnuSortCat", "Sort by Category/Description", ""},
    {"mnuView", "View", ""}, {"mnuViewAll", "All Line Items", ""},
    {"mnuViewC", "Confirmed Items (QTY Ordered = Shipped)", ""},
    {"mnuViewU", "Unconfirmed or Exception Items (QTY Ordered <> Shipped)", ""},
    {"mnuWho", "Who Am I ?", ""}, {"mnuLastP", "Last Price Calculation", ""},
};
// clang-format on

void collect(const QList<QAction*>& actions, std::vector<QAction*>& out)
{
    // An action is recorded before the entries of its submenu, which gives the same order as the
    // table: mnuOutstanding, then mnuPendAll, mnuPendNon and mnuEmpty, then mnuRouteO. Separators
    // are actions too, so they take a place in the list.
    for (QAction* a : actions) {
        out.push_back(a);
        if (a->menu()) collect(a->menu()->actions(), out);
    }
}

std::vector<QAction*> menuInOrder(frmOrderEntry& window)
{
    // Starts at the menu bar's top level and includes separators and submenu titles, so position i
    // here can be compared with kMenu[i]. A caller that wants only usable entries must filter the
    // rest out.
    std::vector<QAction*> out;
    collect(window.controls().menuBar->actions(), out);
    return out;
}

// Opens the order screen the way the main menu does, through the area's registration, and runs
// `check` on it while it is shown.
void openFromTheRegistry(test::TestWorld& w, const std::function<void(frmOrderEntry&)>& check)
{
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    const auto open = registry.handler(QStringLiteral("frmOrderEntry"));
    // An ASSERT in a helper leaves only the helper. The calling test goes on, but by then the
    // failure is recorded and `check` has not run.
    ASSERT_TRUE(open);
    bool shown = false;
    // The checks run inside the dialog handler, because the window is opened by the registry's
    // handler and the test has no other hold on it. Both `check` and `shown` are captured by
    // reference, which works because the dialog is over before open() returns.
    w.ui.onDialog([&](QObject& dialog) {
        auto* window = qobject_cast<frmOrderEntry*>(&dialog);
        EXPECT_NE(window, nullptr);
        if (window) check(*window);
        shown = true;
        return 0;
    });
    open(nullptr, *w.session);
    // Without this, a registration that opened nothing would skip `check` altogether and the test
    // would pass with nothing examined.
    EXPECT_TRUE(shown);
}

TEST(OrderEntryWindow, OpensWithItsWholeMenuInOrderAndNoOrderOnScreen)
{
    test::TestWorld w;
    openFromTheRegistry(w, [&](frmOrderEntry& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Order Entry"));
        EXPECT_EQ(window.objectName(), QStringLiteral("frmOrderEntry"));
        const auto actions = menuInOrder(window);
        // Must stop the test on a mismatch: the loop below runs over the actions found and uses
        // the same index in kMenu, so one action too many would read past the end of the table.
        ASSERT_EQ(actions.size(), std::size(kMenu));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const Element& e = kMenu[i];
            QAction* a = actions[i];
            EXPECT_EQ(a->objectName(), QString::fromLatin1(e.name)) << i;
            // The "-" in the table is a marker and not a caption, so a separator is asked what it
            // is instead of being compared by text.
            if (QString::fromLatin1(e.caption) == QLatin1String("-"))
                EXPECT_TRUE(a->isSeparator()) << e.name;
            else
                EXPECT_EQ(a->text(), QString::fromLatin1(e.caption)) << e.name;
            // An empty key text gives an empty QKeySequence, which equals the shortcut of an
            // action that has none. The comparison therefore also catches a shortcut on an entry
            // that should not have one.
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.key))) << e.name;
        }
        for (const char* name :
             {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "Command8"})
            EXPECT_NE(window.findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
        // Searched for as plain QObjects because the names cover different kinds of object: a
        // timer is no widget, so a search for QWidget would miss Timer1.
        for (const char* name :
             {"OInput", "OInputQ", "OinputPrice", "DBGrid1", "Timer1", "CLabel_0", "CLabel_11", "Label1_4"})
            EXPECT_NE(window.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
        // No order: the header is empty and the order's own entries are off.
        EXPECT_EQ(window.context().order.currentOrder, 0);
        for (QLabel* l : window.controls().CLabel)
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
        EXPECT_EQ(window.controls().Label1[4]->text(), QStringLiteral("Count: 0"));
        EXPECT_TRUE(window.entry(QStringLiteral("mnuSortLine"))->isChecked());
        // No idle time-out is set in this world. The tests that set orderIdleTimeout to a positive
        // value find the same timer running as soon as the window is built.
        EXPECT_FALSE(window.controls().Timer1->isActive());
        EXPECT_TRUE(window.printerTest());
        ASSERT_NE(window.lookups(), nullptr);
    });
}

// Only what something answers may be used: an element is enabled only when it is wired and its layout
// allows it.
TEST(OrderEntryWindow, NoMenuEntryOrButtonIsEnabledWithoutAHandler)
{
    // The registry holds just the two windows named below, so the list of enabled names shows what
    // the screen answers by itself plus what these two registrations add. Registering another
    // window here may lengthen the expected list.
    test::TestWorld w;
    common::WindowRegistry registry;
    int opened = 0;
    QWidget* openedOver = nullptr;
    // The new order is the screen's own; it needs the new-order dialog. The route review is the
    // customers' route window.
    for (const char* name : {"OrderLookup", "routeModify"})
        registry.add(QString::fromLatin1(name), [&](QWidget* parent, Session&) {
            ++opened;
            // Keeps the parent the window was opened with, so that the test can tell that the
            // order screen passed itself.
            openedOver = parent;
            return common::AfterWindow::Nothing;
        });
    // Gathers the names of usable commands. Separators and submenu titles are left out, as neither
    // is a command. An action reports its own flag and not that of the submenu above it, so an
    // entry can be listed here although its submenu is off.
    const auto enabledOf = [](frmOrderEntry& window) {
        QStringList enabled;
        for (QAction* a : menuInOrder(window))
            if (!a->isSeparator() && !a->menu() && a->isEnabled()) enabled << a->objectName();
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->isEnabled()) enabled << b->objectName();
        // Sorting makes the result independent of menu and widget order. The comparison is by
        // character code, so capitals come before small letters: the expected list has Command7
        // before mnuAuto, and mnuPO and mnuPPH before mnuPendAll. A name added to the list has to
        // go in at that place.
        enabled.sort();
        return enabled;
    };
    frmOrderEntry window(*w.session, &registry);
    // The screen's own commands that need no order, the input area's buttons and line entry's switches;
    // "Order Message" and the sort menu wait for an order although they are wired.
    EXPECT_EQ(enabledOf(window), (QStringList{QStringLiteral("Command1"),
                                              QStringLiteral("Command2"),
                                              QStringLiteral("Command3"),
                                              QStringLiteral("Command4"),
                                              QStringLiteral("Command5"),
                                              QStringLiteral("Command7"),
                                              QStringLiteral("mnuAuto"),
                                              QStringLiteral("mnuAutoScan"),
                                              QStringLiteral("mnuBalDetail"),
                                              QStringLiteral("mnuBalSum"),
                                              QStringLiteral("mnuChangeDate"),
                                              QStringLiteral("mnuChangeInvoice"),
                                              QStringLiteral("mnuDeleteOrders"),
                                              QStringLiteral("mnuEmpty"),
                                              QStringLiteral("mnuFileExit"),
                                              QStringLiteral("mnuForce"),
                                              QStringLiteral("mnuGI"),
                                              QStringLiteral("mnuGO"),
                                              QStringLiteral("mnuHazMat"),
                                              QStringLiteral("mnuInvoiceRegister"),
                                              QStringLiteral("mnuLabels"),
                                              QStringLiteral("mnuLastP"),
                                              QStringLiteral("mnuLocate"),
                                              QStringLiteral("mnuLostCust"),
                                              QStringLiteral("mnuLostItem"),
                                              QStringLiteral("mnuNew"),
                                              QStringLiteral("mnuOverrides"),
                                              QStringLiteral("mnuPO"),
                                              QStringLiteral("mnuPPH"),
                                              QStringLiteral("mnuPendAll"),
                                              QStringLiteral("mnuPendNon"),
                                              QStringLiteral("mnuPicklist"),
                                              QStringLiteral("mnuPreBook"),
                                              QStringLiteral("mnuPrev"),
                                              QStringLiteral("mnuPrevPick"),
                                              QStringLiteral("mnuRA"),
                                              QStringLiteral("mnuRC"),
                                              QStringLiteral("mnuRecall"),
                                              QStringLiteral("mnuRemote"),
                                              QStringLiteral("mnuReview"),
                                              QStringLiteral("mnuRouteList"),
                                              QStringLiteral("mnuRouteO"),
                                              QStringLiteral("mnuRunning"),
                                              QStringLiteral("mnuSectionDetail"),
                                              QStringLiteral("mnuSectionSummary"),
                                              QStringLiteral("mnuSortCat"),
                                              QStringLiteral("mnuSortLine"),
                                              QStringLiteral("mnuSummary"),
                                              QStringLiteral("mnuToolInput"),
                                              QStringLiteral("mnuWand"),
                                              QStringLiteral("mnuWho")}));
    // The section reports' own entries are reached only through their submenu, which waits for the
    // section pick report.
    EXPECT_FALSE(window.entry(QStringLiteral("mnuSection"))->isEnabled());
    // mnuSortCat and mnuSortLine are in the list above as enabled, yet the submenu that holds them
    // is off until an order is open. The two levels have to be checked separately.
    EXPECT_FALSE(window.entry(QStringLiteral("mnuSort"))->isEnabled());
    // Command3 starts a new order. It reaches the registered OrderLookup handler exactly once,
    // with the order screen as parent.
    window.controls().Command3->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedOver, &window);
    window.entry(QStringLiteral("mnuWho"))->trigger();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("User Information"));
    // The pick-list preview mark turns over with each click, and the pick list follows it.
    QAction* previewPick = window.entry(QStringLiteral("mnuPrevPick"));
    ASSERT_TRUE(previewPick->isCheckable());
    // The starting value is read and not assumed, so the test holds for either default. Two clicks
    // go from `before` to its opposite and back, and the state in the context and the check mark
    // are compared along the way.
    const bool before = window.context().display.previewPickLists;
    EXPECT_EQ(previewPick->isChecked(), before);
    previewPick->trigger();
    EXPECT_EQ(window.context().display.previewPickLists, !before);
    EXPECT_EQ(previewPick->isChecked(), !before);
    previewPick->trigger();
    EXPECT_EQ(window.context().display.previewPickLists, before);
    // A submenu none of whose entries is answered is off too.
    EXPECT_FALSE(window.entry(QStringLiteral("mnuSection"))->isEnabled());
    EXPECT_TRUE(window.entry(QStringLiteral("mnuOutstanding"))->isEnabled());
    // Without the new-order dialog, a new order cannot be started.
    common::WindowRegistry none;
    // An empty registry is passed here, not a null one: the registry exists but has no
    // OrderLookup, and both ways to a new order, the menu entry and the button, go off with it.
    frmOrderEntry bare(*w.session, &none);
    EXPECT_FALSE(bare.entry(QStringLiteral("mnuNew"))->isEnabled());
    EXPECT_FALSE(bare.controls().Command3->isEnabled());
}

TEST(OrderEntryWindow, AFailedStartUpClosesTheWindowAndHoldsNothing)
{
    test::TestWorld w;
    w.session->settings.workstationPoleDisplay = QStringLiteral("1");
    // This row is set up to make start-up fail part of the way through. By then the pole display's
    // port has been opened, so there is something to give back.
    w.main().execute(QStringLiteral("INSERT INTO Sales_Categories (Sales_Category) VALUES (13)"));
    auto pole = std::make_shared<NotedPoleDisplay>();
    // The constructor does not throw on the failed start. It reports one message, keeps the step
    // it stopped at in failedStartupStep(), and leaves a window object that can still be asked
    // about its state.
    frmOrderEntry window(*w.session, nullptr, nullptr, OrderDevices{pole, {}, {}});
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("9"));
    EXPECT_EQ(window.failedStartupStep(), 33);
    // The port is still open at this point. It is given back when the window closes, not when the
    // failure is noticed, so a caller has to show the window for the clean-up seen below to
    // happen.
    EXPECT_TRUE(pole->openPort());
    window.show();
    // Pending events are delivered before looking, so that a close which comes through the event
    // loop has also taken effect.
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(pole->openPort());
    EXPECT_EQ(window.lookups(), nullptr);
}

// Windows that show customer records (the order and receivables screens, the pre-book window, its
// recall and processing windows, the customer screen and quick grid, the tax-code duplication, the
// equipment screen and quick grid, the customer look-ups and selection list, the item tracking's
// customer look-up, statement selection, the customer reports, the price adjustment duplication,
// manual receivables): while one is open a route's stops are not renumbered under it; once it closes
// they are.
TEST(OrderEntryWindow, WhileAWindowKeepsCustomersOpenNoRouteIsResequenced)
{
    test::TestWorld w;
    // A single customer on route 5B is enough: every window in the list below is tried against
    // this one record, and a successful renumbering reports 1.
    test::addCustomer(w.main(), 5, QStringLiteral("Alpha Mart"), {{"C_Truck", "5B"}, {"C_Stop", 7}});
    // Turns the two outcomes into one comparable value: the count when the route could be
    // renumbered, nullopt when it was refused with error 3262. Another error number is also
    // returned as nullopt but fails the test on the way, so a refusal for a different reason does
    // not pass for the expected one.
    const auto resequenced = [&]() -> std::optional<int> {
        try {
            return customers::resequenceRoute(*w.session, QStringLiteral("5B"), 10);
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3262);
            return std::nullopt;
        }
    };
    // The list holds functions that build windows and not the windows themselves. Only one may be
    // alive at a time, because a second window still holding customer records would make the
    // renumbering fail after the first had closed. A new window that shows customers is added here
    // as one more function.
    const std::function<std::unique_ptr<QDialog>()> screens[] = {
        [&] { return std::make_unique<frmOrderEntry>(*w.session, nullptr, nullptr, OrderDevices{}, w.root()); },
        [&] { return std::make_unique<receivables::AcctRec>(*w.session); },
        [&] { return std::make_unique<orderimport::frmPrebook>(*w.session); },
        [&] {
            return std::make_unique<customers::C_LookupGlobal>(*w.session,
                                                               customers::allCustomerNames(w.main()));
        },
        [&] { return std::make_unique<customers::C_LookupnGlobal>(*w.session); },
        [&] { return std::make_unique<customers::Sel_Lookup>(*w.session); },
        [&] { return std::make_unique<receivables::statemnt>(*w.session, receivables::StatementRequest{}); },
        [&] { return std::make_unique<customers::frmCustRept>(*w.session); },
        [&] { return std::make_unique<customers::CustMain>(*w.session); },
        [&] { return std::make_unique<customers::Q_CustMaint>(*w.session); },
        [&] { return std::make_unique<customers::customerSet>(*w.session); },
        [&] { return std::make_unique<customers::EquipMain>(*w.session); },
        [&] { return std::make_unique<customers::Q_EquipMaint>(*w.session); },
        [&] { return std::make_unique<pricing::Q_CPMaint>(*w.session); },
        [&] { return std::make_unique<receivables::manualAR>(*w.session); },
        [&] { return std::make_unique<orderimport::frmPrebookRecall>(*w.session); },
        [&] {
            return std::make_unique<orderimport::frmPrebookProcess>(*w.session,
                                                                    orderimport::PrebookProcessInput{});
        },
        [&] {
            return std::make_unique<customers::CustSel>(*w.session, customers::allCustomerNames(w.main()));
        },
        [&] {
            return std::make_unique<reports::TrackingLookup>(*w.session, reports::customerLookupSource());
        },
    };
    for (const auto& open : screens) {
        std::unique_ptr<QDialog> screen = open();
        // Names the window in the failure text, as the expectations below are the same for each
        // entry of the list.
        SCOPED_TRACE(screen->objectName().toStdString());
        screen->show();
        QApplication::processEvents();
        ASSERT_TRUE(screen->isVisible());
        EXPECT_EQ(resequenced(), std::nullopt);
        // The window is only closed here. The object lives on until the end of the loop body, so
        // the check that follows proves that closing lets go of the customers and that destruction
        // is not needed for it.
        screen->done(QDialog::Accepted);
        EXPECT_EQ(resequenced(), 1);
    }
}

TEST(OrderEntryWindow, MainMenuClosesTheScreenAndReleasesSetsAndDevices)
{
    test::TestWorld w;
    // Creates an empty poledisplay.inf in the world's folder: the temporary QFile closes itself at
    // the end of the statement and leaves the file behind. The window is given the same folder as
    // its last argument, so this has to happen before the window is built.
    QFile(w.root() + QStringLiteral("poledisplay.inf")).open(QIODevice::WriteOnly);
    w.session->settings.wandComPort = 2;
    w.session->settings.orderIdleTimeout = 5;
    auto pole = std::make_shared<NotedPoleDisplay>();
    frmOrderEntry window(*w.session, nullptr, nullptr, OrderDevices{pole, {}, {}}, w.root());
    // The number 2 is the wandComPort set above, reported together with OwnPort. The value is read
    // from the pole display double, which remembers what it was asked to open.
    EXPECT_EQ(pole->openPort(), (PolePort{PolePort::OwnPort, 2}));
    EXPECT_TRUE(window.controls().Timer1->isActive());
    // The time-out setting counts minutes: 5 is shown as 5:00, next to the 0:00 that has passed.
    EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 0:00 / 5:00"));
    window.show();
    window.context().order.currentOrder = 12; // as a new order would leave it
    // The order number was written straight into the context, which by itself redraws nothing. The
    // signal makes the header labels catch up, and CLabel[7] then shows 12.
    emit window.changed();
    EXPECT_EQ(window.controls().CLabel[7]->text(), QStringLiteral("12"));
    window.controls().Command2->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The window is a local object, so its state can still be read after it has closed. Closing
    // has to undo all that was set up: the order number, the pole display's port, the look-up sets
    // and the running timer.
    EXPECT_EQ(window.context().order.currentOrder, 0);
    EXPECT_FALSE(pole->openPort());
    EXPECT_EQ(window.lookups(), nullptr);
    EXPECT_FALSE(window.controls().Timer1->isActive());
}

TEST(OrderEntryWindow, InputAreaFindsTheItemTakesTheQuantityAndClearsForTheNext)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseCount, Sales_Category, Pack, Size, "
        "Inventory_Onhand, Retail1, Item_Message, I_Inactive, Vendor_ItemNumber) VALUES "
        "(123, 'COLA', '777', 24, 2, 12, '12OZ', 10, 1.5, 'HOT', 0, 0)"));
    frmOrderEntry window(*w.session, nullptr, nullptr, {}, w.root());
    std::vector<LineRequest> lines;
    // Catches the request that an accepted quantity produces, so the test can look at the parsed
    // values themselves. AnAcceptedQuantityBecomesASavedLine sets no such function and finds the
    // line in the database.
    window.setLineCreation([&](const LineRequest& r) { lines.push_back(r); });
    window.show();

    // The box the cursor is in is cyan, the one it left white.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(window.controls().OInput, &in);
    EXPECT_TRUE(window.controls().OInput->styleSheet().contains(QStringLiteral("cyan")));
    QApplication::sendEvent(window.controls().OInput, &out);
    EXPECT_TRUE(window.controls().OInput->styleSheet().contains(QStringLiteral("white")));

    window.controls().OInput->setText(QStringLiteral("777"));
    window.lookUpItem();
    // The box held the scanned code 777 and now holds the item's own number. It is also locked, so
    // the item can't be changed while the quantity is being entered.
    EXPECT_EQ(window.controls().OInput->text(), QStringLiteral("123"));
    EXPECT_FALSE(window.controls().OInput->isEnabled());
    EXPECT_EQ(window.controls().lblSize->text(), QStringLiteral("12 / 12OZ"));
    EXPECT_EQ(window.controls().lblDescription->text(), QStringLiteral("COLA"));
    // Built from the row inserted above: CaseCount 24, Retail1 of 1.5 written as $1.50, and the
    // item message HOT at the end.
    EXPECT_EQ(window.controls().lblItemInfo->text(), QStringLiteral("Case Count: 24   Retail: $1.50 HOT"));
    EXPECT_TRUE(window.context().lineDraft.itemSelect);

    // One entry carries both a number and a letter: the 5 arrives as the request's quantity and
    // the T as dChar2 of its draft.
    window.controls().OInputQ->setText(QStringLiteral("5.T"));
    window.acceptQuantity();
    // Has to stop the test if no request came, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].quantity, 5);
    EXPECT_EQ(lines[0].draft.dChar2, QStringLiteral("T"));
    EXPECT_TRUE(window.context().order.invoiceChanges);
    // After an accepted quantity the input area is ready for another item: the item box is empty
    // and open again, and itemSelect is off, the reverse of the state the look-up left.
    EXPECT_TRUE(window.controls().OInput->isEnabled());
    EXPECT_TRUE(window.controls().OInput->text().isEmpty());
    EXPECT_FALSE(window.context().lineDraft.itemSelect);

    // A code that finds nothing leaves the entry for correcting.
    window.controls().OInput->setText(QStringLiteral("999"));
    window.lookUpItem();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Item Number"));
    // Compare with the successful look-up above, which locks the box and replaces its text. Here
    // the text stays as typed and the box stays open, so the user can correct 999 without typing
    // it all again.
    EXPECT_EQ(window.controls().OInput->text(), QStringLiteral("999"));
    EXPECT_TRUE(window.controls().OInput->isEnabled());
}

// ---- The new order, the reset and its guard, the line grid and the idle clock.

void addCustomer(test::TestWorld& w, int number, const char* name, const char* memo = "")
{
    // Calls the shared builder, which takes the database, where this one takes the whole world.
    // The phone number and city are fixed because the new-order test looks for them in the header
    // labels. The memo varies, as it can carry a message to show when an order is opened.
    test::addCustomer(w.main(), number, QString::fromLatin1(name),
                      {{QStringLiteral("C_Phone"), QStringLiteral("555-0100")},
                       {QStringLiteral("C_City"), QStringLiteral("ALBANY")},
                       {QStringLiteral("C_Memo"), QString::fromLatin1(memo)},
                       {QStringLiteral("C_Inactive"), 0}});
}

// What the new-order dialog answers after writing the header of `order` for `customer`.
Created createdOrder(test::TestWorld& w, int customer, int order)
{
    Created c;
    c.header.Order_Number = order;
    c.header.C_Number = customer;
    c.header.Order_Date = QDate(2024, 5, 6);
    c.header.S_Number = 1;
    c.header.S_Name = QStringLiteral("ANNE");
    // Writes the header row, so the order exists in the database before the screen is told about
    // it. The fields have to be filled in first, since the row is made from them.
    OrderRepository(w.main()).create(c.header);
    // Reads the customer back as a full row. The result is dereferenced without a check, so the
    // customer must have been added before this is called.
    c.customer = *w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                                 {{QStringLiteral(":c"), customer}});
    return c;
}

int lockRows(test::TestWorld& w)
{
    // Counts the receivable locks of all customers together. A test can therefore compare with 0
    // to show that none was left behind.
    return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")).toInt();
}

bool orderHeldElsewhere(test::TestWorld& w, int order)
{
    // The attempt goes through a connection of its own, because the question is whether somebody
    // other than the window could take the order. Getting the lock means nobody held it; the
    // RecordLocked error means somebody did.
    auto other = db::Database::open(w.mainDbPath());
    try {
        other->lockRecord(QStringLiteral("Order_Header"), QString::number(order));
        return false;
    } catch (const Error& e) {
        return e.number() == err::RecordLocked;
    }
}

TEST(OrderEntryWindow, NewOrderShowsTheCustomerAnEmptyGridAndTheCustomerMessage)
{
    test::TestWorld w;
    w.touch(QStringLiteral("msg.txt"), QStringLiteral("WELCOME\r\n"));
    // The message is the part of the memo between "msg:" and "~": the window is expected to show
    // HELLO, without the X that follows.
    addCustomer(w, 5, "ABLE FOODS", "msg:HELLO~X");
    const Created created = createdOrder(w, 5, 900);
    common::WindowRegistry registry;
    int asked = 0;
    QString message;
    registry.add(QStringLiteral("OrderLookup"), [&](QWidget* parent, Session&) {
        ++asked;
        // The answer goes back through the parent, which is cast from QWidget across to
        // NewOrderHost. This works only when the screen passes itself as parent. The order is
        // handed over before the handler returns, as a real dialog would do it while still open.
        dynamic_cast<NewOrderHost*>(parent)->newOrderAnswered(created);
        return common::AfterWindow::Nothing;
    });
    // The customer's message window is the screen's own; it shows the customer's message.
    w.ui.onDialog([&](QObject& dialog) {
        // Only the customer message window is of interest. Its text is copied out while it is
        // open, and if it never appears `message` stays empty and the comparison below fails.
        if (auto* box = qobject_cast<custOrderMessage*>(&dialog)) message = box->Text1->toPlainText();
        return 0;
    });
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    window.show();
    ASSERT_TRUE(window.entry(QStringLiteral("mnuNew"))->isEnabled());
    EXPECT_EQ(window.entry(QStringLiteral("mnuNew"))->shortcut(), QKeySequence(QStringLiteral("F2")));
    window.entry(QStringLiteral("mnuNew"))->trigger();

    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(window.context().order.currentOrder, 900);
    EXPECT_TRUE(window.context().order.newOrder);
    EXPECT_EQ(window.controls().CLabel[0]->text(), QStringLiteral("ABLE FOODS : 5"));
    EXPECT_EQ(window.controls().CLabel[1]->text(), QStringLiteral("Phone: 555-0100"));
    EXPECT_EQ(window.controls().CLabel[3]->text(), QStringLiteral("ALBANY"));
    EXPECT_EQ(window.controls().CLabel[7]->text(), QStringLiteral("900"));
    EXPECT_EQ(window.controls().Data2->rowCount(), 0);
    // The file's text comes first with its own line end, then one more line end, then the
    // customer's message. That makes a blank line between WELCOME and HELLO.
    EXPECT_EQ(window.customerMessage(), QStringLiteral("WELCOME\r\n\r\nHELLO"));
    EXPECT_EQ(message, QStringLiteral("WELCOME\n\nHELLO")); // as its box shows it
    EXPECT_TRUE(window.controls().FrameInput->isVisible());
    EXPECT_TRUE(window.controls().OInput->isEnabled());
    EXPECT_TRUE(window.controls().Command6->isEnabled());
    // The quantity entry windows wait for an order.
    for (const char* entry : {"mnuQuick", "mnu01", "mnu10"})
        EXPECT_TRUE(window.entry(QString::fromLatin1(entry))->isEnabled()) << entry;
    // A new order is locked from the moment it is on screen, so a second workstation can't open
    // order 900 as well. The same question is asked again after the screen is cleared.
    EXPECT_TRUE(orderHeldElsewhere(w, 900));

    // "&Clear Screen" empties the screen and lets the order go.
    window.controls().Command6->click();
    EXPECT_EQ(window.context().order.currentOrder, 0);
    EXPECT_TRUE(window.controls().CLabel[0]->text().isEmpty());
    EXPECT_FALSE(window.controls().FrameInput->isVisible());
    EXPECT_FALSE(window.entry(QStringLiteral("mnu01"))->isEnabled());
    EXPECT_FALSE(orderHeldElsewhere(w, 900));
}

TEST(OrderEntryWindow, ANamePatternThatFindsNobodyEndsTheNewOrder)
{
    test::TestWorld w;
    addCustomer(w, 5, "ABLE FOODS");
    common::WindowRegistry registry;
    int asked = 0;
    registry.add(QStringLiteral("OrderLookup"), [&](QWidget*, Session&) {
        ++asked;
        return common::AfterWindow::Nothing;
    });
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    // Set after the window was built: the mode is looked at when a new order starts. With 1 the
    // user is asked for a name in an alphaPrompt first.
    w.session->settings.lookupMode = 1;
    QString prompt;
    w.ui.onDialog([&](QObject& dialog) {
        auto* p = qobject_cast<common::alphaPrompt*>(&dialog);
        EXPECT_NE(p, nullptr);
        if (!p) return 0;
        prompt = p->Label1->text();
        // The only customer is ABLE FOODS, so this pattern matches nobody. The prompt is answered
        // through its own box and button, as a user would do it.
        p->Text1->setText(QStringLiteral("Zz"));
        p->Command1->click();
        return 1;
    });
    window.newOrder();
    EXPECT_EQ(prompt, QStringLiteral("Customer Name:"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No customers were found matching your criteria"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("New Order"));
    // The customer search comes before the new-order dialog, so with no match the registered
    // handler is not reached at all. The reason stays readable in noCustomerMatch.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(window.context().order.noCustomerMatch);
}

// Only a recalled order whose invoice was changed holds the screen, whichever way the user leaves it.
TEST(OrderEntryWindow, TheChangedInvoiceGuardHoldsEveryWayOffTheOrder)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    // The dialog answers with no order. A new order that is let through therefore clears the old
    // one and leaves currentOrder at 0, which is what the check at the end of the loop expects.
    registry.add(QStringLiteral("OrderLookup"),
                 [](QWidget*, Session&) { return common::AfterWindow::Nothing; });
    enum Way { NewOrder, ClearScreen, MainMenu, CloseBox };
    const std::pair<Way, const char*> ways[] = {
        {NewOrder, "F2"}, {ClearScreen, "&Clear Screen"}, {MainMenu, "&Main Menu"}, {CloseBox, "close box"}};
    for (const auto& [way, wayName] : ways)
        for (bool recallMode : {false, true})
            for (bool invoiceChanges : {false, true})
                for (int invoice : {0, -1, 1234}) {
                    // There are 4 ways out, 2 recall modes, 2 change flags and 3 invoice numbers,
                    // 48 cases in one test. The trace says which of them a failure belongs to.
                    SCOPED_TRACE(testing::Message()
                                 << wayName << " recallMode " << recallMode << " invoiceChanges "
                                 << invoiceChanges << " invoice " << invoice);
                    // One world serves all the cases, so messages from the case before have to be
                    // dropped. Otherwise the count of one message, or none, would be wrong.
                    w.ui.clear();
                    frmOrderEntry window(*w.session, &registry);
                    window.show();
                    // Refers to the window's own state. It stays valid after the window has
                    // closed, because the object lives until the end of the loop body.
                    OrderState& o = window.context().order;
                    o.currentOrder = 77;
                    o.currentCustomer = 5;
                    o.header.Order_Number = 77;
                    o.header.Invoice_Number = invoice;
                    o.recallMode = recallMode;
                    o.invoiceChanges = invoiceChanges;
                    switch (way) {
                    case NewOrder:
                        window.entry(QStringLiteral("mnuNew"))->trigger();
                        break;
                    case ClearScreen:
                        window.clearScreen();
                        break;
                    case MainMenu:
                        window.controls().Command2->click();
                        break;
                    case CloseBox:
                        window.close();
                        break;
                    }
                    // All three conditions are needed. An invoice number of -1 counts as an
                    // invoice just like 1234, since only 0 means there is none. That makes 2 held
                    // cases for each way out, 8 of the 48.
                    const bool held = recallMode && invoiceChanges && invoice != 0;
                    if (held) {
                        ASSERT_EQ(w.ui.messages().size(), 1u);
                        EXPECT_EQ(w.ui.messages()[0].text,
                                  QStringLiteral("Changes have been made to the current invoice.\r"
                                                 "You must re-print the invoice before proceeding."));
                        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made"));
                        EXPECT_EQ(o.currentOrder, 77);
                        EXPECT_TRUE(window.isVisible());
                    } else {
                        EXPECT_TRUE(w.ui.messages().empty());
                        // When nothing holds the order, a new order and a cleared screen leave the
                        // window open, while the main menu button and the close box close it.
                        EXPECT_EQ(window.isVisible(), way == NewOrder || way == ClearScreen);
                        if (way != CloseBox) {
                            EXPECT_EQ(o.currentOrder, 0);
                        }
                    }
                }
}

TEST(OrderEntryWindow, EveryCloseGivesTheOrdersLocksBack)
{
    test::TestWorld w;
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        {
            frmOrderEntry window(*w.session, nullptr);
            window.show();
            OrderContext& c = window.context();
            c.order.currentOrder = 88;
            c.order.currentCustomer = 5;
            c.order.hasBeenInvoiced = true;
            // The locks are taken by hand, as the order was written into the context without being
            // opened: first the customer's receivable lock, then the order itself through
            // holdOrder, which works on the context filled in above.
            c.locks.receivable = ReceivableLock::tryTake(w.main(), 5);
            holdOrder(w.main(), c);
            // Both locks have to be seen in place first. Otherwise finding none after the close
            // would prove nothing.
            ASSERT_EQ(lockRows(w), 1);
            ASSERT_TRUE(orderHeldElsewhere(w, 88));
            // Escape is no way out: the screen has no cancel button.
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(orderHeldElsewhere(w, 88));
            if (way == 0) window.close();                     // the close box
            if (way == 1) window.controls().Command2->click(); // "&Main Menu"
            if (way == 2) continue;                           // the window simply goes
            EXPECT_FALSE(window.isVisible());
        }
        EXPECT_EQ(lockRows(w), 0);
        EXPECT_FALSE(orderHeldElsewhere(w, 88));
    }
}

TEST(OrderEntryWindow, GridPricesAreCheckedRoundedAndStored)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 77},
                                                     {QStringLiteral("Line_Number"), 1},
                                                     {QStringLiteral("Description"), QStringLiteral("COLA")},
                                                     {QStringLiteral("Price"), 2.0},
                                                     {QStringLiteral("Quantity_Ordered"), 3},
                                                     {QStringLiteral("Quantity_Shipped"), 3}});
    frmOrderEntry window(*w.session, nullptr);
    window.context().order.currentOrder = 77;
    // With the order number set, this settles which lines the grid is to show, and refreshDetail()
    // then fills it. The steps build on each other, so the number has to be in the context before
    // either call.
    window.setOrderDetail();
    window.refreshDetail();
    ASSERT_EQ(window.controls().Data2->rowCount(), 1);
    EXPECT_EQ(window.controls().Data2->item(0, 4)->text(), QStringLiteral("COLA"));
    EXPECT_EQ(window.controls().Data2->item(0, 8)->text(), QStringLiteral("$2.00"));
    // Reads the price from the database each time it is called, so the checks see what was saved
    // and not what the grid displays.
    const auto stored = [&] {
        return w.main()
            .scalar(QStringLiteral("SELECT Price FROM Order_Detail WHERE Order_Number = 77"))
            .toDouble();
    };

    // Starting an edit marks the order only when the grid is where invoices are changed.
    window.gridEditStarting();
    EXPECT_FALSE(window.context().order.invoiceChanges);
    w.session->settings.invoiceChangeMode = 2;
    window.gridEditStarting();
    EXPECT_TRUE(window.context().order.invoiceChanges);
    // Cleared so that the check after the loop shows that storing a price marks the invoice as
    // changed by itself, without help from gridEditStarting().
    window.context().order.invoiceChanges = false;

    // Prices are rounded to the nearest cent on both sides of zero. Cutting off the digits would
    // give 1.23 and -1.23 instead of the 1.24 and -1.24 expected here.
    const std::pair<const char*, double> prices[] = {{"1.236", 1.24}, {"-1.236", -1.24}};
    for (const auto& [typed, price] : prices) {
        EXPECT_TRUE(window.storeGridCell(0, 8, QString::fromLatin1(typed))) << typed;
        EXPECT_DOUBLE_EQ(stored(), price) << typed;
    }
    EXPECT_TRUE(window.context().order.invoiceChanges);
    const QString shown = window.controls().Data2->item(0, 8)->text();

    // Letters, typed through the grid's own editor: refused, the old price stays.
    QLineEdit editor;
    editor.setText(QStringLiteral("abc"));
    // Goes through the grid's delegate, the step by which Qt hands an editor's text to the model.
    // This covers the path a typed entry takes, where the calls above went to storeGridCell
    // directly.
    window.controls().DBGrid1->itemDelegate()->setModelData(&editor, window.controls().Data2,
                                                            window.controls().Data2->index(0, 8));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric Entry."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    // The last accepted price of the loop above, -1.24, is still stored, and the cell shows the
    // same text as before the refused entry.
    EXPECT_DOUBLE_EQ(stored(), -1.24);
    EXPECT_EQ(window.controls().Data2->item(0, 8)->text(), shown);
}

TEST(OrderEntryWindow, ViewAndSortEntriesRebuildTheLineList)
{
    test::TestWorld w;
    for (auto [line, description] : {std::pair{1, "ZETA"}, std::pair{2, "ALPHA"}})
        w.main().insert(QStringLiteral("Order_Detail"),
                        {{QStringLiteral("Order_Number"), 77},
                         {QStringLiteral("Line_Number"), line},
                         {QStringLiteral("Sales_Category"), 1},
                         {QStringLiteral("Description"), QString::fromLatin1(description)}});
    frmOrderEntry window(*w.session, nullptr);
    window.context().order.currentOrder = 77;
    window.entry(QStringLiteral("mnuSortCat"))->trigger();
    EXPECT_TRUE(window.entry(QStringLiteral("mnuSortCat"))->isChecked());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuSortLine"))->isChecked());
    ASSERT_EQ(window.controls().Data2->rowCount(), 2);
    // Column 0 is the line number, so a 2 in the first row means that ALPHA moved to the top.
    EXPECT_EQ(window.controls().Data2->item(0, 0)->text(), QStringLiteral("2"));
    window.entry(QStringLiteral("mnuSortLine"))->trigger();
    EXPECT_EQ(window.controls().Data2->item(0, 0)->text(), QStringLiteral("1"));
    // The view marks exclude each other: choosing one sets its mark and takes the mark from the
    // others checked here.
    window.chooseView(LineView::Confirmed);
    EXPECT_TRUE(window.entry(QStringLiteral("mnuViewC"))->isChecked());
    EXPECT_FALSE(window.entry(QStringLiteral("mnuViewAll"))->isChecked());
    EXPECT_EQ(window.controls().Data2->rowCount(), 2); // neither confirmation nor picking: every line
}

TEST(OrderEntryWindow, TheIdleClockAsksWhoIsThereAtTheLimit)
{
    test::TestWorld w;
    w.session->settings.orderIdleTimeout = 1;
    frmOrderEntry window(*w.session, nullptr);
    window.show();
    ASSERT_TRUE(window.controls().Timer1->isActive());
    // The timer fires every 30000 milliseconds, so each tick adds half a minute to the clock. With
    // the limit at one minute, the second tick reaches it.
    EXPECT_EQ(window.controls().Timer1->interval(), 30000);

    // Ticks are called by hand so that the test doesn't wait for the real timer. The first one
    // brings the clock to 0:30, below the limit, and asks nothing.
    window.idleTick();
    EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 0:30 / 1:00"));
    // Typing in the line grid is no order activity.
    QTest::keyClick(window.controls().DBGrid1, Qt::Key_Down);
    QTest::keyClick(window.controls().DBGrid1, Qt::Key_A);
    EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 0:30 / 1:00"));

    int asked = 0;
    w.ui.onDialog([&](QObject& dialog) {
        ++asked;
        EXPECT_NE(qobject_cast<admin::signonConfirm*>(&dialog), nullptr);
        EXPECT_EQ(qobject_cast<QWidget*>(&dialog)->windowTitle(), QStringLiteral("Sign-On (CONFIRMATION)"));
        // These checks need the moment when the question is open: the clock stands at the limit
        // and the timer is stopped, so the time the user takes to answer isn't counted.
        EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 1:00 / 1:00"));
        EXPECT_FALSE(window.controls().Timer1->isActive());
        window.idleTick(); // a tick meanwhile changes nothing
        EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 1:00 / 1:00"));
        // The answer that confirms the user. After it the clock starts again from 0:00 with the
        // timer running, as checked below.
        return 1;
    });
    window.idleTick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.controls().Timer1->isActive());
    EXPECT_EQ(window.controls().lblTimer->text(), QStringLiteral("Timeout Clock: 0:00 / 1:00"));

    // Without a time-out the clock shows nothing and never asks.
    w.session->settings.orderIdleTimeout = 0;
    frmOrderEntry idle(*w.session, nullptr);
    // Four ticks would make two minutes, well past the limit used above. With the setting at 0
    // they leave the label empty, and `asked` keeps its old value.
    for (int i = 0; i < 4; ++i)
        idle.idleTick();
    EXPECT_TRUE(idle.controls().lblTimer->text().isEmpty());
    EXPECT_EQ(asked, 1);
}

TEST(OrderEntryWindow, PageUpOrDownTakesTheFocusToTheLineGrid)
{
    test::TestWorld w;
    frmOrderEntry window(*w.session, nullptr);
    window.show();
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
        // The focus is put back in the item box for each key. Without this the second pass would
        // start with the grid already focused and would prove nothing.
        window.controls().OInput->setFocus();
        // Only the release of the key is sent, so it is the release that moves the focus.
        // focusWidget() gives the window's own focus child and doesn't depend on the window being
        // active.
        QTest::keyRelease(window.controls().OInput, key);
        EXPECT_EQ(window.focusWidget(), window.controls().DBGrid1);
    }
}

TEST(OrderEntryWindow, AnAcceptedQuantityBecomesASavedLine)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseCount, Sales_Category, Pack, Size, "
        "Inventory_Onhand, Price1, BaseCost, I_Inactive, Vendor_ItemNumber) VALUES "
        "(123, 'COLA', '777', 24, 2, 12, '12OZ', 10, 8.40, 6.00, 0, 0)"));
    test::addCustomer(w.main(), 5, QStringLiteral("A"));
    frmOrderEntry window(*w.session, nullptr, nullptr, {}, w.root());
    window.show();
    OrderContext& ctx = window.context();
    ctx.order.currentOrder = 12;
    ctx.order.currentCustomer = 5;
    // Opening an order would load the customer. As the number was set by hand, the row has to be
    // read here and the pricing worked out after it, since getCustPricing gets the same context
    // and needs the customer in it.
    ctx.customerContext.row = customerRow(w.main(), 5);
    getCustPricing(w.main(), w.session->settings, ctx);

    window.controls().OInput->setText(QStringLiteral("123"));
    window.lookUpItem();
    // The C means cases: 2 cases of the item's 24 make the 48 units that are stored as ordered and
    // shown in the count.
    window.controls().OInputQ->setText(QStringLiteral("2C"));
    window.acceptQuantity();
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 12"));
    ASSERT_TRUE(row.has_value());
    const OrderLine line = orderLineFromRow(*row);
    EXPECT_EQ(line.Line_Number, 1);
    EXPECT_DOUBLE_EQ(line.Quantity_Ordered, 48);
    EXPECT_EQ(line.Price, Currency::fromDouble(8.40));
    EXPECT_EQ(line.Description, QStringLiteral("COLA"));
    // The count is in units and not in lines or cases: one line of 2 cases gives 48.
    EXPECT_EQ(window.controls().Label1[4]->text(), QStringLiteral("Count: 48"));
    EXPECT_TRUE(window.controls().OInput->text().isEmpty());
}

// The screen with order 12 of customer 5 open and item 123 (scanned as 777) at 8.40 on file.
struct OpenOrder {
    // Declared before the window on purpose. Members are destroyed in reverse order, so the window
    // closes while the session and database it uses still exist.
    test::TestWorld w;
    std::unique_ptr<frmOrderEntry> window;

    OpenOrder()
    {
        // The item and the customer go in before the window is built and the customer's row is
        // read. No order header is written: the tests using this only look at the lines of order
        // 12.
        w.main().execute(QStringLiteral(
            "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseCount, Sales_Category, Pack, "
            "Size, Inventory_Onhand, Price1, BaseCost, I_Inactive, Vendor_ItemNumber) VALUES "
            "(123, 'COLA', '777', 24, 2, 12, '12OZ', 10, 8.40, 6.00, 0, 0)"));
        test::addCustomer(w.main(), 5, QStringLiteral("A"));
        window = std::make_unique<frmOrderEntry>(*w.session, nullptr, nullptr, OrderDevices{}, w.root());
        window->show();
        OrderContext& ctx = window->context();
        ctx.order.currentOrder = 12;
        ctx.order.currentCustomer = 5;
        ctx.customerContext.row = customerRow(w.main(), 5);
        getCustPricing(w.main(), w.session->settings, ctx);
        // The input area as an open order leaves it.
        for (QWidget* b : std::initializer_list<QWidget*>{
                 window->controls().OInput, window->controls().OInputQ, window->controls().Command5})
            b->setEnabled(true);
    }
    // Counts the lines of all orders. In this world only order 12 gets lines, so the number says
    // directly whether an entry was saved.
    int lines() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")).toInt(); }
};

// A keyed credit asks "Return to stock ?" in the quick yes/no box; Y and N answer it.
TEST(OrderEntryWindow, AKeyedCreditAsksReturnToStockInTheQuickYesNoBox)
{
    for (const Qt::Key key : {Qt::Key_Y, Qt::Key_N}) {
        // A fresh world for each key, because each pass saves a line to order 12 and the query
        // below takes the first one it finds.
        OpenOrder o;
        frmOrderEntry& window = *o.window;
        QString caption, question;
        o.w.ui.onDialog([&](QObject& dialog) {
            auto* box = qobject_cast<common::myMsgBox*>(&dialog);
            // Other dialogs are closed with 0. Should the question come in a different window,
            // caption and question stay empty and the comparisons below fail.
            if (!box) return 0;
            caption = box->windowTitle();
            question = box->Label1->text();
            QTest::keyClick(box->Command1, key);
            // Passes on the result that the key press gave the box, so the answer the order
            // receives comes from the box itself and not from the test.
            return box->result();
        });
        window.controls().OInput->setText(QStringLiteral("123"));
        window.lookUpItem();
        window.controls().OInputQ->setText(QStringLiteral("-2"));
        window.acceptQuantity();
        EXPECT_EQ(caption, QStringLiteral("Credit Item"));
        EXPECT_EQ(question, QStringLiteral("Return to stock ?"));
        const auto row = o.w.main().first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 12"));
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(orderLineFromRow(*row).Credit_ReturnToStock, key == Qt::Key_Y);
        for (const auto& m : o.w.ui.messages())
            EXPECT_NE(m.text, QStringLiteral("Return to stock ?")); // not as a plain box
    }
}

TEST(OrderEntryWindow, EnterInTheItemAndQuantityBoxesPressesOk)
{
    // The main Return key and the Enter key of the number pad are different keys to Qt, so a
    // screen that handles one doesn't automatically handle the other.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : enters) {
        OpenOrder o;
        frmOrderEntry& window = *o.window;
        window.controls().OInput->setFocus();
        QTest::keyClicks(window.controls().OInput, QStringLiteral("777"));
        // The first Enter looks the item up: the scanned 777 turns into 123 and the description
        // appears. The second, in the quantity box, saves the line and empties the item box.
        QTest::keyClick(window.controls().OInput, key, modifiers);
        EXPECT_EQ(window.controls().OInput->text(), QStringLiteral("123"));
        EXPECT_EQ(window.controls().lblDescription->text(), QStringLiteral("COLA"));
        QTest::keyClicks(window.controls().OInputQ, QStringLiteral("3"));
        QTest::keyClick(window.controls().OInputQ, key, modifiers);
        EXPECT_EQ(o.lines(), 1);
        EXPECT_EQ(window.controls().Label1[4]->text(), QStringLiteral("Count: 3"));
        EXPECT_TRUE(window.controls().OInput->text().isEmpty());
        EXPECT_TRUE(o.w.ui.messages().empty());
    }
}

TEST(OrderEntryWindow, AQuantityTooLargeForALineIsRefusedAndNothingSaved)
{
    // Both numbers are beyond a 32-bit integer as well as beyond what a line takes, so they have
    // to be refused before they are turned into a line quantity.
    for (const char* quantity : {"99999999999", "100000000000000"}) {
        OpenOrder o;
        frmOrderEntry& window = *o.window;
        window.controls().OInput->setText(QStringLiteral("123"));
        QTest::keyClick(window.controls().OInput, Qt::Key_Return);
        QTest::keyClicks(window.controls().OInputQ, QString::fromLatin1(quantity));
        QTest::keyClick(window.controls().OInputQ, Qt::Key_Return);
        ASSERT_EQ(o.w.ui.messages().size(), 1u);
        EXPECT_EQ(o.w.ui.messages()[0].title, QStringLiteral("Invalid Quantity"));
        EXPECT_EQ(o.lines(), 0);
        // The cursor is back in the quantity box, so the user can correct the number without
        // entering the item again.
        EXPECT_EQ(window.focusWidget(), window.controls().OInputQ);
    }
}

// A line beyond what a line or an invoice carries once its case count and price are known: refused
// when it is entered, never at the invoice run.
TEST(OrderEntryWindow, ALineNoInvoiceCanCarryIsRefusedWhenItIsEntered)
{
    // The typed number alone doesn't decide. 99999999C is 99,999,999 cases of 24, or 2,399,999,976
    // units, over the limit for a line. 50000000 is within that limit, but at the price given the
    // amount is about 5 times 10 to the 18th. 5C is 120 units at 8.40, or 1,008.00, and is taken.
    const struct {
        const char* quantity;
        double price;
        const char* refusal; // start of the message; none: the line is taken
    } cases[] = {
        {"99999999C", 8.40, "The quantity is too large: a line takes at most 99,999,999."},
        {"50000000", 99999999999.0, "The quantity 50,000,000 at the price 99,999,999,999.00 comes to more"},
        {"5C", 8.40, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        OpenOrder o;
        // Changed after the screen has opened but before the item is looked up, so the look-up
        // finds the new price. The world holds one item, so the update needs no condition.
        o.w.main().execute(QStringLiteral("UPDATE Inventory SET Price1 = :p"),
                           {{QStringLiteral(":p"), c.price}});
        frmOrderEntry& window = *o.window;
        window.controls().OInput->setFocus();
        QTest::keyClicks(window.controls().OInput, QStringLiteral("123"));
        QTest::keyClick(window.controls().OInput, Qt::Key_Return);
        QTest::keyClicks(window.controls().OInputQ, QString::fromLatin1(c.quantity));
        QTest::keyClick(window.controls().OInputQ, Qt::Key_Return);
        // A refused entry leaves no line behind, and the accepted one leaves exactly one. The
        // message checks that follow are for the refused cases only.
        EXPECT_EQ(o.lines(), c.refusal ? 0 : 1);
        if (!c.refusal) continue;
        ASSERT_EQ(o.w.ui.messages().size(), 1u);
        // Only the beginning is compared, so the table needs to hold just enough of the message to
        // tell the two refusals apart.
        EXPECT_TRUE(o.w.ui.messages()[0].text.startsWith(QString::fromLatin1(c.refusal)))
            << o.w.ui.messages()[0].text.toStdString();
        EXPECT_EQ(o.w.ui.messages()[0].title, QStringLiteral("Invalid Quantity"));
    }
}

} // namespace
} // namespace kx::orderscreen
