#include "receivables/verification.h"

#include "data/catalogue.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "receivables/attached_side.h"

namespace kx::receivables
{

using data::textField;
using data::typedField;
using db::FieldType;

// The column names are repeated in the INSERT of refreshVerification and in the reads of
// verifiedItems, so a rename has to be made in all three. The index serves the workstation filter
// that both of them use.
db::TableDef receivablesVerifyTableDef()
{
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency); };
    return db::TableDef{QStringLiteral("cust_receivables_verify"),
                        {whole("c_number"), whole("invoice_number"), typedField("ar_date", FieldType::Date),
                         textField("ar_type", 1), textField("ar_ref", 50), money("amount"), money("cost"),
                         money("applied"), whole("invoice_number_current"), whole("invoice_number_updated"),
                         whole("p_number"), whole("workstation")},
                        {data::indexOn("workstation", "workstation")}};
}

void refreshVerification(db::Database& main, const QString& verifyPath, std::int32_t workstation,
                         const QDate& from, const QDate& to)
{
    // Only the work database is written, in one transaction of its own. The items go into it in one
    // statement that reads the main database joined to it, rather than row by row through the program.
    auto verify = db::Database::open(verifyPath);
    // The main database is attached to the work database here, the reverse of verifiedItems,
    // because the rows are written on this side. The transaction is declared later and so ends
    // before the attachment does.
    const AttachedSide source(*verify, main.path());
    // An invoice matches by number and by the date part of its date.
    const QString match =
        QStringLiteral("(SELECT MAX(v.Invoice_Number) FROM %1 v WHERE v.Invoice_Number = r.Invoice_Number "
                       "AND SUBSTR(v.Invoice_Date, 1, 10) = SUBSTR(r.AR_Date, 1, 10))");
    db::Transaction tx(*verify);
    verify->execute(QStringLiteral("DELETE FROM cust_receivables_verify WHERE workstation = :w"),
                    {{QStringLiteral(":w"), workstation}});
    // The match text goes in twice, once for each invoice table. MAX without grouping gives one
    // value even when several invoices match, and null when none does, which COALESCE stores as 0.
    // An item 5120 found only among the posted invoices is stored with current 0 and updated 5120.
    // The type is compared in upper case, so i counts as I. When from is later than to, BETWEEN
    // matches nothing and the workstation is left with no findings.
    verify->execute(
        QStringLiteral(
            "INSERT INTO cust_receivables_verify (c_number, invoice_number, ar_date, ar_type, ar_ref, "
            "amount, cost, applied, invoice_number_current, invoice_number_updated, p_number, "
            "workstation) "
            "SELECT r.C_Number, r.Invoice_Number, r.AR_Date, r.AR_Type, r.AR_Ref, r.Amount, r.cost, "
            "r.Applied, COALESCE(%1, 0), COALESCE(%2, 0), r.P_Number, :w FROM %3 r "
            "WHERE UPPER(r.AR_Type) = 'I' AND SUBSTR(r.AR_Date, 1, 10) BETWEEN :f AND :t")
            .arg(match.arg(source.table("Invoices")), match.arg(source.table("Invoices_Updated")),
                 source.table("Cust_Receivables")),
        {{QStringLiteral(":w"), workstation},
         {QStringLiteral(":f"), from.toString(Qt::ISODate)},
         {QStringLiteral(":t"), to.toString(Qt::ISODate)}});
    tx.commit();
}

std::vector<VerifiedItem> verifiedItems(db::Database& main, const QString& verifyPath,
                                        std::int32_t workstation, VerifyView view)
{
    const AttachedSide verify(main, verifyPath);
    // An item with 0 in both columns appears in all three views, while one with current 0 and
    // updated 5120 appears only under NoCurrentInvoice. The condition is fixed text, so it can go
    // into the SQL directly; the workstation is bound.
    const QString where = view == VerifyView::NoInvoice
                              ? QStringLiteral("invoice_number_current = 0 AND invoice_number_updated = 0")
                          : view == VerifyView::NoCurrentInvoice
                              ? QStringLiteral("invoice_number_current = 0")
                              : QStringLiteral("invoice_number_updated = 0");
    std::vector<VerifiedItem> out;
    const auto whole = [](const db::Row& r, const char* f) {
        return static_cast<std::int32_t>(value::toLong(r.value(QString::fromLatin1(f)), 0));
    };
    // A null amount becomes zero, so verifyDeleteRefusal treats a missing applied amount as
    // nothing applied.
    const auto money = [](const db::Row& r, const char* f) {
        const QVariant v = r.value(QString::fromLatin1(f));
        return v.isNull() ? Currency() : value::toCurrency(v);
    };
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM %1 WHERE workstation = :w AND %2 "
                                                     "ORDER BY invoice_number, p_number")
                                          .arg(verify.table("cust_receivables_verify"), where),
                                      {{QStringLiteral(":w"), workstation}})) {
        VerifiedItem i;
        i.pNumber = whole(r, "p_number");
        i.cNumber = whole(r, "c_number");
        i.invoiceNumber = whole(r, "invoice_number");
        i.date = value::toDate(r.value(QStringLiteral("ar_date"))).value_or(QDate());
        i.type = r.value(QStringLiteral("ar_type")).toString();
        i.ref = r.value(QStringLiteral("ar_ref")).toString();
        i.amount = money(r, "amount");
        i.cost = money(r, "cost");
        i.applied = money(r, "applied");
        i.invoiceNumberCurrent = whole(r, "invoice_number_current");
        i.invoiceNumberUpdated = whole(r, "invoice_number_updated");
        out.push_back(i);
    }
    return out;
}

std::optional<QString> verifyDeleteRefusal(const VerifiedItem& item)
{
    // The link is tested before the payment, so an item with both gets the link message. The test
    // uses the numbers stored at the last refresh and does not read the invoices again.
    if (item.invoiceNumberUpdated != 0 || item.invoiceNumberCurrent != 0)
        return QStringLiteral("Delete not allowed - Receivable is linked to an Invoice");
    if (item.applied != Currency()) return QStringLiteral("Delete not allowed - Payment Applied");
    return std::nullopt;
}

QString verifyDeleteQuestion(const VerifiedItem& item)
{
    return QStringLiteral("Invoice Number: ") + QString::number(item.invoiceNumber) +
           QStringLiteral("\r\nInvoice Date: ") + value::formatDate(item.date, QStringLiteral("mm/dd/yyyy")) +
           QStringLiteral("\r\nCustomer Number: ") + QString::number(item.cNumber) +
           QStringLiteral("\r\n\r\nOK to Delete Receivable ?");
}

bool deleteVerifiedItem(db::Database& main, const VerifiedItem& item)
{
    db::Transaction tx(main);
    // The applied amount is tested again in the statement itself, so a payment applied since the
    // refresh keeps the row. A null Applied counts as 0. When nothing matches, no row goes and the
    // result is false, which tells the caller that the entry has changed or is already gone.
    const int gone = main.execute(
        QStringLiteral(
            "DELETE FROM Cust_Receivables WHERE P_Number = :p AND C_Number = :c AND Invoice_Number = :i "
            "AND SUBSTR(AR_Date, 1, 10) = :d AND COALESCE(Applied, 0) = 0"),
        {{QStringLiteral(":p"), item.pNumber},
         {QStringLiteral(":c"), item.cNumber},
         {QStringLiteral(":i"), item.invoiceNumber},
         {QStringLiteral(":d"), item.date.toString(Qt::ISODate)}});
    tx.commit();
    return gone > 0;
}

} // namespace kx::receivables
