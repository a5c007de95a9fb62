/*
 * Works on one AccountContext lent by the caller: lockAR and unlockAR switch it between edit and
 * view-only mode, reCalc and reloadView fill its grids and totals, and selectionRules turns the
 * grids' selections into enabled actions. Locking goes by currentCustomer but loading by nCust, so
 * a change of customer has to set both.
 */
#include "receivables/account_context.h"

#include "platform/interaction.h"

namespace kx::receivables
{

void AccountContext::resetBatch(const QDate& today)
{
    postingDate = today;
    batch = QStringLiteral("0");
    nBatch = Currency();
}

bool lockAR(db::Database& db, Interaction& ui, AccountContext& context)
{
    if (context.lock && context.lock->held() && context.lock->customer() == context.currentCustomer) {
        context.noEdit = false;
        return true;
    }
    // Lets go of a lock on another customer, or one no longer held, before trying for the new one,
    // so the context has at most one lock.
    unlockAR(context);
    context.lock = ReceivableLock::tryTake(db, context.currentCustomer);
    if (context.lock) {
        context.noEdit = false;
        return true;
    }
    ui.message(lockedElsewhereText(context.currentCustomer), lockedElsewhereTitle(), Buttons::Ok);
    context.noEdit = true;
    return false;
}

void unlockAR(AccountContext& context)
{
    try {
        context.lock.reset();
    } catch (...) {
        // The release ignores failures: the record lock is gone, so the row is adopted by the next taker.
    }
    context.noEdit = false;
}

void reloadView(db::Database& db, AccountContext& context)
{
    context.items = openItems(db, context.nCust, context.view);
    context.payments = paymentEntries(db, context.nCust, context.view);
}

void reCalc(db::Database& db, AccountContext& context)
{
    // With no customer (0) the grids and totals keep what they last held.
    if (context.nCust == 0) return;
    reloadView(db, context);
    context.nBalance = openBalance(context.items);
    context.nPay = openBalance(context.payments);
    context.nTotBal = context.nBalance + context.nPay;
}

std::optional<std::int32_t> getPNumber(const QString& dataFolder, Interaction& ui, AccountContext& context)
{
    const auto number = nextEntryNumber(dataFolder, ui);
    if (number) context.myARCounter = *number;
    return number;
}

ActionStates selectionRules(const AccountContext& c, const Selection& s, ActionStates current)
{
    ActionStates next = current;
    if (!s.paymentSelected) {
        next.clear = s.itemsSelected > 0;
        next.delPay = next.apply = next.applyAll = false;
        return next;
    }
    next.clear = true;
    if (c.allowDelete) next.delPay = true;
    if (s.itemsSelected > 0) {
        if (c.allowApply) next.apply = true;
        if (c.allowApply && !c.disableF8) next.applyAll = true;
        return next;
    }
    // A payment without selected items turns apply off, yet applyAll may still come on; when the
    // condition below fails, applyAll keeps its value from current.
    next.apply = false;
    // After a change of payment, automatic application needs at least one item to apply to.
    if (c.allowApply && !c.disableF8 && (!s.paymentsChanged || !c.items.empty())) next.applyAll = true;
    return next;
}

} // namespace kx::receivables
