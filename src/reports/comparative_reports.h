#pragma once

#include "reportengine/report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx::data
{
struct Catalogue;
}

namespace kx::reports
{

// "JAN" to "DEC": a month's number is its place in the list plus one.
const QStringList& monthTexts();
// This year, last year and the year before, as four-digit numbers.
QStringList comparisonYears(const QDate& today);
// The period lists of the item and category comparisons: "YEAR", "JAN" to "DEC", "Q1" to "Q4".
QStringList comparePeriodTexts();

// A span of months of one year, both ends counted.
struct ComparePeriod {
    int year = 0;
    int fromMonth = 1;
    int toMonth = 12;
};

struct Comparison {
    // nullopt: every salesperson; -1 for a name typed that the list does not hold, which no invoice
    // carries.
    std::optional<long> salesperson;
    ComparePeriod first, second;
};

// The posted invoices of both periods by the report's formulas iYear and iMonth:
// (({@iYear}=2024 and {@iMonth}>=3 and {@iMonth}<=5) or ({@iYear}=2023 and ...)).
QString comparisonSelection(const Comparison& c);

QString comparisonReportFile(); // "invoice_hist_compare.rpt"

// The report control set for the comparison: its heading, its selection and the data folder's report.
void setUpComparison(report::ReportControl& report, const QString& dataFolder, const Comparison& c);

// "Create Export File" of the salesperson comparison: the posted invoices the report would print, as
// the CSV file "invoice_hist_compare.csv" in the data folder. Answers the file's path and its rows.
struct ExportResult {
    QString path;
    int rows = 0;
};
ExportResult exportComparison(db::Database& db, const QString& dataFolder, const Comparison& c);
// Tells where an export went: "Export file created:" with its path and the number of rows, titled
// "Create Export File".
void showExportWritten(Interaction& ui, const ExportResult& written);

// ---- "Compare Reports" (the main menu's item and category comparisons)

enum class CompareKind { Items, Categories };
struct CompareChoice {
    const char* title; // the entry of the report list
    const char* file;  // the report definition in the data folder
    const char* exportFile;
    CompareKind kind;
};
// The report list's entries after "Select A Report": "Item Sales Comparison" (compare_items.rpt) and
// "Category Sales Comparison" (compare_categories.rpt).
const std::vector<CompareChoice>& compareChoices();

// A period of the period list (comparePeriodTexts()) in a year: YEAR the whole year, JAN to DEC that
// month, Q1 to Q4 that quarter.
ComparePeriod comparePeriod(int periodIndex, int year);
// "MAR 2024", "Q2 2023", "YEAR 2024".
QString comparePeriodText(int periodIndex, int year);

// The work table of the comparisons: one row per item (or sales category) and workstation, with the
// quantity shipped and the sales (quantity x price) of the posted invoice lines of each period.
db::TableDef compareSalesTable();
void registerComparativeData(data::Catalogue& c);

// Replaces the workstation's rows of Compare_Sales by the comparison of the two periods: every item
// (or category) sold in either of them. Answers the number of rows.
int fillComparison(db::Database& db, int workstation, CompareKind kind, const ComparePeriod& first,
                   const ComparePeriod& second);

// The report control set for a comparison filled for the workstation: its file, selection and the
// periods' texts as the formulas firstPeriod and secondPeriod.
void setUpCompareReport(report::ReportControl& report, const QString& dataFolder, int workstation,
                        const CompareChoice& choice, const QString& firstText, const QString& secondText);

// The workstation's comparison rows as the CSV file of the choice in the data folder.
ExportResult exportCompareReport(db::Database& db, const QString& dataFolder, int workstation,
                                 const CompareChoice& choice);

// ---- CSV files (RFC 4180): a header row of field names, then one row per record, fields separated by
// commas, a field with a comma, a double quote or a line break in double quotes (its quotes doubled).
QString csvRow(const QStringList& fields);
// Writes the header row and the rows (Windows-1252, CR LF), replacing the file as a whole, through the
// folder held from `root` (the data folder the exports lie in).
void writeCsv(const QString& path, const QStringList& header, const std::vector<QStringList>& rows,
              const QString& root);

} // namespace kx::reports
