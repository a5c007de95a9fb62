#pragma once

#include <QString>
#include <array>
#include <map>
#include <vector>

namespace kx::db
{
class Database;
}

// The Tennessee and South Carolina PACT Act selection: which state tax codes are reported, which items
// report as roll-your-own, smokeless or chew, and which customers are tax-paid exceptions, from the
// distributor's extended identifiers (Distributor_Other families 5 and 8).
namespace kx::filings
{

enum class PactState { Tennessee, SouthCarolina };

// Items of a class by sales category (0 to 12), price class (0 to 999) and other-tax type (0 to 100).
struct PactItemList {
    std::array<bool, 13> categories{};
    std::vector<bool> priceClasses = std::vector<bool>(1000, false);
    std::array<bool, 101> otpLevels{};
    bool none = true; // no entry recognised
    bool matches(int category, int priceClass, int otpLevel) const;
};

struct PactSelections {
    PactState state = PactState::Tennessee;
    std::vector<int> reportingTaxCodes; // element 07, in the order given (bound into the export's query)
    PactItemList ryo, smokeless, chew;
    std::vector<long> exceptionTaxCodes;          // element 03, numeric entries only (at most 21)
    std::vector<QString> exceptionClassesOfTrade; // element 04, empty entries kept (at most 21)
    QString criteriaText;                         // shown titled "TOBACCO SELECTION CRITERIA"
    QString refusal;                              // an element that cannot be used, named; else empty

    // The customer's sales are tax paid (no tax collected) by code or class of trade.
    bool taxPaidException(long taxCode, const QString& classOfTrade) const;
};

// "TN PACT ACT" or "SC PACT ACT", the title of the state's messages.
QString pactTitle(PactState state);

// Reads the family's elements and builds the lists and the criteria text. `stateTaxCodeText` gives the
// list text of each state tax code by its code ("07: Indiana").
PactSelections loadPactSelections(db::Database& db, PactState state,
                                  const std::map<long, QString>& stateTaxCodeText);

} // namespace kx::filings
