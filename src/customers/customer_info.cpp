/*
 * Works out how overdue a customer's receivables are and formats figures for display.
 * ageReceivables turns each open entry into days past due, lets ageingBucketOf pick the bucket and
 * adds the open amount both there and to the total, so the buckets add up to the total.
 */
#include "customers/customer_info.h"

#include "platform/convert.h"
#include "platform/format.h"

namespace kx::customers
{

QString ageingHeading(int bucket)
{
    // The order follows AgeingBucket, whose values serve as the index; bucket must lie between 0
    // and 4, as it is not checked.
    static const char* const headings[kAgeingBuckets] = {"CURRENT", "OVER 7", "OVER 14", "OVER 30",
                                                         "OVER 60"};
    return QString::fromLatin1(headings[bucket]);
}

AgeingBucket ageingBucketOf(long daysPastDue)
{
    // Each limit is the first day of the next bucket, so 14 days late is still Over7 and 15 is
    // Over14.
    if (daysPastDue < 8) return Current;
    if (daysPastDue < 15) return Over7;
    if (daysPastDue < 31) return Over14;
    if (daysPastDue < 61) return Over30;
    return Over60;
}

Ageing ageReceivables(db::Database& db, long customer, int daysTilDue, const QDate& today)
{
    Ageing a;
    db::Statement s(db, QStringLiteral("SELECT Amount, Applied, AR_Date FROM Cust_Receivables "
                                       "WHERE Amount <> Applied AND C_Number = :n ORDER BY AR_Date"));
    s.bind(QStringLiteral(":n"), static_cast<qlonglong>(customer));
    s.exec();
    while (s.next()) {
        const Currency open = Currency::fromVariant(s.value(QStringLiteral("Amount"))) -
                              Currency::fromVariant(s.value(QStringLiteral("Applied")));
        a.total += open;
        const QVariant stored = s.value(QStringLiteral("AR_Date"));
        // Stored dates are ISO text; the general reader is kept for anything else.
        QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
        if (!date.isValid()) date = value::toDate(stored).value_or(QDate());
        // An entry dated 30 days ago with 10 days until due is 20 days late and falls in Over14.
        const long late = date.isValid() ? static_cast<long>(date.daysTo(today)) - daysTilDue : 0;
        a.buckets[ageingBucketOf(late)] += open;
    }
    return a;
}

int daysTilDueOf(const db::Row& customer)
{
    return value::toLong(customer.value(QStringLiteral("C_DaysTilDue")), 0);
}

QString balanceText(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$######0.00"));
}

QString bucketText(Currency amount)
{
    // Right-aligned but never cut: a cut amount would show a wrong figure.
    return value::formatNumber(amount, QStringLiteral("$###,##0.00 ;($##,##0.00)"))
        .rightJustified(12, QLatin1Char(' '));
}

QString priceLevelText(int level)
{
    return QStringLiteral("PRICING LEVEL = ") +
           (level == 0 ? QStringLiteral("N/A") : QString::number(level));
}

} // namespace kx::customers
