#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx::receivables
{

// An adjustment ("A", either sign) or a returned check ("R", positive) as the receivables screen books
// it: the open item, its journal row under the batch and its "ADJ:ADDED" or "RTN:ADDED" history row.
struct EntryPosting {
    std::int32_t pNumber = 0;
    std::int32_t customer = 0;
    QString type; // "A" or "R"
    QDate postingDate;
    QString batch;
    QString reference;
    Currency amount;
    QDateTime now;
};
// In one transaction; the archive row follows the commit.
void postEntry(db::Database& main, const QString& archivePath, const EntryPosting& entry);

// The text a deleted entry's journal row keeps of its former amount: ".00" form, cut to 10.
QString deletedAmountText(Currency amount);

// The entries the receivables screen deletes: an unapplied payment, adjustment or returned check.
enum class EntryKind { Payment, Adjustment, ReturnedCheck };

struct DeletionStamp {
    std::int32_t customer = 0;
    QDate postingDate;
    QDateTime now;
    bool cashBundles = false; // a payment's unposted journal row goes outright
};
// Why the journal refuses a deletion (no row in either journal, or already sent to QuickBooks).
struct DeletionRefusal {
    QString text;
    QString title;
};
// Deletes the entry: its journal row (unposted, else posted and not yet sent) is emptied and marked,
// its deletion row goes into the history, a payment's log rows go, and the entry is removed, all in
// one transaction. Nothing changes when the journal refuses.
std::optional<DeletionRefusal> deleteEntry(db::Database& main, const QString& archivePath, EntryKind kind,
                                           std::int32_t pNumber, const DeletionStamp& stamp);

} // namespace kx::receivables
