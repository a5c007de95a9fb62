#pragma once

#include "receivables/receivables.h"

#include <QDateTime>

namespace kx::receivables
{

// The amount the "Amount to Apply" dialog proposes for an item: its open balance, or the money left
// on the payment when the balance is larger (nPayBal is the payment's balance, zero or negative).
Currency proposedAmount(const ReceivableEntry& item, Currency nPayBal);

// Why an amount cannot be applied to an item, with the dialog's message.
struct ApplyRefusal {
    QString text;
    QString title;
    bool critical = false;        // shown with the stop icon
    bool resetToProposal = false; // the box gets the proposal back
};
// Checks an amount (rounded to cents) against the item and the payment. Positive applies, negative
// takes back; on a credit item a negative amount uses the credit and a positive one gives it back.
// 0 is always accepted.
std::optional<ApplyRefusal> checkAmountToApply(const ReceivableEntry& item, Currency nPayBal,
                                               Currency amount);

// Who applies and when: the customer shown and the screen's posting date.
struct ApplicationStamp {
    std::int32_t customer = 0;
    QDate postingDate;
    QDateTime now;
};

// Moves an amount of the payment onto the item (a negative amount back from it): the item's Applied
// rises by it, the payment's falls by it, and one application row goes into the history, in one
// transaction (the archive row follows the commit). Returns the payment's balance afterwards.
Currency applyToItem(db::Database& main, const QString& archivePath, const ApplicationStamp& stamp,
                     std::int32_t paymentPNumber, std::int32_t itemPNumber, Currency amount);

// Applies the payment to the customer's open items (the grid's rows for the view), oldest first, until
// it is used up; with credits, the customer's credit items are first spread over the invoices, also
// oldest first. One transaction for the whole run. An item whose Applied exceeds its Amount counts as
// a credit item only: the credits pass it over, and its excess is spread like theirs.
struct AutoApplyResult {
    bool noItems = false;                // the grid has no rows: nothing was done
    bool paymentWasFullyApplied = false; // nothing was left of the payment for the items
    int historyRows = 0;
};
AutoApplyResult autoApply(db::Database& main, const QString& archivePath, const ApplicationStamp& stamp,
                          std::int32_t paymentPNumber, EntryView view, bool includeCredits);

} // namespace kx::receivables
