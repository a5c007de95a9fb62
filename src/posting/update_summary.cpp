/*
 * Turns a run's totals into seventeen display lines and sixteen name=number amounts, then passes
 * both to a report as formulas or joins the first lines into dialog text. The report formulas are
 * numbered by position, so adding, removing or moving a line changes what a layout receives under
 * each l name.
 */
#include "posting/update_summary.h"

#include "common/session_report.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"

namespace kx::posting
{

namespace
{
QString dollars(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$0.00"));
}
} // namespace

QStringList updateSummaryLines(const PostingTotals& totals, const QString& dateText)
{
    QStringList lines;
    lines << QStringLiteral("Update Summary for ") + dateText + QStringLiteral("  Invoices Updated: ") +
                 QString::number(totals.invoices);
    for (int c = 0; c < 12; ++c) {
        // The first category lists its sales plus the cigarette discount: sales of 100.00 with a
        // discount of 5.00 show as 105.00. updateSummaryAmounts repeats this sum, so both must
        // change together.
        const Currency sales = c == 0 ? totals.sales[0] + totals.cigDiscount : totals.sales[c];
        lines << QStringLiteral("Sales Category %1: ").arg(c + 1, 2, 10, QLatin1Char('0')) + dollars(sales);
    }
    lines << QStringLiteral("Sales Tax: ") + dollars(totals.salesTax);
    lines << QStringLiteral("Deposits: ") + dollars(totals.deposit);
    lines << QStringLiteral("Delivery Charges: ") + dollars(totals.deliveryCharge);
    lines << QStringLiteral("Other Charges: ") + dollars(totals.otherCharge);
    return lines;
}

QStringList updateSummaryAmounts(const PostingTotals& totals)
{
    const auto amount = [](const QString& name, Currency value) {
        // The number follows the equals sign without quotes, so the report gets a numeric value
        // here and quoted text from the l formulas.
        return name + QLatin1Char('=') + value::numberText(value.toDouble());
    };
    QStringList amounts;
    for (int c = 0; c < 12; ++c)
        amounts << amount(QStringLiteral("sales%1").arg(c + 1, 2, 10, QLatin1Char('0')),
                          c == 0 ? totals.sales[0] + totals.cigDiscount : totals.sales[c]);
    amounts << amount(QStringLiteral("salesTax"), totals.salesTax)
            << amount(QStringLiteral("deposits"), totals.deposit)
            << amount(QStringLiteral("deliveryCharges"), totals.deliveryCharge)
            << amount(QStringLiteral("otherCharges"), totals.otherCharge);
    return amounts;
}

// The first fifteen are the count, twelve categories, sales tax and deposits, so the cut relies on
// the order in which updateSummaryLines adds them.
QString updateSummaryText(const QStringList& lines)
{
    // The delivery and other charges are on the printed report only.
    return lines.mid(0, 15).join(QStringLiteral("\r\n\r\n"));
}

bool printUpdateSummary(Session& session, db::Database& db, const QStringList& lines,
                        const QStringList& amounts)
{
    const auto file = files::findFile(session.settings.dataFolder, dailyUpdateSummaryReport());
    if (!file) return false;
    report::ReportServices services = common::reportControl(session, db).services();
    // The session's own connection is let go while the run holds the database.
    services.distributor = [&db] { return common::distributorName(db); };
    services.standingFormulas = [&db] { return common::distributorFormulas(db); };
    report::ReportControl report(std::move(services));
    report.setReportFileName(*file);
    // With the full lists, slots 0 to 16 take the lines as l01 to l17 and slots 17 to 32 take the
    // sixteen amounts.
    for (int n = 0; n < lines.size(); ++n)
        report.setFormula(n, QStringLiteral("l%1='").arg(n + 1, 2, 10, QLatin1Char('0')) + lines[n] +
                                 QLatin1Char('\''));
    // The amounts follow the lines, for a layout that prints them in its own format.
    for (int n = 0; n < amounts.size(); ++n)
        report.setFormula(static_cast<int>(lines.size()) + n, amounts[n]);
    report::runReport(report, session.interaction());
    return true;
}

} // namespace kx::posting
