#include "reports/comparative_reports.h"

#include "platform/files.h"

namespace kx::reports
{

const QStringList& monthTexts()
{
    static const QStringList months{QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                                    QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                                    QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                                    QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    return months;
}

QStringList comparisonYears(const QDate& today)
{
    return {QString::number(today.year()), QString::number(today.year() - 1),
            QString::number(today.year() - 2)};
}

QStringList comparePeriodTexts()
{
    return QStringList{QStringLiteral("YEAR")} + monthTexts() +
           QStringList{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                       QStringLiteral("Q4")};
}

namespace
{
QString period(const ComparePeriod& p)
{
    return QStringLiteral("({@iYear}=%1 and {@iMonth}>=%2 and {@iMonth}<=%3)")
        .arg(p.year)
        .arg(p.fromMonth)
        .arg(p.toMonth);
}
} // namespace

QString comparisonSelection(const Comparison& c)
{
    const QString salesperson =
        c.salesperson ? QStringLiteral("{invoices_updated.s_number}=%1 and ").arg(*c.salesperson) : QString();
    return salesperson + QLatin1Char('(') + period(c.first) + QStringLiteral(" or ") + period(c.second) +
           QLatin1Char(')');
}

QString comparisonReportFile()
{
    return QStringLiteral("invoice_hist_compare.rpt");
}

void setUpComparison(report::ReportControl& report, const QString& dataFolder, const Comparison& c)
{
    report.setFormula(0, QStringLiteral("DateRange='Compare: '"));
    report.setSelectionFormula(comparisonSelection(c));
    report.setReportFileName(files::withSlash(dataFolder) + comparisonReportFile());
}

} // namespace kx::reports
