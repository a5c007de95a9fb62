#pragma once

#include "accounting/gl_summary.h"
#include "accounting/qb_request.h"

#include <QDate>
#include <functional>

// The period's GL_Summary amounts as one QuickBooks journal entry, and the transfer marks on the
// source rows once QuickBooks took it.
namespace kx::accounting
{

// Every row with an amount names its account, and some row has one; otherwise the messages of each
// missing account (or of no amounts), then "Data cannot be processed.", all titled "QB Export".
bool journalEntryPossible(db::Database& db, Interaction& ui);

// The account and customer of a row's account name: the receivable row's name carries the customer
// after its first colon (further colons dropped); every other row's is the account alone.
struct AccountRef {
    QString account, customer;
};
AccountRef accountRefOf(int code, const QString& accountName);

struct JournalEntryInput {
    QDate postingDate;
    QString memo; // trimmed, at most 20 characters
};
// The JournalEntryAddRq body: debit lines first, each group in GL_Code order.
void addJournalEntryQB(common::XMLBuilder& xml, db::Database& db, const JournalEntryInput& input);
QbRequest journalEntryRequest(db::Database& db, const JournalEntryInput& input);

// Sets QB_Transfer and QB_TransferDate on exactly the run's source rows not yet marked, in one
// transaction (which marks the entry's QuickBooks ticket answered when one is given), and empties the
// run's sources, so marking the same run again changes nothing.
void markTransferred(db::Database& db, GlSources& sources, const QDate& today,
                     const std::function<void(const QString&)>& status = {}, const QString& ticket = {});

// The whole export after a computation: the check, the request through the channel and, only when
// QuickBooks took it, the marks. Its messages are those of the GL summary window. A posting date that
// is not a date fails with 13. True when the entry went and the sources are marked. An entry sent
// earlier whose answer never got marked is settled first (see qb_tickets.h): found in QuickBooks, its
// own rows are marked and nothing goes; while the bridge cannot tell, nothing goes.
bool exportJournalEntry(db::Database& db, Interaction& ui, QbChannel& channel, GlRun& run,
                        const QString& postingDateText, const QString& memo, const QDate& today,
                        const std::function<void(const QString&)>& status = {});

} // namespace kx::accounting
