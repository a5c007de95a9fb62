/*
 * Keeps a database row for a ticketed QuickBooks request and uses it to keep the same work from
 * being entered twice. sendOnce drives this: it loads the rows still marked sent, puts them to the
 * channel, and then stops, reuses a ticket that never arrived, or makes a new one. The row is
 * committed from the channel's beforeSend callback, ahead of the handover. From sent it moves to
 * answered inside the caller's transaction, or to failed in a short one of its own, so a later run
 * can pick up from the state column.
 */
#include "accounting/qb_tickets.h"

#include "data/catalogue.h"
#include "platform/convert.h"
#include "platform/error.h"

#include <QUuid>

namespace kx::accounting
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
const QString kSent = QStringLiteral("sent");
const QString kAnswered = QStringLiteral("answered");
const QString kFailed = QStringLiteral("failed");

QbTicket ticketOf(const db::Row& r)
{
    // Filled by position, so the order must follow the fields of QbTicket. The inner braces stop
    // at the key and leave wholeKind false: it is a rule for searching and has no column.
    return {value::toText(r.value(QStringLiteral("Ticket"))),
            {value::toText(r.value(QStringLiteral("Work_Kind"))),
             value::toText(r.value(QStringLiteral("Work_Key")))},
            value::toText(r.value(QStringLiteral("Request_Name"))),
            value::toText(r.value(QStringLiteral("Ticket_Detail"))),
            r.value(QStringLiteral("Sent_At")).toDateTime()};
}

// Opens no transaction itself, so that markTicketAnswered joins the one that commits the caller's
// marks, while fail wraps it in its own. Answered_At is stamped for failed tickets too.
void setState(db::Database& main, const QString& ticket, const QString& state)
{
    main.execute(QStringLiteral("UPDATE QB_Tickets SET Ticket_State = :s, Answered_At = :t WHERE Ticket = :k"),
                 {{QStringLiteral(":s"), state},
                  {QStringLiteral(":t"), QDateTime::currentDateTime()},
                  {QStringLiteral(":k"), ticket}});
}

// The record of a ticket about to be sent, committed before anything leaves: a stop from here on
// leaves the ticket to be asked about.
void recordSending(db::Database& main, const QbTicket& t, bool known)
{
    // Inside an outer transaction the commit below would not be final: a later rollback could
    // erase the ticket although its request had already gone out.
    if (main.transactionDepth() != 0)
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("QuickBooks ticket %1 cannot be recorded inside a transaction.").arg(t.ticket));
    db::Transaction tx(main);
    const db::Row values{{QStringLiteral("Work_Kind"), t.work.kind},
                         {QStringLiteral("Work_Key"), t.work.key},
                         {QStringLiteral("Request_Name"), t.request},
                         {QStringLiteral("Ticket_Detail"), t.detail},
                         {QStringLiteral("Ticket_State"), kSent},
                         {QStringLiteral("Sent_At"), t.sent}};
    // A ticket being reused already has its row, so its key selects the row and its work, detail
    // and sending time are overwritten. A new ticket needs the key among the inserted values.
    if (known) {
        main.update(qbTicketsTable(), {{QStringLiteral("Ticket"), t.ticket}}, values);
    } else {
        db::Row row{{QStringLiteral("Ticket"), t.ticket}};
        for (int i = 0; i < values.size(); ++i)
            row.set(values.names()[i], values.values()[i]);
        main.insert(qbTicketsTable(), row);
    }
    tx.commit();
}

void fail(db::Database& main, const QString& ticket)
{
    db::Transaction tx(main);
    setState(main, ticket, kFailed);
    tx.commit();
}
} // namespace

db::TableDef qbTicketsTableDef()
{
    // The Work index is not unique because one piece of work can gather several rows: after a
    // failed ticket the next try gets a new one. A UUID without braces has 36 characters and fits
    // the 40 of Ticket.
    return db::TableDef{qbTicketsTable(),
                        {textField("Ticket", 40), textField("Work_Kind", 20), textField("Work_Key", 50),
                         textField("Request_Name", 30), typedField("Ticket_Detail", FieldType::Memo),
                         textField("Ticket_State", 10), typedField("Sent_At", FieldType::Date),
                         typedField("Answered_At", FieldType::Date)},
                        {indexOn("PrimaryKey", "Ticket", true, true),
                         db::IndexDef{QStringLiteral("Work"),
                                      {QStringLiteral("Work_Kind"), QStringLiteral("Work_Key")},
                                      false,
                                      false}}};
}

std::vector<QbTicket> sentTickets(db::Database& main, const QString& kind, const std::optional<QString>& key)
{
    QString sql = QStringLiteral("SELECT Ticket, Work_Kind, Work_Key, Request_Name, Ticket_Detail, Sent_At "
                                 "FROM QB_Tickets WHERE Ticket_State = :s AND Work_Kind = :kind");
    db::Params params{{QStringLiteral(":s"), kSent}, {QStringLiteral(":kind"), kind}};
    if (key) {
        sql += QStringLiteral(" AND Work_Key = :key");
        params.emplace_back(QStringLiteral(":key"), *key);
    }
    std::vector<QbTicket> tickets;
    // The ticket breaks ties between equal sending times, which keeps the order stable. sendOnce
    // relies on oldest first when it picks the ticket to reuse.
    for (const db::Row& r : main.rows(sql + QStringLiteral(" ORDER BY Sent_At, Ticket"), params))
        tickets.push_back(ticketOf(r));
    return tickets;
}

void markTicketAnswered(db::Database& main, const QString& ticket)
{
    setState(main, ticket, kAnswered);
}

QString ticketCaption(const QbTicket& ticket)
{
    return QStringLiteral("ticket %1 of %2")
        .arg(ticket.ticket, ticket.sent.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

QString heldMessage(const QString& what, const OnceResult& held, const QString& after)
{
    return what + QStringLiteral(" went to QuickBooks under ") + ticketCaption(held.ticket) +
           QStringLiteral(", and no answer has come for it yet.") +
           (held.reason.isEmpty() ? QString() : QStringLiteral("\r\n") + held.reason) +
           QStringLiteral("\r\n\r\n") + after;
}

OnceResult sendOnce(db::Database& main, QbChannel& channel, const QbWork& work, QbRequest request,
                    const QString& requestName, const QString& detail)
{
    std::optional<QbTicket> again;
    // Without a key the search covers the whole kind, so a sent ticket recorded under another key
    // is asked about as well.
    const std::optional<QString> piece = work.wholeKind ? std::nullopt : std::optional<QString>(work.key);
    for (const QbTicket& earlier : sentTickets(main, work.kind, piece)) {
        // The question is the new request under the old ticket, so a kept answer is checked
        // against the same response element and reaches the same onAccepted.
        QbRequest question = request;
        question.ticket = earlier.ticket;
        switch (channel.ask(question)) {
        case TicketWord::Taken:
            // The ticket found is returned with its own key and detail, which can differ from
            // those passed in now; the caller's marks must follow the ticket.
            return {OnceOutcome::TakenBefore, earlier, QString()};
        case TicketWord::Refused:
            fail(main, earlier.ticket);
            break;
        case TicketWord::NeverTaken:
            // The loop goes on after a reusable ticket is found, because a later one may still
            // prove taken or untold, and either must prevent the sending. With two never taken,
            // the older is reused and the other stays sent.
            if (!again) again = earlier;
            break;
        case TicketWord::Untold:
            return {OnceOutcome::Held, earlier, channel.untoldReason()};
        }
    }
    QbTicket ticket = again.value_or(
        QbTicket{QUuid::createUuid().toString(QUuid::WithoutBraces), work, QString(), QString(), {}});
    // A reused ticket found through wholeKind may carry another piece's key. It takes the key,
    // request name and detail of what is sent now, and recordSending writes them to its row.
    ticket.work.key = work.key;
    ticket.request = requestName;
    ticket.detail = detail;
    bool recorded = false;
    request.ticket = ticket.ticket;
    // Captures locals by reference, which is sound because run calls it while this function is
    // still active. The flag is set after the commit, so it tells that a sent row really exists
    // for this attempt.
    request.beforeSend = [&] {
        ticket.sent = QDateTime::currentDateTime();
        recordSending(main, ticket, again.has_value());
        recorded = true;
    };
    switch (channel.run(request)) {
    case QbOutcome::Accepted:
        return {OnceOutcome::Accepted, ticket, QString()};
    case QbOutcome::Unanswered:
        // The ticket stays sent, so the next call asks about it first. The reason is empty here,
        // and heldMessage then leaves out that line.
        return {OnceOutcome::Held, ticket, QString()};
    case QbOutcome::Refused:
    case QbOutcome::Cancelled:
        break;
    }
    // Not in QuickBooks: the next try takes a new ticket. One never sent (cancelled in the view, or
    // a body that could not be built) stays as it was.
    if (recorded) fail(main, ticket.ticket);
    return {OnceOutcome::NotAccepted, recorded ? ticket : QbTicket{}, QString()};
}

} // namespace kx::accounting
