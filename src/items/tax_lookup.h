#pragma once

#include "db/db.h"
#include "taxes/otp_rates.h"

#include <optional>

namespace kx::items
{

// The OTP rate rows that tax one line of a customer with state, county and city codes, level by level;
// a level without a row charges nothing and the three amounts are kept apart.
struct OtpLevelRates {
    std::optional<taxes::OtpRate> state;
    std::optional<taxes::OtpRate> county;
    std::optional<taxes::OtpRate> city;
};

// At each level the row of the item's OTP type, else (not for cigarettes) the level's 999 row. The state
// rows are those with county and city 0; a county row is one of the customer's county with city 0, a
// city row one of the customer's city with county 0. A code of 0 means the customer has no such
// jurisdiction, so that level charges nothing.
OtpLevelRates otpRatesFor(db::Database& db, int state, int county, int city, int otpType);

} // namespace kx::items
