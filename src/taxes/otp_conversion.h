#pragma once

#include "db/db.h"

#include <QString>
#include <functional>
#include <vector>

namespace kx::taxes
{

// The support tool that carries a database from the legacy tax model (rates as columns of the code
// rows) to the expanded one (a TaxRates_OTP row per code and OTP type). Each step is one transaction:
// a failure halfway leaves every table as it was, and a second run changes only what is still missing.

// Step 1: the OTP fields of the sales history from its nine-digit tax information (level, state,
// county and city code), for the rows whose level is not set yet. Returns the rows set.
int setOTPLegacyValues(db::Database& db);

// Step 2: the OTP types nothing uses: no item, history line, expanded rate row, extended rule or open
// order line carries them. Cigarettes (type 6) are never offered.
struct OtpTypeEntry {
    int number = 0;
    QString description;
};
std::vector<OtpTypeEntry> unusedOtpTypes(db::Database& db);
QString deleteOtpTypeQuestion(const OtpTypeEntry& type);
// Deletes the chosen types that are still unused when the transaction runs; returns those deleted.
std::vector<int> deleteOtpTypes(db::Database& db, const std::vector<int>& chosen);

// Step 3: county and city codes without any rate that no customer, history line or posted invoice
// carries (codes matched by number alone, whatever their state). `status` hears "COUNTY n" / "CITY n".
struct DeletedTaxCodes {
    std::vector<int> counties, cities;
};
DeletedTaxCodes otpDeleteTaxCodes(db::Database& db, const std::function<void(const QString&)>& status = {});

// Step 4: the county and city codes that name no state stop the step; each is told by its own box.
struct StatelessCode {
    QString title; // "COUNTY Tax Code 7"
};
std::vector<StatelessCode> codesWithoutState(db::Database& db);
// Adds the rate rows of every non-zero legacy rate; returns one "Existing s c y n" text for every
// pair of code and type that has its row already (left as it is).
std::vector<QString> addNewOtpTaxRecords(db::Database& db);

} // namespace kx::taxes
