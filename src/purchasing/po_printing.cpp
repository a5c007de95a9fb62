/*
 * Chooses the report file, selection, sort order and formulas for printing a PO, its warehouse
 * copy, its posting report and the pending dollars report, then runs the report. For the PO
 * papers, a set-up function first loads the caller's report control and printPOReport then runs
 * that same control; the pending dollars report does both in one call. Report names come from the
 * settings, with built-in names as fallback. The PO's status is written separately, in its own
 * transaction, and no print function here changes it.
 */
#include "purchasing/po_printing.h"

#include "common/report_formulas.h"
#include "common/session_report.h"
#include "platform/files.h"
#include "db/row_values.h"

namespace kx::purchasing
{

namespace
{
QString inDataFolder(const Settings& s, const QString& file)
{
    return files::withSlash(s.dataFolder) + file;
}

// The PO number goes in as a bare number without quotes: PO 1234 gives "{PO_Header.PO_Number} =
// 1234".
QString selection(long po)
{
    return QStringLiteral("{PO_Header.PO_Number} = ") + QString::number(po);
}

void setFormulas(report::ReportControl& control, const std::array<QString, 4>& formulas)
{
    for (int i = 0; i < 4; ++i)
        control.setFormula(i, formulas[i]);
}

// Both slots are written even when the second field is empty, so a control used before doesn't
// keep its old second sort.
void setSorts(report::ReportControl& control, int printChoice)
{
    const auto sorts = poPrintSortFields(printChoice);
    control.setSortField(0, sorts[0]);
    control.setSortField(1, sorts[1]);
}

// Both conditions count: a "DIRECT" PO with bill-to 0 prints on the ordinary layout, though
// billToFormulas still looks up no vendor for it.
bool directShipment(const POHeader& h)
{
    return h.Promo_Code == QLatin1String("DIRECT") && h.BillTo_Vendor != 0;
}

// The report name box, then the run; a failure of either shows the box of `failure`. A failure of the
// name box still lets the report run.
bool printStep(Session& session, report::ReportControl& control, const QString& text, const QString& title)
{
    Interaction& ui = session.interaction();
    auto fail = [&](const Error& e) { ui.message(text, title + QString::number(e.number())); };
    try {
        if (session.settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
    } catch (const Error& e) {
        fail(e);
    }
    // The result comes from the run alone; a failed name box has been told by then but doesn't
    // make it false.
    return report::runReport(control, fail);
}
} // namespace

QString purchaseOrderReportFile(const Settings& s, const POHeader& header)
{
    // Tested before the configured report name, so a direct shipment uses the "_DIRECT" layout
    // even when poReportName is set. With suffix "2" the file is po_Ordering2_DIRECT.rpt.
    if (directShipment(header))
        return inDataFolder(s,
                            QStringLiteral("po_Ordering") + s.poReportSuffix + QStringLiteral("_DIRECT.rpt"));
    if (!s.poReportName.isEmpty()) return inDataFolder(s, s.poReportName);
    return inDataFolder(s, QStringLiteral("po_Ordering") + s.poReportSuffix + QStringLiteral(".rpt"));
}

QString warehouseReportFile(const Settings& s)
{
    return inDataFolder(s, s.poWarehouseReport.isEmpty() ? QStringLiteral("po_warehouse.rpt")
                                                         : s.poWarehouseReport);
}

QString postingReportFile(const Settings& s)
{
    // The last four characters are taken to be the extension without a check: "custom.rpt" becomes
    // "custom_Posting.rpt". The qMin keeps chopped() within the string's length when the name is
    // shorter than four characters.
    if (!s.poReportName.isEmpty())
        return inDataFolder(s, s.poReportName.chopped(qMin<qsizetype>(4, s.poReportName.size())) +
                                   QStringLiteral("_Posting.rpt"));
    return inDataFolder(s, QStringLiteral("po_Posting") + s.poReportSuffix + QStringLiteral(".rpt"));
}

QString pendingDollarsReportFile(const Settings& s, bool byVendor)
{
    return inDataFolder(s, byVendor ? QStringLiteral("po_pending_dollarsV.rpt")
                                    : QStringLiteral("po_pending_dollarsS.rpt"));
}

std::array<QString, 2> poPrintSortFields(int printChoice)
{
    switch (printChoice) {
    case 1:
        return {QStringLiteral("+{inventory.vendor_itemNumberAlpha}"), QString()};
    case 3:
        return {QStringLiteral("+{po_detail.line_number}"), QString()};
    case 4:
        return {QStringLiteral("+{po_detail.item_number}"), QString()};
    // Choice 2 and any unknown number land here, the one order that uses both sort fields.
    default:
        return {QStringLiteral("+{inventory.price_class}"),
                QStringLiteral("+{inventory.vendor_itemNumberAlpha}")};
    }
}

// Returns all four formulas in every case; with no bill-to vendor, or one not on file, their
// values are empty.
std::array<QString, 4> billToFormulas(db::Database& main, const POHeader& header)
{
    using common::quotedFormula;
    std::optional<db::Row> v;
    // A direct shipment's bill-to is the customer it goes to, never a vendor.
    if (header.Promo_Code != QLatin1String("DIRECT") && header.BillTo_Vendor != 0)
        v = main.first(QStringLiteral("SELECT V_Description, V_Addr1, V_Addr2, V_City, V_State, V_Zip "
                                      "FROM Vendor WHERE Primary_Vendor = :v"),
                       {{QStringLiteral(":v"), qlonglong(header.BillTo_Vendor)}});
    auto field = [&](const char* name) {
        return v ? rowValue::text(*v, QString::fromLatin1(name)) : QString();
    };
    // Built only when a vendor row was found, since the joining blanks would otherwise leave a
    // city line of four spaces instead of an empty one.
    const QString city =
        v ? field("V_City") + QStringLiteral("  ") + field("V_State") + QStringLiteral("  ") + field("V_Zip")
          : QString();
    return {quotedFormula(QStringLiteral("BillToName"), field("V_Description")),
            quotedFormula(QStringLiteral("BillToAddr1"), field("V_Addr1")),
            quotedFormula(QStringLiteral("BillToAddr2"), field("V_Addr2")),
            quotedFormula(QStringLiteral("BillToCity"), city)};
}

// The month comes first and both month and day have two digits. An invalid date formats as an
// empty string, which leaves the label alone.
QString postingDateFormula(const QDate& poDate)
{
    return common::quotedFormula(QStringLiteral("receivingText"),
                                 QStringLiteral("POSTING DATE:  ") +
                                     poDate.toString(QStringLiteral("MM/dd/yyyy")));
}

void setUpPurchaseOrder(report::ReportControl& control, const Settings& s, db::Database& main,
                        const POHeader& header, int printChoice)
{
    setFormulas(control, billToFormulas(main, header));
    control.setSelectionFormula(selection(header.PO_Number));
    setSorts(control, printChoice);
    control.setReportFileName(purchaseOrderReportFile(s, header));
}

void setUpWarehouseCopy(report::ReportControl& control, const Settings& s, long po)
{
    // The empty braces make four empty strings, so all four formula slots are written here too.
    setFormulas(control, {});
    control.setSelectionFormula(selection(po));
    control.setReportFileName(warehouseReportFile(s));
}

void setUpPosting(report::ReportControl& control, const Settings& s, long po, const QDate& poDate,
                  int printChoice)
{
    control.setSelectionFormula(selection(po));
    setSorts(control, printChoice);
    control.setReportFileName(postingReportFile(s));
    // Only the first slot can carry text, the posting date when the setting asks for it; the other
    // three array elements are empty strings.
    setFormulas(control, {s.poPostingDateText ? postingDateFormula(poDate) : QString()});
}

bool printPOReport(Session& session, report::ReportControl& control)
{
    return printStep(
        session, control,
        QStringLiteral("A printer error has occurred. Recall the order and try printing it again."),
        QStringLiteral("Error Number: "));
}

bool printPendingDollars(Session& session, report::ReportControl& control, bool byVendor)
{
    control.setReportFileName(pendingDollarsReportFile(session.settings, byVendor));
    return printStep(session, control, report::printErrorText(), QStringLiteral("Print Error: "));
}

void updateStatus(db::Database& main, long po, int status)
{
    db::Transaction t(main);
    const int changed =
        main.execute(QStringLiteral("UPDATE PO_Header SET PO_Status = :s WHERE PO_Number = :p"),
                     {{QStringLiteral(":s"), status}, {QStringLiteral(":p"), qlonglong(po)}});
    // An UPDATE that matches no row is not an SQL error, so the row count is what reveals a PO
    // that is no longer on file. The throw comes before the commit, and the caller has to catch
    // it.
    if (changed == 0) throw Error(3021, QStringLiteral("No current record."));
    t.commit();
}

void showStatusError(Interaction& ui, const Error& e)
{
    ui.message(QStringLiteral("Error updating PO Status."),
               QStringLiteral("Error Number: ") + QString::number(e.number()));
}

} // namespace kx::purchasing
