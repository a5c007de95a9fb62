/*
 * Selects a customer's open items, sums them into a total and a past-due part, and finds the
 * latest payment. receivableBalance works on the list openReceivables returns and hands it back
 * with the sums, so the items and the total agree.
 */
#include "receivables/receivable_balance.h"

#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::receivables
{

std::vector<OpenReceivable> openReceivables(db::Database& db, std::int32_t customer, std::int32_t ownInvoice)
{
    // The :own parameter is bound only when the query text contains it; both conditions on
    // ownInvoice have to stay the same.
    db::Params params{{QStringLiteral(":c"), customer}};
    // Payments, adjustments and returned checks carry no invoice number (null): only the invoice's
    // own rows may drop out, never those.
    if (ownInvoice != 0) params.push_back({QStringLiteral(":own"), ownInvoice});
    // Ties of one day keep the order in which the items were entered, on both engines.
    const auto rows = db.rows(
        QStringLiteral("SELECT Invoice_Number, AR_Date, Amount, Applied, AR_Type, AR_Ref "
                       "FROM Cust_Receivables "
                       "WHERE C_Number = :c AND Amount <> Applied") +
            (ownInvoice != 0 ? QStringLiteral(" AND COALESCE(Invoice_Number, 0) <> :own") : QString()) +
            QStringLiteral(" ORDER BY AR_Date, P_Number"),
        params);
    std::vector<OpenReceivable> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        OpenReceivable e;
        e.invoiceNumber = rowValue::whole(r, QStringLiteral("Invoice_Number"));
        e.arDate = value::toDate(r.value(QStringLiteral("AR_Date"))).value_or(QDate());
        // An invoice of 100 with 30 applied gives 70; a payment of -50 with -20 applied gives -30
        // and so lowers the totals.
        e.openAmount =
            rowValue::money(r, QStringLiteral("Amount")) - rowValue::money(r, QStringLiteral("Applied"));
        e.arType = rowValue::text(r, QStringLiteral("AR_Type"));
        e.arRef = rowValue::text(r, QStringLiteral("AR_Ref"));
        out.push_back(e);
    }
    return out;
}

ReceivableBalance receivableBalance(db::Database& db, std::int32_t customer, const QVariant& daysTilDue,
                                    std::int32_t ownInvoice, const QDate& today)
{
    ReceivableBalance b;
    b.items = openReceivables(db, customer, ownInvoice);
    // An empty or blank value means no terms, which is different from 0: with 0 days an item dated
    // yesterday is already past due.
    const bool terms = !daysTilDue.isNull() && !value::toText(daysTilDue).trimmed().isEmpty();
    const qint64 days = terms ? value::toLong(daysTilDue, 0) : 0;
    for (const OpenReceivable& e : b.items) {
        b.myTotalBalance += e.openAmount;
        // With 30 days, an item 30 days old gives 0 and is not yet past due; at 31 days it gives 1
        // and is. An item without a valid date counts in the total only.
        if (terms && e.arDate.isValid() && e.arDate.daysTo(today) - days > 0)
            b.myTotalBalancePastDue += e.openAmount;
    }
    return b;
}

std::optional<LastPayment> lastPayment(db::Database& db, std::int32_t customer)
{
    // Rows come oldest first and each one with an amount overwrites the last, so the newest
    // remains. On one date the higher P_Number wins, and zero payments are passed over.
    std::optional<LastPayment> last;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT AR_Ref, Amount, AR_Date FROM Cust_Receivables "
                                "WHERE C_Number = :c AND AR_Type = 'C' ORDER BY AR_Date, P_Number"),
                 {{QStringLiteral(":c"), customer}})) {
        const Currency amount = rowValue::money(r, QStringLiteral("Amount"));
        if (amount == Currency()) continue;
        last = LastPayment{rowValue::text(r, QStringLiteral("AR_Ref")),
                           amount < Currency() ? -amount : amount,
                           value::toDate(r.value(QStringLiteral("AR_Date"))).value_or(QDate())};
    }
    return last;
}

} // namespace kx::receivables
