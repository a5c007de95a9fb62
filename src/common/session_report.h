#pragma once

#include "reportengine/report.h"
#include "session/session.h"

namespace kx::common {

// The report control of a running program: its data folder, main database, Interaction and
// printers, with the distributor's name (read at each run) at the head of every page.
report::ReportControl reportControl(Session& session);
// The same over another of the data folder's databases (a side database with a work table).
report::ReportControl reportControl(Session& session, db::Database& database);

// The distributor's name from the distributor record of that database; empty without one.
QString distributorName(db::Database& db);
// What every report may show of the distributor under its name: {@distributorAddress} (the street
// lines), {@distributorCity} (city, state and ZIP code) and {@distributorPhone} ("Phone: " and the
// number as (518) 555-0100); each empty when the record has none.
report::FormulaValues distributorFormulas(db::Database& db);

// Points the report at the workstation's printer of that number in its printer list (from 0): its
// driver, device name and port. A number the workstation does not have leaves its default printer.
void setPrinterAt(report::ReportControl& control, Session& session, int index);

// The report file and printer of a run: the dot-matrix variant ("_dm.rpt" in place of ".rpt") on the
// report printer when the workstation prints dot-matrix reports and the variant is there (the user is
// told first), else the file on the workstation's default printer.
struct ReportPrinting {
    QString file;
    int printerIndex = 0;
};
ReportPrinting dotMatrixChoice(Session& session, const QString& file);

} // namespace kx::common
