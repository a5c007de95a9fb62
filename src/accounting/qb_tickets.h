#pragma once

#include "accounting/qb_request.h"

#include <QDateTime>
#include <optional>

// Every request that adds something in QuickBooks (a journal entry, a bill, a vendor credit, a vendor)
// goes under a ticket recorded in QB_Tickets before it is sent, so that an answer lost to a time-out or
// to a stop before the marks committed never leads to the same thing entered twice. A ticket is "sent"
// until its work's marks commit ("answered", in their transaction) or QuickBooks is known not to hold
// it ("failed"; the next try takes a new ticket). Before a piece of work goes again, each of its sent
// tickets is put to the bridge: taken means the work is done, never taken means it goes again under
// the same ticket, and while the bridge cannot tell the work is held back.
namespace kx::accounting
{

inline QString qbTicketsTable()
{
    return QStringLiteral("QB_Tickets");
}
db::TableDef qbTicketsTableDef();

// What a ticket is for: its kind of work ("JournalEntry", "Bill", "Vendor") and the piece of it (the
// journal's posting date, the bill's QB_Reference, the vendor's number).
struct QbWork {
    QString kind;
    QString key;
    // A sent ticket of any piece of the kind holds this one back too: journal entries of one period
    // under two posting dates are still the same amounts.
    bool wholeKind = false;
};

struct QbTicket {
    QString ticket;
    QbWork work;
    QString request; // the request aggregate sent: "BillAddRq", "VendorCreditAddRq", ...
    QString detail;  // what the work's marks need should the answer be read in a later run
    QDateTime sent;
};

// The tickets still without an answer, oldest first: of the kind, or of one piece of it.
std::vector<QbTicket> sentTickets(db::Database& main, const QString& kind,
                                  const std::optional<QString>& key = std::nullopt);
// Inside the transaction of the work's marks.
void markTicketAnswered(db::Database& main, const QString& ticket);

enum class OnceOutcome {
    Accepted,     // sent now and taken: the caller commits its marks with markTicketAnswered
    TakenBefore,  // an earlier ticket is in QuickBooks: the caller marks by its detail, nothing was sent
    NotAccepted,  // refused, failed or cancelled: nothing is in QuickBooks under a sent ticket
    Held,         // a ticket of the work may be in QuickBooks and the bridge cannot tell: not sent
};
struct OnceResult {
    OnceOutcome outcome = OnceOutcome::NotAccepted;
    QbTicket ticket; // the ticket sent or found (empty when nothing was recorded)
    QString reason;  // Held: why the bridge cannot tell
};

// Sends the request for the work at most once. Sent tickets of the same work are asked about first. A new ticket is recorded and
// committed on its own just before the request goes, so this must not run inside a transaction.
OnceResult sendOnce(db::Database& main, QbChannel& channel, const QbWork& work, QbRequest request,
                    const QString& requestName, const QString& detail);

// "ticket <id> of <yyyy-mm-dd hh:mm>", for the messages that name a ticket.
QString ticketCaption(const QbTicket& ticket);
// The message of held work: "<what> went to QuickBooks under <ticket>, and no answer has come for it
// yet.", the bridge's reason on a line of its own when it gave one, then a blank line and `after`.
QString heldMessage(const QString& what, const OnceResult& held, const QString& after);

} // namespace kx::accounting
