/*
 * Prints the Florida lists by pointing a report control at a definition in the data folder and
 * handing it its formulas. The offer made after a run asks two questions and then goes through the
 * same print function as a list chosen directly, so a report is set up in one place. The choice of
 * list decides which formulas are set and whether the Florida database is opened to build a
 * selection.
 */
#include "filings/florida/florida_lists.h"

#include "common/report_formulas.h"
#include "common/session_report.h"
#include "filings/florida/florida_combine.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "session/session.h"

namespace kx::filings
{

QString floridaListFile(FloridaList list)
{
    switch (list) {
    case FloridaList::Codes:
        return QStringLiteral("Reporting_FL_Codes.rpt");
    case FloridaList::Customers:
        return QStringLiteral("Reporting_FL_Customers.rpt");
    // Leaves the switch for the return below it, so a value outside the enumeration also gets a
    // file name.
    case FloridaList::Duplicates:
        break;
    }
    return QStringLiteral("Reporting_FL_CustomersDuplicates.rpt");
}

QString floridaLastFileRange()
{
    return QStringLiteral("dateSelect='Range: Last Generated File'");
}

QString floridaRunRange(const QString& startText, const QString& endText)
{
    QString range = QStringLiteral("Date Range: ") + startText + QStringLiteral(" thru ") + endText;
    // Quotes in the typed dates are doubled so that the formula's text literal does not end early:
    // 1/1/24 and 1/31/24 give dateSelect='Date Range: 1/1/24 thru 1/31/24'.
    return QStringLiteral("dateSelect='") + range.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

void printFloridaList(Session& session, const QString& floridaDb, FloridaList list, bool summary,
                      const QString& dateSelect)
{
    const bool customers = list != FloridaList::Codes;
    const QString file = files::withSlash(session.settings.dataFolder) + floridaListFile(list);
    report::ReportControl control = common::reportControl(session);
    if (customers) control.setFormula(1, summary ? QStringLiteral("summary=1") : QStringLiteral("summary=0"));
    control.setReportFileName(file);
    if (customers) control.setFormula(0, dateSelect);
    // The definitions' selection cannot see other rows of the table, so the shared licences are named.
    if (list == FloridaList::Duplicates) {
        QStringList shared;
        auto florida = db::Database::open(floridaDb);
        // Licences are compared in their quoted form, the form that is joined below, so each one
        // enters the selection once.
        for (const QString& licence : floridaDuplicateLicences(*florida))
            if (!shared.contains(common::quotedText(licence))) shared << common::quotedText(licence);
        control.setSelectionFormula(QStringLiteral("{customers_with_sales.C_License} in [") +
                                    shared.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::runReport(control, session.interaction());
}

void offerFloridaCustomerList(Session& session, const QString& floridaDb, const QString& startText,
                              const QString& endText)
{
    Interaction& ui = session.interaction();
    const QString title = QStringLiteral("FLA Reporting");
    // An answer other than Yes ends the offer, while in the next question an answer other than OK
    // means detail.
    if (ui.message(QStringLiteral("Print Customer List From File ?"), title, Buttons::YesNo) != Answer::Yes)
        return;
    const bool summary = ui.message(QStringLiteral("Print Summary (Cancel for Detail) ?"), title,
                                    Buttons::OkCancel) == Answer::Ok;
    printFloridaList(session, floridaDb, FloridaList::Customers, summary,
                     floridaRunRange(startText, endText));
}

} // namespace kx::filings
