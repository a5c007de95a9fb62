#pragma once

#include <QDate>
#include <QString>

namespace kx
{
class Session;
}

namespace kx::filings
{

// A Michigan report as the windows print it: the definition file, formula 0 and the selection, over
// mi_tax.mdb (the receipts list and the summary) or the main database (the other-tobacco detail).
struct MichiganReport {
    QString file;
    QString formula0;
    QString selection;
    bool michiganDb = true;
};

// "selectionText='Date Range: mm/dd/yyyy to mm/dd/yyyy'".
QString michiganRangeFormula(const QDate& start, const QDate& end);
MichiganReport michiganReceiptsList(const QString& dataFolder, const QDate& start, const QDate& end);
MichiganReport michiganSummaryReport(const QString& dataFolder, const QDate& start, const QDate& end);
MichiganReport michiganOtpDetailReport(const QString& dataFolder, const QDate& start, const QDate& end,
                                       const QString& strCatSelect2);

// Prints it to the report control's default destination (the preview), after "Report Name: " when
// the report names are shown; a failure is told as "An error occurred during printing" titled "Print
// Error: " and its number. Returns false then.
bool printMichiganReport(Session& session, const MichiganReport& report);

} // namespace kx::filings
