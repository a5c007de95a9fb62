#pragma once

#include "common/tax_code_lists.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
namespace db
{
class Database;
}
} // namespace kx

// What the New York reports window and the Jenkins Act window show: their lists (each entry carries
// its code), the user's reports of "SpecialRept.txt", the reporting periods and the Schedule F
// header elements.
namespace kx::filings
{

// The code of the "All ..." entry of the file panel's state tax code list and of the category and
// class lists.
constexpr long kAllCodes = -1;

// "All Tax Codes", then "05: New York" per state tax code.
common::CodeList nyStateTaxCodes(db::Database& db);

enum class NyTaxLevel { State, County, City };
QString nyTaxCodeCaption(NyTaxLevel level);
// "All State Tax Codes" (code 0), then "05: New York" per code of the level.
common::CodeList nyTaxCodes(db::Database& db, NyTaxLevel level);
// "All Sales Categories", then "01 : CIGARETTES" per category.
common::CodeList nySalesCategories(db::Database& db);
// "All Price Classes", then "001 : UNASSIGNED" per class.
common::CodeList nyPriceClasses(db::Database& db);
// "All", then each alternate section that is not blank, as stored.
QStringList nySections(db::Database& db);

// The twelve fixed entries of the report list; the user's reports follow them.
QStringList nyFixedReports();
constexpr int kScheduleFEntry = 11;
constexpr int kMaxUserReports = 25;

struct UserReport {
    QString caption;
    QString file; // relative to the data folder
    QString type;
};
// The entries of "SpecialRept.txt" in the data folder, in file order (at most 25; the rest are left);
// none when the file is missing.
std::vector<UserReport> readUserReports(const QString& dataFolder);

// The year the period list starts with: the previous year in January.
int nyReportingYear(const QDate& today);

struct DateRangeText {
    QString from;
    QString to;
};
// The date texts of a period position for the year typed; nullopt for "Select A Period" and for a
// year that is not a whole number (the boxes then stay as they are). Quarters start in December when
// the first quarter's month is 12, otherwise they are calendar quarters.
std::optional<DateRangeText> nyPeriodRange(int position, const QString& yearText, int firstQuarterMonth);

// The Schedule F header elements 01 to 10 (index 1 to 10; index 0 unused).
struct ScheduleFInfo {
    std::array<QString, 11> element;
    std::array<bool, 11> fromRow{}; // the element was set up, not a default
    int firstQuarterMonth = 1;
};
ScheduleFInfo loadScheduleFInfo(db::Database& db, const Settings& settings);

// The Jenkins Act file prefix: the distributor's name up to its first blank, at most 12 characters.
QString jenkinsFilePrefix(const QString& distributorName);

} // namespace kx::filings
