#pragma once

#include "common/ui/window_registry.h"
#include "orders/order_lines.h"
#include "orders/line/quantity_entry.h"
#include "orders/ui/OrderLookup.h"
#include "orderscreen/balance_commands.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/screen_commands.h"
#include "session/session.h"

#include <QDialog>
#include <QDir>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace kx::orderscreen
{

// "Order Entry": the sales-order screen. It holds the one OrderSession (the order's context, the
// configuration built once before the window is shown, the lookup sets and the line and invoice
// services) and lends it to the dialogs and commands that act on the open order; none of them reaches
// into the controls. They change the context and emit
// changed() (or call refresh()), and the screen redraws from it.
//
// Every menu entry and button runs the screen's own command of its name (the command files of the
// screen add them) or, for a window of another part of the program, what that part registers in the
// window registry under the window's name, with this window as parent; an element neither answers
// stays disabled. The buttons of the button bar and "&Main Menu" also run what their menu entry runs.
// The order screen's controls by their design names (each also the control's objectName); arrays as
// name_index ("CLabel_7").
struct OrderEntryControls {
    QMenuBar* menuBar = nullptr;
    std::array<QLabel*, 12> CLabel{};
    std::array<QLabel*, 10> Label1{};
    std::array<QLabel*, 11> Label6{};
    QLabel *Label8 = nullptr, *Label9 = nullptr, *lblTimer = nullptr, *lblTimer2 = nullptr,
           *lblItemInfo = nullptr, *lblARCaption = nullptr, *lblARBalance = nullptr, *lblMinimum = nullptr,
           *lblPicklist = nullptr, *lblPricePrompt = nullptr, *lblAutoScan = nullptr,
           *lblConfirmation = nullptr, *lblRemoteOrder = nullptr, *lblDebug = nullptr;
    QFrame *FrameButtons = nullptr, *FrameInput = nullptr, *FrameNoChanges = nullptr, *FrameConfirm = nullptr,
           *FrameRemote = nullptr;
    QLineEdit *OInput = nullptr, *OInputQ = nullptr, *lblSize = nullptr, *lblDescription = nullptr,
              *OinputPrice = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* Data2 = nullptr; // the line grid's rows
    QListWidget *List1 = nullptr, *List2 = nullptr;
    QTimer* Timer1 = nullptr;
};

class frmOrderEntry : public QDialog, public orders::NewOrderHost, private OrderEntryControls
{
    Q_OBJECT
public:
    // Runs the start-up. currentFolder is where the override and pole-display files are looked for.
    frmOrderEntry(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr,
                  OrderDevices devices = {}, const QString& currentFolder = QDir::currentPath());
    ~frmOrderEntry() override;

    Session& session() { return m_session; }
    OrderSession& order() { return m_order; }
    OrderEntryControls& controls() { return *this; }
    const OrderEntryControls& controls() const { return *this; }
    orders::OrderContext& context() { return m_order.context(); }
    const orders::OrderContext& context() const { return m_order.context(); }
    const orders::OrderScreenConfig& config() const { return m_order.config(); }
    // Null when start-up ended before the sets were read, and once the window has closed.
    const orders::LookupCache* lookups() const { return m_order.lookups(); }
    const common::WindowRegistry* registry() const { return m_registry; }
    // False when the printer step failed or start-up ended before it: the window closes once shown.
    bool printerTest() const { return m_order.printerTest(); }
    int failedStartupStep() const { return m_order.failedStartupStep(); }
    PoleDisplay& pole() { return m_order.pole(); }
    counter::DeviceService& devices() { return *m_order.devices().counter; }

    // The wanted states of the menu entries, labels and grid. An entry or button is enabled only when
    // its layout allows it and something answers it; change the layout, then applyLayout().
    OrderScreenLayout& layout() { return m_layout; }
    void applyLayout();
    bool isWired(const QString& element) const;
    // Runs the screen's own command of the element, or opens the other area's window it stands for;
    // nothing when neither is there.
    void openRegistered(const QString& element);

    // The screen's reset to "no order": the context cleared and its locks given back, its labels
    // emptied, its menus disabled, the line list empty.
    void clearOrderScreen();
    // Restarts the idle clock.
    void recordKeystroke();
    // One period of the idle clock (Timer1's tick): at the limit the screen waits behind the sign-on
    // confirmation, shown over whatever dialog is open.
    void idleTick();

    // "&New Order" (F2, "NEW ORDER (F2)"): the customer search, the new-order dialog (registered as
    // "OrderLookup"), then the order made ready for its lines.
    void newOrder();
    // "&Clear Screen".
    void clearScreen();
    // False, after the changed-invoice message, while a changed invoice must be printed again.
    bool leaveOrder();
    // The text the customer message window ("custOrderMessage") shows.
    const QString& customerMessage() const { return m_customerMessage; }
    void setCustomerMessage(const QString& text) { m_customerMessage = text; }

    // The line list: the query from the View and Sort marks, then the grid filled from it.
    void setOrderDetail();
    void refreshDetail();
    void chooseView(orders::LineView view);
    void chooseSort(bool byLine);
    // The grid's cell events: an edit starting, and a typed value about to be stored (false when it
    // is refused and the cell keeps its value).
    void gridEditStarting();
    bool storeGridCell(int row, int column, const QString& typed);

    // NewOrderHost
    const orders::OrderContext& orderContext() const override { return m_order.context(); }
    const orders::OrderScreenConfig& orderScreenConfig() const override { return m_order.config(); }
    const orders::LookupCache& lookupCache() const override { return *m_order.lookups(); }
    void newOrderAnswered(const std::optional<orders::NewOrderResult>& answer) override
    {
        m_newOrderAnswer = answer;
    }

    // The item box's lookup (GetItem): finds the entry's item, checks the sale and shows the item in the
    // input area, or gives the box back with the reason. The quick item-addition window opens through
    // the registry as "addItem2" when the counter offers to add an unknown item.
    void lookUpItem();
    // The quick item-addition window with the entry as its UPC.
    void addUnknownItem(const QString& entry);
    // The quantity box's acceptance of the selected item (processThisItem): the line goes to
    // lineCreation, then the input area is cleared for the next item.
    void acceptQuantity();
    // The state and boxes of the input area back to "no item".
    void ClearInputArea();
    // Where accepted lines go: line creation (createLine) unless replaced.
    void setLineCreation(orders::AddLine addLine) { m_lineCreation = std::move(addLine); }
    // addNewItem for the line the input area accepted: the item, the quantity and the line-entry values
    // with the description box's text go to line creation; its price log goes to List2 and the screen
    // redraws. A failure is reported and leaves the order as it was.
    void createLine(const orders::LineRequest& request);
    QAction* entry(const QString& name) const;

    // "Print &Invoice" (F8, "PRINT INVOICE (F8)"): the invoice run on the order shown, disabled while
    // it runs; a completed run clears the screen, a stopped one enables the command again.
    void printInvoice();
    // The order session's stages completed with the screen's windows (the counter tender, the payment
    // screen, the registered invoice-entries window, the print hooks): what an invoice run of this
    // screen (single or batch) runs with.
    invoicing::InvoiceStages invoiceRunStages();

signals:
    // The context changed: the screen redraws its labels from it.
    void changed();

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Every way out (the close box, "&Main Menu") runs the changed-invoice guard; a forced close
    // (the failed start-up) does not.
    void done(int result) override;

private:
    friend class frmOrderEntryHeader;
    friend class frmOrderEntryInput;
    // A named label, the screen's captions and displays.
    static QLabel* label(QWidget* parent, const QString& name, const QString& text = {});
    void build();
    // The column headings and the line grid under them (frmOrderEntry_grid.cpp).
    void buildLineGrid(QVBoxLayout& outer);
    void buildMenus();
    void connectHandlers();
    void mainMenu();
    // The rest of a new order once the dialog has created it.
    void prepareNewOrder();
    // The registered window of another area that an element opens; empty when there is none.
    common::WindowRegistry::Handler windowHandler(const QString& element) const;
    // The invoice stages the screen and its windows answer, set on the order session once.
    void addWindowStages();
    void showCustomerInformation();
    void applyNewOrderScreen();
    // Lets go of the lookup sets, the order's locks and the pole-display port.
    void release();

    Session& m_session;
    const common::WindowRegistry* m_registry;
    OrderSession m_order;
    orders::OrderContext& m_context; // m_order's, for the screen's own code
    OrderScreenLayout m_layout;
    std::optional<db::Row> m_item; // the item the input area has selected
    orders::AddLine m_lineCreation;
    QString m_customerMessage;
    ScreenCommands m_commands; // what the screen answers itself, by element name
    int m_idleMinutes = 0;
    int m_idleSeconds = 0;
    bool m_shownOnce = false;
    bool m_forcedClose = false;
    bool m_customersHeld = false;
    bool m_inIdleTick = false;
    std::optional<orders::NewOrderResult> m_newOrderAnswer;
};

} // namespace kx::orderscreen
