/*
 * Finds receivables entries by invoice number, reference or amount across all customers. Each
 * search field supplies a SQL condition and a check in memory to one shared helper, which runs the
 * query and collects the rows that pass. The SQL may let through more than was asked for; the
 * check settles it. Blank text and unreadable amounts come back as a problem without a query.
 */
#include "receivables/entry_search.h"

#include "common/wildcards.h"
#include "platform/convert.h"

namespace kx::receivables
{

namespace
{

// Ends at WHERE, so a condition must always follow.
const QString kSelect = QStringLiteral("SELECT P_Number, C_Number, Invoice_Number, AR_Type, AR_Ref, AR_Date, "
                                       "Amount, Applied FROM Cust_Receivables WHERE ");
const QString kOrder = QStringLiteral(" ORDER BY C_Number, AR_Date, P_Number");

// Drops the sign, so -50 and 50 both give 50.00. A number that the currency conversion rejects
// with an Error ends as no amount.
std::optional<Currency> amountOf(const QString& text)
{
    try {
        const auto n = value::toPlatformNumber(text);
        if (!n) return std::nullopt;
        const Currency c = value::toCurrency(*n);
        return c < Currency() ? -c : c;
    } catch (const Error&) {
        return std::nullopt;
    }
}

// A whole number an invoice number can hold, written plainly.
std::optional<std::int32_t> plainInvoiceNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // toLongLong would also accept a sign, so "+12" is turned away here and searched as a pattern.
    // "007" passes and looks up invoice 7; 2147483648 is too large and becomes a pattern too.
    for (const QChar c : text)
        if (!c.isDigit()) return std::nullopt;
    if (!ok || n > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

} // namespace

EntrySearch searchEntries(db::Database& db, SearchField field, const QString& typed)
{
    EntrySearch out;
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        out.problem = EntrySearch::Problem::NoText;
        return out;
    }
    const auto take = [&](const QString& where, const db::Params& params, const auto& keep) {
        for (const db::Row& r : db.rows(kSelect + where + kOrder, params)) {
            ReceivableEntry e = receivableEntryOf(r);
            if (keep(e)) out.rows.push_back(std::move(e));
        }
    };
    const auto all = [](const ReceivableEntry&) { return true; };

    switch (field) {
    case SearchField::InvoiceNumber:
        if (const auto n = plainInvoiceNumber(text)) {
            take(QStringLiteral("Invoice_Number = :n"), {{QStringLiteral(":n"), *n}}, all);
        } else {
            // The number is cast to text so that LIKE can work on it. When the pattern sets
            // needsCheck, the match is repeated on the number's own digits.
            const common::WildcardPattern p = common::wildcardPattern(text);
            take(
                db.likeCondition(QStringLiteral("CAST(Invoice_Number AS VARCHAR(20))"), QStringLiteral(":p")),
                {{QStringLiteral(":p"), p.like}}, [&](const ReceivableEntry& e) {
                    return !p.needsCheck || p.matches(QString::number(e.invoiceNumber));
                });
        }
        break;
    case SearchField::Reference: {
        const common::WildcardPattern p = common::wildcardPattern(text);
        take(db.likeCondition(QStringLiteral("AR_Ref"), QStringLiteral(":p")),
             {{QStringLiteral(":p"), p.like}},
             [&](const ReceivableEntry& e) { return !p.needsCheck || p.matches(e.ref); });
        break;
    }
    case SearchField::Amount: {
        const auto size = amountOf(text);
        if (!size) {
            out.problem = EntrySearch::Problem::InvalidAmount;
            return out;
        }
        // The stored decimals are found within half a ten-thousandth and then compared exactly.
        const double a = size->toDouble();
        // For 50 the ranges are 49.99995 to 50.00005 and -50.00005 to -49.99995. For 0 the two
        // coincide, and the OR still returns a row once.
        const double slack = 0.00005;
        take(QStringLiteral("(Amount BETWEEN :lo AND :hi OR Amount BETWEEN :nlo AND :nhi)"),
             {{QStringLiteral(":lo"), a - slack},
              {QStringLiteral(":hi"), a + slack},
              {QStringLiteral(":nlo"), -a - slack},
              {QStringLiteral(":nhi"), -a + slack}},
             [&](const ReceivableEntry& e) { return e.amount == *size || e.amount == -*size; });
        break;
    }
    }
    return out;
}

} // namespace kx::receivables
