/*
 * Converts legacy tax data to the OTP model and removes types and codes that nothing uses.
 * addNewOtpTaxRecords turns the rate columns of the state, county and city tables into
 * TaxRates_OTP rows, and setOTPLegacyValues unpacks the packed tax number of history lines.
 * unusedOtpTypes finds the types that can be offered for deletion, and deleteOtpTypes tests each
 * one again before removing it. Each function that writes does so inside one transaction,
 * committed as its last database step.
 */
#include "taxes/otp_conversion.h"

#include "db/row_values.h"

#include <array>
#include <set>
#include <tuple>

namespace kx::taxes
{

namespace
{
// A legacy rate column, the OTP type it becomes and the column of its option (none for cigarettes).
struct LegacyRate {
    const char* rate;
    int otp;
    const char* option;
};
constexpr std::array<LegacyRate, 6> kLegacyRates{{{"CigTaxRate", 6, nullptr},
                                                  {"OtherTaxRate01", 1, "Other01Option"},
                                                  {"OtherTaxRate02", 2, "Other02Option"},
                                                  {"OtherTaxRate03", 3, "Other03Option"},
                                                  {"OtherTaxRate04", 4, "Other04Option"},
                                                  {"TobaccoTaxRate", 5, "TobaccoTaxOption"}}};

// A county or city code keeps its row while any rate is set or anything names it.
QString deletableCondition(const char* table, const char* customerField, const char* trackingField,
                           const char* invoiceField)
{
    // Each rate adds a test ending in AND, which the NOT EXISTS part then completes. A null rate
    // counts as no rate.
    QString rates;
    for (const char* f : {"TaxRate", "CigTaxRate", "TobaccoTaxRate", "OtherTaxRate01", "OtherTaxRate02",
                          "OtherTaxRate03", "OtherTaxRate04"})
        rates += QStringLiteral("COALESCE(%1, 0) = 0 AND ").arg(QLatin1String(f));
    // Only the code is compared, not the state: a customer with county code 12 keeps every county
    // row with code 12. NOT EXISTS also stays reliable when some referring rows hold null, which
    // NOT IN would not.
    return rates +
           QStringLiteral("NOT EXISTS (SELECT 1 FROM Customer WHERE Customer.%2 = %1.TaxCode) AND "
                          "NOT EXISTS (SELECT 1 FROM Item_Tracking WHERE Item_Tracking.%3 = %1.TaxCode) "
                          "AND NOT EXISTS (SELECT 1 FROM Invoices_Updated WHERE "
                          "Invoices_Updated.%4 = %1.TaxCode)")
               .arg(QLatin1String(table), QLatin1String(customerField), QLatin1String(trackingField),
                    QLatin1String(invoiceField));
}

// Select and delete share one condition, and the codes are read first because they are gone
// afterwards. The caller holds the transaction that keeps the two steps together.
std::vector<int> deleteUnusedCodes(db::Database& db, const char* table, const char* kind,
                                   const QString& condition,
                                   const std::function<void(const QString&)>& status)
{
    std::vector<int> codes;
    // A code can have rows under several states; DISTINCT reports it once, though the delete
    // removes all its matching rows.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT DISTINCT TaxCode FROM %1 WHERE %2 ORDER BY TaxCode")
                     .arg(QLatin1String(table), condition))) {
        codes.push_back(rowValue::whole(r.value(QStringLiteral("TaxCode"))));
        // The status is called before the delete, while the transaction is still open, and may be
        // left empty.
        if (status) status(QLatin1String(kind) + QString::number(codes.back()));
    }
    if (!codes.empty())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), condition));
    return codes;
}

// Items, history lines, expanded rate rows, extended rules and open order lines all name a type.
bool typeInUse(db::Database& db, int number)
{
    // The CASE turns the test into a plain 1 or 0, since not every engine can select EXISTS as a
    // value.
    return db.scalar(
                 QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Inventory WHERE I_Field02 = :n1) OR "
                                "EXISTS (SELECT 1 FROM Item_Tracking WHERE OTP_Level = :n2) OR "
                                "EXISTS (SELECT 1 FROM TaxRates_OTP WHERE OTP_Number = :n3) OR "
                                "EXISTS (SELECT 1 FROM Taxrules WHERE OtherLevel = :n4) OR "
                                "EXISTS (SELECT 1 FROM Order_Detail WHERE OTP_Level = :n5) "
                                "THEN 1 ELSE 0 END"),
                 {{QStringLiteral(":n1"), number},
                  {QStringLiteral(":n2"), number},
                  {QStringLiteral(":n3"), number},
                  {QStringLiteral(":n4"), number},
                  {QStringLiteral(":n5"), number}})
               .toInt() != 0;
}
} // namespace

int setOTPLegacyValues(db::Database& db)
{
    // Digits from the left: level, state (2), county (2), city (2), then two flags the step leaves.
    // Whole-number division and remainder give the same digits on every engine.
    db::Transaction t(db);
    // Tax_Info 312045600 gives level 3, state 12, county 4 and city 56; the last two digits are
    // ignored. The range admits exactly nine digits, so the level is 1 to 9. Lines that already
    // have a level are left alone, which makes a second run harmless to converted lines.
    const int n = db.execute(QStringLiteral(
        "UPDATE Item_Tracking SET OTP_Level = Tax_Info / 100000000, "
        "OTP_State_Code = (Tax_Info / 1000000) % 100, OTP_County_Code = (Tax_Info / 10000) % 100, "
        "OTP_City_Code = (Tax_Info / 100) % 100 "
        "WHERE COALESCE(OTP_Level, 0) = 0 AND Tax_Info >= 100000000 AND Tax_Info <= 999999999"));
    t.commit();
    return n;
}

std::vector<OtpTypeEntry> unusedOtpTypes(db::Database& db)
{
    std::vector<OtpTypeEntry> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number"))) {
        const int number = rowValue::whole(r.value(QStringLiteral("OT_Number")));
        // Type 6 is the cigarette type and is never offered, even when nothing refers to it.
        if (number == 6 || typeInUse(db, number)) continue;
        out.push_back({number, rowValue::asText(r, QStringLiteral("OT_Description"))});
    }
    return out;
}

QString deleteOtpTypeQuestion(const OtpTypeEntry& type)
{
    return QStringLiteral("OK to delete OTP Type %1 %2").arg(type.number).arg(type.description);
}

// The result lists the types that passed the test, so a caller can see which of the chosen ones
// were kept. A number that has no row in OtherTaxes is listed too if nothing refers to it.
std::vector<int> deleteOtpTypes(db::Database& db, const std::vector<int>& chosen)
{
    std::vector<int> deleted;
    db::Transaction t(db);
    for (int number : chosen) {
        // Something may have taken the type up since the question.
        if (number == 6 || typeInUse(db, number)) continue;
        db.execute(QStringLiteral("DELETE FROM OtherTaxes WHERE OT_Number = :n"),
                   {{QStringLiteral(":n"), number}});
        deleted.push_back(number);
    }
    t.commit();
    return deleted;
}

DeletedTaxCodes otpDeleteTaxCodes(db::Database& db, const std::function<void(const QString&)>& status)
{
    DeletedTaxCodes out;
    // Counties and cities share one transaction, so neither deletion is committed without the
    // other. State codes are not touched.
    db::Transaction t(db);
    out.counties = deleteUnusedCodes(
        db, "TaxRates_County", "COUNTY ",
        deletableCondition("TaxRates_County", "C_Field01", "OTP_County_Code", "CountyTax_Code"), status);
    out.cities = deleteUnusedCodes(
        db, "TaxRates_City", "CITY ",
        deletableCondition("TaxRates_City", "C_Field02", "OTP_City_Code", "CityTax_Code"), status);
    t.commit();
    return out;
}

// Lists the county and city codes that addNewOtpTaxRecords would convert with state 0, because it
// takes the state from this same column.
std::vector<StatelessCode> codesWithoutState(db::Database& db)
{
    std::vector<StatelessCode> out;
    for (const auto& [table, kind] :
         {std::pair{"TaxRates_County", "COUNTY Tax Code "}, std::pair{"TaxRates_City", "CITY Tax Code "}})
        for (const db::Row& r : db.rows(QStringLiteral("SELECT TaxCode FROM %1 WHERE StateTaxCode = 0 "
                                                       "ORDER BY TaxCode")
                                            .arg(QLatin1String(table))))
            out.push_back(
                {QLatin1String(kind) + QString::number(rowValue::whole(r.value(QStringLiteral("TaxCode"))))});
    return out;
}

std::vector<QString> addNewOtpTaxRecords(db::Database& db)
{
    using Key = std::tuple<int, int, int, int>; // state, county, city, OTP type
    std::vector<QString> existing;
    db::Transaction t(db);
    // Holds the keys already stored and those added during this run, so one lookup catches both
    // kinds of duplicate.
    std::set<Key> present;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Tax_Code_State, Tax_Code_County, Tax_Code_City, OTP_Number FROM TaxRates_OTP")))
        present.insert({rowValue::whole(r.value(QStringLiteral("Tax_Code_State"))),
                        rowValue::whole(r.value(QStringLiteral("Tax_Code_County"))),
                        rowValue::whole(r.value(QStringLiteral("Tax_Code_City"))),
                        rowValue::whole(r.value(QStringLiteral("OTP_Number")))});
    std::vector<QVariantList> rows;
    const struct {
        const char* table;
        int level; // 0 state, 1 county, 2 city
    } sources[] = {{"TaxRates", 0}, {"TaxRates_County", 1}, {"TaxRates_City", 2}};
    for (const auto& source : sources) {
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY TaxCode").arg(QLatin1String(source.table)))) {
            const int code = rowValue::whole(r.value(QStringLiteral("TaxCode")));
            // A state row is its own state; the others name theirs. County 5 of state 12 becomes
            // the key 12, 5, 0 plus the type, and state 12 itself becomes 12, 0, 0.
            const int state =
                source.level == 0 ? code : rowValue::whole(r.value(QStringLiteral("StateTaxCode")));
            const int county = source.level == 1 ? code : 0;
            const int city = source.level == 2 ? code : 0;
            for (const LegacyRate& legacy : kLegacyRates) {
                const double rate = rowValue::number(r, QLatin1String(legacy.rate));
                // A zero or null rate yields no record, and no "Existing" line either.
                if (rate == 0) continue;
                // The insert both tests and claims the key. The record already there wins: its
                // rate is not updated, and the clash is only reported. Running the conversion
                // again therefore adds nothing for keys already converted.
                if (!present.insert({state, county, city, legacy.otp}).second) {
                    existing.push_back(QStringLiteral("Existing %1 %2 %3 %4")
                                           .arg(state)
                                           .arg(county)
                                           .arg(city)
                                           .arg(legacy.otp));
                    continue;
                }
                // Cigarettes have no option column, so their records get option 0.
                const int option = legacy.option ? rowValue::whole(r, QLatin1String(legacy.option)) : 0;
                // The values must stay in the order of the column names given to insertMany below;
                // the final 0 is OTP_SpecialRule.
                rows.push_back({state, county, city, legacy.otp, rate, option, 0});
            }
        }
    }
    // Everything is written in one go once all three tables have been read, and an empty list
    // skips the insert.
    if (!rows.empty())
        db.insertMany(QStringLiteral("TaxRates_OTP"),
                      {QStringLiteral("Tax_Code_State"), QStringLiteral("Tax_Code_County"),
                       QStringLiteral("Tax_Code_City"), QStringLiteral("OTP_Number"),
                       QStringLiteral("OTP_Rate"), QStringLiteral("OTP_Option"),
                       QStringLiteral("OTP_SpecialRule")},
                      rows);
    t.commit();
    return existing;
}

} // namespace kx::taxes
