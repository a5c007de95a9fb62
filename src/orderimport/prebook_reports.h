#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>

namespace kx
{
class Session;
}
namespace kx::data
{
class Catalogue;
}

namespace kx::orderimport
{

// What one print of a list report hands the report control: the definition in the data folder, the
// selection formula (empty: every row) and formula 0.
struct ListReportRun {
    QString reportName;
    QString selection;
    QString formula0;
};

// "All Prebooks", "Pending Prebooks Only", "Processed Prebooks Only".
QStringList prebookSelectEntries();
// "Sort by Item Description" ... "Salesperson Detail".
QStringList prebookSortEntries();
// "All Vendors", then each vendor by description: its trimmed description, " : " and its number padded
// to `width` digits (the vendor is read back from the last `width` characters).
QStringList vendorEntries(db::Database& db, int width);
// The vendor number at the end of an entry of that list; 0 for "All Vendors".
std::int32_t vendorOfEntry(const QString& entry, int width);

// The pre-book report of the choices: positions in the two lists above and the vendor (0 = all).
ListReportRun prebookReportRun(int select, int sort, std::int32_t vendor);

// Runs it from the data folder: the report name first when the display switch is on, and on any
// failure "An error occurred during printing." titled "Print Error: " and the number. False then.
bool printListReport(Session& session, const ListReportRun& run);

// The pre-book report definitions that a new data folder gets.
void addPrebookReports(data::Catalogue& c);

} // namespace kx::orderimport
