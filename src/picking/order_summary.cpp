/*
 * Turns the user's order-summary selection into a report filter and a matching SQL query, then
 * optionally writes the purchase-order file and runs the report. orderSummaryRun does the
 * translation without touching the session, the database or the report control. printOrderSummary
 * puts the results on the control, hands the query to createOrderSummaryPO if the user agrees,
 * runs the report and empties the control's formulas again. Both outputs get their conditions from
 * the same calls, so they filter by the same criteria.
 */
#include "picking/order_summary.h"

#include "common/report_formulas.h"
#include "picking/order_po_files.h"
#include "picking/pick_selection.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "session/session.h"

namespace kx::picking
{

namespace
{

QString shortDate(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

// The report's formula and the purchase-order query's condition, built side by side.
class TwoConditions
{
public:
    // Joins both texts with their own "and" in the same step. Only the formula is tested for being
    // empty, so every call must pass a non-empty text for both sides. The values are added in the
    // order of the calls and are matched to the condition by placeholder name.
    void add(const QString& formula, const QString& condition, db::Params values = {})
    {
        if (!m_formula.isEmpty()) {
            m_formula += QStringLiteral(" And ");
            m_condition += QStringLiteral(" AND ");
        }
        m_formula += formula;
        m_condition += condition;
        for (auto& v : values)
            m_params.push_back(std::move(v));
    }
    const QString& formula() const { return m_formula; }
    const QString& condition() const { return m_condition; }
    const db::Params& params() const { return m_params; }

private:
    QString m_formula;
    QString m_condition;
    db::Params m_params;
};

} // namespace

OrderSummaryRun orderSummaryRun(const reports::SummarySelection& s)
{
    OrderSummaryRun r;
    r.detailSum = s.detail ? QStringLiteral("detailSum='D'") : QStringLiteral("detailSum='S'");
    const QString version =
        s.detail ? QStringLiteral("Version: Detail  ") : QStringLiteral("Verson: Summary  ");
    r.strSpecs = QStringLiteral("Category: ") +
                 (s.category != 0 ? QString::number(s.category) : QStringLiteral("All")) +
                 QStringLiteral("   Class: ") + QString::number(s.priceClass) +
                 QStringLiteral("   Salesman: ") + QString::number(s.salesman) +
                 QStringLiteral("   Vendor: ") + QString::number(s.vendor) + QStringLiteral("   Rte: ") +
                 s.route +
                 (s.nonInvoiced ? QStringLiteral("  Non-Invoiced") : QStringLiteral("  All Orders"));
    // Copied before the dates are appended, because the purchase-order file shows the date range
    // on a heading line of its own.
    r.strSpecsPO = r.strSpecs;
    if (s.allDates) {
        r.strSpecs += QStringLiteral("  All Dates");
        r.strSpecsPODates = QStringLiteral("All Dates");
    } else {
        r.strSpecsPODates = shortDate(s.startDate) + QStringLiteral(" to ") + shortDate(s.endDate);
        r.strSpecs += QStringLiteral("  ") + r.strSpecsPODates;
    }
    // The heading becomes a quoted text inside a formula, so an apostrophe in the route has to go
    // through formulaText or it would end that text early.
    r.selectSpecs = QStringLiteral("selectSpecs='") + formulaText(version + r.strSpecs) + QLatin1Char('\'');

    TwoConditions c;
    // QVariant has no constructor for long, and passing one directly is ambiguous; the cast picks
    // the 64-bit integer.
    const auto number = [](long n) { return QVariant(static_cast<qlonglong>(n)); };
    // In the numeric filters 0 means "not restricted" and adds nothing. Category 3 and vendor 12
    // alone give "{Order_Detail.Sales_Category} = 3 And {Inventory.Primary_vendor} = 12" for the
    // report, and two placeholders with the values 3 and 12 for the query.
    if (s.category != 0)
        c.add(QStringLiteral("{Order_Detail.Sales_Category} = %1").arg(s.category),
              QStringLiteral("Order_Detail.Sales_Category = :category"),
              {{QStringLiteral(":category"), number(s.category)}});
    if (s.priceClass != 0)
        c.add(QStringLiteral("{Order_Detail.Price_Class} = %1").arg(s.priceClass),
              QStringLiteral("Order_Detail.Price_Class = :class"),
              {{QStringLiteral(":class"), number(s.priceClass)}});
    if (s.vendor != 0)
        c.add(QStringLiteral("{Inventory.Primary_vendor} = %1").arg(s.vendor),
              QStringLiteral("Inventory.Primary_Vendor = :vendor"),
              {{QStringLiteral(":vendor"), number(s.vendor)}});
    if (s.nonInvoiced)
        c.add(QStringLiteral("{Order_Header.Invoice_Number} = 0"),
              QStringLiteral("Order_Header.Invoice_Number = 0"));
    // Both days are included. The report takes them as date literals, the query as bound ISO texts
    // such as 2024-05-31.
    if (!s.allDates)
        c.add(QStringLiteral("{Order_Header.Order_Date} >= ") + common::formulaDate(s.startDate) +
                  QStringLiteral(" AND {Order_Header.Order_Date} <= ") + common::formulaDate(s.endDate),
              QStringLiteral("Order_Header.Order_Date >= :start AND Order_Header.Order_Date <= :end"),
              {{QStringLiteral(":start"), s.startDate.toString(Qt::ISODate)},
               {QStringLiteral(":end"), s.endDate.toString(Qt::ISODate)}});
    if (s.salesman != 0)
        c.add(QStringLiteral("{Order_Header.S_Number} = %1").arg(s.salesman),
              QStringLiteral("Order_Header.S_Number = :salesman"),
              {{QStringLiteral(":salesman"), number(s.salesman)}});
    // Only the exact spelling "All" lifts the route filter. The report formula needs the route
    // quoted and escaped, while the query binds it as it is.
    if (s.route != QLatin1String("All"))
        c.add(QStringLiteral("{Order_Header.C_Truck} = '") + formulaText(s.route) + QLatin1Char('\''),
              QStringLiteral("Order_Header.C_Truck = :route"), {{QStringLiteral(":route"), s.route}});
    r.selectionFormula = c.formula();
    // The joins bring in the header and inventory tables that the conditions above refer to. They
    // are inner joins, so order lines without an inventory row do not reach the purchase-order
    // file.
    r.poSql = QStringLiteral(
        "SELECT Order_Detail.Item_Number, Order_Detail.Description, Order_Detail.Quantity_Ordered, "
        "Order_Detail.Delivery_Code, Order_Detail.Pack, Order_Detail.Sales_Category, "
        "Order_Detail.Price_Class, "
        "Order_Detail.Price, Order_Header.S_Number, Order_Header.Invoice_Number, Inventory.Primary_Vendor, "
        "Inventory.Upc_Number, Inventory.CaseCount, Inventory.Vendor_ItemNumberAlpha, "
        "Inventory.Inventory_Onhand, "
        "Inventory.Inventory_UnitsOnHand FROM (Order_Detail INNER JOIN Inventory ON "
        "Order_Detail.Item_Number = Inventory.Item_Number) INNER JOIN Order_Header ON "
        "Order_Detail.Order_Number = Order_Header.Order_Number");
    // With nothing restricted the WHERE is left out, as an empty one would be invalid SQL.
    if (!c.condition().isEmpty()) r.poSql += QStringLiteral(" WHERE ") + c.condition();
    // orderSummaryPoFile adds up neighbouring rows of the same item and relies on this order;
    // another sorting could split an item over several lines.
    r.poSql += QStringLiteral(
        " ORDER BY Order_Detail.Sales_Category, Order_Detail.Description, Order_Detail.Item_Number");
    r.poParams = c.params();
    return r;
}

// The purchase-order file comes before the report, and an Error while creating it skips the report
// and shows the print error. Answering No only skips the file.
void printOrderSummary(Session& session, report::ReportControl& report, const reports::SummarySelection& s)
{
    Interaction& ui = session.interaction();
    const Settings& settings = session.settings;
    const OrderSummaryRun run = orderSummaryRun(s);
    report.setFormula(0, run.detailSum);
    report.setFormula(1, run.selectSpecs);
    const QString file =
        files::withSlash(settings.dataFolder) +
        (settings.orderSummaryReport.isEmpty() ? QStringLiteral("ord_sum.rpt") : settings.orderSummaryReport);
    report.setReportFileName(file);
    try {
        if (s.createPoFile &&
            ui.message(QStringLiteral("OK to create PO file ?"), QStringLiteral("Create PO File"),
                       Buttons::YesNo, Icon::Question) == Answer::Yes)
            createOrderSummaryPO(session, run.poSql, run.poParams, run.strSpecsPO, run.strSpecsPODates);
        report.setSelectionFormula(run.selectionFormula);
        if (settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        report.run();
    } catch (const Error& e) {
        report::showPrintError(ui, e.number());
    }
    // Placed after the catch, so the control is emptied after a failed run as well as after a
    // successful one.
    report.setFormula(0, QString());
    report.setFormula(1, QString());
    report.setSelectionFormula(QString());
}

} // namespace kx::picking
