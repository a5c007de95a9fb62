#pragma once

#include "data/catalogue.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kx::customers
{

// The salespeople's tables: the sales history's commission rate and the company totals' work table,
// whose rows belong to the workstation that filled them. A new database comes with salespeople 1 to
// 30, unnamed, each with a sales-history row per sales category 1 to 12.
void registerSalespeopleData(data::Catalogue& c);

// The salespeople every database has: no window adds or deletes them.
constexpr int firstSalesperson = 1;
constexpr int lastSalesperson = 30;
constexpr int salesHistoryCategories = 12;
// An older database gets each of salespeople 1 to 30 that it lacks, unnamed, with its sales-history
// rows, in one transaction. Salespeople already there keep their rows. Returns how many were added.
int addMissingSalespeople(db::Database& db);

struct Salesperson {
    int number = 0;
    QString name;
};
// Every salesperson in number order.
std::vector<Salesperson> allSalespeople(db::Database& db);
// The name box takes at most this many characters.
constexpr int salespersonNameLength = 20;
void saveSalespersonName(db::Database& db, int number, const QString& name);

// The lists of salespeople that the date-range prompt and the picker show, and the number each entry
// stands for ("All Salesman" stands for 0).
struct SalespersonEntry {
    QString text;
    int number = 0;
};
std::vector<SalespersonEntry> promotionReportEntries(const std::vector<Salesperson>& people); // "07 : Name"
std::vector<SalespersonEntry> pickerEntries(const std::vector<Salesperson>& people);          // "7: Name"

enum class SalesPeriod { WeekToDate, MonthToDate, YearToDate };
// "WTD", "MTD", "YTD": the suffix of the period's fields.
QString periodSuffix(SalesPeriod p);

// One line of a sales grid: a category's sales, cost, profit and profit share (0.25 = 25 %).
struct CategorySales {
    int category = 0;
    QString description;
    Currency sales;
    Currency cost;
    Currency profit;
    double profitShare = 0;
};
// A salesperson's categories in category order; a category sold below cost shows a negative share.
std::vector<CategorySales> salespersonSales(db::Database& db, int salesperson, SalesPeriod p);
// A customer's categories; a category sold at a loss shows a share of 0. The week has no figures.
std::vector<CategorySales> customerSales(db::Database& db, long customer, SalesPeriod p);
// A correction typed into the unlocked grid: the shown period's sales or cost of the category.
void saveSalespersonFigure(db::Database& db, int salesperson, int category, SalesPeriod p, bool cost,
                           Currency amount);

struct CategoryRate {
    int category = 0;
    double rate = 0; // a fraction: 0.025 is 2.5 %
};
std::vector<CategoryRate> commissionRates(db::Database& db, int salesperson);
void saveCommissionRate(db::Database& db, int salesperson, int category, double rate);
// How the rate grid shows a rate: "2.50%".
QString rateText(double rate);
// A rate typed into the grid: ".025" is 0.025; nothing when it is no number.
std::optional<double> typedRate(const QString& text);

// The company sales summary's rows: this workstation's rows of Salesman_Temp_Totals replaced by one
// per sales category, S_Number 99, with the sums over every salesperson, in one transaction. Returns
// the rows written.
int fillCompanyTotals(db::Database& db, int workstation);

// Option 7013: the first character "1" ignores the paid status, the last "1" pays on sales.
struct CommissionFlags {
    bool ignorePaid = false;
    bool onSales = false;
};
CommissionFlags commissionFlags(const QString& option);

// "Salesman Item Promotion Report": the selection of the posted lines of the range that fall inside
// their item's promotion period, of one salesperson's customers unless `salesperson` is 0.
QString promotionSelection(const QDate& start, const QDate& end, int salesperson);
QString promotionRangeFormula(const QDate& start, const QDate& end, const QString& salespersonText);

} // namespace kx::customers
