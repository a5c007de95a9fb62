#pragma once

#include "receivables/receivables.h"

#include <QStringList>
#include <vector>

namespace kx::receivables
{

// A read-only grid as the history windows show it: the captions and each cell's text. `keys` holds
// each row's P_Number where a window needs it (the deleted payments).
struct HistoryTable {
    QStringList captions;
    std::vector<QStringList> rows;
    std::vector<std::int32_t> keys;
};

// The headings the screen writes over the history windows.
QString invoiceHistoryHeading(const ReceivableEntry& item);    // "Number: ... Amount: 0.00"
QString paymentHistoryHeading(const ReceivableEntry& payment); // the amount without its sign
QString invoiceLinesHeading(const ReceivableEntry& item);      // "Number: ... Amount: $0.00"

// The application history (archive) of one payment, or of one item: the applications made to it and
// its own rows; both by status, then control date and time.
HistoryTable paymentHistory(db::Database& archive, std::int32_t pNumber);
HistoryTable invoiceHistory(db::Database& archive, std::int32_t pNumber);
// The posted lines of an invoice of that date by the items' sort numbers, items no longer on file
// included (first, as lines without a sort number).
HistoryTable invoiceLines(db::Database& db, std::int32_t invoice, const QDate& date);
// The customer's deleted payments and adjustments, newest deletion first, and the history of one of
// them.
HistoryTable deletedEntries(db::Database& archive, std::int32_t customer);
HistoryTable deletedEntryDetails(db::Database& archive, std::int32_t pNumber, std::int32_t customer);

// The printed transaction history's selection: the customer, and unless every date is asked the
// posting dates as 'yyyy/mm/dd' texts, the last one up to the end of its day.
QString transactionHistorySelection(std::int32_t customer, bool allDates, const QDate& start,
                                    const QDate& end);

} // namespace kx::receivables
