/*
 * Books receivables entries and deletes them again, keeping the open item, its journal row and its
 * archive history in step. Posting inserts the item and an AR_Log row; deletion looks for that row
 * by number and type, first in AR_Log and then in AR_Updated, before it touches the item. In both,
 * the archive row is handed over inside the main transaction and finishSideWrites is called once
 * the commit is through. A refusal by the journal is a return value, while a missing entry is
 * thrown as an error.
 */
#include "receivables/entry_changes.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "receivables/receivables.h"

namespace kx::receivables
{

namespace
{

// What tells the kinds apart: the entry type, and the words of the journal's refusals.
struct KindTexts {
    // Compared with UPPER(AR_Type) in the queries, so it must be upper case.
    QString type;
    QString historyRef; // the deletion row's P_Ref; a payment's own reference when empty
    // Appended straight after the entry number in the message, hence the leading space.
    QString notFound;
    QString sentToQuickBooks;
};
KindTexts textsOf(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Payment:
        return {QStringLiteral("C"),
                {},
                QStringLiteral(" not found in AR_LOG"),
                QStringLiteral("Delete not allowed.  Payment has been posted to QB")};
    case EntryKind::Adjustment:
        return {QStringLiteral("A"), QStringLiteral("ADJ:DELETE"),
                QStringLiteral(" not found in AR_LOG, AR_UPDATED"),
                QStringLiteral("Delete not allowed.  ADJ has been posted to QB")};
    // Leaves the switch for the return below, which gives the function a result on every path.
    case EntryKind::ReturnedCheck:
        break;
    }
    return {QStringLiteral("R"), QStringLiteral("RTN:DELETE"),
            QStringLiteral(" not found in AR_LOG, AR_UPDATED"),
            QStringLiteral("Delete not allowed.  RTN has been posted to QB")};
}

// An empty amount counts as zero, so null never reaches the conversion.
Currency journalMoney(const db::Row& r, const char* field)
{
    const QVariant v = r.value(QString::fromLatin1(field));
    return v.isNull() ? Currency() : value::toCurrency(v);
}

} // namespace

void postEntry(db::Database& main, const QString& archivePath, const EntryPosting& e)
{
    // Converted once, so the item, the journal row and the history row carry the same posting
    // date.
    const QVariant date = dateValue(e.postingDate);
    {
        // The inner block ends the transaction before finishSideWrites runs.
        db::Transaction tx(main);
        main.insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), e.pNumber},
                                                         {QStringLiteral("C_Number"), e.customer},
                                                         {QStringLiteral("AR_Date"), date},
                                                         {QStringLiteral("AR_Type"), e.type},
                                                         {QStringLiteral("AR_Ref"), e.reference},
                                                         {QStringLiteral("Amount"), e.amount.toVariant()}});
        // Carries the item's P_Number and type, the pair by which deleteEntry finds the journal
        // row later.
        main.insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), e.pNumber},
                                               {QStringLiteral("C_Number"), e.customer},
                                               {QStringLiteral("AR_Date"), date},
                                               {QStringLiteral("Batch"), e.batch},
                                               {QStringLiteral("AR_Ref"), e.reference},
                                               {QStringLiteral("Amount"), e.amount.toVariant()},
                                               {QStringLiteral("AR_Type"), e.type}});
        // Nothing is applied yet, so Applied_Amount is 0 and the booked amount is kept as text in
        // Applied_To_Ref; an adjustment of -25.00 is recorded there with its sign. A type other
        // than exactly "R" is written as ADJ:ADDED. The control date and time come from now, not
        // from the posting date.
        main.sideInsert(
            archivePath, QStringLiteral("AR_Details"),
            {{QStringLiteral("P_Number"), e.pNumber},
             {QStringLiteral("P_Ref"),
              e.type == QLatin1String("R") ? QStringLiteral("RTN:ADDED") : QStringLiteral("ADJ:ADDED")},
             {QStringLiteral("C_Number"), e.customer},
             {QStringLiteral("Posting_Date"), date},
             {QStringLiteral("Applied_To_Invoice"), 0},
             {QStringLiteral("Applied_To_Ref"), value::numberText(e.amount.toDouble())},
             {QStringLiteral("Applied_Amount"), 0},
             {QStringLiteral("Control_Date"), e.now.date()},
             {QStringLiteral("Control_Time"), e.now},
             {QStringLiteral("Status"), -1}});
        tx.commit();
    }
    // An exception from here comes after the commit: the item and its journal row are already in
    // the main database, so the posting must not simply be repeated.
    main.finishSideWrites(); // the work is not done while its archive rows wait
}

QString deletedAmountText(Currency amount)
{
    // 1234.5 becomes 1234.50. The cut keeps the first ten characters, so a longer text loses its
    // end.
    return value::formatNumber(amount, QStringLiteral(".00")).left(10);
}

std::optional<DeletionRefusal> deleteEntry(db::Database& main, const QString& archivePath, EntryKind kind,
                                           std::int32_t pNumber, const DeletionStamp& stamp)
{
    const KindTexts texts = textsOf(kind);
    const db::Params key{{QStringLiteral(":p"), pNumber}, {QStringLiteral(":t"), texts.type}};
    {
        db::Transaction tx(main);
        // Read before anything is changed, because the history row below needs the entry's
        // reference and amount.
        const auto entry = receivableEntry(main, pNumber);
        if (!entry) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));

        // The journal row: unposted first, then posted unless it went to QuickBooks.
        QString table = QStringLiteral("AR_Log");
        // A row still in AR_Log is taken without looking at QB_Transfer; that test applies to
        // AR_Updated rows.
        auto journal = main.first(
            QStringLiteral("SELECT * FROM AR_Log WHERE P_Number = :p AND UPPER(AR_Type) = :t"), key);
        if (!journal) {
            // Remembers which journal holds the row, for the choice between deleting and emptying
            // and for the table name in the update.
            table = QStringLiteral("AR_Updated");
            journal = main.first(
                QStringLiteral("SELECT * FROM AR_Updated WHERE P_Number = :p AND UPPER(AR_Type) = :t"), key);
            // Both refusals return ahead of the first write, with the transaction uncommitted.
            if (!journal)
                return DeletionRefusal{QStringLiteral("ERROR: P-Number Reference=") +
                                           QString::number(pNumber) + texts.notFound,
                                       QStringLiteral("DELETE ERROR")};
            if (value::toDouble(journal->value(QStringLiteral("QB_Transfer"))) != 0)
                return DeletionRefusal{texts.sentToQuickBooks, QStringLiteral("DELETE NOT ALLOWED")};
        }
        // Taken now, since the update sets the row's Amount to 0.
        const Currency journalled = journalMoney(*journal, "Amount");
        // With cashBundles a payment found in AR_Log loses its row altogether. One already in
        // AR_Updated is emptied and marked like the other kinds, whatever the setting.
        if (kind == EntryKind::Payment && stamp.cashBundles && table == QLatin1String("AR_Log")) {
            main.execute(QStringLiteral("DELETE FROM AR_Log WHERE P_Number = :p AND UPPER(AR_Type) = :t"),
                         key);
        } else {
            // A payment's row keeps its amount as received (positive), the others as booked.
            const Currency former = kind == EntryKind::Payment ? -journalled : journalled;
            // The former amount replaces the row's reference: a payment journalled at 50.00 leaves
            // -50.00 in AR_Ref, an adjustment of -20.00 leaves -20.00. The table name is put in
            // with arg because SQL cannot bind it as a parameter; it is one of the two names set
            // above.
            main.execute(QStringLiteral("UPDATE %1 SET AR_Ref = :r, Amount = 0, Deleted = -1 "
                                        "WHERE P_Number = :p AND UPPER(AR_Type) = :t")
                             .arg(table),
                         {{QStringLiteral(":r"), deletedAmountText(former)},
                          {QStringLiteral(":p"), pNumber},
                          {QStringLiteral(":t"), texts.type}});
        }

        const QVariant date = dateValue(stamp.postingDate);
        // For a payment P_Amount is the item's amount with the sign turned, so an item of -50.00
        // gives 50.00; the other kinds use the journal's amount as it stands. The customer and the
        // dates come from the stamp, not from the entry being deleted.
        main.sideInsert(
            archivePath, QStringLiteral("AR_Details"),
            {{QStringLiteral("P_Number"), pNumber},
             {QStringLiteral("C_Number"), stamp.customer},
             {QStringLiteral("P_Ref"), texts.historyRef.isEmpty() ? entry->ref : texts.historyRef},
             {QStringLiteral("P_Date"), date},
             {QStringLiteral("P_Amount"),
              (kind == EntryKind::Payment ? -entry->amount : journalled).toVariant()},
             {QStringLiteral("Posting_Date"), date},
             {QStringLiteral("Applied_To_InvoiceDate"), date},
             {QStringLiteral("Applied_To_Invoice"), 0},
             {QStringLiteral("Applied_Amount"), 0},
             {QStringLiteral("Control_Date"), stamp.now.date()},
             {QStringLiteral("Control_Time"), stamp.now},
             {QStringLiteral("Status"), 1}});
        // The log rows of the payment go whatever the log setting: the order screen logs every
        // payment it takes, and the close-out must not count one that was given back.
        if (kind == EntryKind::Payment && pNumber != 0)
            main.execute(QStringLiteral("DELETE FROM POS_PaymentLog WHERE P_Number = :p"),
                         {{QStringLiteral(":p"), pNumber}});
        // The number alone is enough here, as the journal lookup has already matched it with the
        // kind's type.
        main.execute(QStringLiteral("DELETE FROM Cust_Receivables WHERE P_Number = :p"),
                     {{QStringLiteral(":p"), pNumber}});
        tx.commit();
    }
    // If this throws, the deletion itself is already committed in the main database.
    main.finishSideWrites(); // the work is not done while its archive rows wait
    // No refusal means the entry was deleted.
    return std::nullopt;
}

} // namespace kx::receivables
