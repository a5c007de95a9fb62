#pragma once

#include "filings/newyork/newyork_window_data.h"

#include <QString>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

// The New York City Schedule F file: a header block of the distributor and the period, then one line
// per customer with cigarettes sold in the period ("~" between the fields, to be imported into a
// spreadsheet).
namespace kx::filings
{

struct ScheduleFRequest {
    QString startText; // Text1 and Text2 of the file panel: both must be dates
    QString endText;
    int period = 0;     // Combo7's position
    QString periodText; // its entry text
    QString yearText;   // Text3
    QString fromText;   // Text5 and Text6: the period's first and last day
    QString toText;
    long category = kAllCodes; // the code of Combo2's entry
    NyTaxLevel level = NyTaxLevel::State;
    long taxCode = 0; // the code of Combo5's entry; 0 for its "All" entry
    QString folder;   // the folder list's folder, used when option 101 is empty
    ScheduleFInfo info;
};

struct ScheduleFOutcome {
    bool written = false;
    QString path;
    int customers = 0;
};

// The period's label and name as the header prints them ("Quarter: ", "Dec-Feb").
QString scheduleFPeriodLabel(int period);
QString scheduleFPeriodName(int period, const QString& periodText, int firstQuarterMonth);

// Checks, asks, reads the sales of the period in customer order and writes the file (under a
// temporary name, renamed when complete). Messages, the question and the progress line go through `ui`.
ScheduleFOutcome createScheduleF(Session& session, const ScheduleFRequest& request, Interaction& ui);

} // namespace kx::filings
