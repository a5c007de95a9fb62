/*
 * Turns the choices of the pre-book report window into a report file, a selection formula and a
 * heading, and prints them. The choices arrive as list positions, so the entry lists, the report
 * names and prebookReportRun must keep the same order. prebookReportRun only builds the
 * description of a print; printListReport carries it out.
 */
#include "orderimport/prebook_reports.h"

#include "common/session_report.h"
#include "common/text.h"
#include "data/report_library.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "db/row_values.h"

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// Indexed by the position in prebookSortEntries. A sixth report also needs a new entry there and a
// higher upper bound in prebookReportRun's clamp.
const char* const kPrebookReports[] = {"prebooks_I.rpt", "prebooks_C.rpt", "prebooks_SD.rpt",
                                       "prebooks_Item.rpt", "prebooks_salesman.rpt"};
}

QStringList prebookSelectEntries()
{
    return {QStringLiteral("All Prebooks"), QStringLiteral("Pending Prebooks Only"),
            QStringLiteral("Processed Prebooks Only")};
}

QStringList prebookSortEntries()
{
    return {QStringLiteral("Sort by Item Description"), QStringLiteral("Sort by Customer"),
            QStringLiteral("Sort by Ship Date"), QStringLiteral("Sort by Item Number"),
            QStringLiteral("Salesperson Detail")};
}

QStringList vendorEntries(db::Database& db, int width)
{
    QStringList entries{QStringLiteral("All Vendors")};
    // With width 5, vendor 42 described as "Dairy" becomes "Dairy : 00042". vendorOfEntry needs
    // the same width, and it must cover the longest vendor number, because only that many
    // characters are read back.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        entries << rv::text(r, QStringLiteral("V_Description")).trimmed() + QStringLiteral(" : ") +
                       common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), width);
    return entries;
}

std::int32_t vendorOfEntry(const QString& entry, int width)
{
    if (entry == QLatin1String("All Vendors")) return 0;
    // Text that is not a number gives 0 here, which also means all vendors.
    return entry.right(width).toInt();
}

ListReportRun prebookReportRun(int select, int sort, std::int32_t vendor)
{
    ListReportRun run;
    // Any position other than 1 or 2 keeps this heading and adds no condition on the order number.
    QString heading = QStringLiteral("Select: ALL");
    if (select == 1) {
        run.selection = QStringLiteral("{Inventory_Prebooks.order_number} = 0");
        heading = QStringLiteral("Select: PENDING PREBOOKS");
    } else if (select == 2) {
        run.selection = QStringLiteral("{Inventory_Prebooks.order_number} <> 0");
        heading = QStringLiteral("Select: PROCESSED PREBOOKS");
    }
    if (vendor != 0) {
        // Joined only when a condition stands before it: select 1 with vendor 42 gives
        // "{Inventory_Prebooks.order_number} = 0 AND {Inventory_Prebooks.vendor_number} =42".
        if (!run.selection.isEmpty()) run.selection += QStringLiteral(" AND ");
        run.selection += QStringLiteral("{Inventory_Prebooks.vendor_number} =") + QString::number(vendor);
    }
    // A position outside the list takes the nearest report instead of reading past the array: -1
    // gives the first, 9 the last.
    run.reportName = QString::fromLatin1(kPrebookReports[std::clamp(sort, 0, 4)]);
    run.formula0 = QStringLiteral("selectionText='") + heading + QStringLiteral("  '");
    return run;
}

bool printListReport(Session& session, const ListReportRun& run)
{
    const QString file = files::withSlash(session.settings.dataFolder) + run.reportName;
    // Covers the whole print, from the name message to the run, but catches Error alone; other
    // exceptions go on to the caller.
    try {
        if (session.settings.reportNameDisplay)
            session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        report::ReportControl control = common::reportControl(session);
        control.setReportFileName(file);
        control.setFormula(0, run.formula0);
        control.setSelectionFormula(run.selection);
        control.run();
        return true;
    } catch (const Error& e) {
        report::showPrintError(session.interaction(), e.number());
        return false;
    }
}

void addPrebookReports(data::Catalogue& c)
{
    // Uses the same array that prebookReportRun picks from, so each report that can be chosen is
    // also in the catalogue.
    for (const char* name : kPrebookReports)
        c.reports.push_back(data::reportResource(QStringLiteral("orderimport"), QString::fromLatin1(name)));
}

} // namespace kx::orderimport
