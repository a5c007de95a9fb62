/*
 * Prepares a report control for each order and route report by setting its file, selection formula
 * and, where used, formulas, sort fields and destination. The setUp functions only fill the
 * control; of the functions here, just printRmaCopy runs a report. Values stay on the control
 * between reports, so the setUp functions overwrite or empty the slots they use and the clear
 * functions empty them after a run. Small functions returning text choose the file names and build
 * the filters, separate from the control.
 */
#include "picking/order_reports.h"

#include "common/report_formulas.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "reportengine/report.h"

namespace kx::picking
{

namespace
{

QString inFolder(const QString& dataFolder, const QString& file)
{
    return files::withSlash(dataFolder) + file;
}

} // namespace

QStringList orderReportFiles()
{
    return {QStringLiteral("PICKLIST_RMA.rpt"),
            QStringLiteral("delivery.rpt"),
            QStringLiteral("deliveryna.rpt"),
            QStringLiteral("hazmat_manifest.rpt"),
            QStringLiteral("invoicesChanged.rpt"),
            QStringLiteral("lostSales_ord.rpt"),
            QStringLiteral("lostSales_ordC.rpt"),
            QStringLiteral("ord_pend.rpt"),
            QStringLiteral("ord_pend_empty.rpt"),
            QStringLiteral("ord_pend_route.rpt"),
            QStringLiteral("ord_sum.rpt"),
            QStringLiteral("ord_sumDetail.rpt"),
            QStringLiteral("ord_sumDetail_ItemGroup.rpt"),
            QStringLiteral("orderDeletes.rpt"),
            QStringLiteral("ord_overrides.rpt"),
            QStringLiteral("route_collections.rpt"),
            QStringLiteral("updatedInvoiceVerify.rpt")};
}

// All orders and non-invoiced orders share one report file; the selection formula set in
// setUpOrderReport is what tells them apart.
QString orderReportFile(OrderReport r)
{
    switch (r) {
    case OrderReport::AllOrders:
    case OrderReport::NonInvoiced:
        return QStringLiteral("ord_pend.rpt");
    case OrderReport::EmptyOrders:
        return QStringLiteral("ord_pend_empty.rpt");
    case OrderReport::GroupByOrder:
        return QStringLiteral("ord_sumDetail.rpt");
    case OrderReport::GroupByItem:
        return QStringLiteral("ord_sumDetail_ItemGroup.rpt");
    case OrderReport::LostByItem:
        return QStringLiteral("lostSales_ord.rpt");
    case OrderReport::LostByCustomer:
        return QStringLiteral("lostSales_ordC.rpt");
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return {};
}

// Only the two lost-sales reports go ahead without that stop.
bool checksChangedInvoice(OrderReport r)
{
    return r != OrderReport::LostByItem && r != OrderReport::LostByCustomer;
}

void setUpOrderReport(report::ReportControl& control, const QString& dataFolder, OrderReport r)
{
    // These slots may still hold formulas of another report, such as the detailSum and selectSpecs
    // of the override report, so they are emptied before the new file is set.
    control.setFormula(0, QString());
    control.setFormula(1, QString());
    control.setReportFileName(inFolder(dataFolder, orderReportFile(r)));
    const bool nonInvoiced = r == OrderReport::NonInvoiced || r == OrderReport::EmptyOrders;
    control.setSelectionFormula(nonInvoiced ? QStringLiteral("{Order_Header.Invoice_Number} = 0")
                                            : QString());
}

// The last enumerator breaks out of the switch to the final return, which also gives the function
// a result for a value outside the enumeration. dateRangeReportFile is built the same way.
common::DateRangeMode dateRangeModeOf(DateRangeReport r)
{
    switch (r) {
    case DateRangeReport::DeletedOrders:
        return common::DateRangeMode::DeletedOrders;
    case DateRangeReport::ChangedInvoices:
        return common::DateRangeMode::ChangedInvoices;
    case DateRangeReport::UpdatedDiscrepancies:
        break;
    }
    return common::DateRangeMode::InvoiceDiscrepancies;
}

QString dateRangeReportFile(DateRangeReport r)
{
    switch (r) {
    case DateRangeReport::DeletedOrders:
        return QStringLiteral("orderDeletes.rpt");
    case DateRangeReport::ChangedInvoices:
        return QStringLiteral("invoicesChanged.rpt");
    case DateRangeReport::UpdatedDiscrepancies:
        break;
    }
    return QStringLiteral("updatedInvoiceVerify.rpt");
}

// Both ends are inclusive, so the same date as start and end selects that one day. The field
// differs by report because each reads its dates from another table.
QString dateRangeFormula(DateRangeReport r, const QDate& start, const QDate& end)
{
    const QString field = r == DateRangeReport::DeletedOrders ? QStringLiteral("{Order_Deletes.Order_Date}")
                          : r == DateRangeReport::ChangedInvoices
                              ? QStringLiteral("{invoices_changed.Invoice_Date}")
                              : QStringLiteral("{Item_Tracking.Invoice_Date}");
    return field + QStringLiteral(" >= ") + common::formulaDate(start) + QStringLiteral(" AND ") + field +
           QStringLiteral(" <= ") + common::formulaDate(end);
}

void setUpDateRangeReport(report::ReportControl& control, const QString& dataFolder, DateRangeReport r,
                          const QDate& start, const QDate& end, int sortOption)
{
    // Both slots are emptied first because the branches below fill two, one or none of them. A
    // second sort field from an earlier run would otherwise still take part.
    control.setSortField(0, QString());
    control.setSortField(1, QString());
    if (r == DateRangeReport::DeletedOrders) {
        control.setSortField(0, sortOption == 1   ? QStringLiteral("+{order_deletes.order_date}")
                                : sortOption == 2 ? QStringLiteral("+{order_deletes.order_number}")
                                                  : QStringLiteral("+{order_deletes.invoice_number}"));
    } else if (r == DateRangeReport::ChangedInvoices) {
        // The invoice number always comes last, in the next free slot. Choice 1 gives date in slot
        // 0 and invoice number in slot 1, choice 2 puts the order number first, and choice 3
        // leaves the invoice number alone in slot 0, with no gap before it.
        int next = 0;
        if (sortOption == 1) control.setSortField(next++, QStringLiteral("+{invoices_changed.invoice_date}"));
        if (sortOption == 2) control.setSortField(next++, QStringLiteral("+{invoices_changed.order_number}"));
        control.setSortField(next, QStringLiteral("+{invoices_changed.invoice_number}"));
    }
    control.setReportFileName(inFolder(dataFolder, dateRangeReportFile(r)));
    control.setSelectionFormula(dateRangeFormula(r, start, end));
}

// The report file name stays on the control; each setUp function here sets its own.
void clearDateRangeReport(report::ReportControl& control)
{
    control.setSelectionFormula(QString());
    control.setSortField(0, QString());
    control.setSortField(1, QString());
}

void setUpRmaCopy(report::ReportControl& control, const QString& dataFolder, const QString& pickReport,
                  std::int32_t order, const QString& pricingOption)
{
    for (int slot = 0; slot <= 2; ++slot)
        control.setFormula(slot, QString());
    // For order 45678 and an option such as "MU1" the filter reads order number = 45678 And
    // (category = 1 Or category = 2). Without the parentheses the Or would let in category 2 lines
    // of other orders. The prefix test is case-sensitive.
    QString formula = QStringLiteral("{Order_Header.Order_Number} = ") + QString::number(order);
    if (pricingOption.startsWith(QLatin1String("MU")))
        formula +=
            QStringLiteral(" And ({Order_Detail.Sales_Category} = 1 Or {Order_Detail.Sales_Category} = 2) ");
    control.setSelectionFormula(formula);
    control.setReportFileName(inFolder(dataFolder, pickReport + QStringLiteral("_RMA.rpt")));
    // The destination is set here and not put back by any function in these sources, so it stays
    // on the control after the copy.
    control.setDestination(report::Destination::Window);
}

// Errors come back through the callback and are shown here. A missing report file gets its own
// text because printing again would not help; the error number goes into the title.
void printRmaCopy(report::ReportControl& control, Interaction& ui)
{
    report::runReport(control, [&ui](const Error& e) {
        if (e.number() == 0) return;
        ui.message(
            e.number() == err::ReportFileMissing
                ? QStringLiteral("Format not found.")
                : QStringLiteral("A printer error has occurred. Recall the order and try printing it again."),
            QStringLiteral("Error Number: ") + QString::number(e.number()));
    });
}

void setUpRouteOrders(report::ReportControl& control, const QString& dataFolder, const PickSelection& s)
{
    control.setReportFileName(inFolder(dataFolder, QStringLiteral("ord_pend_route.rpt")));
    control.setSelectionFormula(s.formula);
}

// The file and both formulas come from the dialog's selection unchanged. Formula 0 is set even
// when the selection leaves it empty, which removes one from an earlier run.
void setUpRouteManifest(report::ReportControl& control, const QString& dataFolder, const PickSelection& s)
{
    control.setReportFileName(inFolder(dataFolder, s.reportFile));
    control.setFormula(0, s.firstFormula);
    control.setSelectionFormula(s.formula);
}

// Section " O'X " is trimmed and becomes 'O''X' in the formula; a single apostrophe would end the
// text early. The route gets the same doubling but no trimming, and only the exact spelling "ALL"
// drops the route condition. A caller has to handle nullopt before it can call setUpHazMat.
std::optional<QString> hazMatFormula(const QString& route, const QString& section)
{
    const QString trimmed = section.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QString sectionPart =
        QStringLiteral("{Order_Detail.Section}='") + formulaText(trimmed) + QLatin1Char('\'');
    if (route == QLatin1String("ALL"))
        return QStringLiteral("{Order_Header.Invoice_Number} <> 0 And ") + sectionPart;
    return QStringLiteral("{Order_Header.Invoice_Number} <> 0 And {Order_Header.C_Truck} = '") +
           formulaText(route) + QStringLiteral("' and ") + sectionPart;
}

void setUpHazMat(report::ReportControl& control, const QString& dataFolder, const QString& formula)
{
    control.setReportFileName(inFolder(dataFolder, QStringLiteral("hazmat_manifest.rpt")));
    control.setSelectionFormula(formula);
}

// A code of 0 means no restriction and adds no piece. Category 4 with the non-invoiced flag gives
// override code >= 1000 And category = 4 And invoice number = 0. The first piece is always there,
// so the formula is never empty.
QString overrideSelectionFormula(const reports::OrderSummarySelection& s)
{
    QStringList pieces{QStringLiteral("{Order_Detail.Override_Code}>=1000")};
    if (s.tempCat != 0) pieces << QStringLiteral("{Order_Detail.Sales_Category} = %1").arg(s.tempCat);
    if (s.tempClass != 0) pieces << QStringLiteral("{Order_Detail.Price_Class} = %1").arg(s.tempClass);
    if (s.tempFlag) pieces << QStringLiteral("{Order_Header.Invoice_Number} = 0");
    if (s.tempSman != 0) pieces << QStringLiteral("{Order_Header.S_Number} = %1").arg(s.tempSman);
    return pieces.join(QStringLiteral(" And "));
}

// Shows the same selection as overrideSelectionFormula in words, with 0 as "All"; a new filter
// belongs in both, or the heading no longer matches the lines printed.
QString overrideSpecs(const reports::OrderSummarySelection& s)
{
    const auto code = [](long n) { return n != 0 ? QString::number(n) : QStringLiteral("All"); };
    return QStringLiteral("Version: Detail  Category: ") + code(s.tempCat) + QStringLiteral("   Class: ") +
           code(s.tempClass) + QStringLiteral("   Salesman: ") + code(s.tempSman) +
           (s.tempFlag ? QStringLiteral("  Non-Invoices Orders Only") : QStringLiteral("  All Orders"));
}

void setUpOverrideReport(report::ReportControl& control, const QString& dataFolder,
                         const reports::OrderSummarySelection& s)
{
    control.setFormula(0, QStringLiteral("detailSum='D'"));
    control.setFormula(1, QStringLiteral("selectSpecs='") + formulaText(overrideSpecs(s)) + QLatin1Char('\''));
    control.setReportFileName(inFolder(dataFolder, QStringLiteral("ord_overrides.rpt")));
    control.setSelectionFormula(overrideSelectionFormula(s));
}

// Empties exactly the slots setUpOverrideReport filled, so the next report on this control does
// not inherit the heading or the filter.
void clearOverrideReport(report::ReportControl& control)
{
    control.setFormula(0, QString());
    control.setFormula(1, QString());
    control.setSelectionFormula(QString());
}

} // namespace kx::picking
