/*
 * Builds the definitions of three Michigan reports and prints one on request. The builders only
 * fill in a MichiganReport from the data folder and the date range; nothing is opened until
 * printMichiganReport takes the result. That function picks the database from the michiganDb flag
 * and turns an Error into a message and a false return.
 */
#include "filings/michigan/michigan_reports.h"

#include "common/session_report.h"
#include "filings/michigan/michigan_data.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

namespace kx::filings
{

namespace
{
// The month and day keep their leading zeros, so 5 March ends in "03,05". An invalid date gives an
// empty text and so an empty "Date()" in the selection.
QString reportDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy,MM,dd"));
}
} // namespace

QString michiganRangeFormula(const QDate& start, const QDate& end)
{
    return QStringLiteral("selectionText='Date Range: ") + start.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral(" to ") + end.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

MichiganReport michiganReceiptsList(const QString& dataFolder, const QDate& start, const QDate& end)
{
    return {files::withSlash(dataFolder) + QStringLiteral("MITAX_List.rpt"), michiganRangeFormula(start, end),
            QStringLiteral("{mi_receipts_manual.Date_Recd}>= Date(") + reportDate(start) +
                QStringLiteral(") And {mi_receipts_manual.Date_Recd}<= Date(") + reportDate(end) +
                QLatin1Char(')'),
            true};
}

MichiganReport michiganSummaryReport(const QString& dataFolder, const QDate& start, const QDate& end)
{
    // The selection is empty: the dates reach this report through its heading formula and filter
    // no rows.
    return {files::withSlash(dataFolder) + QStringLiteral("MI_Tax.rpt"),
            michiganRangeFormula(start, end),
            {},
            true};
}

MichiganReport michiganOtpDetailReport(const QString& dataFolder, const QDate& start, const QDate& end,
                                       const QString& strCatSelect2)
{
    // The category condition follows a bare "And", so it must not be empty, and alternatives
    // joined by OR need their own parentheses or they would escape the date limits.
    return {files::withSlash(dataFolder) + QStringLiteral("MI_Tax_OTP_Detail.rpt"),
            michiganRangeFormula(start, end),
            QStringLiteral("{item_tracking.Invoice_Date}>= Date(") + reportDate(start) +
                QStringLiteral(") And {item_tracking.Invoice_Date}<= Date(") + reportDate(end) +
                QStringLiteral(") And ") + strCatSelect2,
            false};
}

bool printMichiganReport(Session& session, const MichiganReport& r)
{
    try {
        if (session.settings.reportNameDisplay)
            session.interaction().message(QStringLiteral("Report Name: ") + r.file, QStringLiteral("Print"));
        // Declared before the control so that it is destroyed after it: the control may use this
        // database until it is gone.
        std::unique_ptr<db::Database> mi;
        if (r.michiganDb) mi = openMichiganDatabase(session);
        report::ReportControl control =
            mi ? common::reportControl(session, *mi) : common::reportControl(session);
        control.setReportFileName(r.file);
        control.setFormula(0, r.formula0);
        control.setSelectionFormula(r.selection);
        control.run();
        return true;
    } catch (const Error& e) {
        report::showPrintError(session.interaction(), e.number(), {},
                               QStringLiteral("An error occurred during printing"));
        return false;
    }
}

} // namespace kx::filings
