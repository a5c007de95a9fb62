#pragma once

#include "common/ui/window_registry.h"
#include "purchasing/po_grid.h"
#include "purchasing/po_item_entry.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_recall.h"
#include "purchasing/po_screen.h"
#include "purchasing/ui/frmPOEntryInput.h"
#include "session/session.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

namespace kx::common
{
class SoundPlayer;
}
namespace kx::report
{
class ReportControl;
}

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::purchasing
{

class POLookup;

// "Purchase Order Entry / Receiving": one purchase order at a time, from a new PO or a recall to the
// clear step. The screen owns its state (POScreenState) and redraws from it. Commands of other windows
// are reached through the registry by "frmPOEntry/<entry>"; an entry nobody has registered stays
// disabled.
class frmPOEntry : public QDialog
{
    Q_OBJECT
public:
    frmPOEntry(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr);
    ~frmPOEntry() override;

    Session& session() { return m_session; }
    POScreenState& state() { return m_state; }
    const POScreenState& state() const { return m_state; }
    QAction* entry(const QString& name) const { return m_entries.value(name); }

    // The clear step: back to the empty screen, the PO on screen let go.
    void clearPOScreen();
    // Redraws the line grid from the PO on screen.
    void refreshDetail();
    // The grid's edit locks of an entered and of a released PO.
    void columnLockNew();
    void columnLockReleased();
    // What a recall with confirmation disables while its PO is on screen.
    void disableConfirmationItemsPO();

    // The commands of the menus, callable as the menus call them.
    void mnuNew_Click();
    void mnuDelete_Click();
    void mnuPOinfo_Click();
    void mnuChangeDate_Click();
    void mnuCustInfo_Click();
    void mnuJump_Click();
    // The jump for the text selected in the focused control.
    void jumpTo(const QString& selected);
    void mnuPick_Click();
    void mnuRecall_Click();
    void mnuConfirm_Click();
    void mnuChangeLine_Click();
    void mnuDeleteLine_Click();
    // "Receive All" and "Receive All to Zero".
    void mnuRecv_Click(bool toZero);
    // "Post To Inventory" and "&Pending Purchase Orders".
    void mnuPost_Click();
    void mnuPending_Click();
    // "Create PO From Wand", "Receive to Existing PO From Wand", "Process PO File".
    void mnuReceive_Click();
    void mnuVerifyPO_Click();
    void mnuPO_Click();
    // Printing and release (frmPOEntry_print.cpp): the PO, its warehouse copy, the receiving / posting
    // report and the pending-purchase reports, each through the screen's own report control, which keeps
    // its settings from one print to the next.
    void printPO();
    void printPosting();
    void mnuRelease_Click();
    void mnuPOW_Click();
    void mnuRec_Click();
    void mnuSubVend_Click();
    void mnuSubSales_Click();
    // "Display &Subtotal"; "Change PO Status"; "Update Invoice Info For Posted PO"; "Set Primary Vendor
    // for PO Items".
    void mnuSubT_Click();
    void mnuStatus_Click();
    void mnuPOUpdate_Click();
    void mnuVendSet_Click();
    // "Create Direct Ship PO", "Create Restock / Transfer PO", "Print Restock / Transfer List"
    // (frmPOEntry_stock.cpp).
    void mnuDirect_Click();
    void mnuRestock_Click();
    void mnuRestockList_Click();
    // "Quick Item Entry": the record selection, then the suggested-order grid over the vendor's items.
    void mnuQuick_Click();
    // "Create / Send PO File Via FTP Internet": the send window, then the order marked sent once its
    // upload has completed.
    void mnuFTP_Click();
    report::ReportControl& Pickrpt() { return *m_pickrpt; }
    report::ReportControl& CrystalReport1() { return *m_crystalReport1; }
    // The confirmation views: 1 all lines, 2 confirmed, 3 unconfirmed.
    void setView(int choice);
    // Puts the PO the recall chose on screen; false when it could not be held or loaded.
    bool recallOrderSetup(const RecallChoice& choice);
    void choosePrintOrder(int choice);
    // The entry area's OK (Command5) and Cancel (Command1).
    void Command5_Click();
    void Command1_Click();

    // Controls.
    QLabel* Label8 = nullptr;              // the PO date
    std::array<QLabel*, 9> CLabel{};       // vendor lines (0 to 4), PO number (7), order date (8)
    std::array<QLabel*, 9> Label1{};       // back-order origin (1), PO type (6), PO status (8)
    QLabel* LabelRoad = nullptr;           // under the status: what comes next for a PO of that status
    frmPOEntryInput* FrameInput = nullptr; // the entry area
    QLineEdit *OInput = nullptr, *OInputQ = nullptr, *lblSize = nullptr, *lblDescription = nullptr,
              *OinputPrice = nullptr, *OinputCost = nullptr;
    QLabel *Label11 = nullptr, *Label10 = nullptr; // the cost caption; "AUTO SCAN QTY = 1"
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Command5 = nullptr, *Command1 = nullptr; // OK, Cancel of item entry
    QPushButton *Command2 = nullptr, *Command6 = nullptr, *Command4 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label17 = nullptr;
    QTableWidget* DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void buildMenus();
    // The QuickBooks bill entries work only where the bills database is installed: its file, or its
    // schema when the folder's databases are on a server.
    static bool billsDatabaseThere(const Settings& s);
    // The entries of the sort order, one checked at a time.
    static constexpr const char* sortChoices[] = {"mnuSortLine", "mnuSortVend", "mnuSortPC"};
    void run(const std::function<void()>& body);
    bool available(const QString& name) const;
    void enable(const QString& name, bool on);
    void enableCleared();
    void showNewPO(bool transfer);
    std::optional<POHeader> showVendorAndDate();
    // The status line and, under it, what the user does next with a PO of that status.
    void showStatus(bool released);
    void openInputArea();
    // The line the user names; 0 opens the PO information instead when `zeroOpensPOInfo`.
    std::optional<db::Row> askLine(const QString& prompt, bool zeroOpensPOInfo);
    void showPrintChoice();
    void leave();
    // The PO's vendor is gone: the fatal message, and the screen closes.
    void vendorNotFound(long vendor);
    void openRegistered(const QString& name);
    void processWandDataPO();
    void receiveWandDataPO();
    void clearInputArea();
    void showFound(const ResolvedItem& item);
    void addLine(double quantity);
    LineHooks lineHooks();
    void gridCellChanged(int row, int column);

    Session& m_session;
    const common::WindowRegistry* m_registry;
    POScreenState m_state;
    QHash<QString, QAction*> m_entries;
    QHash<QString, bool> m_wanted; // what the screen's state enables, before availability
    std::unique_ptr<POLookup> m_poLookup;
    bool m_closing = false;
    GridLock m_gridLock = GridLock::Cleared;
    bool m_filling = false;              // the grid is being filled, not typed into
    std::optional<ResolvedItem> m_found; // the item awaiting its quantity
    std::unique_ptr<common::SoundPlayer> m_sound;
    std::unique_ptr<report::ReportControl> m_pickrpt, m_crystalReport1;
};

} // namespace kx::purchasing
