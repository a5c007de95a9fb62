/*
 * Describes the order screen's menu bar and buttons as plain data and answers, by name, who deals
 * with an entry. The name string is the key throughout: rows point to their parent by it, a button
 * may refer to a menu entry by it, the three lookups at the end compare against it, and
 * recallCommands in the recall code enables entries by it. Renaming an entry therefore means
 * changing all those places, and the compiler will not notice one left behind. The lookups treat
 * an unknown name as no error and answer with an empty string or false.
 */
#include "orderscreen/order_screen_menu.h"

#include <QStringList>

namespace kx::orderscreen
{

namespace
{

// One row of the table, filled by position, so the members must stay in the order the rows use. It
// holds pointers to literals; orderMenuEntries makes the Qt strings from them.
struct Def {
    OrderMenuEntry::Kind kind;
    // The name of the Top or Submenu row this one belongs to, empty for Top rows. A parent stands
    // above its children in the table, so the menu can be built in one pass from front to back.
    const char* parent;
    // Compared with regard to case, so "mnueinvoice" and "mnuEpick" have to be spelled just so.
    // Separators have names of their own as well, which keeps the names unique.
    const char* name;
    // An ampersand marks the letter that Qt underlines as the access key; one meant to be seen
    // would have to be doubled.
    const char* caption;
    // The shortcut as text, empty for none. No key is used twice, and that has to stay so: Qt
    // treats a shortcut shared by two enabled actions as ambiguous and triggers neither. The input
    // screens run from Shift+F1 to Shift+F9, but the tenth is on Shift+F11.
    const char* key;
    // Says that the entry can carry a tick, not that it starts with one. Nothing in the table
    // links entries that exclude each other, such as the two sort orders; whoever handles them has
    // to move the tick.
    bool checkable;
};

// Short names for the kinds keep the rows of the table in columns. Being in the unnamed namespace,
// they cannot clash with other source files.
constexpr auto T = OrderMenuEntry::Top;
constexpr auto E = OrderMenuEntry::Entry;
// A Submenu row is child and parent at once: mnuOutstanding sits under mnuReports and is itself
// the parent of mnuPendAll.
constexpr auto S = OrderMenuEntry::Submenu;
// Separator rows have "-" as their caption and no key.
constexpr auto D = OrderMenuEntry::Separator;

// clang-format off
const Def kMenu[] = {
    {T, "", "mnuFile", "&File", "", false},
    {E, "mnuFile", "mnuFileExit", "&Main Menu", "", false},

    {T, "", "mnuEdit", "&Edit", "", false},
    {E, "mnuEdit", "mnuNew", "&New Order", "F2", false},
    {E, "mnuEdit", "mnuRecall", "&Recall an Order", "F4", false},
    {E, "mnuEdit", "mnuInvoice", "Print &Invoice", "F8", false},
    {E, "mnuEdit", "mnuPick", "&Print Picklist", "F9", false},
    {E, "mnuEdit", "mnuOLabels", "Print Bundle Labels", "", false},
    {E, "mnuEdit", "mnuProdLabels", "Print Product Labels", "", false},
    {E, "mnuEdit", "mnuRMA", "Print Order 'RMA'", "", false},
    {E, "mnuEdit", "mnuDelete", "&Delete This Order", "", false},
    {E, "mnuEdit", "mnuPay", "Receive Payment On Account", "", false},
    {D, "mnuEdit", "mnuEditSep1", "-", "", false},
    {E, "mnuEdit", "mnuChangeLine", "Chan&ge Line", "F3", false},
    {E, "mnuEdit", "mnuDeleteLine", "Delete &Line", "F6", false},
    {E, "mnuEdit", "mnuOpenPromo", "Open Stock Promotion", "", false},
    {E, "mnuEdit", "mnuSubT", "Display &Subtotal", "F12", false},
    {E, "mnuEdit", "mnuOrderMessage", "Order Message", "Ctrl+S", false},
    {D, "mnuEdit", "mnuEditSep2", "-", "", false},
    {E, "mnuEdit", "mnuRecallConfirm", "Recall with Confirmation", "Ctrl+W", false},
    {E, "mnuEdit", "mnuReceiveConfirm", "Confirm Order From Wand", "", false},
    {D, "mnuEdit", "mnuEditSep3", "-", "", false},
    {E, "mnuEdit", "mnuWand", "Receive / Create Orders from Wand", "Ctrl+R", false},
    {E, "mnuEdit", "mnuAuto", "Auto Invoice Wand Orders", "Ctrl+A", false},
    {E, "mnuEdit", "mnuBatch", "Batch Invoice by Route", "Ctrl+B", false},
    {D, "mnuEdit", "mnuEditSep4", "-", "", false},
    {E, "mnuEdit", "mnuRemote", "Process Remote Orders", "", false},
    {E, "mnuEdit", "mnuPO", "Process PO File (Create Order from PO)", "", false},
    {E, "mnuEdit", "mnuPreBook", "Process Prebooks (Create Orders From Prebooks)", "", false},

    {T, "", "mnuReports", "&Reports", "", false},
    {E, "mnuReports", "mnuPicklist", "&Print Picklist(s)", "", false},
    {S, "mnuReports", "mnuOutstanding", "&Outstanding Orders", "", false},
    {E, "mnuOutstanding", "mnuPendAll", "All Orders", "", false},
    {E, "mnuOutstanding", "mnuPendNon", "Non-Invoiced Orders Only", "", false},
    {E, "mnuOutstanding", "mnuEmpty", "Empty Orders", "", false},
    {E, "mnuOutstanding", "mnuRouteO", "Route Orders", "", false},
    {E, "mnuReports", "mnuRouteList", "&Route Manifest", "", false},
    {S, "mnuReports", "mnuRouteCollections", "Route Collections", "", false},
    {E, "mnuRouteCollections", "mnuRC", "Current Orders", "", false},
    {E, "mnuRouteCollections", "mnuRA", "All Customers", "", false},
    {E, "mnuReports", "mnuHazMat", "Haz Mat Manifest", "", false},
    {E, "mnuReports", "mnuOverrides", "Remote Order Price Overrides", "", false},
    {E, "mnuReports", "mnuInvoiceRegister", "&Invoice Register", "", false},
    {E, "mnuReports", "mnuSummary", "Order File Item &Summary / Create PO", "", false},
    {S, "mnuReports", "mnuOLine", "Order File Line Item Detail", "", false},
    {E, "mnuOLine", "mnuGO", "Group By Order", "", false},
    {E, "mnuOLine", "mnuGI", "Group by Item", "", false},
    {S, "mnuReports", "mnuLostSales", "Lost Sales - Current Orders", "", false},
    {E, "mnuLostSales", "mnuLostItem", "By Item", "", false},
    {E, "mnuLostSales", "mnuLostCust", "By Customer", "", false},
    {E, "mnuReports", "mnuReprint", "Reprint Updated Invoice", "", false},
    {E, "mnuReports", "mnuDeleteOrders", "Deleted Orders", "", false},
    {E, "mnuReports", "mnuChangeInvoice", "Changed/Deleted Invoices", "", false},
    {E, "mnuReports", "mnuOffice", "Batch Print Invoice Office Copies", "", false},
    {S, "mnuReports", "mnuSection", "'SECTION' Picklists / Labels", "", false},
    {E, "mnuSection", "mnuSectionSummary", "Section Summary", "", false},
    {E, "mnuSection", "mnuSectionLabels", "Section Labels", "", false},
    {E, "mnuSection", "mnuSectionLabelsCO", "Section Labels (Current Order)", "", false},
    {E, "mnuSection", "mnuSectionDetail", "Section Detail", "", false},
    {E, "mnuReports", "mnuDiscC", "Invoice Discrepancies - Current Orders", "", false},
    {E, "mnuReports", "mnuDisc", "Invoice Discrepancies - Updated", "", false},

    {T, "", "mnuOptions", "&Options", "", false},
    {E, "mnuOptions", "mnuChangeDate", "Change Invoice &Date Setting", "", false},
    {E, "mnuOptions", "mnuOpen", "&Open Cash Drawer", "Ctrl+O", false},
    {E, "mnuOptions", "mnuLabels", "Print Retail Labels (for this order only)", "", false},
    {E, "mnuOptions", "mnuPrev", "When Printing Invoice (Preview to screen)", "", true},
    {E, "mnuOptions", "mnuPrevPick", "When Printing Picklist (Preview to screen)", "", true},
    {E, "mnuOptions", "mnuPPH", "Price Prompt w/History", "Ctrl+H", true},
    {E, "mnuOptions", "mnuRunning", "Clear Running Total", "Ctrl+T", false},
    {E, "mnuOptions", "mnuForce", "Force Alpha Lookup", "Ctrl+F", true},

    {T, "", "mnuTools", "&Tools", "", false},
    {E, "mnuTools", "mnu01", "Input Screen 01", "Shift+F1", false},
    {E, "mnuTools", "mnu02", "Input Screen 02", "Shift+F2", false},
    {E, "mnuTools", "mnu03", "Input Screen 03", "Shift+F3", false},
    {E, "mnuTools", "mnu04", "Input Screen 04", "Shift+F4", false},
    {E, "mnuTools", "mnu05", "Input Screen 05", "Shift+F5", false},
    {E, "mnuTools", "mnu06", "Input Screen 06", "Shift+F6", false},
    {E, "mnuTools", "mnu07", "Input Screen 07", "Shift+F7", false},
    {E, "mnuTools", "mnu08", "Input Screen 08 ", "Shift+F8", false},
    {E, "mnuTools", "mnu09", "Input Screen 09", "Shift+F9", false},
    {E, "mnuTools", "mnu10", "Input Screen 10", "Shift+F11", false},
    {E, "mnuTools", "mnuFkey", "F-Key Item Lookup", "F11", false},
    {E, "mnuTools", "mnuQuick", "Quick Item Entry", "Ctrl+Q", false},
    {E, "mnuTools", "mnuAutoScan", "Auto Scan QTY 1 ", "Shift+F12", true},
    {E, "mnuTools", "mnuCustInfo", "Customer Information", "Ctrl+I", false},
    {E, "mnuTools", "mnuOrderInfo", "Order Information", "", false},
    {E, "mnuTools", "mnuLineDetail", "Line Item Detail Information", "", false},
    {E, "mnuTools", "mnueinvoice", "Send/Purge eInvoices", "", false},
    {E, "mnuTools", "mnuCreateX", "Create PO Export File", "", false},
    {E, "mnuTools", "mnuLocate", "Locate Order / Invoice Number", "", false},
    {E, "mnuTools", "mnuInvoiceMessage", "Invoice Message", "", false},
    {D, "mnuTools", "mnuToolsSep1", "-", "", false},
    {S, "mnuTools", "mnuPrintBal", "Print Customer Balance", "", false},
    {E, "mnuPrintBal", "mnuBalDetail", "Balance: Detail", "F5", true},
    {E, "mnuPrintBal", "mnuBalSum", "Balance: Summary", "F7", true},
    {E, "mnuTools", "mnuToolInput", "&Modify Input Screens", "", false},
    {E, "mnuTools", "mnuReview", "Route Review / Ediit / Export", "", false},
    {D, "mnuTools", "mnuToolsSep2", "-", "", false},
    {E, "mnuTools", "mnuEpick", "ePick Administrator", "", false},

    {T, "", "mnuSort", "&Sort", "", false},
    {E, "mnuSort", "mnuSortLine", "Sort by Line Number", "", true},
    {E, "mnuSort", "mnuSortCat", "Sort by Category/Description", "", true},

    {T, "", "mnuView", "View", "", false},
    {E, "mnuView", "mnuViewAll", "All Line Items", "", true},
    {E, "mnuView", "mnuViewC", "Confirmed Items (QTY Ordered = Shipped)", "", true},
    {E, "mnuView", "mnuViewU", "Unconfirmed or Exception Items (QTY Ordered <> Shipped)", "", true},
    {E, "mnuView", "mnuWho", "Who Am I ?", "", false},
    {E, "mnuView", "mnuLastP", "Last Price Calculation", "", true},
};
// clang-format on

} // namespace

// Hands out the rows in table order, which is the order the menu shows them in. The reference
// stays valid for the rest of the program's run, so callers need no copy.
const std::vector<OrderMenuEntry>& orderMenuEntries()
{
    // Filled by a lambda on the first call and const from then on. The language guarantees that a
    // local static is initialised once, even if two threads arrive together.
    static const std::vector<OrderMenuEntry> entries = [] {
        std::vector<OrderMenuEntry> out;
        // The values are passed by position, and four neighbouring ones are strings, so swapping
        // two of them would compile without complaint. The literals are plain ASCII; a character
        // outside Latin-1 would need another conversion.
        for (const Def& d : kMenu)
            out.push_back({d.kind, QString::fromLatin1(d.parent), QString::fromLatin1(d.name),
                           QString::fromLatin1(d.caption), QString::fromLatin1(d.key), d.checkable});
        return out;
    }();
    return entries;
}

// The third value names the menu entry that goes with the button. Where it is empty the button
// stands on its own: Command8 has no link to mnuInvoice, and recallCommands accordingly names
// both.
const std::vector<OrderButton>& orderButtons()
{
    // The function keys in these captions are just text. The shortcuts come from the menu rows of
    // mnuNew, mnuRecall and mnuInvoice, so a changed key has to be changed in both places.
    static const std::vector<OrderButton> buttons = {
        {QStringLiteral("Command3"), QStringLiteral("NEW ORDER (F2)"), QStringLiteral("mnuNew")},
        {QStringLiteral("Command7"), QStringLiteral("RECALL ORDER (F4)"), QStringLiteral("mnuRecall")},
        {QStringLiteral("Command8"), QStringLiteral("PRINT INVOICE (F8)"), {}},
        {QStringLiteral("Command2"), QStringLiteral("&Main Menu"), QStringLiteral("mnuFileExit")},
        {QStringLiteral("Command6"), QStringLiteral("&Clear Screen"), {}},
        {QStringLiteral("Command4"), QStringLiteral("S&ubtotals"), {}},
        {QStringLiteral("Command5"), QStringLiteral("OK"), {}},
        {QStringLiteral("Command1"), QStringLiteral("Cancel"), {}},
    };
    return buttons;
}

// Gives the identifier of a window, not a caption, and an empty string for a name without an entry
// here. No name gets an answer from both this function and windowOf, and none of theirs is in the
// list of answeredByTheScreen, so the order in which a caller asks the three does not matter.
QString windowNeeded(const QString& name)
{
    // The invoice message is shown in the invoicing part's box.
    if (name == QLatin1String("mnuInvoiceMessage")) return QStringLiteral("InvMessage");
    // The reprint choices are a window of their own.
    if (name == QLatin1String("mnuReprint")) return QStringLiteral("ivceReprintChoose");
    return {};
}

// Answers in the same way as windowNeeded, with an empty string for any name but the one below.
QString windowOf(const QString& name)
{
    // "Route Review" is the customers' route window.
    if (name == QLatin1String("mnuReview")) return QStringLiteral("routeModify");
    return {};
}

// Takes names of menu entries and of buttons alike. Where both lead to the same action both must
// be listed, as mnuNew and Command3 are; a button is not looked up through its menu entry.
// mnuRecall and Command7 are both absent and so give false.
bool answeredByTheScreen(const QString& name)
{
    // Built once and then searched from the front with regard to case, which is cheap for a list
    // this short. An entry that the screen comes to handle itself has to be added here, or the
    // answer for it stays false.
    static const QStringList own = {
        QStringLiteral("mnuFileExit"), QStringLiteral("Command2"), QStringLiteral("mnuNew"),
        QStringLiteral("Command3"), QStringLiteral("Command6"), QStringLiteral("mnuViewAll"),
        QStringLiteral("mnuViewC"), QStringLiteral("mnuViewU"), QStringLiteral("mnuSortLine"),
        QStringLiteral("mnuSortCat"), QStringLiteral("mnuInvoice"), QStringLiteral("Command8"),
        // line entry: the input area's buttons and the entries beside it
        QStringLiteral("Command5"), QStringLiteral("Command1"), QStringLiteral("mnuAutoScan"),
        QStringLiteral("mnuPPH"), QStringLiteral("mnuForce"), QStringLiteral("mnuLastP"),
        QStringLiteral("mnuFkey")};
    return own.contains(name);
}

} // namespace kx::orderscreen
