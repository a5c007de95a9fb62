#pragma once

#include "common/tax_code_lists.h"
#include "filings/report_print.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kx::db
{
class Database;
}

// The other-tax reports of the five-level model: the posted lines of a period selected by the levels
// and the state tax code in their tax-information code, printed through the report named in
// OtherTaxes_Reports, or handed to the export writer when that names an export.
namespace kx::filings
{

// What the window lists and keeps while it is open.
struct OtherTaxLists {
    QStringList reports;     // "Select a Report", then the descriptions
    common::CodeList levels; // "1: Moist Snuff" ... then "6: Cigarettes", each with its level
    std::vector<QString> levelDescriptions = std::vector<QString>(256); // apostrophes removed; 6 "CIGS"
    std::array<long, 1000> priceClassOtpLevel{};                        // from "OTP=n" retail formulas
};
OtherTaxLists loadOtherTaxLists(db::Database& db);

// The tax-code list of a scope: "All State Tax Codes" (code 0), then "07: Ohio" with its code.
enum class OtherTaxScope { State, County, City };
common::CodeList otherTaxCodes(db::Database& db, OtherTaxScope scope);

// The levels a PACT Act report selects by itself, from its description (letter case as written).
enum class PactPreset { None, AllLevels, OtherTobacco, Cigarettes };
PactPreset pactPreset(const QString& reportDescription);

// What the window says at "OK".
struct OtherTaxChoice {
    std::vector<long> levels; // the selected level entries' levels, in list order
    QString fromText;
    QString toText;
    QString report;            // the report list's text
    bool reportChosen = false; // not "Select a Report"
    long stateCode = 0;        // the code of the tax-code list's entry; 0 for "All State Tax Codes"
    QString taxCodeText;       // the tax-code list's text
    bool summary = false;
    bool ounces = true;
    bool creditsOnly = false;
    bool exports = true; // false: an export definition is printed like any other
};

// The checks both other-tax windows make after their own choices: the two dates, then a chosen report,
// whose definition file is looked up by its description.
enum class OtherTaxFocus { None, StartDate, EndDate };
struct OtherTaxDatesAndReport {
    QString refusal;
    OtherTaxFocus focus = OtherTaxFocus::None;
    QDate from;
    QDate to;
    QString reportFile;
};
OtherTaxDatesAndReport checkDatesAndReport(db::Database& db, const QString& fromText, const QString& toText,
                                           bool reportChosen, const QString& report);

// What "OK" comes to: a refusal (and the box to put the focus in), the export question, or the print.
struct OtherTaxPlan {
    QString refusal;
    OtherTaxFocus focus = OtherTaxFocus::None;
    bool exportFile = false;
    QString exportFormat;
    QString exportQuestion;
    QString exportTitle;
    ReportPrint print;
};
OtherTaxPlan planOtherTaxReport(db::Database& db, const OtherTaxChoice& choice,
                                const std::vector<QString>& levelDescriptions);

} // namespace kx::filings
