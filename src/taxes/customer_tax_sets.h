#pragma once

#include "db/db.h"
#include "taxes/otp_rates.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::taxes
{

// Jurisdiction classes of the special tax rules, in the order a line is taxed.
enum TaxClass : std::int32_t { StateClass = 0, CountyClass = 1, CityClass = 2 };

// One Taxrules row: a special tax rule of one class, code and other-tax level.
struct TaxRuleRow {
    std::int32_t Taxclass = 0;
    std::int32_t Taxcode = 0;
    std::int32_t OtherLevel = 0;
    QString Taxrule;
    double Taxrate = 0;
    bool Pct = false;
    std::int32_t Option = 0;

    static TaxRuleRow fromRow(const db::Row& row);
};

// The customer's tax context, in the order its rows were read: the expanded-model rate rows of its
// state (county and city 0), of its county and of its city within that state, and its special rules
// of the three codes. Replaced when the order screen takes up a customer.
struct CustomerTaxSets {
    std::vector<taxes::OtpRate> rstTaxratesOTP;
    std::vector<taxes::OtpRate> rstTaxratesCountyOTP;
    std::vector<taxes::OtpRate> rstTaxratesCityOTP;
    std::vector<TaxRuleRow> rstSpecialTaxRules_State;
    std::vector<TaxRuleRow> rstSpecialTaxRules_County;
    std::vector<TaxRuleRow> rstSpecialTaxRules_City;

    const std::vector<taxes::OtpRate>& otpRates(std::int32_t taxClass) const;
    const std::vector<TaxRuleRow>& specialRules(std::int32_t taxClass) const;
};

// The special tax rules of the customer of the row given, class by class: a code of 0 (or none)
// gives that class no rules. The order import calls it on its own.
void getCustSpecialTaxRules(db::Database& db, const std::optional<db::Row>& customer, CustomerTaxSets& sets);

// Everything the line taxes read for the customer of the row given: its special rules and, with
// the expanded tax model (otpTaxModel 2), its TaxRates_OTP rows. Under the other model the rate sets
// are left as they were. Does nothing without a customer row.
void loadCustomerTaxSets(db::Database& db, const Settings& settings, const std::optional<db::Row>& customer,
                         CustomerTaxSets& sets);

} // namespace kx::taxes
