#pragma once

#include "receivables/receivable_lock.h"
#include "receivables/receivables.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

// The receivables screen's state: the customer shown, its entries and totals, the posting date and
// batch, the rights and the mode. AcctRec owns the one instance and lends it by reference to every
// receivables dialog, which answers with a typed result instead of writing into the screen. The
// names are the documented ones so they can be found by grep.
struct AccountContext {
    std::int32_t currentCustomer = 0; // whose lock the screen takes and releases
    std::int32_t nCust = 0;           // the customer the grids and totals were computed for

    QDate postingDate;
    QString batch = QStringLiteral("0");
    Currency nBatch;

    bool noEdit = false;
    bool allowAdd = true, allowDelete = true, allowApply = true;
    bool disableF8 = false;
    bool loadFailed = false;

    EntryView view = EntryView::All;
    std::vector<ReceivableEntry> items;    // the open-items grid
    std::vector<ReceivableEntry> payments; // the payments grid
    Currency nBalance, nPay, nTotBal;
    Currency cInterest; // the customer's pending finance charge

    EntryReferences references; // tDefsA and tDefsC are their sizes
    int tDefsA() const { return static_cast<int>(references.adjustmentRefs.size()); }
    int tDefsC() const { return static_cast<int>(references.paymentRefs.size()); }

    std::int32_t myARCounter = 0; // last entry number taken
    std::int32_t nPayNum = 0;     // the payment entered last
    Currency nPayBal;             // the selected payment's balance while it is being applied
    bool quickCancel = false;     // the quick payment's window was left without a payment
    double quickAmount = 0;       // the quick payment's invoice: its full amount,
    std::int32_t quickInvoice = 0; // its number
    std::int32_t quickPnumber = 0; // and its entry (0: none)

    // How the statements started from this screen print: the Settings row's Number01; format 10
    // prints them as text, any other keeps statementsAsText as it was.
    std::int32_t statementFormat = 0;
    bool statementsAsText = false;

    // Held while the screen shows the customer in edit mode.
    std::optional<ReceivableLock> lock;

    // Starts again as the screen does at every opening: posting date today, batch "0" and zero total.
    void resetBatch(const QDate& today);
};

// Takes the lock of currentCustomer: edit mode when taken; otherwise the "Record Locked Elsewhere"
// message and view-only mode. A lock already held on that customer is kept. Returns !noEdit.
bool lockAR(db::Database& db, Interaction& ui, AccountContext& context);
// Gives back the lock this screen holds (never another workstation's row) and leaves view-only mode.
// A failure to delete the row is ignored: the record lock goes anyway, so the next taker adopts it.
void unlockAR(AccountContext& context);

// Reloads the grids of the customer in nCust for the current view and recomputes the three totals.
void reCalc(db::Database& db, AccountContext& context);
// Reloads the grids only: the totals do not depend on the view.
void reloadView(db::Database& db, AccountContext& context);

// The next entry number into myARCounter; nullopt (myARCounter unchanged) when none was issued.
std::optional<std::int32_t> getPNumber(const QString& dataFolder, Interaction& ui, AccountContext& context);

// What the selections of the two grids allow. Entries a rule does not enable keep their state.
struct ActionStates {
    bool clear = false;    // cmdClear
    bool delPay = false;   // F6
    bool apply = false;    // F7
    bool applyAll = false; // F8
    bool operator==(const ActionStates&) const = default;
};
struct Selection {
    bool paymentSelected = false;
    int itemsSelected = 0;
    bool paymentsChanged = false; // the change came from the payments grid
};
ActionStates selectionRules(const AccountContext& context, const Selection& selection, ActionStates current);

} // namespace kx::receivables
