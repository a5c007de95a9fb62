// The salespeople, their sales figures per category and their commission rates.
#include "customers/salespeople.h"

#include "data/report_library.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"

#include <QSet>

namespace kx::customers
{

using data::indexOn;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{
const QString kHistory = QStringLiteral("Salesman_Sales_History");

// Names are given without the colon that the SQL uses: {"n", 7} becomes the parameter ":n".
db::Params params(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    db::Params p;
    for (const auto& [name, value] : values)
        p.emplace_back(QLatin1Char(':') + QLatin1String(name), value);
    return p;
}

// Both the seeds of a new database and the top-up of an existing one take their rows from here and
// from historyRow, so the two kinds of database get the same starting values.
db::Row salespersonRow(int number)
{
    return db::Row{{QStringLiteral("S_Number"), number}, {QStringLiteral("S_Desc"), QString()}};
}

// The amounts and the rate are written as 0 instead of being left out, so a new row does not
// depend on the column defaults.
db::Row historyRow(int number, int category)
{
    db::Row r{{QStringLiteral("S_Number"), number}, {QStringLiteral("Sales_Category"), category}};
    for (const char* f : {"Sales_WTD", "Sales_MTD", "Sales_YTD", "Cost_WTD", "Cost_MTD", "Cost_YTD"})
        r.set(QString::fromLatin1(f), 0);
    r.set(QStringLiteral("commision_rate"), 0);
    return r;
}

CategorySales categoryLine(const db::Row& r, bool lossShowsZero)
{
    CategorySales s;
    s.category = rowValue::whole(r, QStringLiteral("Sales_Category"));
    s.description = rowValue::text(r, QStringLiteral("Category_Desc"));
    s.sales = rowValue::money(r, QStringLiteral("SalesTot"));
    s.cost = rowValue::money(r, QStringLiteral("CostTot"));
    s.profit = s.sales - s.cost;
    // Sales of zero or less give a share of 0, which also keeps the division away from zero. Sales
    // of 100 at a cost of 75 give 0.25. Sales of 80 at a cost of 100 give -0.25, or 0 when
    // lossShowsZero is set.
    const bool shown = s.sales > Currency() && (!lossShowsZero || s.profit > Currency());
    s.profitShare = shown ? s.profit.toDouble() / s.sales.toDouble() : 0.0;
    return s;
}

// Table, key column and period suffix are spliced into the SQL because identifiers cannot be bound
// as parameters, so they must come from constants in the code; the number is bound. The aliases
// SalesTot and CostTot let categoryLine read any period under the same names. The INNER JOIN
// leaves out history rows whose category is not in Sales_Categories.
std::vector<CategorySales> salesOf(db::Database& db, const QString& table, const char* key, qlonglong number,
                                   SalesPeriod p, bool lossShowsZero, bool ordered)
{
    const QString suffix = periodSuffix(p);
    const QString sql =
        QStringLiteral("SELECT h.Sales_Category AS Sales_Category, c.Category_Desc AS Category_Desc, "
                       "h.Sales_%1 AS SalesTot, h.Cost_%1 AS CostTot FROM %2 h INNER JOIN Sales_Categories c "
                       "ON c.Sales_Category = h.Sales_Category WHERE h.%3 = :n%4")
            .arg(suffix, table, QLatin1String(key),
                 ordered ? QStringLiteral(" ORDER BY h.Sales_Category") : QString());
    std::vector<CategorySales> out;
    for (const db::Row& r : db.rows(sql, params({{"n", number}})))
        out.push_back(categoryLine(r, lossShowsZero));
    return out;
}
} // namespace

void registerSalespeopleData(data::Catalogue& c)
{
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    c.addOrComplete(TableDef{kHistory,
                             {typedField("S_Number", FieldType::Long, 0),
                              typedField("Sales_Category", FieldType::Integer, 0), money("Sales_WTD"),
                              money("Sales_MTD"), money("Sales_YTD"), money("Cost_WTD"), money("Cost_MTD"),
                              money("Cost_YTD"), typedField("commision_rate", FieldType::Double, 0)},
                             {}});
    c.addOrComplete(TableDef{QStringLiteral("Salesman_Temp_Totals"),
                             {typedField("S_Number", FieldType::Long, 0),
                              typedField("Sales_Category", FieldType::Integer, 0), money("Sales_WTD"),
                              money("Cost_WTD"), money("Sales_MTD"), money("Cost_MTD"), money("Sales_YTD"),
                              money("Cost_YTD"), typedField("Workstation_ID", FieldType::Long, 0)},
                             {indexOn("Workstation_ID", "Workstation_ID")}});
    for (const char* report : {"s_summry.rpt", "s_summryC.rpt", "salesmanPM$.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("customers"), QString::fromLatin1(report)));
    data::SeedRows people{QStringLiteral("Salesman"), {}};
    data::SeedRows history{kHistory, {}};
    // This makes 30 salespeople and 30 * 12 = 360 history rows. The bounds are the same constants
    // that addMissingSalespeople uses, so a newly seeded database has nothing for it to add.
    for (int n = firstSalesperson; n <= lastSalesperson; ++n) {
        people.rows.push_back(salespersonRow(n));
        for (int category = 1; category <= salesHistoryCategories; ++category)
            history.rows.push_back(historyRow(n, category));
    }
    c.mainSeeds.push_back(std::move(people));
    c.mainSeeds.push_back(std::move(history));
}

// The result counts salespeople, not history rows. Someone who is already present is skipped
// entirely, even when some of their history categories are missing.
int addMissingSalespeople(db::Database& db)
{
    QSet<int> present;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT S_Number FROM Salesman")))
        present.insert(rowValue::whole(r, QStringLiteral("S_Number")));
    std::vector<int> missing;
    for (int n = firstSalesperson; n <= lastSalesperson; ++n)
        if (!present.contains(n)) missing.push_back(n);
    // A complete database is only read: no transaction is opened.
    if (missing.empty()) return 0;
    // The salesperson's key makes a second workstation starting at the same moment fail on its first
    // row and roll back, so no history row is made twice.
    db::Transaction tx(db);
    for (const int n : missing) {
        db.insert(QStringLiteral("Salesman"), salespersonRow(n));
        // History rows can exist for a number that has no salesperson. Those are kept with their
        // figures and only the gaps are filled: with categories 1 to 5 present, seven rows are
        // added.
        QSet<int> had;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT Sales_Category FROM %1 WHERE S_Number = :n").arg(kHistory),
                                        params({{"n", n}})))
            had.insert(rowValue::whole(r, QStringLiteral("Sales_Category")));
        for (int category = 1; category <= salesHistoryCategories; ++category)
            if (!had.contains(category)) db.insert(kHistory, historyRow(n, category));
    }
    tx.commit();
    return static_cast<int>(missing.size());
}

std::vector<Salesperson> allSalespeople(db::Database& db)
{
    std::vector<Salesperson> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        out.push_back(
            {rowValue::whole(r, QStringLiteral("S_Number")), rowValue::text(r, QStringLiteral("S_Desc"))});
    return out;
}

// The name is cut to 20 characters here as well, whatever the caller's input box allows. An
// unknown number updates no row, and none is created.
void saveSalespersonName(db::Database& db, int number, const QString& name)
{
    db.execute(QStringLiteral("UPDATE Salesman SET S_Desc = :d WHERE S_Number = :n"),
               params({{"d", name.left(salespersonNameLength)}, {"n", number}}));
}

std::vector<SalespersonEntry> promotionReportEntries(const std::vector<Salesperson>& people)
{
    // The number 0 is what promotionSelection takes as "no salesperson filter", so this entry must
    // keep it.
    std::vector<SalespersonEntry> out{{QStringLiteral("All Salesman"), 0}};
    // The name is substituted last, so a percent sign with a digit inside it is not taken for a
    // placeholder. The number is padded to two digits: 7 becomes "07".
    for (const Salesperson& s : people)
        out.push_back(
            {QStringLiteral("%1 : %2").arg(s.number, 2, 10, QLatin1Char('0')).arg(s.name), s.number});
    return out;
}

std::vector<SalespersonEntry> pickerEntries(const std::vector<Salesperson>& people)
{
    std::vector<SalespersonEntry> out;
    for (const Salesperson& s : people)
        out.push_back({QStringLiteral("%1: %2").arg(s.number).arg(s.name), s.number});
    return out;
}

// The result must match the endings of the columns in the history tables, since salesOf and
// saveSalespersonFigure append it to "Sales_" and "Cost_".
QString periodSuffix(SalesPeriod p)
{
    switch (p) {
    case SalesPeriod::WeekToDate:
        return QStringLiteral("WTD");
    case SalesPeriod::MonthToDate:
        return QStringLiteral("MTD");
    case SalesPeriod::YearToDate:
        break;
    }
    return QStringLiteral("YTD");
}

std::vector<CategorySales> salespersonSales(db::Database& db, int salesperson, SalesPeriod p)
{
    return salesOf(db, kHistory, "S_Number", salesperson, p, false, true);
}

std::vector<CategorySales> customerSales(db::Database& db, long customer, SalesPeriod p)
{
    // The week is answered before any SQL is built, so the customer history is never asked for
    // Sales_WTD or Cost_WTD. For the other periods no ORDER BY is requested, so callers must not
    // rely on the order of the lines.
    if (p == SalesPeriod::WeekToDate) return {};
    return salesOf(db, QStringLiteral("Cust_Sales_History"), "C_Number", customer, p, true, false);
}

void saveSalespersonFigure(db::Database& db, int salesperson, int category, SalesPeriod p, bool cost,
                           Currency amount)
{
    // For example, cost with MonthToDate gives "Cost_MTD". Profit and share are not stored:
    // categoryLine derives them on the next read. A category without a history row is not created
    // by this UPDATE.
    const QString field = (cost ? QStringLiteral("Cost_") : QStringLiteral("Sales_")) + periodSuffix(p);
    db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET %1 = :v WHERE S_Number = :s AND "
                              "Sales_Category = :c")
                   .arg(field),
               params({{"v", amount.toVariant()}, {"s", salesperson}, {"c", category}}));
}

// This reads the history table without joining Sales_Categories, so it can return a category that
// salespersonSales leaves out for want of a description.
std::vector<CategoryRate> commissionRates(db::Database& db, int salesperson)
{
    std::vector<CategoryRate> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Sales_Category, commision_rate FROM "
                                                   "Salesman_Sales_History WHERE S_Number = :s ORDER BY "
                                                   "Sales_Category"),
                                    params({{"s", salesperson}})))
        out.push_back({rowValue::whole(r, QStringLiteral("Sales_Category")),
                       rowValue::number(r, QStringLiteral("commision_rate"))});
    return out;
}

void saveCommissionRate(db::Database& db, int salesperson, int category, double rate)
{
    db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET commision_rate = :r WHERE S_Number = :s AND "
                              "Sales_Category = :c"),
               params({{"r", rate}, {"s", salesperson}, {"c", category}}));
}

// The text is rounded to two decimals of a percent, so it must not be read back as the stored
// rate: 0.02554 shows as "2.55%", which typedRate turns into 0.0255.
QString rateText(double rate)
{
    return value::formatNumber(rate, QStringLiteral("0.00%"));
}

// The percent sign decides the scale: "2.5%" gives 0.025, while "2.5" is taken as the fraction
// itself and means 250 %. Text that is no number gives nullopt in both branches, so the caller can
// tell it from a rate of 0.
std::optional<double> typedRate(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%'))) {
        const auto percent = value::toNumber(t.chopped(1));
        if (!percent) return std::nullopt;
        return *percent / 100.0;
    }
    return value::toNumber(t);
}

int fillCompanyTotals(db::Database& db, int workstation)
{
    db::Transaction t(db);
    // Only this workstation's earlier rows go, so a summary filled by another one stays intact.
    // Deleting and filling share one transaction, so a failed insert does not leave the old rows
    // deleted.
    db.execute(QStringLiteral("DELETE FROM Salesman_Temp_Totals WHERE Workstation_ID = :w"),
               params({{"w", workstation}}));
    // The column list and the SELECT must stay in the same order, as values are matched by
    // position. Two salespeople with week sales of 100 and 250 in a category give one row of 350.
    // The number 99 lies outside 1 to 30, so a total cannot be taken for a salesperson. An empty
    // history writes nothing and returns 0.
    const int rows = db.execute(
        QStringLiteral(
            "INSERT INTO Salesman_Temp_Totals (S_Number, Sales_Category, Sales_WTD, Cost_WTD, "
            "Sales_MTD, Cost_MTD, Sales_YTD, Cost_YTD, Workstation_ID) SELECT 99, Sales_Category, "
            "SUM(Sales_WTD), SUM(Cost_WTD), SUM(Sales_MTD), SUM(Cost_MTD), SUM(Sales_YTD), "
            "SUM(Cost_YTD), CAST(:w AS INTEGER) FROM Salesman_Sales_History GROUP BY Sales_Category"),
        params({{"w", workstation}}));
    t.commit();
    return rows;
}

CommissionFlags commissionFlags(const QString& option)
{
    // Trimming comes first so that a trailing space does not hide the last character. "10" sets
    // only ignorePaid, "01" only onSales, and a lone "1" sets both, being first and last at once.
    // Empty text sets neither.
    const QString f = option.trimmed();
    return {f.startsWith(QLatin1Char('1')), f.endsWith(QLatin1Char('1'))};
}

// The result is a filter in the report's formula language, where a date is written as
// Date(year,month,day). All bounds are inclusive, and a line must satisfy both ranges: asked for
// days 1 to 31 with a promotion on days 10 to 20, the report keeps days 10 to 20. Both dates must
// be valid, because an invalid QDate formats as empty text.
QString promotionSelection(const QDate& start, const QDate& end, int salesperson)
{
    const QString day = QStringLiteral("yyyy,MM,dd");
    QString s = QStringLiteral("{item_tracking.Invoice_Date}>= Date(") + start.toString(day) +
                QStringLiteral(") And {item_tracking.Invoice_Date}<= Date(") + end.toString(day) +
                QStringLiteral(") And  {item_tracking.Invoice_Date}>= {inventory_pm_money.pm_startdate} And "
                               "{item_tracking.Invoice_Date}<= {inventory_pm_money.pm_enddate}");
    if (salesperson != 0) s += QStringLiteral(" and {customer.c_salesman} = ") + QString::number(salesperson);
    return s;
}

// This only describes the selection and filters nothing, so it has to be built from the same dates
// and salesperson as promotionSelection.
QString promotionRangeFormula(const QDate& start, const QDate& end, const QString& salespersonText)
{
    const QString day = QStringLiteral("MM/dd/yyyy");
    return QStringLiteral("selectionText='Date Range: ") + start.toString(day) + QStringLiteral(" to ") +
           end.toString(day) + QStringLiteral("  Salesman: ") + salespersonText + QLatin1Char('\'');
}

} // namespace kx::customers
