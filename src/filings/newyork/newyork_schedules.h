#pragma once

#include "filings/newyork/newyork_window_data.h"
#include "filings/report_print.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kx
{
class Interaction;
class Session;
namespace db
{
class Database;
}
} // namespace kx

// The New York schedules printed from the report panel of the New York reports window: the Resident
// Agent report over the work table CG6, Schedule A of cigarettes and of other-tobacco ounces, the
// Native American sales schedules and the user's own sales reports of "SpecialRept.txt".
namespace kx::filings
{

// What the report panel says at "Print Report".
struct NyScheduleChoice {
    int position = 0;            // Combo1
    QString fromText;            // Text5
    QString toText;              // Text6
    long category = kAllCodes;   // the code of Combo2's entry
    long priceClass = kAllCodes; // the code of Combo3's entry
    NyTaxLevel level = NyTaxLevel::State;
    long taxCode = 0; // the code of Combo5's entry; 0 for its "All" entry
    QString section;  // Combo6's text; empty for "All"
};

// What a print of a report list position comes to: a refusal (text and title), or the print, with the
// work table to build first for the Resident Agent report.
struct NySchedulePlan {
    QString refusal;
    QString refusalTitle;
    ReportPrint print;
    bool residentAgent = false;
    bool scheduleF = false; // the Schedule F entry: no print, the file is written instead
    QDate from;
    QDate to;
};
// The checks of every position (a report chosen, both dates), then the print of positions 1 to 10
// and of the user entries from 12 on.
NySchedulePlan planNySchedule(const NyScheduleChoice& choice, const std::vector<UserReport>& userReports);

// Empties CG6 and fills it with the period's posted purchase-order receipts ("R") and sales ("S") of
// the chosen category, class and section, in one transaction. The caller holds the run lock.
struct Cg6Rows {
    int receipts = 0;
    int sales = 0;
};
Cg6Rows rebuildCG6(db::Database& db, const QDate& from, const QDate& to, long category, long priceClass,
                   const QString& section, Interaction& ui);

// Prints a plan without refusal: for the Resident Agent report the work table is rebuilt under the run
// lock, which is held until `run` has printed it. Failures reach the caller as kx::Error. Returns false
// when another workstation holds the work table (told through `ui`).
bool printNySchedule(Session& session, const NySchedulePlan& plan, const NyScheduleChoice& choice,
                     Interaction& ui, const ReportRunner& run);

} // namespace kx::filings
