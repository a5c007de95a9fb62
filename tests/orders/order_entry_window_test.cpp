/*
 * Drives the order entry window through its menu, its wiring, a failed start, a normal exit and
 * the typed path from item code to saved order line. Each test builds its own TestWorld, whose
 * session, database and recorded messages stand behind the window, and works the window's public
 * widgets and methods directly. The two menu tests share one flattening walk: the first compares
 * its result with a fixed table, the second filters it for enabled entries. In the input tests the
 * item lookup has to come before the quantity, because accepting the quantity uses up the draft
 * that the lookup filled.
 */
#include "common/ui/window_registry.h"
#include "orders/ui/frmOrderEntry.h"
#include "orders/ui/order_windows.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace kx::orders
{
namespace
{

// One expected menu action. The position in the table counts as much as the fields, since the
// comparison pairs entry i of the table with action i of the walk.
struct Element {
    const char* name;
    const char* caption;
    // Parsed by QKeySequence and compared as a key sequence, not as text, so the spelling only has
    // to name the same keys. It is checked for separators and submenu titles too.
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
    {"mnuLocate", "Locate Order / Invoice Number", ""}, {"mnuToolsSep1", "-", ""},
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
    // A submenu's own action goes in before its entries, so mnuFile is followed by mnuFileExit and
    // then by mnuEdit. Appending to the one shared vector keeps that order across the recursion
    // levels.
    for (QAction* a : actions) {
        out.push_back(a);
        // menu() is null for a plain entry or a separator, which ends the descent there.
        if (a->menu()) collect(a->menu()->actions(), out);
    }
}

// The pointers are borrowed from the window's menus, so the result must not be used after the
// window is gone.
std::vector<QAction*> menuInOrder(frmOrderEntry& window)
{
    std::vector<QAction*> out;
    collect(window.menuBar->actions(), out);
    return out;
}

// Opens the order screen the way the main menu does, through the area's registration, and runs
// `check` on it while it is shown.
void openFromTheRegistry(test::TestWorld& w, const std::function<void(frmOrderEntry&)>& check)
{
    // A fresh registry holds just what registerOrderWindows puts in, so finding the handler below
    // shows that the area registers the window itself.
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    const auto open = registry.handler(QStringLiteral("frmOrderEntry"));
    // A fatal assertion leaves only this function, not the test that called it. Here it keeps a
    // missing handler from being called.
    ASSERT_TRUE(open);
    // Shows that the callback ran. Without it a handler that opened nothing would skip the checks
    // inside the callback and the test would still pass.
    bool shown = false;
    // Must be set before open() is called, because the window is handed over during that call.
    w.ui.onDialog([&](QObject& dialog) {
        auto* window = qobject_cast<frmOrderEntry*>(&dialog);
        EXPECT_NE(window, nullptr);
        // The lambda returns a value, so ASSERT_NE, which returns nothing, can't be used; the null
        // case is guarded by hand.
        if (window) check(*window);
        shown = true;
        return 0;
    });
    open(nullptr, *w.session);
    EXPECT_TRUE(shown);
}

TEST(OrderEntryWindow, OpensWithItsWholeMenuInOrderAndNoOrderOnScreen)
{
    test::TestWorld w;
    openFromTheRegistry(w, [&](frmOrderEntry& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Order Entry"));
        EXPECT_EQ(window.objectName(), QStringLiteral("frmOrderEntry"));
        const auto actions = menuInOrder(window);
        // Fatal on purpose: the loop indexes kMenu by the position of the action, so a longer menu
        // would read past the end of the table.
        ASSERT_EQ(actions.size(), std::size(kMenu));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const Element& e = kMenu[i];
            QAction* a = actions[i];
            EXPECT_EQ(a->objectName(), QString::fromLatin1(e.name)) << i;
            // A separator is recognised by its flag and its text is not compared; its object name
            // and shortcut are still checked like those of other entries.
            if (QString::fromLatin1(e.caption) == QLatin1String("-"))
                EXPECT_TRUE(a->isSeparator()) << e.name;
            else
                EXPECT_EQ(a->text(), QString::fromLatin1(e.caption)) << e.name;
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.key))) << e.name;
        }
        // findChild with a type also checks the class, so a name on another kind of widget fails.
        // The second list asks for plain QObject because it mixes kinds, among them a timer.
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6",
                                 "Command7", "Command8"})
            EXPECT_NE(window.findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
        for (const char* name : {"OInput", "OInputQ", "OinputPrice", "DBGrid1", "Timer1", "CLabel_0", "CLabel_11",
                                 "Label1_4"})
            EXPECT_NE(window.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
        // No order: the header is empty and the order's own entries are off.
        EXPECT_EQ(window.context().order.currentOrder, 0);
        for (QLabel* l : window.CLabel)
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
        EXPECT_EQ(window.Label1[4]->text(), QStringLiteral("Count: 0"));
        EXPECT_TRUE(window.entry(QStringLiteral("mnuSortLine"))->isChecked());
        EXPECT_FALSE(window.Timer1->isActive());
        EXPECT_TRUE(window.printerTest());
        ASSERT_NE(window.lookups(), nullptr);
    });
}

// Only what something answers may be used: an element is enabled only when it is wired and its layout
// allows it.
TEST(OrderEntryWindow, NoMenuEntryOrButtonIsEnabledWithoutAHandler)
{
    test::TestWorld w;
    // With three names registered by hand, the set of enabled elements below is known exactly. A
    // key is the window's name, a slash and the entry's name.
    common::WindowRegistry registry;
    int opened = 0;
    // Overwritten on each call, so the check at the end speaks for the last window opened.
    QWidget* openedOver = nullptr;
    for (const char* name : {"frmOrderEntry/mnuNew", "frmOrderEntry/mnuOrderMessage", "frmOrderEntry/mnuWho"})
        registry.add(QString::fromLatin1(name), [&](QWidget* parent, Session&) {
            ++opened;
            openedOver = parent;
            return common::AfterWindow::Nothing;
        });
    // The window gets a pointer to the registry, and its handlers refer to the counters above, so
    // all of these are declared first and outlive it.
    frmOrderEntry window(*w.session, &registry);
    QStringList enabled;
    // Separators and submenu titles are left out, which leaves the entries a user can trigger.
    for (QAction* a : menuInOrder(window))
        if (!a->isSeparator() && !a->menu() && a->isEnabled()) enabled << a->objectName();
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isEnabled()) enabled << b->objectName();
    // Sorted so that the comparison doesn't depend on menu or child order. Capitals sort before
    // small letters, which puts the Command buttons first.
    enabled.sort();
    // "Order Message" waits for an order although it is wired.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("Command2"), QStringLiteral("Command3"),
                                    QStringLiteral("mnuFileExit"), QStringLiteral("mnuNew"),
                                    QStringLiteral("mnuWho")}));
    // The button and the menu entry each reach a registered handler, so opened goes from 0 to 2.
    window.Command3->click();
    window.entry(QStringLiteral("mnuWho"))->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(openedOver, &window);
    // A submenu none of whose entries is answered is off too.
    EXPECT_FALSE(window.entry(QStringLiteral("mnuOutstanding"))->isEnabled());
}

// A start-up that fails does not throw from the constructor. The window reports one message,
// remembers the step, and still has to be shown before it closes itself and lets go of what it
// holds.
TEST(OrderEntryWindow, AFailedStartUpClosesTheWindowAndHoldsNothing)
{
    test::TestWorld w;
    w.session->settings.workstationPoleDisplay = QStringLiteral("1");
    w.main().execute(QStringLiteral("INSERT INTO Sales_Categories (Sales_Category) VALUES (13)"));
    // Shared so that the test can still ask about the port after the window has released it.
    auto pole = std::make_shared<NotedPoleDisplay>();
    frmOrderEntry window(*w.session, nullptr, nullptr, OrderScreenDevices{pole, {}, {}});
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("9"));
    EXPECT_EQ(window.failedStartupStep(), 33);
    // The port is still open after construction, so it is the closing that releases it.
    EXPECT_TRUE(pole->openPort());
    window.show();
    // The close is only expected once pending events have run; a check right after show() could
    // come too early.
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    // Rejected tells a failed start from leaving by the main menu button, which gives Accepted.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(pole->openPort());
    EXPECT_EQ(window.lookups(), nullptr);
}

TEST(OrderEntryWindow, MainMenuClosesTheScreenAndReleasesSetsAndDevices)
{
    test::TestWorld w;
    // Creates the file empty in the directory that the window receives as its last argument,
    // before the window is built. The unnamed QFile closes at the end of the statement.
    QFile(w.root() + QStringLiteral("poledisplay.inf")).open(QIODevice::WriteOnly);
    // The number comes back as the port of the pole display below, PolePort{OwnPort, 2}.
    w.session->settings.wandComPort = 2;
    // Shown as 5:00 in the clock label, and the idle timer is expected to run from construction
    // on.
    w.session->settings.orderIdleTimeout = 5;
    auto pole = std::make_shared<NotedPoleDisplay>();
    frmOrderEntry window(*w.session, nullptr, nullptr, OrderScreenDevices{pole, {}, {}}, w.root());
    EXPECT_EQ(pole->openPort(), (PolePort{PolePort::OwnPort, 2}));
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.lblTimer->text(), QStringLiteral("Timeout Clock: 0:00 / 5:00"));
    window.show();
    window.context().order.currentOrder = 12; // as a new order would leave it
    // Writing to the context directly tells the window nothing, so the signal is sent by hand to
    // make the header show 12.
    emit window.changed();
    EXPECT_EQ(window.CLabel[7]->text(), QStringLiteral("12"));
    window.Command2->click();
    // No event processing is needed here, as click() runs the connected slots before it returns.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.context().order.currentOrder, 0);
    EXPECT_FALSE(pole->openPort());
    EXPECT_EQ(window.lookups(), nullptr);
    EXPECT_FALSE(window.Timer1->isActive());
}

// Follows one item through the input area: the lookup fills the labels and locks the item box, the
// quantity produces a line request, and the boxes are ready again for the next code.
TEST(OrderEntryWindow, InputAreaFindsTheItemTakesTheQuantityAndClearsForTheNext)
{
    test::TestWorld w;
    // The UPC 777 differs from the item number 123, so the test can see one being turned into the
    // other.
    w.main().execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseCount, Sales_Category, Pack, Size, "
        "Inventory_Onhand, Retail1, Item_Message, I_Inactive, Vendor_ItemNumber) VALUES "
        "(123, 'COLA', '777', 24, 2, 12, '12OZ', 10, 1.5, 'HOT', 0, 0)"));
    frmOrderEntry window(*w.session, nullptr, nullptr, {}, w.root());
    std::vector<LineRequest> lines;
    // Takes the place of saving the line: requests are copied into a list, so no order or customer
    // has to be set up. The next test leaves this hook alone and checks the database.
    window.lineCreation = [&](const LineRequest& r) { lines.push_back(r); };
    window.show();

    // The box the cursor is in is cyan, the one it left white.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(window.OInput, &in);
    EXPECT_TRUE(window.OInput->styleSheet().contains(QStringLiteral("cyan")));
    QApplication::sendEvent(window.OInput, &out);
    EXPECT_TRUE(window.OInput->styleSheet().contains(QStringLiteral("white")));

    window.OInput->setText(QStringLiteral("777"));
    window.lookUpItem();
    EXPECT_EQ(window.OInput->text(), QStringLiteral("123"));
    // The item box stays locked while an item is selected, so the code can't change under the
    // quantity.
    EXPECT_FALSE(window.OInput->isEnabled());
    EXPECT_EQ(window.lblSize->text(), QStringLiteral("12 / 12OZ"));
    EXPECT_EQ(window.lblDescription->text(), QStringLiteral("COLA"));
    // Built from CaseCount 24, Retail1 1.5 shown with two decimals, and the item message HOT.
    EXPECT_EQ(window.lblItemInfo->text(), QStringLiteral("Case Count: 24   Retail: $1.50 HOT"));
    EXPECT_TRUE(window.context().lineDraft.itemSelect);

    // The entry is split: 5 becomes the quantity and the trailing letter T travels in the draft's
    // dChar2.
    window.OInputQ->setText(QStringLiteral("5.T"));
    window.acceptQuantity();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].quantity, 5);
    EXPECT_EQ(lines[0].draft.dChar2, QStringLiteral("T"));
    EXPECT_TRUE(window.context().order.invoiceChanges);
    EXPECT_TRUE(window.OInput->isEnabled());
    EXPECT_TRUE(window.OInput->text().isEmpty());
    EXPECT_FALSE(window.context().lineDraft.itemSelect);

    // A code that finds nothing leaves the entry for correcting.
    window.OInput->setText(QStringLiteral("999"));
    window.lookUpItem();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Item Number"));
    EXPECT_EQ(window.OInput->text(), QStringLiteral("999"));
    EXPECT_TRUE(window.OInput->isEnabled());
}

TEST(OrderEntryWindow, AnAcceptedQuantityBecomesASavedLine)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseCount, Sales_Category, Pack, Size, "
        "Inventory_Onhand, Price1, BaseCost, I_Inactive, Vendor_ItemNumber) VALUES "
        "(123, 'COLA', '777', 24, 2, 12, '12OZ', 10, 8.40, 6.00, 0, 0)"));
    w.main().insert(QStringLiteral("Customer"),
                    {{QStringLiteral("C_Number"), 5}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    frmOrderEntry window(*w.session, nullptr, nullptr, {}, w.root());
    window.show();
    OrderContext& ctx = window.context();
    // Stands in for opening an order on screen: number, customer and customer row go into the
    // context before getCustPricing is given that same context.
    ctx.order.currentOrder = 12;
    ctx.order.currentCustomer = 5;
    ctx.customerContext.row = customerRow(w.main(), 5);
    getCustPricing(w.main(), w.session->settings, ctx);

    window.OInput->setText(QStringLiteral("123"));
    window.lookUpItem();
    // The C makes it cases: 2 times the CaseCount of 24 gives the 48 units expected in the saved
    // line and in the count label.
    window.OInputQ->setText(QStringLiteral("2C"));
    window.acceptQuantity();
    // Read back from the table and not from the window, so the check covers the saving itself.
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 12"));
    ASSERT_TRUE(row.has_value());
    const OrderLine line = orderLineFromRow(*row);
    EXPECT_EQ(line.Line_Number, 1);
    EXPECT_DOUBLE_EQ(line.Quantity_Ordered, 48);
    // The price stays at Price1, 8.40, and is not multiplied by the case count.
    EXPECT_EQ(line.Price, Currency::fromDouble(8.40));
    EXPECT_EQ(line.Description, QStringLiteral("COLA"));
    EXPECT_EQ(window.Label1[4]->text(), QStringLiteral("Count: 48"));
    EXPECT_TRUE(window.OInput->text().isEmpty());
}

} // namespace
} // namespace kx::orders
