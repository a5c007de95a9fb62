// The receivables screen's entry commands: payments and their application, adjustments, returned
// checks, and deleting them.

#include "receivables/ui/AcctRec.h"
#include "receivables/ui/AcctRecAccountPage.h"

#include "common/date_prompts.h"
#include "common/ui/datePrompt.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "receivables/chain_statement.h"
#include "receivables/clearing.h"
#include "receivables/detail_inquiry.h"
#include "receivables/entry_changes.h"
#include "receivables/finance_charges.h"
#include "receivables/history.h"
#include "receivables/payment_application.h"
#include "receivables/payments.h"
#include "receivables/quick_payment.h"
#include "receivables/statement_request.h"
#include "receivables/ui/ARLookupXfer.h"
#include "receivables/ui/AR_Apply.h"
#include "receivables/ui/AR_Details.h"
#include "receivables/ui/AR_Payment.h"
#include "receivables/ui/AR_QuickPay.h"
#include "receivables/ui/arSearch.h"
#include "receivables/ui/ar_lookups.h"
#include "receivables/ui/entry_dialogs.h"
#include "receivables/ui/financeCharges.h"
#include "receivables/ui/history_windows.h"

#include "admin/ui/form_permissions.h"
#include "common/session_report.h"
#include "common/text.h"
#include "common/ui/dateRangeSelect.h"
#include "common/ui/window_print.h"
#include "customers/ui/custInfo.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::receivables
{

// The entry number is read from the user role of column 0, so whatever fills DBGrid2 must store it
// there. Only the first selected row counts. With nothing selected the result is nullopt, and the
// commands below then end without a message.
std::optional<std::int32_t> AcctRec::selectedPayment() const
{
    const auto rows = DBGrid2->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return DBGrid2->item(rows.front().row(), 0)->data(Qt::UserRole).toInt();
}

// Takes the item's row out of the selection and ignores a number the grid does not show.
// applyToSelected never edits m_itemOrder itself: its loop depends on this deselection to bring
// the next item to the front.
void AcctRec::deselectItem(std::int32_t pNumber)
{
    if (const int r = AcctRecAccountPage::rowOf(DBGrid1, pNumber); r >= 0)
        DBGrid1->selectionModel()->select(DBGrid1->model()->index(r, 0),
                                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// Opens the payment window with the amount and note given, posts through the callback below, then
// brings grids, buttons and batch total up to date. After a cancel nothing on the screen changes.
void AcctRec::newPayment(const QString& amountText, const QString& note)
{
    db::Database& db = m_session.mainDb();
    const Settings& s = m_session.settings;
    PaymentInput in;
    in.distributorName = s.distributorName;
    in.customer = accountCustomer(db, m_context.nCust).value_or(AccountCustomer{});
    in.postingDate = m_context.postingDate;
    in.references = paymentReferenceChoices(m_context.references.paymentRefs);
    in.amountText = amountText;
    in.note = note;
    // Called by the payment window with the finished draft. The entry number is drawn first:
    // without one nothing is posted and nullopt goes back to the window. The time is taken here,
    // so it is the time of posting and not of opening the window.
    const auto post = [&](const PaymentDraft& draft) -> std::optional<std::int32_t> {
        const auto number = getPNumber();
        if (!number) return std::nullopt;
        PaymentPosting p;
        p.pNumber = *number;
        p.customer = m_context.nCust;
        p.postingDate = m_context.postingDate;
        p.batch = m_context.batch;
        p.reference = draft.reference;
        p.amount = draft.amount;
        p.logPayment = s.posPaymentLog;
        p.workstationId = s.workstationId;
        p.userNumber = s.signedOnUserNumber;
        p.now = QDateTime::currentDateTime();
        postPayment(db, archivePath(), p);
        return number;
    };
    const auto posted = AR_Payment::ask(m_session.interaction(), in, post, this);
    if (!posted) return;
    m_context.nPayNum = posted->pNumber;
    reCalc();
    // The old selections must go before the new payment is selected, or this call would drop the
    // new one too.
    clearSelections();
    if (const int r = AcctRecAccountPage::rowOf(DBGrid2, posted->pNumber); r >= 0) {
        // m_filling marks a selection made by code rather than by the user, so the buttons that go
        // with a selected payment are set by hand below.
        m_filling = true;
        DBGrid2->selectRow(r);
        m_filling = false;
    }
    // Applying to all needs the permission and an enabled F8: with allowApply true and disableF8
    // true, applyAll stays off, while delPay still follows allowDelete alone.
    m_actions.clear = true;
    m_actions.delPay = m_context.allowDelete;
    m_actions.applyAll = m_context.allowApply && !m_context.disableF8;
    updateControls();
    m_context.nBatch += posted->amount;
    showBatch();
    // Cleared only at the very end, so every earlier way out leaves it as quickPayment set it and
    // reads there as a cancelled payment.
    m_context.quickCancel = false;
}

// Finds an invoice, moves the screen to its customer, takes the payment with amount and note
// filled in, and then selects the invoice so that it can be applied at once. The quick fields of
// m_context carry the values between these steps.
void AcctRec::quickPayment()
{
    AccountContext& c = m_context;
    c.quickAmount = 0;
    c.quickInvoice = c.quickPnumber = 0;
    // Starts as true because newPayment reports success only by clearing it.
    c.quickCancel = true;
    unhideScreen();
    // The lock on the customer shown is given up before the search, since the invoice found may
    // belong to another one. showCurrentCustomer runs after a cancel as well, so the screen never
    // stays without its customer's lock being asked for again.
    unlockAR();
    const auto found = AR_QuickPay::ask(
        m_session.interaction(),
        [this](const QString& text) { return findQuickPayInvoice(m_session.mainDb(), text); }, this);
    if (found) {
        c.currentCustomer = found->cNumber;
        c.quickAmount = found->amount.toDouble();
        c.quickInvoice = found->invoiceNumber;
        c.quickPnumber = found->pNumber;
    }
    showCurrentCustomer(); // takes the lock of the customer now shown
    // Reached without a chosen invoice too; amount and invoice are then still the zeros set at the
    // start. The button's state after the customer is shown decides whether a payment may be
    // entered.
    if (cmdPay->isEnabled()) {
        newPayment(value::numberText(c.quickAmount), quickPayNote(c.quickInvoice, c.quickAmount));
        if (!c.quickCancel && c.quickPnumber != 0) {
            if (const int r = AcctRecAccountPage::rowOf(DBGrid1, c.quickPnumber); r >= 0) {
                // NoUpdate moves the current cell without touching the selection; the row is then
                // selected explicitly.
                DBGrid1->setCurrentItem(DBGrid1->item(r, 0), QItemSelectionModel::NoUpdate);
                DBGrid1->selectionModel()->select(DBGrid1->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            // Applying is offered only when the invoice is the single item selected.
            if (AcctRecAccountPage::selectedRows(DBGrid1) == 1) {
                m_actions.apply = c.allowApply;
                updateControls();
            }
        }
    }
    c.quickPnumber = 0;
}

// Applies one payment to the selected items in the order of m_itemOrder, asking for an amount each
// time. nPayBal carries the balance left from one item to the next: if two items take 60.00 and
// 40.00 of 100.00, it reaches zero and a third selected item is not asked about.
void AcctRec::applyToSelected()
{
    Interaction& ui = m_session.interaction();
    db::Database& db = m_session.mainDb();
    const auto paymentNumber = selectedPayment();
    if (!paymentNumber) return;
    // Read from the database and not from the grid, so the balance tested is the stored one.
    const auto payment = receivableEntry(db, *paymentNumber);
    if (!payment) return;
    if (payment->balance() == Currency()) {
        if (ui.message(QStringLiteral("This payment is already fully applied!\r\nDo you wish to continue?"),
                       QStringLiteral("Payment Applied"), Buttons::YesNo) != Answer::Yes) {
            // Declining drops only the payment's selection. The items stay selected, so Clear
            // remains available when there are some, while the actions that need a payment go off.
            m_filling = true;
            DBGrid2->clearSelection();
            m_filling = false;
            m_actions.clear = !m_itemOrder.empty();
            m_actions.delPay = m_actions.apply = m_actions.applyAll = false;
            updateControls();
            return;
        }
    }
    m_context.nPayBal = payment->balance();
    // One stamp for the whole run, so every item applied here carries the same date and time.
    const ApplicationStamp stamp{m_context.nCust, m_context.postingDate, QDateTime::currentDateTime()};
    while (!m_itemOrder.empty()) {
        // A copy, because deselectItem can change m_itemOrder while the number is still needed.
        const std::int32_t itemNumber = m_itemOrder.front();
        if (const int r = AcctRecAccountPage::rowOf(DBGrid1, itemNumber); r >= 0)
            DBGrid1->setCurrentItem(DBGrid1->item(r, 0), QItemSelectionModel::NoUpdate);
        const auto item = receivableEntry(db, itemNumber);
        // An item no longer on file must be deselected before going on; otherwise the loop would
        // meet the same number at the front forever.
        if (!item) {
            deselectItem(itemNumber);
            continue;
        }
        const auto amount = AR_Apply::ask(ui, AR_Apply::Input{*item, m_context.nPayBal}, this);
        if (!amount) return; // what was applied stays; the rest stays selected
        m_context.nPayBal = applyToItem(db, archivePath(), stamp, *paymentNumber, itemNumber, *amount);
        deselectItem(itemNumber);
        if (m_context.nPayBal == Currency()) break;
    }
    reCalc();
    clearSelections();
    DBGrid1->setFocus();
}

// Leaves the spreading of the payment to autoApply, which gets the current view and the choice
// about credits; the items selected in the grid play no part. Both questions come before anything
// is written.
void AcctRec::applyToAll()
{
    Interaction& ui = m_session.interaction();
    const auto paymentNumber = selectedPayment();
    if (!paymentNumber) return;
    // No leaves the credits out but does not cancel; only the second question can stop the
    // command.
    const bool credits = ui.message(QStringLiteral("Include credits ?"), QStringLiteral("AUTO-APPLY Select"),
                                    Buttons::YesNo) == Answer::Yes;
    const QString warning =
        QStringLiteral(
            "WARNING: You are about to apply the selected payment to all invoices beginning with the "
            "oldest date.  ") +
        (credits ? QStringLiteral("This will first apply any credit invoices. Do you wish to proceed ?")
                 : QStringLiteral("No credit invoices will be used. Do you wish to proceed ?"));
    if (ui.message(warning, QStringLiteral("Auto-Apply"), Buttons::YesNo) != Answer::Yes) {
        ui.message(QStringLiteral("Payment was not applied."), QStringLiteral("Auto-Apply"), Buttons::Ok);
        return;
    }
    const ApplicationStamp stamp{m_context.nCust, m_context.postingDate, QDateTime::currentDateTime()};
    const AutoApplyResult result =
        autoApply(m_session.mainDb(), archivePath(), stamp, *paymentNumber, m_context.view, credits);
    // With nothing to apply to, the screen and its selections stay as they are.
    if (result.noItems) return;
    if (result.paymentWasFullyApplied)
        ui.message(QStringLiteral(
                       "This payment was already fully applied. Credits have been applied where possible."),
                   QStringLiteral("Payment Applied"), Buttons::Ok);
    reCalc();
    clearSelections();
    DBGrid1->setFocus();
}

// The window books through the callback while it is still open and returns true only after a
// booking, so a cancel keeps the user's selections.
void AcctRec::newAdjustment()
{
    const auto book = [this](const EntryDraft& draft) { return bookEntry(QStringLiteral("A"), draft); };
    if (AR_Adjustment::ask(m_session.interaction(), m_context.references.adjustmentRefs,
                           m_context.postingDate, book, this)) {
        reCalc();
        clearSelections();
    }
}

void AcctRec::newReturnedCheck()
{
    const auto book = [this](const EntryDraft& draft) { return bookEntry(QStringLiteral("R"), draft); };
    if (AR_ReturnCheck::ask(m_session.interaction(), m_context.postingDate, book, this)) {
        reCalc();
        clearSelections();
    }
}

// Shared by adjustments ("A") and returned checks ("R"), the same letters deleteItem tests for.
// False means that no entry number was obtained and nothing was posted; the dialog then stays open
// with its input. An error from postEntry passes through the dialog's OK handler, where trapErrors
// surrounds the call.
bool AcctRec::bookEntry(const QString& type, const EntryDraft& draft)
{
    const auto number = getPNumber();
    if (!number) return false;
    EntryPosting e;
    e.pNumber = *number;
    e.customer = m_context.nCust;
    e.type = type;
    e.postingDate = m_context.postingDate;
    e.batch = m_context.batch;
    e.reference = draft.reference;
    e.amount = draft.amount;
    e.now = QDateTime::currentDateTime();
    postEntry(m_session.mainDb(), archivePath(), e);
    return true;
}

// Built anew for each deletion, after the user has confirmed, so the time is that of the deletion
// itself.
DeletionStamp AcctRec::deletionStamp() const
{
    return {m_context.nCust, m_context.postingDate, QDateTime::currentDateTime(),
            m_session.settings.cashBundles};
}

// Deletes the selected payment if none of it has been applied. The entry is read before deletion
// because its amount is still needed afterwards for the batch total.
void AcctRec::deletePayment()
{
    Interaction& ui = m_session.interaction();
    const auto paymentNumber = selectedPayment();
    if (!paymentNumber) return;
    const auto payment = receivableEntry(m_session.mainDb(), *paymentNumber);
    if (!payment) return;
    // Any applied amount blocks the deletion, even a single cent.
    if (payment->applied != Currency()) {
        ui.message(
            QStringLiteral("Payment has already been partially applied.\r\nPayment delete not allowed!!"),
            QStringLiteral("Delete not Allowed"), Buttons::Ok, Icon::Critical);
        return;
    }
    if (ui.message(QStringLiteral("Are you sure that you want to\r\nDelete the selected payment?"),
                   QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // An empty result means the entry was deleted. A refusal is shown in its own words, and the
    // batch total and grids are left alone.
    if (const auto refusal = deleteEntry(m_session.mainDb(), archivePath(), EntryKind::Payment,
                                         *paymentNumber, deletionStamp())) {
        ui.message(refusal->text, refusal->title, Buttons::Ok);
        return;
    }
    // The stored amount has the opposite sign to the one newPayment added: if a payment of 100.00
    // took the batch from 250.00 to 350.00, adding -100.00 brings it back to 250.00.
    m_context.nBatch += payment->amount; // the batch total falls by the payment
    showBatch();
    reCalc();
}

void AcctRec::deleteAdjustment()
{
    deleteItem(true);
}

void AcctRec::deleteReturnedCheck()
{
    deleteItem(false);
}

// One path for both kinds of item; the flag selects the texts, the type letter and the EntryKind.
// The checks run from the selection to the stored entry, and each ends the command. Unlike
// deletePayment, this leaves the batch total unchanged.
void AcctRec::deleteItem(bool adjustment)
{
    Interaction& ui = m_session.interaction();
    const QString title =
        adjustment ? QStringLiteral("Delete Adjustment") : QStringLiteral("Delete Returned Check");
    const auto refuse = [&](const QString& text) { ui.message(text, title, Buttons::Ok); };
    if (m_itemOrder.empty())
        return refuse(adjustment ? QStringLiteral("No adjustment selected")
                                 : QStringLiteral("No 'RTN' selected"));
    if (m_itemOrder.size() > 1)
        return refuse(adjustment ? QStringLiteral("Please make only one (1) selection (A).")
                                 : QStringLiteral("Please make only one (1) selection (R)."));
    const auto item = receivableEntry(m_session.mainDb(), m_itemOrder.front());
    if (!item) return;
    // The letter is compared without regard to case, so a stored "a" counts as an adjustment. An
    // entry of another type is refused even though it is the only one selected.
    if (item->type.toUpper() != (adjustment ? QLatin1String("A") : QLatin1String("R")))
        return refuse(adjustment ? QStringLiteral("Please select an adjustment (A).")
                                 : QStringLiteral("Please select a 'Returned Check' (R)."));
    // Tested before the amount, because an empty applied field and a stored zero differ here: the
    // empty one ends the command silently, the zero goes on to the confirmation.
    if (item->appliedEmpty) return; // nothing to tell, and nothing deleted
    if (item->applied != Currency())
        return refuse(adjustment ? QStringLiteral("Adjustment has been applied - Delete Not Allowed")
                                 : QStringLiteral("Returned Check has been applied - Delete Not Allowed"));
    if (ui.message(QStringLiteral("Are you sure that you want to\r\n") +
                       (adjustment ? QStringLiteral("Delete the selected adjustment (A)?")
                                   : QStringLiteral("Delete the selected Returned Check (R)?")),
                   QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    if (const auto refusal = deleteEntry(m_session.mainDb(), archivePath(),
                                         adjustment ? EntryKind::Adjustment : EntryKind::ReturnedCheck,
                                         item->pNumber, deletionStamp())) {
        ui.message(refusal->text, refusal->title, Buttons::Ok);
        return;
    }
    reCalc();
}

} // namespace kx::receivables
