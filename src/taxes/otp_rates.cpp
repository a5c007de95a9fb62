/*
 * Turns TaxRates_OTP rows into OtpRate values and tells how an option number is to be read: as a
 * percent or a dollar amount, with or without a break point. breakPointTax works out a two-step
 * amount from plain numbers. Nothing here keeps state or queries the database, so the functions
 * can be called in any order.
 */
#include "taxes/otp_rates.h"

#include "common/money.h"
#include "platform/convert.h"

namespace kx::taxes
{

QStringList otpOptionTexts()
{
    return {QStringLiteral("0: $ Rate / 'Sticks'"),        QStringLiteral("1: $ Rate / 'Ounce'"),
            QStringLiteral("2: % Rate on 'Net Cost'"),     QStringLiteral("3: % Rate on 'Base Cost'"),
            QStringLiteral("4: % Rate on 'Price'"),        QStringLiteral("5: % Rate on 'Price/Cost'"),
            QStringLiteral("6: $ Rate / 'Pack'"),          QStringLiteral("7: % Rate on 'MFG Inv Cost'"),
            QStringLiteral("8: $ Rate / 'Ounce Rounded'"), QStringLiteral("9: $ Rate / 'Special Tax Units'")};
}

bool isPercentOption(int option)
{
    return option != 0 && option != 1 && option != 6 && option != 8 && option != 9;
}

bool usesBreakPoint(int option)
{
    return option == 1 || option == 8;
}

OtpRate otpRateFromRow(const db::Row& row)
{
    auto whole = [&](const char* name) { return value::toLong(row.value(QString::fromLatin1(name)), 0); };
    auto money = [&](const char* name) {
        return Currency::fromVariant(row.value(QString::fromLatin1(name)));
    };
    OtpRate r;
    r.state = whole("Tax_Code_State");
    r.county = whole("Tax_Code_County");
    r.city = whole("Tax_Code_City");
    r.otpNumber = whole("OTP_Number");
    r.rate = money("OTP_Rate");
    r.option = whole("OTP_Option");
    r.specialRule = whole("OTP_SpecialRule");
    r.breakPoint = money("OTP_BreakPoint");
    r.rate2 = money("OTP_Rate2");
    return r;
}

Currency breakPointTax(double units, Currency rate, Currency breakPoint, Currency rate2)
{
    const double b = breakPoint.toDouble();
    // A break point of zero or less means one rate for all units, and units equal to the break
    // point still take the first rate. Ten units at 0.50 with break point 6 and second rate 0.25
    // give 3.00 + 1.00 = 4.00.
    if (b <= 0 || units <= b) return Currency::fromNumber(common::roundCents(units * rate.toDouble()));
    return Currency::fromNumber(common::roundCents(b * rate.toDouble())) +
           Currency::fromNumber(common::roundCents((units - b) * rate2.toDouble()));
}

} // namespace kx::taxes
