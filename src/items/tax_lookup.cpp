/*
 * One query fetches the state's rows for the wanted OTP type and its fallback, and each level then
 * picks at most one row from that list in memory.
 */
#include "items/tax_lookup.h"

namespace kx::items
{

OtpLevelRates otpRatesFor(db::Database& db, int state, int county, int city, int otpType)
{
    OtpLevelRates out;
    if (state == 0) return out;
    // For cigarettes the fallback equals the type itself, so no general row can stand in.
    const int fallback = otpType == taxes::cigaretteType ? otpType : taxes::allOtherTypes;
    std::vector<taxes::OtpRate> rows;
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT * FROM TaxRates_OTP WHERE Tax_Code_State = :s AND OTP_Number IN (:t, :f)"),
                 {{QStringLiteral(":s"), state},
                  {QStringLiteral(":t"), otpType},
                  {QStringLiteral(":f"), fallback}}))
        rows.push_back(taxes::otpRateFromRow(r));

    // An exact type wins wherever it stands; the first fallback row is only remembered. With
    // otpType 3 and matching rows 999, then 3, the second is returned.
    auto pick = [&](auto atLevel) -> std::optional<taxes::OtpRate> {
        const taxes::OtpRate* general = nullptr;
        for (const taxes::OtpRate& r : rows) {
            if (!atLevel(r)) continue;
            if (r.otpNumber == otpType) return r;
            if (r.otpNumber == fallback && !general) general = &r;
        }
        if (general) return *general;
        return std::nullopt;
    };
    out.state = pick([](const taxes::OtpRate& r) { return r.county == 0 && r.city == 0; });
    if (county != 0)
        out.county = pick([&](const taxes::OtpRate& r) { return r.county == county && r.city == 0; });
    if (city != 0) out.city = pick([&](const taxes::OtpRate& r) { return r.city == city && r.county == 0; });
    return out;
}

} // namespace kx::items
