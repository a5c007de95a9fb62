#pragma once

#include "db/db.h"
#include "taxes/tax_codes.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::taxes
{

// The code whose extended rules a window shows: class 0 state, 1 county, 2 city.
struct RuleOwner {
    int taxClass = 0;
    int taxCode = 0;
};

// "STATE: 5 - CALIFORNIA": the heading of the rules of a code.
QString ruleHeading(Level level, int code, const QString& description);

// "Select Other Tax Level" (0), then "n : description" for every OTP type by number.
std::vector<CodeEntry> ruleLevelEntries(db::Database& db);

struct TaxRule {
    long long id = 0; // the row's own key, so equal rules stay apart
    QString rule;
    double rate = 0;
    bool pct = false;
    int option = 0;
};
// The rules of one code and OTP type, by rule text.
std::vector<TaxRule> taxRules(db::Database& db, const RuleOwner& owner, int level);
// A new rule with the text as typed, rate 0, not a percentage, option 0.
void addTaxRule(db::Database& db, const RuleOwner& owner, int level, const QString& rule);
void saveTaxRule(db::Database& db, const TaxRule& rule);
void deleteTaxRule(db::Database& db, long long id);

} // namespace kx::taxes
