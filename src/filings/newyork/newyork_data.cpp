/*
 * Adds the work table of the New York schedules and their default report definitions to the
 * catalogue it is handed, taking the report names from the same list that callers can ask for.
 */
#include "filings/newyork/newyork_data.h"

#include "data/report_library.h"

namespace kx::filings
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

QStringList newYorkReportFiles()
{
    return {QStringLiteral("NYS_ResidentAgent.rpt"), QStringLiteral("NYS_ScheduleA.rpt"),
            QStringLiteral("NYS_ScheduleE.rpt"), QStringLiteral("NYS_ScheduleE_INV.rpt"),
            QStringLiteral("NYS_ScheduleA_OUNCES.rpt")};
}

// CG6 is indexed by item, invoice and customer number, each index bearing the name of its one
// field.
void registerNewYorkData(data::Catalogue& c)
{
    // One table for every workstation: each Resident Agent print rebuilds it under a run lock.
    c.addOrComplete(db::TableDef{
        QStringLiteral("CG6"),
        {typedField("Item_Number", FieldType::Long, 0), textField("Code", 1),
         typedField("PO_Number", FieldType::Long, 0), typedField("Invoice_Number", FieldType::Long, 0),
         typedField("Order_Number", FieldType::Long, 0), typedField("Transaction_Date", FieldType::Date),
         typedField("C_Number", FieldType::Long, 0), typedField("Quantity", FieldType::Double, 0)},
        {indexOn("Item_Number", "Item_Number"), indexOn("Invoice_Number", "Invoice_Number"),
         indexOn("C_Number", "C_Number")}});
    // Registration follows the list, so a report added to newYorkReportFiles is registered under
    // "filings" without a change here.
    for (const QString& name : newYorkReportFiles())
        c.reports.push_back(data::reportResource(QStringLiteral("filings"), name));
}

} // namespace kx::filings
