#pragma once

#include "common/ui/window_registry.h"
#include "reportengine/report.h"
#include "receivables/account_context.h"
#include "receivables/entry_changes.h"
#include "receivables/statement_request.h"
#include "receivables/ui/entry_dialogs.h"
#include "session/session.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace kx::receivables
{

class AcctRecAccountPage;

// "Accounts Receivable": one customer's open items and payments with their totals, held for this
// workstation while shown in edit mode (view-only when another holds it). The state lives in the
// AccountContext the screen owns; the operations behind its buttons and entries are windows of their
// own that open through the registry as "AcctRec/<button or entry name>", get this screen as parent
// (context() is theirs to read and change, within this area; a window of another area is given what it
// needs as a typed request) and stay disabled while none is registered. After each the screen
// recalculates.
class AcctRec : public QDialog
{
    Q_OBJECT
    // The permission rows "Allow Add", "Allow Delete" and "Allow Apply" clear these.
    Q_PROPERTY(bool allowAdd READ allowAdd WRITE setAllowAdd)
    Q_PROPERTY(bool allowDelete READ allowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool allowApply READ allowApply WRITE setAllowApply)

public:
    AcctRec(Session& session, const common::WindowRegistry* registry = nullptr, QWidget* parent = nullptr);
    ~AcctRec() override;
    // Closing gives the customer's lock back and lets the archive go.
    void done(int result) override;

    AccountContext& context() { return m_context; }
    // How the Reports entry that opened the statement window last set it up.
    const StatementRequest& statementRequest() const { return m_statementRequest; }
    bool loadFailed() const { return m_context.loadFailed; }

    // The procedures the receivables dialogs call.
    void reCalc();
    void lockAR();
    void unlockAR();
    void enableEdit();
    void disableEdit();
    void hideScreen();
    void unhideScreen();
    std::optional<std::int32_t> getPNumber();
    InquiryTotals getInquiryTotals();
    // Shows the customer in currentCustomer (after a look-up chose it) and takes its lock. A customer
    // that is not there keeps the one shown.
    void showCurrentCustomer();
    // The activation steps: a failed opening closes the screen; option 6001 selects the unapplied view.
    void activated();
    // The views of the two grids; neither recomputes the totals.
    void setView(EntryView view);
    // The Print Screen entry.
    void printScreen();
    // A double click on the finance charge.
    void financeChargeOverride();
    // "Finance Charge Detail" for the customer given, or for all.
    void printFinanceChargeDetail(std::optional<std::int32_t> customer);
    // F5: a new check or cash payment, selected once booked. The quick payment passes the amount and
    // the note line of the window.
    void newPayment(const QString& amountText = QStringLiteral("0"), const QString& note = {});
    // F4: a payment against an invoice number: the screen goes over to the invoice's customer, and the
    // invoice stands selected once the payment is booked.
    void quickPayment();
    // Ctrl+T, the invoice lines and Ctrl+D: the histories behind the entries; nothing changes.
    void viewHistory();
    void viewInvoiceLines();
    void viewDeletedEntries();
    // The printed transaction history over a range of posting dates, and the archive detail.
    void printTransactionHistory(bool byInvoice);
    void printArchiveDetail();
    // The account's detail inquiry.
    void detailInquiry();
    // The screen's one report control: what an entry does not set stays from the report before.
    report::ReportControl& CrystalReport1();

    // F7: the selected payment onto the selected items, one amount each, in the order they were chosen.
    void applyToSelected();
    // F8: the selected payment onto every open item, oldest first, the credits first when asked.
    void applyToAll();
    // F2 and F3: a new adjustment or returned check.
    void newAdjustment();
    void newReturnedCheck();
    // F6: the selected payment, when nothing of it is applied.
    void deletePayment();
    // The Edit entries that delete the selected adjustment or returned check.
    void deleteAdjustment();
    void deleteReturnedCheck();
    // The Options entries that clear fully applied entries to the archive: up to a date, or those chosen.
    void clearApplied();
    void clearSelected();
    // The posting date and batch the dialog answered.
    void setPostingDate(const QDate& date, const QString& batch, bool resetBatchTotal);

    bool allowAdd() const { return m_context.allowAdd; }
    bool allowDelete() const { return m_context.allowDelete; }
    bool allowApply() const { return m_context.allowApply; }
    void setAllowAdd(bool on) { m_context.allowAdd = on; }
    void setAllowDelete(bool on) { m_context.allowDelete = on; }
    void setAllowApply(bool on) { m_context.allowApply = on; }

    QMenuBar* menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuReports = nullptr,
          *mnuOptions = nullptr, *mnuTools = nullptr;
    QAction *mnuFileExit = nullptr, *mnyEditAdjust = nullptr, *mnuEditReturnChk = nullptr,
            *mnuQuick = nullptr, *mnuEditNewPay = nullptr, *mnuEditDeletePay = nullptr,
            *mnuEditApply = nullptr, *mnuEditApplyAll = nullptr, *mnuFindNumber = nullptr,
            *mnuFindName = nullptr, *mnuDeleteADJ = nullptr, *mnuDeleteRTN = nullptr, *mnuViewAll = nullptr,
            *mnuViewUnapp = nullptr, *mnuHide = nullptr, *mnuPostdate = nullptr, *mnuPurge = nullptr,
            *mnuSelect = nullptr, *mnuPrint = nullptr, *mnuSearch = nullptr, *mnuCustInfo = nullptr,
            *mnuConsole = nullptr, *mnuChainStatement = nullptr;

    QLabel *txtCustNum = nullptr, *lblName = nullptr, *lblAddress = nullptr, *lblCity = nullptr,
           *lblState = nullptr, *lblZip = nullptr, *lblPhone = nullptr, *lblAltAccount = nullptr,
           *lblAltCode = nullptr;
    QLabel *Label15 = nullptr, *lblBal = nullptr, *lblPay = nullptr, *lblTotBal = nullptr, *Label6 = nullptr,
           *Label10 = nullptr, *lblBatch = nullptr, *lblBatchTot = nullptr;
    // The account page holds the two grids and the totals under them.
    AcctRecAccountPage* accountPage = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QStackedWidget* account = nullptr;
    QFrame *Frame1 = nullptr, *fraApply = nullptr, *fraControls = nullptr;
    QPushButton *cmdAdjust = nullptr, *cmdRetChk = nullptr, *cmdPay = nullptr, *cmdDelPay = nullptr,
                *cmdApply = nullptr, *cmdApplyAll = nullptr, *cmdClear = nullptr, *cmdExit = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class AcctRecAccountPage;
    void build();
    void buildMenus();
    void load();
    void showCustomer(const AccountCustomer& customer);
    void fillGrids();
    void showTotals();
    void showBatch();
    void selectionChanged(bool inPayments);
    void clearSelections();
    void updateControls();
    bool wired(const QString& name) const;
    // The entry's window from the registry, with what it is given; empty while none is registered.
    std::function<void(AcctRec&)> registered(const QString& name) const;
    void openRegistered(const QString& name);
    // A look-up with the lock let go meanwhile; the customer it answers is shown and locked.
    void find(const std::function<std::optional<long>()>& lookup);
    QString archivePath() const;
    std::optional<std::int32_t> selectedPayment() const;
    void deselectItem(std::int32_t pNumber);
    void deleteItem(bool adjustment);
    bool bookEntry(const QString& type, const EntryDraft& draft);
    DeletionStamp deletionStamp() const;
    bool archiveThere();
    // The report file from the data folder, its name shown first when the settings ask.
    void printReport(const QString& reportFile);

    Session& m_session;
    const common::WindowRegistry* m_registry;
    AccountContext m_context;
    bool m_customersHeld = false;
    ActionStates m_actions;
    QSet<QString> m_withheld; // taken away by the user's permissions at opening
    QHash<QString, std::function<void()>> m_own; // the screen's own operations, by button name
    QHash<QString, StatementEntry> m_statementEntries; // the entries that open the statement window
    StatementRequest m_statementRequest;
    std::vector<std::int32_t> m_itemOrder;       // the selected items, in the order they were chosen
    std::unique_ptr<db::Database> m_archive;
    std::unique_ptr<report::ReportControl> m_report;
    bool m_filling = false;
    bool m_closed = false;
};

} // namespace kx::receivables
