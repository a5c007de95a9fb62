#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>

// The transfer-status reports of the GL summary window and the reset that returns a period's source
// rows to "not yet sent to QuickBooks".
namespace kx::accounting
{

constexpr int kTransferReportCount = 12;

// One print of a transfer-status report: the report file of the data folder, its selection formula
// and the formulas selectionText and (manual adjustments only) costCode.
struct TransferReport {
    QString file;
    QString selection;
    QString heading;     // "Date Range: <start> thru <end> - <status word>"
    QString headingFormula;
    QString costFormula; // empty unless the report takes a cost basis
};

// "NON POSTED", "POSTED", "ALL" or empty, by report choice.
QString transferStatusWord(int index);
// The report of a choice for the dates as typed; nullopt when either text is not a date.
std::optional<TransferReport> transferReport(int index, const QString& startText, const QString& endText,
                                             int costIndex);

// Clears the marks of the period's not-deleted receivable entries, its invoices and its "M" and "Z"
// stock movements (the export marks both), and logs the reset in Inventory_Override, all in one
// transaction: a failure changes nothing.
void resetTransferStatus(db::Database& db, const QDate& start, const QDate& end, int userNumber);

// The completion message of a reset, with the dates as typed.
QString resetCompleteText(const QString& startText, const QString& endText);

} // namespace kx::accounting
