#pragma once

#include "platform/report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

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

} // namespace kx::reports
