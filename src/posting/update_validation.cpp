/*
 * Cross-checks orders, invoices and receivable entries and turns each mismatch into a line of
 * text. checkOrders writes its lines first; validateInvoices then reads the invoices and their
 * receivable entries in two queries and matches them in memory by invoice number. A disagreement
 * adds a line and the check goes on, while an empty required value ends it with an Error and no
 * result.
 */
#include "posting/update_validation.h"

#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/error.h"
#include "db/row_values.h"

#include <unordered_map>
#include <vector>

namespace kx::posting
{

namespace
{

using rowValue::needed;

constexpr int errInvalidUseOfNull = 94;

QString digits(const QVariant& v)
{
    return QString::number(value::toLong(v, 0));
}

// One receivable row, kept for matching. The amount stays a QVariant so that a null matters only
// if this entry is the one compared with the invoice total; an entry filtered out earlier may have
// an empty amount.
struct Entry {
    std::int32_t account = 0;
    QDate date;
    QVariant amount;
};

// Orders against their live invoices: one pass over the invoiced headers with the live invoices
// counted per order number beside them.
void checkOrders(db::Database& db, QStringList& lines)
{
    // The subquery gives one row per order number, so the join cannot multiply the headers, and
    // the left join keeps orders without a live invoice, which COALESCE counts as 0. Live means
    // neither changed to another invoice nor deleted. No cut-off applies here: invoiced orders of
    // any date are checked.
    const auto headers = db.rows(QStringLiteral(
        "SELECT h.Order_Number, h.Invoice_Number, COALESCE(c.n, 0) AS live FROM Order_Header h "
        "LEFT JOIN (SELECT Invoice_Order_Number, COUNT(*) AS n FROM Invoices "
        "WHERE Invoice_ChangedTo = 0 AND Invoice_Deleted = 0 GROUP BY Invoice_Order_Number) c "
        "ON c.Invoice_Order_Number = h.Order_Number "
        "WHERE h.Invoice_Number <> 0 ORDER BY h.Order_Number"));
    for (const db::Row& h : headers) {
        const QString order = digits(needed(h, "Order_Number", QStringLiteral("an invoiced order")));
        const long live = value::toLong(h.value(QStringLiteral("live")), 0);
        // Exactly one live invoice passes. If invoice 500 was changed to 501 and both carry this
        // order number, only 501 counts and the order is in order; if 501 is then deleted, the
        // count is 0 and the order is reported.
        if (live == 0)
            lines << QStringLiteral("Order Number: ") + order +
                         QStringLiteral(" has no associated invoice. Invoice=") +
                         digits(h.value(QStringLiteral("Invoice_Number")));
        else if (live > 1)
            lines << QStringLiteral("Order Number: ") + order +
                         QStringLiteral(" has more than one associated invoice.");
    }
}

} // namespace

ValidationResult validateInvoices(db::Database& db, const QDate& cutoff)
{
    ValidationResult result;
    QStringList& lines = result.lines;
    checkOrders(db, lines);

    // Both queries below take this one value, so the receivable entries read belong to the same
    // invoices that the loop visits.
    const db::Params bound{{QStringLiteral(":d"), cutoff.toString(Qt::ISODate)}};
    // Every invoice up to the cut-off, posted mark or not, with the number of order headers of its
    // order and its customer's statement account (found = whether the customer is on file).
    const auto invoices = db.rows(
        QStringLiteral(
            "SELECT i.Invoice_Number, i.Invoice_Order_Number, i.C_Number, i.Invoice_Date, i.Invoice_Total, "
            "i.Invoice_ChangedTo, i.Invoice_Deleted, i.Invoice_Type, COALESCE(h.n, 0) AS headers, "
            "c.C_Number AS found, c.C_StatementAccount FROM Invoices i "
            "LEFT JOIN (SELECT Order_Number, COUNT(*) AS n FROM Order_Header GROUP BY Order_Number) h "
            "ON h.Order_Number = i.Invoice_Order_Number "
            "LEFT JOIN Customer c ON c.C_Number = i.C_Number "
            "WHERE i.Invoice_Date <= :d ORDER BY i.Invoice_Number"),
        bound);
    // Their receivable entries, of any account, type and date, in one read; matched below.
    std::unordered_map<std::int32_t, std::vector<Entry>> entries;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Invoice_Number, C_Number, AR_Date, Amount "
                                "FROM Cust_Receivables WHERE Invoice_Number IN "
                                "(SELECT Invoice_Number FROM Invoices WHERE Invoice_Date <= :d) "
                                "ORDER BY P_Number"),
                 bound))
        entries[rowValue::whole(r, QStringLiteral("Invoice_Number"))].push_back(
            Entry{rowValue::whole(r, QStringLiteral("C_Number")),
                  rowValue::date(r, QStringLiteral("AR_Date")), r.value(QStringLiteral("Amount"))});

    for (const db::Row& i : invoices) {
        // The needed fields are read before any test, even for a deleted invoice, so one empty
        // field in any invoice up to the cut-off stops the check.
        const QVariant numberValue = needed(i, "Invoice_Number", QStringLiteral("an invoice"));
        const QString invoice = digits(numberValue);
        const QString what = QStringLiteral("invoice ") + invoice;
        const QVariant orderNumber = needed(i, "Invoice_Order_Number", what);
        const QString customer = digits(needed(i, "C_Number", what));
        const QDate date = value::toDate(needed(i, "Invoice_Date", what)).value_or(QDate());
        const Currency total = value::toCurrency(needed(i, "Invoice_Total", what));
        const long changedTo = value::toLong(needed(i, "Invoice_ChangedTo", what), 0);
        const bool deleted = value::toDouble(needed(i, "Invoice_Deleted", what)) != 0;
        const long type = value::toLong(needed(i, "Invoice_Type", what), 0);
        // Only a live invoice must have exactly one order header; changed and deleted ones go
        // straight to the receivable test.
        const bool live = changedTo == 0 && !deleted;
        if (live) {
            const long headers = value::toLong(i.value(QStringLiteral("headers")), 0);
            if (headers == 0)
                lines << QStringLiteral("Invoice Number: ") + invoice +
                             QStringLiteral(" has no associated order number: ") + digits(orderNumber);
            else if (headers > 1)
                lines << QStringLiteral("Invoice Number: ") + invoice +
                             QStringLiteral(" has more than one associated order.");
        }
        // A customer not on file has account 0 as its statement account.
        const std::int32_t own = value::toLong(customer, 0);
        // An entry may stand under the customer itself or under its statement account. For
        // customer 120 with statement account 100, entries of accounts 120 and 100 count and one
        // of account 300 is ignored.
        const std::int32_t chain =
            i.isNull(QStringLiteral("found"))
                ? 0
                : value::toLong(needed(i, "C_StatementAccount", QStringLiteral("customer ") + customer), 0);
        // One condition tests both accounts, so an entry is taken once even when the customer is
        // its own statement account.
        std::vector<const Entry*> mine;
        const auto found = entries.find(value::toLong(numberValue, 0));
        if (found != entries.end())
            for (const Entry& e : found->second)
                if (e.account == own || e.account == chain) mine.push_back(&e);
        const QString inReceivables =
            QStringLiteral(" found in accounts receivable for customer: ") + customer;
        // The first case that applies decides, and the first three expect no entry at all. An
        // invoice both deleted and changed is therefore reported as deleted only.
        if (deleted) {
            if (!mine.empty()) lines << QStringLiteral("Deleted Invoice Number: ") + invoice + inReceivables;
        } else if (changedTo != 0) {
            if (!mine.empty())
                lines << QStringLiteral("Invoice Number: ") + invoice + inReceivables +
                             QStringLiteral("\r\n even though it was changed to invoice: ") +
                             QString::number(changedTo);
        } else if (type != 0) {
            if (!mine.empty()) lines << QStringLiteral("CASH Invoice Number: ") + invoice + inReceivables;
        } else {
            // A live invoice of type 0 needs exactly one entry dated on the invoice date. With an
            // invoice of 1 March and entries of 1 March and 5 March, the second is left out and
            // the first goes on to the amount test.
            std::vector<const Entry*> dated;
            for (const Entry* e : mine)
                if (e->date == date) dated.push_back(e);
            if (dated.empty())
                lines << QStringLiteral("Invoice Number: ") + invoice +
                             QStringLiteral(" was not found in accounts receivable for customer: ") +
                             customer;
            else if (dated.size() > 1)
                lines << QStringLiteral("Invoice Number: ") + invoice +
                             QStringLiteral(" has more than one entry in accounts receivable.");
            else {
                const QVariant amountValue = dated.front()->amount;
                if (amountValue.isNull())
                    throw Error(errInvalidUseOfNull,
                                QStringLiteral("Invalid use of Null: Amount of the receivable entry of ") +
                                    what + QStringLiteral(" is empty"));
                const Currency amount = value::toCurrency(amountValue);
                // The comparison has no tolerance: a total of 100.00 against an entry of 100.01 is
                // reported.
                if (amount != total)
                    lines << QStringLiteral("Invoice Number: ") + invoice +
                                 QStringLiteral(" amount does not match accounts receivable amount. ") +
                                 value::numberText(amount.toDouble()) + QStringLiteral(" <> ") +
                                 value::numberText(total.toDouble());
            }
        }
    }
    return result;
}

} // namespace kx::posting
