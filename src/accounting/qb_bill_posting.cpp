#include "accounting/qb_bill_posting.h"

#include "accounting/gl_codes.h"
#include "accounting/qb_bills.h"
#include "accounting/qb_tickets.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"

#include <QFileInfo>

namespace kx::accounting
{

namespace
{
const char* const kBillFields =
    "QB_Reference, PO_Number, QB_VendorName, QB_InvoiceNumber, QB_InvoiceDate, QB_DueDate, QB_DiscountDate, "
    "Purchases01, Purchases02, Purchases03, Purchases04, Purchases05, Purchases06, Purchases07, Purchases08, "
    "Purchases09, Purchases10, Purchases11, Purchases12, FreightCharge, OtherCharge, OtherCharge2, "
    "Discounts, "
    "PrepaidTax, Special_GL_Amount, Special_GL_Account, Entry_Date, Invoice_Total, QB_Posted, Posting_Date";

Error nullValue()
{
    return Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

QVariant required(const db::Row& bill, const char* field)
{
    const QVariant v = bill.value(QString::fromLatin1(field));
    if (v.isNull()) throw nullValue();
    return v;
}

QString requiredDate(const db::Row& bill, const char* field)
{
    const auto date = value::toDate(required(bill, field));
    if (!date) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return qbDate(*date);
}

void expenseLine(common::XMLBuilder& xml, const QString& account, Currency amount, bool credit)
{
    xml.AddAggregateTagOnly(QStringLiteral("ExpenseLineAdd"));
    xml.AddAggregateTagOnly(QStringLiteral("AccountRef"));
    xml.addElement(QStringLiteral("FullName"), account);
    xml.AddEndAggregate(QStringLiteral("AccountRef"));
    // A credit's amounts go with their sign turned: QuickBooks takes the credit's lines as positive.
    xml.addElement(QStringLiteral("Amount"), qbAmount((credit ? -amount : amount).toDouble()));
    xml.AddEndAggregate(QStringLiteral("ExpenseLineAdd"));
}

std::optional<db::Row> billByReference(db::Database& bills, std::int32_t reference)
{
    return bills.first(QStringLiteral("SELECT ") + QLatin1String(kBillFields) +
                           QStringLiteral(" FROM QB_Invoices WHERE QB_Reference = :r"),
                       {{QStringLiteral(":r"), reference}});
}

// The bill's orders take the reference (0 for a reset) and the bill its posted flag, together: the
// bills database is a side database, so on one machine its change goes through the main database's
// outbox and lands once the order updates have committed.
void writeMarks(db::Database& main, const QString& billsPath, std::int32_t reference, const QVariant& po,
                std::int32_t poReference, const db::Row& billValues)
{
    for (const char* table : {"PO_Header", "PO_Header_Updated"})
        main.execute(QStringLiteral("UPDATE ") + QLatin1String(table) +
                         QStringLiteral(" SET QB_Reference = :r WHERE PO_Number = :p"),
                     {{QStringLiteral(":r"), poReference}, {QStringLiteral(":p"), po}});
    main.sideUpdate(billsPath, qbInvoicesTable(), {{QStringLiteral("QB_Reference"), reference}}, billValues);
}

// What could not go into the bills database now; it stays in the outbox for the next open.
void applyMarks(db::Database& main, const QString& billsPath)
{
    const QString bills = QFileInfo(billsPath).fileName();
    for (const auto& failure : main.applyOutbox())
        if (!failure.file && QFileInfo(failure.target).fileName().compare(bills, Qt::CaseInsensitive) == 0)
            throw failure.error;
}
} // namespace

BillAccounts billAccounts(db::Database& main)
{
    BillAccounts accounts;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT GL_Group1, GL_AccountName FROM GL_Summary "
                                                     "WHERE GL_Group1 <= 12 AND GL_Group2 = :k "
                                                     "ORDER BY GL_Group1, GL_Code"),
                                      {{QStringLiteral(":k"), int(gl::Purchases)}})) {
        const int category = value::toLong(r.value(QStringLiteral("GL_Group1")), -1);
        // A category numbered below 0 has no slot; the last row of a category wins.
        if (category >= 0)
            accounts.slot[size_t(category)] =
                common::trimBlanks(value::toText(r.value(QStringLiteral("GL_AccountName"))));
    }
    const std::pair<int, int> charges[] = {{gl::poFreight, kFreightSlot},
                                           {gl::poOther, kOtherSlot},
                                           {gl::poOther2, kOther2Slot},
                                           {gl::poDiscounts, kDiscountSlot},
                                           {gl::poPrepaidTaxes, kPrepaidSlot}};
    for (const db::Row& r : main.rows(QStringLiteral("SELECT GL_Code, GL_AccountName FROM GL_Summary "
                                                     "WHERE GL_Group1 = 16 ORDER BY GL_Code"))) {
        const int code = value::toLong(r.value(QStringLiteral("GL_Code")), 0);
        for (const auto& [charge, slot] : charges)
            if (code == charge)
                accounts.slot[size_t(slot)] =
                    common::trimBlanks(value::toText(r.value(QStringLiteral("GL_AccountName"))));
    }
    return accounts;
}

std::vector<db::Row> billsOfView(db::Database& bills, BillView view, BillSort sort)
{
    QString where;
    if (view == BillView::Pending)
        where = QStringLiteral(" WHERE QB_Posted = 0");
    else if (view == BillView::Posted)
        where = QStringLiteral(" WHERE QB_Posted <> 0");
    const QString order = sort == BillSort::EntryDate     ? QStringLiteral("Entry_Date, QB_VendorName")
                          : sort == BillSort::InvoiceDate ? QStringLiteral("QB_InvoiceDate, QB_VendorName")
                                                          : QStringLiteral("QB_VendorName, QB_InvoiceDate");
    // The reference last: rows alike in the order keep one place on every engine.
    return bills.rows(QStringLiteral("SELECT ") + QLatin1String(kBillFields) +
                      QStringLiteral(" FROM QB_Invoices") + where + QStringLiteral(" ORDER BY ") + order +
                      QStringLiteral(", QB_Reference"));
}

bool isVendorCredit(const db::Row& bill)
{
    // An empty total is below nothing: the bill goes as a bill, and the run does not stop on it.
    return Currency::fromVariant(bill.value(QStringLiteral("Invoice_Total"))) < Currency();
}

void CreateBillAddRq(common::XMLBuilder& xml, const db::Row& bill, const BillAccounts& accounts)
{
    const bool credit = isVendorCredit(bill);
    const QString request = credit ? QStringLiteral("VendorCreditAdd") : QStringLiteral("BillAdd");
    openRequestQB(xml, request + QStringLiteral("Rq"));
    xml.AddAggregateTagOnly(request);
    xml.AddAggregateTagOnly(QStringLiteral("VendorRef"));
    xml.addElement(QStringLiteral("FullName"), required(bill, "QB_VendorName").toString());
    xml.AddEndAggregate(QStringLiteral("VendorRef"));
    xml.addElement(QStringLiteral("TxnDate"), requiredDate(bill, "QB_InvoiceDate"));
    if (!credit) xml.addElement(QStringLiteral("DueDate"), requiredDate(bill, "QB_DueDate"));
    xml.addElement(QStringLiteral("RefNumber"), required(bill, "QB_InvoiceNumber").toString());
    for (int c = 1; c <= kBillCategories; ++c) {
        const Currency amount = value::toCurrency(bill.value(purchasesField(c)));
        if (amount != Currency()) expenseLine(xml, accounts.slot[size_t(c)], amount, credit);
    }
    const std::pair<const char*, int> charges[] = {{"FreightCharge", kFreightSlot},
                                                   {"OtherCharge", kOtherSlot},
                                                   {"OtherCharge2", kOther2Slot},
                                                   {"Discounts", kDiscountSlot},
                                                   {"PrepaidTax", kPrepaidSlot}};
    for (const auto& [field, slot] : charges) {
        const Currency amount = Currency::fromVariant(bill.value(QString::fromLatin1(field)));
        if (amount != Currency()) expenseLine(xml, accounts.slot[size_t(slot)], amount, credit);
    }
    const Currency special = Currency::fromVariant(bill.value(QStringLiteral("Special_GL_Amount")));
    if (special != Currency())
        expenseLine(xml, common::trimBlanks(required(bill, "Special_GL_Account").toString()), special,
                    credit);
    xml.AddEndAggregate(request);
    xml.AddEndAggregate(request + QStringLiteral("Rq"));
}

QbChannelVariant billPostingVariant()
{
    return {true, SendFailure::Trapped};
}

BillPostingRun postBillsQB(db::Database& main, const QString& billsPath, Interaction& ui, QbChannel& channel,
                           const BillAccounts& accounts, const QList<std::int32_t>& selection,
                           const QDate& today)
{
    BillPostingRun run;
    // Each bill's marks commit on their own: the bills file stays open for their checks and their
    // going in, rather than being opened again twice a bill.
    const db::SideHold keepBills = main.keepSideOpen(billsPath);
    // Marks of an earlier run that the bills file did not take yet: until they are in, that bill reads
    // as pending and would go to QuickBooks a second time.
    applyMarks(main, billsPath);
    auto bills = db::Database::open(billsPath);
    for (const std::int32_t reference : selection) {
        // Two workstations sending the same bill at once would enter it twice in QuickBooks: the bill is
        // held while it is read, sent and marked, and one held elsewhere is left to that workstation.
        db::RecordLock hold;
        try {
            hold = main.lockRecord(qbInvoicesTable(), QString::number(reference));
        } catch (const Error& e) {
            if (e.number() == err::RecordLocked) continue;
            throw;
        }
        // Another workstation's marks may have committed since the run began; while they cannot go into
        // the bills file the bill's flag there cannot be trusted, and the bill is not sent.
        try {
            applyMarks(main, billsPath);
        } catch (const Error&) {
            continue;
        }
        const auto found = billByReference(*bills, reference);
        if (!found) continue;
        const db::Row bill = *found;
        const QVariant posted = bill.value(QStringLiteral("QB_Posted"));
        if (posted.isNull() || value::toLong(posted, 0) != 0) continue;
        const QString request = isVendorCredit(bill) ? QStringLiteral("VendorCreditAdd") : QStringLiteral("BillAdd");
        const OnceResult sent =
            sendOnce(main, channel, {QStringLiteral("Bill"), QString::number(reference)},
                     {request + QStringLiteral("Rs"),
                      [&](common::XMLBuilder& xml) { CreateBillAddRq(xml, bill, accounts); },
                      {}},
                     request + QStringLiteral("Rq"), QString());
        if (sent.outcome == OnceOutcome::NotAccepted) continue;
        if (sent.outcome == OnceOutcome::Held) {
            ui.message(heldMessage(QStringLiteral("QB Bill %1").arg(reference), sent,
                                   QStringLiteral("The bill is held back: it is not sent again until the "
                                                  "bridge tells what became of that ticket.")),
                       QStringLiteral("QB INVOICE POST"), Buttons::Ok, Icon::Exclamation);
            continue;
        }
        // Sent now and taken, or taken under an earlier ticket: the bill is in QuickBooks either way.
        try {
            db::Transaction tx(main);
            writeMarks(main, billsPath, reference, bill.value(QStringLiteral("PO_Number")), reference,
                       {{QStringLiteral("QB_Posted"), -1}, {QStringLiteral("Posting_Date"), today}});
            markTicketAnswered(main, sent.ticket.ticket);
            tx.commit();
            applyMarks(main, billsPath);
        } catch (const Error& e) {
            // The bill is in QuickBooks now: posting it again would enter it twice there.
            ui.message(
                QStringLiteral("QB Bill %1 went to QuickBooks, but it could not be marked posted:\r\n%2"
                               "\r\n\r\nThe run stops here. Posting it again marks it from the answer "
                               "kept for its ticket, without sending it twice.")
                    .arg(reference)
                    .arg(e.description()),
                QStringLiteral("QB INVOICE POST"), Buttons::Ok, Icon::Critical);
            run.stoppedAt = reference;
            return run;
        }
        ++run.posted;
    }
    return run;
}

int resetBills(db::Database& main, const QString& billsPath, const QList<std::int32_t>& selection)
{
    std::vector<std::pair<std::int32_t, QVariant>> chosen;
    {
        auto bills = db::Database::open(billsPath);
        for (const std::int32_t reference : selection)
            if (const auto bill = billByReference(*bills, reference))
                chosen.emplace_back(reference, bill->value(QStringLiteral("PO_Number")));
    }
    db::Transaction tx(main);
    for (const auto& [reference, po] : chosen)
        writeMarks(main, billsPath, reference, po, 0, {{QStringLiteral("QB_Posted"), 0}});
    tx.commit();
    applyMarks(main, billsPath);
    return int(chosen.size());
}

} // namespace kx::accounting
