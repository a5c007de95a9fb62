#pragma once

#include "common/tax_code_lists.h"
#include "filings/pact/other_tax_reports.h"
#include "filings/report_print.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx::db
{
class Database;
}

// The other-tax reports of the expanded model: the posted lines of a period selected by their
// other-tobacco type and their state, county and city tax codes, printed through the report named in
// OtherTaxes_Reports.
namespace kx::filings
{

// "CIG: Cigarettes" (6), "OTP: All OTP Types" (0), then "005: Cigars" per type.
common::CodeList expandedOtpTypes(db::Database& db);
constexpr long kAllOtpTypes = 0;
constexpr long kCigarettes = 6;
// "Select State Code" (no code: -1), "00: No Tax Code" (0), then "005: Ohio" per state code.
common::CodeList expandedStates(db::Database& db);
// "All Counties" / "All Cities" (0), then the codes of the state.
common::CodeList expandedCounties(db::Database& db, long state);
common::CodeList expandedCities(db::Database& db, long state);
// "All", the three fixed classes of trade, then "code:description" per class of trade.
QStringList classOfTradeEntries(db::Database& db);

enum class ItemKind { All, Regular, Prepaid };

// What the window says at "OK".
struct ExpandedChoice {
    std::optional<long> state; // nullopt: "Select State Code"
    QString stateText;
    long county = 0;
    long city = 0;
    std::vector<long> types; // the checked types' codes, in list order
    QString fromText;
    QString toText;
    QString report;
    bool reportChosen = false;
    long category = -1;   // the sales category entry's number; -1 for "All Sales Categories"
    QString classOfTrade; // the class-of-trade entry's text; empty for "All"
    bool summary = false;
    bool creditsOnly = false;
    ItemKind itemKind = ItemKind::All;
};

struct ExpandedPlan {
    QString refusal;
    OtherTaxFocus focus = OtherTaxFocus::None;
    bool resetCategory = false; // older lines without a category: the choice goes back to "All"
    ReportPrint print;
};
ExpandedPlan planExpandedReport(db::Database& db, const ExpandedChoice& choice);

} // namespace kx::filings
