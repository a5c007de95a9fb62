/*
 * Moves money between a payment and a customer's open items, by hand for one item or automatically
 * over many. Payments and credits are negative and invoices positive, and a balance is the amount
 * less what is applied, so applying shifts both balances towards zero. proposedAmount() and
 * checkAmountToApply() serve the manual path before applyToItem() writes. Both writing functions
 * change Cust_Receivables inside a transaction, queue AR_Details rows for the archive with
 * sideInsert(), and call finishSideWrites() after the commit.
 */
#include "receivables/payment_application.h"

#include "platform/convert.h"
#include "platform/error.h"

#include <algorithm>
#include <set>

namespace kx::receivables
{

namespace
{

// Drops the sign, so that negative payment and credit balances can be compared with typed amounts.
Currency size(Currency c)
{
    return c < Currency() ? -c : c;
}

QString plain(Currency c)
{
    return value::numberText(c.toDouble());
}

// One application row of the history: the payment's identity, the item it went to, the amount moved.
db::Row applicationRow(const ApplicationStamp& stamp, const ReceivableEntry& payment,
                       const ReceivableEntry& item, Currency moved)
{
    // The payment's amount is negated, so a payment stored as -100 is recorded as 100, while the
    // item's amount keeps its sign. The customer comes from the stamp, not from either entry.
    return {{QStringLiteral("P_Number"), payment.pNumber},
            {QStringLiteral("C_Number"), stamp.customer},
            {QStringLiteral("Posting_Date"), dateValue(stamp.postingDate)},
            {QStringLiteral("P_Ref"), payment.ref},
            {QStringLiteral("P_Date"), dateValue(payment.date)},
            {QStringLiteral("P_Amount"), (-payment.amount).toVariant()},
            {QStringLiteral("Applied_To_Type"), item.type},
            {QStringLiteral("Applied_To_Ref"), item.ref},
            {QStringLiteral("Applied_To_PNumber"), item.pNumber},
            {QStringLiteral("Applied_To_InvoiceDate"), dateValue(item.date)},
            {QStringLiteral("Applied_To_Invoice"), item.invoiceNumber},
            {QStringLiteral("Applied_To_InvoiceAmount"), item.amount.toVariant()},
            {QStringLiteral("Applied_Amount"), moved.toVariant()},
            {QStringLiteral("Control_Date"), stamp.now.date()},
            {QStringLiteral("Control_Time"), stamp.now}};
}

// Writes the complete applied total rather than adding to it, so the entry must have been read in
// the same transaction or a change made in between would be overwritten.
void saveApplied(db::Database& db, const ReceivableEntry& e)
{
    db.execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = :a WHERE P_Number = :p"),
               {{QStringLiteral(":a"), e.applied.toVariant()}, {QStringLiteral(":p"), e.pNumber}});
}

// Turns a missing entry into an exception, so the callers stop before they change any row.
ReceivableEntry requireEntry(db::Database& db, std::int32_t pNumber)
{
    if (auto e = receivableEntry(db, pNumber)) return *e;
    throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
}

} // namespace

// Takes the smaller of the item's balance and the payment's unsigned balance. With a payment
// balance of -50, an item balance of 80 proposes 50 and one of 30 proposes 30. A credit's balance
// of -20 is below any unsigned value and is proposed as -20.
Currency proposedAmount(const ReceivableEntry& item, Currency nPayBal)
{
    const Currency b = item.balance();
    return b > size(nPayBal) ? size(nPayBal) : b;
}

// The signs of the typed amount and of the item pick the limit. On an invoice a positive amount
// applies and a negative one takes back; on a credit it is the reverse. An amount equal to its
// limit passes, and zero matches no case, so it passes too.
std::optional<ApplyRefusal> checkAmountToApply(const ReceivableEntry& item, Currency nPayBal, Currency a)
{
    const Currency zero;
    const Currency b = item.balance();
    const QString lessThan = QStringLiteral("\r\nPlease enter an amount less than $");
    // Takes back part of a used credit: with -30 applied, 30 is accepted and 40 is refused.
    if (a > zero && item.amount < zero && size(item.applied) < a)
        return ApplyRefusal{QStringLiteral("Invalid Amount"), QStringLiteral("Invalid Amount - 000"), false,
                            false};
    if (a > zero && item.amount >= zero) {
        // The payment is tested before the item. With a payment balance of -50 and an item balance
        // of 40, typing 60 reports the payment, while 45 reports the item.
        if (a > size(nPayBal))
            return ApplyRefusal{
                QStringLiteral("The amount entered is greater than the unapplied payment balance.") +
                    lessThan + plain(size(nPayBal)),
                QStringLiteral("Invalid Amount - 001"), true, true};
        if (b < a)
            return ApplyRefusal{QStringLiteral("The amount entered is greater than the invoice balance.") +
                                    lessThan + plain(b),
                                QStringLiteral("Invalid Amount - 002"), true, true};
    }
    // Uses up more of a credit: with a balance of -20, an amount of -20 passes and -25 does not.
    if (a < zero && item.amount < zero && size(b) < size(a))
        return ApplyRefusal{QStringLiteral("Invalid Amount"), QStringLiteral("Invalid Amount - 003"), false,
                            false};
    // No more can be taken back than was applied: with 30 applied, -30 passes and -40 is refused.
    if (a < zero && item.amount >= zero && size(a) > item.applied)
        return ApplyRefusal{
            QStringLiteral("The amount you are trying to un-apply is greater\r\nthan the applied "
                           "amount of the item.\r\nPlease enter an amount less than or equal to ") +
                plain(-item.applied),
            QStringLiteral("Invalid Amount - 005"), true, true};
    return std::nullopt;
}

// Does not test the limits itself, so checkAmountToApply() belongs before it. Applying 50 from a
// payment of -100 to an invoice of 80 leaves the invoice at 30 and returns -50, the payment's new
// balance.
Currency applyToItem(db::Database& main, const QString& archivePath, const ApplicationStamp& stamp,
                     std::int32_t paymentPNumber, std::int32_t itemPNumber, Currency amount)
{
    Currency left;
    {
        db::Transaction tx(main);
        ReceivableEntry payment = requireEntry(main, paymentPNumber);
        ReceivableEntry item = requireEntry(main, itemPNumber);
        const db::Row history = applicationRow(stamp, payment, item, amount);
        // The two totals move by the same amount in opposite directions, so their sum stays
        // unchanged.
        item.applied += amount;
        payment.applied -= amount;
        saveApplied(main, item);
        saveApplied(main, payment);
        main.sideInsert(archivePath, QStringLiteral("AR_Details"), history);
        tx.commit();
        left = payment.balance();
    }
    main.finishSideWrites(); // the work is not done while its archive rows wait
    return left;
}

// Credits, if included, are spent first, so the payment goes only to what they leave owing.
// Balances are worked out in the items vector and saved at the end; the loops hold references into
// it, so it must not grow or be reordered meanwhile.
AutoApplyResult autoApply(db::Database& main, const QString& archivePath, const ApplicationStamp& stamp,
                          std::int32_t paymentPNumber, EntryView view, bool includeCredits)
{
    AutoApplyResult result;
    const Currency zero;
    {
        db::Transaction tx(main);
        ReceivableEntry payment = requireEntry(main, paymentPNumber);
        std::vector<ReceivableEntry> items = openItems(main, stamp.customer, view);
        if (items.empty()) {
            // Leaves before anything is written or queued, so there is nothing to commit.
            result.noItems = true;
            return result;
        }
        // Holds indexes into items. Being a set, it lets an invoice touched by several credits and
        // the payment be saved once, with its final total.
        std::set<size_t> changed;
        // The extra fields are set last and so replace a field of the same name. The payment's
        // identity stands in these rows even when a credit supplied the money; the credit is then
        // named by Applied_From_CreditInvoice.
        const auto history = [&](const ReceivableEntry& item, Currency moved, db::Row more = {}) {
            db::Row row = applicationRow(stamp, payment, item, moved);
            row.set(QStringLiteral("Auto_Applied"), -1);
            for (int i = 0; i < more.size(); ++i)
                row.set(more.names()[i], more.values()[i]);
            main.sideInsert(archivePath, QStringLiteral("AR_Details"), row);
            ++result.historyRows;
        };
        // A row the credits and the payment pay: something owed, no excess applied.
        const auto owes = [](const ReceivableEntry& e) {
            return e.amount > Currency() && e.balance() >= Currency();
        };

        if (includeCredits) {
            std::vector<size_t> credits;
            // Any negative balance counts, so an invoice of 100 with 120 applied offers its excess
            // of 20 like a credit.
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].balance() < zero) credits.push_back(i);
            // Oldest credits are used first, and the entry number settles equal dates. Indexes are
            // sorted instead of items, which keeps the invoices in the order openItems() gave
            // them.
            std::stable_sort(credits.begin(), credits.end(), [&](size_t a, size_t b) {
                if (items[a].date != items[b].date) return items[a].date < items[b].date;
                return items[a].pNumber < items[b].pNumber;
            });
            for (const size_t c : credits) {
                ReceivableEntry& credit = items[c];
                Currency remaining = credit.balance();
                for (size_t r = 0; r < items.size() && remaining != zero; ++r) {
                    ReceivableEntry& row = items[r];
                    if (!owes(row)) continue;
                    Currency moved;
                    // remaining is negative and climbs to zero. A credit of -50 against invoices
                    // of 30 and 40 moves 30, leaving -20, then moves 20 and stops with 20 still
                    // owed on the second.
                    if (row.balance() >= -remaining) {
                        moved = -remaining;
                        row.applied += moved;
                        remaining = zero;
                    } else {
                        moved = row.balance();
                        remaining += moved;
                        row.applied = row.amount;
                    }
                    changed.insert(r);
                    history(row, moved,
                            {{QStringLiteral("Applied_From_Credit"), -1},
                             {QStringLiteral("Applied_From_CreditInvoice"), credit.invoiceNumber}});
                    // The credit gets a counter-row with the opposite sign, so the pair of amounts
                    // cancels out.
                    history(credit, -moved,
                            {{QStringLiteral("Applied_From_Credit"), 0},
                             {QStringLiteral("Applied_From_CreditInvoice"), 0}});
                }
                // What is left stays as the credit's balance: a credit of -50 with -5 remaining
                // gets -45 applied.
                credit.applied = credit.amount - remaining;
                changed.insert(c);
                if (remaining != zero) break; // nothing is owed any more
            }
        }

        // A payment with nothing left does not undo the credit moves above; they are still saved
        // and committed below.
        if (payment.balance() == zero) {
            result.paymentWasFullyApplied = true;
        } else {
            for (size_t r = 0; r < items.size() && payment.balance() != zero; ++r) {
                ReceivableEntry& row = items[r];
                if (row.amount < zero || row.balance() == zero) continue;
                const Currency nPayBal = payment.balance();
                Currency moved;
                // A payment balance of -100 against rows of 60 and 70 moves 60, then the last 40.
                // A row with excess applied gives it back: at a balance of -20 it moves -20, and a
                // payment balance of -50 becomes -70 for the rows that follow.
                if (row.balance() >= -nPayBal) {
                    moved = -nPayBal;
                    payment.applied = payment.amount;
                    row.applied += moved;
                } else {
                    moved = row.balance();
                    payment.applied -= moved;
                    row.applied = row.amount;
                }
                changed.insert(r);
                // A row of amount 0 that still moved money is recorded too: the history is the record
                // of every amount moved.
                if (row.amount != zero || moved != zero) history(row, moved);
            }
            saveApplied(main, payment);
        }
        for (const size_t i : changed)
            saveApplied(main, items[i]);
        tx.commit();
    }
    main.finishSideWrites(); // the work is not done while its archive rows wait
    return result;
}

} // namespace kx::receivables
