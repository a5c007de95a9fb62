#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <QStringList>

namespace kx::taxes
{

// OTP type numbers with a meaning of their own: cigarettes (rate per 200 sticks), and the row that
// stands for every type without a row of its own at a jurisdiction.
constexpr int cigaretteType = 6;
constexpr int allOtherTypes = 999;
constexpr int sticksPerCigaretteRate = 200;

// The calculation options 0 to 9 of the expanded model, as its window lists them.
QStringList otpOptionTexts();
constexpr int otpOptionCount = 10;
// The percent options (2, 3, 4, 5, 7); every other option is an amount in dollars. A number outside
// the list counts as a percent, as the rate grid's "PCT" column shows it.
bool isPercentOption(int option);
// Options 1 and 8 tax ounces, and only they know a break point.
bool usesBreakPoint(int option);

// One rate row of the expanded model.
struct OtpRate {
    int state = 0;
    int county = 0;
    int city = 0;
    int otpNumber = 0;
    Currency rate;
    int option = 0;
    int specialRule = 0;
    Currency breakPoint;
    Currency rate2;
};
OtpRate otpRateFromRow(const db::Row& row);

// The tax of U units at a rate with a break point B: U x rate while U <= B (or without a break point),
// else B x rate plus (U - B) x the second rate, each product rounded to cents as order entry rounds.
Currency breakPointTax(double units, Currency rate, Currency breakPoint, Currency rate2);

} // namespace kx::taxes
