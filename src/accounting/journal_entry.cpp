/*
 * Turns the computed GL_Summary rows into one QuickBooks journal entry and then marks the source
 * rows that entry covers. exportJournalEntry drives the run: journalEntryPossible checks the rows,
 * sendOnce sends the request from journalEntryRequest, and markTransferred records the result. The
 * keys of the covered rows go with the ticket as JSON text, so a later run can mark them although
 * its own sources differ. The check and the XML each read GL_Summary anew, so the table has to
 * stay as computed until the export is done.
 */
#include "accounting/journal_entry.h"

#include "accounting/gl_codes.h"
#include "accounting/qb_tickets.h"
#include "platform/convert.h"
#include "db/row_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kx::accounting
{

namespace
{
const QString kExportTitle = QStringLiteral("QB Export");
const QString kDoneTitle = QStringLiteral("GL Export");

bool hasAmount(const db::Row& r)
{
    return rowValue::number(r, QStringLiteral("Amount_DB")) != 0 ||
           rowValue::number(r, QStringLiteral("Amount_CR")) != 0;
}

// Runs one statement once per key, so an empty list changes nothing. The SQL passed in has to use
// the names :key and :today. It opens no transaction itself; markTransferred holds one around its
// three calls.
template <typename Key>
void markRows(db::Database& db, const QString& sql, const std::vector<Key>& keys, const QString& today)
{
    db::Statement st(db, sql);
    for (const Key& key : keys)
        st.bind({{QStringLiteral(":key"), QVariant::fromValue(key)}, {QStringLiteral(":today"), today}})
            .exec();
}

// The rows an entry covers, kept with its ticket: marked by them when its answer is read in a later run.
template <typename Key>
QJsonArray keysArray(const std::vector<Key>& keys)
{
    // Both key widths are widened to qint64, so 32-bit and 64-bit keys are written as the same
    // kind of JSON integer.
    QJsonArray a;
    for (const Key key : keys)
        a.append(qint64(key));
    return a;
}
template <typename Key>
std::vector<Key> keysOf(const QJsonValue& value)
{
    // A member that is absent or not an array reads as an empty array and gives no keys.
    std::vector<Key> keys;
    for (const QJsonValue& v : value.toArray())
        keys.push_back(Key(v.toInteger()));
    return keys;
}
QString sourcesText(const GlSources& s)
{
    // These three names are read back by sourcesOf, possibly in a later run. Renaming one here or
    // there would make the keys of a ticket already stored read as an empty list.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("invoices"), keysArray(s.invoices)},
                                                       {QStringLiteral("receivables"), keysArray(s.receivables)},
                                                       {QStringLiteral("movements"), keysArray(s.movements)}})
                                 .toJson(QJsonDocument::Compact));
}
GlSources sourcesOf(const QString& text)
{
    // Text that does not parse as a JSON object gives an empty object and so three empty lists,
    // with which markTransferred marks no source row. The order of the lists below follows the
    // fields of GlSources.
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    return {keysOf<std::int32_t>(o.value(QStringLiteral("invoices"))),
            keysOf<std::int32_t>(o.value(QStringLiteral("receivables"))),
            keysOf<std::int64_t>(o.value(QStringLiteral("movements")))};
}
} // namespace

bool journalEntryPossible(db::Database& db, Interaction& ui)
{
    bool possible = true;
    bool anyAmount = false;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT GL_Group1, GL_Description, GL_AccountName, Amount_DB, Amount_CR "
                                "FROM GL_Summary ORDER BY GL_Code"))) {
        // A row with neither amount needs no account, since addJournalEntryQB writes no line for
        // it. A row with a debit of 50 and a blank account name goes on to the message below and
        // blocks the export.
        if (!hasAmount(r)) continue;
        anyAmount = true;
        if (!rowValue::text(r, QStringLiteral("GL_AccountName")).trimmed().isEmpty()) continue;
        ui.message(QStringLiteral("Debit or Credit Amount With No QB Account Name Assigned\r\n\r\nGroup: ") +
                       rowValue::asText(r, QStringLiteral("GL_Group1")) + QStringLiteral("  ") +
                       rowValue::text(r, QStringLiteral("GL_Description")),
                   kExportTitle);
        possible = false;
    }
    if (!anyAmount) {
        ui.message(QStringLiteral("No Debit or Credit Amounts Were Found For Selected Period."),
                   kExportTitle);
        possible = false;
    }
    if (!possible) ui.message(QStringLiteral("Data cannot be processed."), kExportTitle);
    return possible;
}

AccountRef accountRefOf(int code, const QString& accountName)
{
    const QString name = accountName.trimmed();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // Only the receivable row is split, because a colon in another account's name separates a
    // QuickBooks subaccount from its parent. "Receivables:North:East" gives the account
    // "Receivables" and the customer "NorthEast", while "Expenses:Freight" under another code
    // stays whole.
    if (code != gl::accountsReceivable || colon < 0) return {name, QString()};
    return {name.left(colon), name.mid(colon + 1).remove(QLatin1Char(':'))};
}

void addJournalEntryQB(common::XMLBuilder& xml, db::Database& db, const JournalEntryInput& input)
{
    const QString memo = input.memo.trimmed().left(20);
    openRequestQB(xml, QStringLiteral("JournalEntryAddRq"));
    xml.AddAggregateTagOnly(QStringLiteral("JournalEntryAdd"));
    xml.addElement(QStringLiteral("TxnDate"), qbDate(input.postingDate));
    xml.addElement(QStringLiteral("Memo"), memo);
    // Writes one debit or credit line. QuickBooks expects the child elements in the order of its
    // schema, so AccountRef, Amount, Memo and EntityRef must not be rearranged. EntityRef appears
    // only when accountRefOf found a customer.
    const auto line = [&](const QString& tag, const AccountRef& ref, double amount) {
        xml.AddAggregateTagOnly(tag);
        xml.AddAggregateTagOnly(QStringLiteral("AccountRef"));
        xml.addElement(QStringLiteral("FullName"), ref.account);
        xml.AddEndAggregate(QStringLiteral("AccountRef"));
        xml.addElement(QStringLiteral("Amount"), qbAmount(amount));
        xml.addElement(QStringLiteral("Memo"), memo);
        if (!ref.customer.isEmpty()) {
            xml.AddAggregateTagOnly(QStringLiteral("EntityRef"));
            xml.addElement(QStringLiteral("FullName"), ref.customer);
            xml.AddEndAggregate(QStringLiteral("EntityRef"));
        }
        xml.AddEndAggregate(tag);
    };
    // COALESCE makes a NULL debit count as zero, so such a row sorts with the credits.
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT GL_Code, GL_AccountName, Amount_DB, Amount_CR FROM GL_Summary "
                            "ORDER BY CASE WHEN COALESCE(Amount_DB, 0) <> 0 THEN 0 ELSE 1 END, GL_Code"))) {
        const AccountRef ref = accountRefOf(rowValue::whole(r, QStringLiteral("GL_Code")),
                                            rowValue::text(r, QStringLiteral("GL_AccountName")));
        if (ref.account.isEmpty()) continue;
        const double debit = rowValue::number(r, QStringLiteral("Amount_DB"));
        const double credit = rowValue::number(r, QStringLiteral("Amount_CR"));
        if (debit != 0) line(QStringLiteral("JournalDebitLine"), ref, debit);
        if (credit != 0) line(QStringLiteral("JournalCreditLine"), ref, credit);
    }
    xml.AddEndAggregate(QStringLiteral("JournalEntryAdd"));
    xml.AddEndAggregate(QStringLiteral("JournalEntryAddRq"));
}

QbRequest journalEntryRequest(db::Database& db, const JournalEntryInput& input)
{
    // The body is built only when the function is called. It holds db by reference, so the
    // database must outlive the request, but copies input, because exportJournalEntry passes a
    // temporary.
    return {QStringLiteral("JournalEntryAddRs"),
            [&db, input](common::XMLBuilder& xml) { addJournalEntryQB(xml, db, input); },
            {}};
}

void markTransferred(db::Database& db, GlSources& sources, const QDate& today,
                     const std::function<void(const QString&)>& status, const QString& ticket)
{
    const auto say = [&](const char* text) {
        if (status) status(QString::fromLatin1(text));
    };
    const QString day = today.toString(Qt::ISODate);
    // One transaction spans the three tables and the ticket, so a failure partway cannot leave
    // invoices marked and stock adjustments not.
    db::Transaction tx(db);
    say("Updating QB Transfer Status (AR) ... please wait");
    // The conditions are checked again at this moment: a receivable deleted since the run stays
    // unmarked, and a row already marked keeps its first transfer date.
    markRows(
        db,
        QStringLiteral("UPDATE AR_Updated SET QB_Transfer = -1, QB_TransferDate = :today "
                       "WHERE P_Number = :key AND COALESCE(DELETED, 0) = 0 AND COALESCE(QB_Transfer, 0) = 0"),
        sources.receivables, day);
    say("Updating QB Transfer Status (Invoices) ... please wait");
    markRows(db,
             QStringLiteral("UPDATE Invoices_Updated SET QB_Transfer = -1, QB_TransferDate = :today "
                            "WHERE Invoice_Number = :key AND COALESCE(QB_Transfer, 0) = 0"),
             sources.invoices, day);
    say("Updating Inventory ADJ Status ... please wait");
    markRows(db,
             QStringLiteral("UPDATE Receiving_Updated SET QB_Transfer = -1, QB_TransferDate = :today "
                            "WHERE Movement_ID = :key AND COALESCE(QB_Transfer, 0) = 0"),
             sources.movements, day);
    // Must stay before the commit. Answered in a separate step, the ticket could count as settled
    // while its rows were still unmarked, or the reverse.
    if (!ticket.isEmpty()) markTicketAnswered(db, ticket);
    tx.commit();
    // Emptied only after the commit, so an exception before it leaves the keys in place for
    // another attempt.
    sources = GlSources();
}

bool exportJournalEntry(db::Database& db, Interaction& ui, QbChannel& channel, GlRun& run,
                        const QString& postingDateText, const QString& memo, const QDate& today,
                        const std::function<void(const QString&)>& status)
{
    const auto say = [&](const char* text) {
        if (status) status(QString::fromLatin1(text));
    };
    if (!journalEntryPossible(db, ui)) return false;
    const std::optional<QDate> posting = value::toDate(postingDateText);
    // Thrown before sendOnce, so a bad posting date neither sends an entry nor marks a row.
    if (!posting) throw Error(kx::err::TypeMismatch, QStringLiteral("Type mismatch"));
    say("Processing QB Request ... please wait");
    const QString date = qbDate(*posting);
    // The last argument is the text of this run's keys; it comes back as the ticket's detail in
    // the TakenBefore case below.
    const OnceResult sent =
        sendOnce(db, channel, {QStringLiteral("JournalEntry"), date, true},
                 journalEntryRequest(db, {*posting, memo}), QStringLiteral("JournalEntryAddRq"),
                 sourcesText(run.sources));
    // Only Accepted leaves the switch. The other outcomes return false from inside it, so the
    // marking of run.sources below is reached for an accepted entry alone.
    switch (sent.outcome) {
    case OnceOutcome::NotAccepted:
        say("QB Request Failure");
        ui.message(QStringLiteral("GL Export Failed (or was cancelled) ... No Data Was Sent/Updated."),
                   kDoneTitle);
        return false;
    case OnceOutcome::Held:
        say("QB Request Held");
        ui.message(heldMessage(QStringLiteral("The journal entry of ") + sent.ticket.work.key, sent,
                               QStringLiteral("Nothing is sent again and no data was updated until the "
                                              "bridge tells what became of that ticket.")),
                   kDoneTitle, Buttons::Ok, Icon::Exclamation);
        return false;
    case OnceOutcome::TakenBefore: {
        // Marks the keys stored with the earlier ticket, not run.sources: this run may include
        // rows posted since, which that entry never carried. GL_Summary still holds the amounts
        // already sent, so the user is told to process again and the result is false.
        GlSources earlier = sourcesOf(sent.ticket.detail);
        markTransferred(db, earlier, today, status, sent.ticket.ticket);
        say("QB Transfer/Update Complete");
        ui.message(QStringLiteral("The journal entry of %1 sent under %2 had reached QuickBooks: its data is "
                                  "marked transferred now and nothing was sent again.\r\n\r\nProcess the "
                                  "summary again for what is left.")
                       .arg(sent.ticket.work.key, ticketCaption(sent.ticket)),
                   kDoneTitle);
        return false;
    }
    case OnceOutcome::Accepted:
        break;
    }
    markTransferred(db, run.sources, today, status, sent.ticket.ticket);
    say("QB Transfer/Update Complete");
    ui.message(QStringLiteral("GL Export Complete."), kDoneTitle);
    return true;
}

} // namespace kx::accounting
