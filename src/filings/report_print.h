#pragma once

#include <QString>
#include <functional>
#include <map>

namespace kx
{
class Error;
class Interaction;
namespace report
{
class ReportControl;
}
} // namespace kx

// The print sequence every report window of the tax filings follows: formula slots, selection
// formula, report file in the data folder, the report name shown when support asks for it, run.
namespace kx::filings
{

// One print: the report file (a name in the data folder), its selection formula and its formula slots
// by number ("summary=0", "dateRange='03/01/2009 thru 03/31/2009'").
struct ReportPrint {
    QString reportFile;
    QString selection;
    std::map<int, QString> formulas;
    bool clearSlots = false; // slots 0 to 3 emptied first (the New York window)
};

// Who runs a print: the report control, or a stand-in that records what it was given.
using ReportRunner = std::function<void(const ReportPrint&)>;

// The failure box of the other-tax windows ("An error occurred during printing", the description,
// "Print Error: " and the number) and of the New York window (the description, "Error " and the number).
enum class PrintErrorStyle { OtherTax, NewYork };
void showPrintFailure(Interaction& ui, const Error& e, PrintErrorStyle style);

// Sets the control as the print says and runs it; "Report Name: " and the file first when the support
// switch is on. Failures reach the caller as kx::Error.
void runOnControl(report::ReportControl& control, Interaction& ui, const QString& dataFolder,
                  bool showReportName, const ReportPrint& print);

// The print of a report window: through the stand-in when one is given, else on the window's control; a
// failure is told in the box of the style and the window stays as it was.
void printAndTell(report::ReportControl& control, Interaction& ui, const QString& dataFolder,
                  bool showReportName, const ReportRunner& standIn, const ReportPrint& print,
                  PrintErrorStyle style);

// The text of a formula slot: name=value, a text between apostrophes (doubled inside).
QString textFormula(const QString& name, const QString& value);

} // namespace kx::filings
