#include "taxes/customer_tax_sets.h"

#include "db/row_values.h"
#include "session/settings.h"

namespace kx::taxes
{

namespace rv = rowValue;

TaxRuleRow TaxRuleRow::fromRow(const db::Row& r)
{
    TaxRuleRow t;
    t.Taxclass = rv::whole(r, QStringLiteral("TaxClass"));
    t.Taxcode = rv::whole(r, QStringLiteral("Taxcode"));
    t.OtherLevel = rv::whole(r, QStringLiteral("OtherLevel"));
    t.Taxrule = rv::text(r, QStringLiteral("Taxrule"));
    t.Taxrate = rv::number(r, QStringLiteral("Taxrate"));
    t.Pct = rv::flag(r, QStringLiteral("Pct"));
    t.Option = rv::whole(r, QStringLiteral("Option"));
    return t;
}

const std::vector<taxes::OtpRate>& CustomerTaxSets::otpRates(std::int32_t taxClass) const
{
    return taxClass == StateClass    ? rstTaxratesOTP
           : taxClass == CountyClass ? rstTaxratesCountyOTP
                                     : rstTaxratesCityOTP;
}

const std::vector<TaxRuleRow>& CustomerTaxSets::specialRules(std::int32_t taxClass) const
{
    return taxClass == StateClass    ? rstSpecialTaxRules_State
           : taxClass == CountyClass ? rstSpecialTaxRules_County
                                     : rstSpecialTaxRules_City;
}

namespace
{

std::vector<TaxRuleRow> ruleRows(db::Database& db, std::int32_t taxClass, std::int32_t code)
{
    std::vector<TaxRuleRow> rows;
    // A customer without a code of the class has no rules of it, whatever rows carry code 0.
    if (code == 0) return rows;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT * FROM Taxrules WHERE TaxClass = :class AND Taxcode = :code "
                                "ORDER BY Rule_ID"),
                 {{QStringLiteral(":class"), taxClass}, {QStringLiteral(":code"), code}}))
        rows.push_back(TaxRuleRow::fromRow(r));
    return rows;
}

std::vector<taxes::OtpRate> otpRows(db::Database& db, const QString& where, const db::Params& params)
{
    std::vector<taxes::OtpRate> rows;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM TaxRates_OTP WHERE ") + where, params))
        rows.push_back(taxes::otpRateFromRow(r));
    return rows;
}

struct CustomerCodes {
    std::int32_t state = 0;
    std::int32_t county = 0;
    std::int32_t city = 0;
};

CustomerCodes codesOf(const db::Row& row)
{
    return {rv::whole(row, QStringLiteral("C_SalesTaxCode")), rv::whole(row, QStringLiteral("C_Field01")),
            rv::whole(row, QStringLiteral("C_Field02"))};
}

} // namespace

void getCustSpecialTaxRules(db::Database& db, const std::optional<db::Row>& customer, CustomerTaxSets& sets)
{
    if (!customer) return;
    const CustomerCodes c = codesOf(*customer);
    sets.rstSpecialTaxRules_State = ruleRows(db, StateClass, c.state);
    sets.rstSpecialTaxRules_County = ruleRows(db, CountyClass, c.county);
    sets.rstSpecialTaxRules_City = ruleRows(db, CityClass, c.city);
}

void loadCustomerTaxSets(db::Database& db, const Settings& settings, const std::optional<db::Row>& customer,
                         CustomerTaxSets& sets)
{
    if (!customer) return;
    getCustSpecialTaxRules(db, customer, sets);
    if (settings.otpTaxModel != 2) return;
    const CustomerCodes c = codesOf(*customer);
    const QString s = QStringLiteral(":s");
    const QString local = QStringLiteral(":local");
    sets.rstTaxratesOTP =
        otpRows(db, QStringLiteral("Tax_Code_State = :s AND Tax_Code_County = 0 AND Tax_Code_City = 0"),
                {{s, c.state}});
    sets.rstTaxratesCountyOTP =
        otpRows(db, QStringLiteral("Tax_Code_County = :local AND Tax_Code_State = :s"),
                {{local, c.county}, {s, c.state}});
    sets.rstTaxratesCityOTP = otpRows(db, QStringLiteral("Tax_Code_City = :local AND Tax_Code_State = :s"),
                                      {{local, c.city}, {s, c.state}});
}

} // namespace kx::taxes
