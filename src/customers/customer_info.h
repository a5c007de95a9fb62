#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <array>

namespace kx::customers
{

// The ageing of a customer's open receivables as the information pop-up shows it.
enum AgeingBucket { Current, Over7, Over14, Over30, Over60 };
constexpr int kAgeingBuckets = 5;

// "CURRENT", "OVER 7", "OVER 14", "OVER 30", "OVER 60".
QString ageingHeading(int bucket);
// The bucket of an entry so many days past its due date: not yet due and up to 7 days late is
// current; each "OVER n" bucket holds more than n days late.
AgeingBucket ageingBucketOf(long daysPastDue);

struct Ageing {
    Currency total;
    std::array<Currency, kAgeingBuckets> buckets{};
};

// Sums the open part (amount - applied) of the customer's open entries into the total and the
// bucket of each entry's age on `today`; an entry is due `daysTilDue` days after its date. Payments
// and credits are negative and lower the bucket of their own date. An entry without a date counts
// as current.
Ageing ageReceivables(db::Database& db, long customer, int daysTilDue, const QDate& today);

// The customer's days until due as the ageing takes it: empty counts as 0.
int daysTilDueOf(const db::Row& customer);

// "$1234.50": the total balance and the credit limit (no thousands separator).
QString balanceText(Currency amount);
// "$1,234.50 " or "($50.00)", right-aligned in 12 characters; a longer text is shown whole.
QString bucketText(Currency amount);
// "PRICING LEVEL = N/A" for level 0, else "PRICING LEVEL = 3".
QString priceLevelText(int level);

} // namespace kx::customers
