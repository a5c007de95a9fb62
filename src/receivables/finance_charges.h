#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "reportengine/report.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx::receivables
{

// The finance-charge database of the data folder. Its presence switches finance charges on, so
// kestrix-init makes it only when asked to.
inline QString financeChargesFileName()
{
    return QStringLiteral("financeCharges.mdb");
}
db::TableDef lastRunTableDef();
db::TableDef financeChargeLogTableDef();

struct LastRun {
    QDate date;
    double rate = 0;
};
// The last run's date and rate; nothing before the first run (an empty last_run).
std::optional<LastRun> readLastRun(db::Database& main, const QString& financePath);

// Simple interest on a 365-day year, rounded to cents: one day on 1,000.00 at 0.18 is 0.49.
Currency financeCharge(Currency balance, int days, double rate);

// What one open item is charged for: the days since it fell due or since the last run, whichever is
// later, up to today. Nothing when it is not overdue or nothing is owed on it.
struct ItemCharge {
    int days = 0;
    Currency charge;
};
std::optional<ItemCharge> chargeItem(Currency balance, const QDate& itemDate, int daysTilDue,
                                     const std::optional<QDate>& lastRunDate, const QDate& today,
                                     double rate);

struct FinanceChargeRun {
    int customers = 0;
    Currency total;
};
// Charges every customer with finance charges on, as one job over both databases (the finance-charge
// database's rows go through the outbox): a log row per charged item, the customer's total added to
// c_interest, and today and the rate as the last run. One run at a time (3260 while another
// workstation runs it); the last run is read inside the job's transaction, and a run is refused while
// rows of an earlier one still wait for the finance-charge database, so no customer is charged twice.
// When the charges are saved but the log cannot go in yet, it throws saying so (finishSideWrites).
// progress is told the running count and the customer's name.
FinanceChargeRun runFinanceCharges(db::Database& main, const QString& financePath, double rate,
                                   const QDate& today,
                                   const std::function<void(int count, const QString& name)>& progress = {});
// "Processing complete. Customers processed: ..." with the run's total.
QString financeChargeRunText(const FinanceChargeRun& run);

// The override's new figure: the typed number rounded to cents; nothing for a text that is no number.
std::optional<Currency> overrideAmount(const QString& text);
// Replaces the customer's accumulated charge and logs the change, as one job.
void overrideFinanceCharge(db::Database& main, const QString& financePath, std::int32_t customer,
                           Currency newValue, Currency oldValue, const QDate& today);

// "Finance Charge Detail" over the log, for the customer given or for all: formula 0 cleared and the
// selection set, whatever the control held from an earlier report.
inline QString financeChargeReportName()
{
    return QStringLiteral("financeCharges.rpt");
}
void setUpFinanceChargeDetail(report::ReportControl& control, const QString& dataFolder,
                              std::optional<std::int32_t> customer);

} // namespace kx::receivables
