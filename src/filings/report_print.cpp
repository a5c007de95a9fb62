#include "filings/report_print.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "reportengine/report.h"

namespace kx::filings
{

void showPrintFailure(Interaction& ui, const Error& e, PrintErrorStyle style)
{
    if (style == PrintErrorStyle::OtherTax)
        ui.message(QStringLiteral("An error occurred during printing\r\n\r\n") + e.description(),
                   QStringLiteral("Print Error: ") + QString::number(e.number()));
    else
        ui.message(e.description(), QStringLiteral("Error ") + QString::number(e.number()));
}

void runOnControl(report::ReportControl& control, Interaction& ui, const QString& dataFolder,
                  bool showReportName, const ReportPrint& print)
{
    // Clearing comes before filling; the other way round it would wipe the slots the print has
    // just set. Without clearSlots, slots not named in formulas are left as they are.
    if (print.clearSlots)
        for (int slot = 0; slot <= 3; ++slot)
            control.setFormula(slot, QString());
    for (const auto& [slot, text] : print.formulas)
        control.setFormula(slot, text);
    control.setSelectionFormula(print.selection);
    control.setReportFileName(dataFolder + print.reportFile);
    if (showReportName)
        ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
    control.run();
}

void printAndTell(report::ReportControl& control, Interaction& ui, const QString& dataFolder,
                  bool showReportName, const ReportRunner& standIn, const ReportPrint& print,
                  PrintErrorStyle style)
{
    try {
        if (standIn)
            standIn(print);
        else
            runOnControl(control, ui, dataFolder, showReportName, print);
    } catch (const Error& e) {
        // Only kx::Error ends here; an exception of another type passes on to the caller.
        showPrintFailure(ui, e, style);
    }
}

QString textFormula(const QString& name, const QString& value)
{
    QString quoted = value;
    // An apostrophe inside would end the text early: O'Brien becomes name='O''Brien'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return name + QStringLiteral("='") + quoted + QLatin1Char('\'');
}

} // namespace kx::filings
