#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The general-ledger summary of a period: the debits and credits per GL account of the posted
// invoices, invoice lines, receivable entries and stock adjustments not yet sent to QuickBooks,
// written into GL_Summary.
namespace kx::accounting
{

struct GlPeriod {
    QDate start, end; // both included
};
enum class PeriodField { Start, End };
struct PeriodRefusal {
    QString text; // titled "Invalid Entry"
    PeriodField field;
};
// The period of the two date boxes, or why not ("Invalid Starting Date", "Invalid Ending Date").
std::optional<PeriodRefusal> periodRefusal(const QString& startText, const QString& endText);
GlPeriod periodOf(const QString& startText, const QString& endText); // once periodRefusal said nothing

struct GlCosting {
    bool useNetCost = false;
    bool useAvgCost = false;
};

// One payment batch or adjustment type with an account: its reference and the run's amount.
struct DefinitionEntry {
    QString accountName;
    QString ref;
    Currency amount;
};

// The source rows a run summed, by key: exactly these are marked as transferred once QuickBooks took
// the entry, so a row posted after the run stays for the next one.
struct GlSources {
    std::vector<std::int32_t> invoices;    // Invoices_Updated.Invoice_Number
    std::vector<std::int32_t> receivables; // AR_Updated.P_Number
    std::vector<std::int64_t> movements;   // Receiving_Updated.Movement_ID
    bool empty() const { return invoices.empty() && receivables.empty() && movements.empty(); }
};

struct GlRun {
    GlPeriod period;
    GlSources sources;
    std::vector<DefinitionEntry> batches, adjustments;
    Currency paymentsOutsideBatches, adjustmentsOutsideTypes;
    // The period's payments as a positive amount, for the report.
    Currency paymentTotal() const;
};

// The report's two formulas: daterange='<start> thru <end>' and grandTotalPayments=<amount>.
QString dateRangeFormula(const QString& startText, const QString& endText);
QString paymentTotalFormula(const GlRun& run);
inline QString summaryReportFile()
{
    return QStringLiteral("gl_summary.rpt");
}

// Holds GL_Summary for one computation and what follows it (report or export): a second workstation
// gets 3260 until this one is done.
db::RecordLock lockSummary(db::Database& db);

// Recomputes every GL_Summary row for the period in one transaction; status gets the captions of the
// steps.
GlRun computeGlSummary(db::Database& db, const GlPeriod& period, const GlCosting& costing,
                       const std::function<void(const QString&)>& status = {});

} // namespace kx::accounting
