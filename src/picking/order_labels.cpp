/*
 * Prints the bundle labels of the current order and the product labels of its lines through a
 * report control that the caller passes in. Both functions stop first when stopForChangedInvoice
 * says so, then set the report file, printer, copies, selection and formulas before each run goes
 * through runOnce. The control can still hold settings of an earlier run, so both set copies and
 * formulas anew. Bundle labels come out either as one run with many copies or as one run per
 * label, depending on the report's name.
 */
#include "picking/order_labels.h"

#include "orders/order_context.h"
#include "orders/order_lines.h"
#include "orders/order_screen_flow.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/session.h"

#include <limits>

namespace kx::picking
{

namespace
{

void runOnce(report::ReportControl& control, const LabelRunHooks& hooks)
{
    // A run hook takes the place of the control's own run; it gets the control with everything
    // already set.
    if (hooks.run)
        hooks.run(control);
    else
        control.run();
}

void showReportName(Session& session, const QString& file)
{
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"),
                                      Buttons::Ok);
}

} // namespace

bool bundleCopiesForm(const QString& orderLabelReport)
{
    // The longer name begins with the shorter one, so it has to be ruled out separately:
    // "Labels_ZebraOrder2" takes the copies form, "Labels_ZebraOrderCount" does not. Upper case
    // makes the test ignore how the setting is typed.
    const QString name = orderLabelReport.toUpper();
    return name.startsWith(QLatin1String("LABELS_ZEBRAORDER")) &&
           !name.startsWith(QLatin1String("LABELS_ZEBRAORDERCOUNT"));
}

void printBundleLabels(Session& session, report::ReportControl& labelRpt, const orders::OrderContext& context,
                       const LabelRunHooks& hooks)
{
    const Settings& s = session.settings;
    if (orders::stopForChangedInvoice(session.interaction(), context)) return;
    const std::int32_t order = context.order.currentOrder;
    try {
        // Stays 0 without a prompt hook or when the prompt is cancelled, and then neither form
        // below prints.
        std::int32_t labelsToPrint = 0;
        if (hooks.labelOrderPrompt) {
            LabelPromptInput input;
            input.fromWhere = QStringLiteral("Orders");
            if (const auto answer = hooks.labelOrderPrompt(input)) labelsToPrint = answer->labelsToPrint;
        }
        const QString file = s.dataFolder + s.orderLabelReport + QStringLiteral(".rpt");
        labelRpt.setSelectionFormula(QStringLiteral("{Order_Header.Order_Number} = ") +
                                     QString::number(order));
        labelRpt.setReportFileName(file);
        labelRpt.setDestination(report::Destination::Printer);
        labelRpt.setCopies(1);
        // Both formulas are emptied because printProductLabels may have left its own labelCount in
        // the same control.
        labelRpt.setFormula(0, QString());
        labelRpt.setFormula(1, QString());
        showReportName(session, file);
        if (bundleCopiesForm(s.orderLabelReport)) {
            // The copies form takes at most 32767 labels; 32768 ends in the "Overflow" message
            // before anything is printed. The numbered form below has no such limit.
            if (labelsToPrint > std::numeric_limits<std::int16_t>::max())
                throw Error(err::Overflow, QStringLiteral("Overflow"));
            labelRpt.setFormula(0, QStringLiteral("labelCount=0"));
            // No copies to make (the dialog cancelled, or 0 typed): a run would print one.
            if (labelsToPrint <= 0) return;
            labelRpt.setCopies(labelsToPrint);
            runOnce(labelRpt, hooks);
            return;
        }
        // For 3 labels the total is set once as labelTotal=3, and three runs follow with
        // labelCount 1, 2 and 3.
        labelRpt.setFormula(0, QStringLiteral("labelTotal=") + QString::number(labelsToPrint));
        for (std::int32_t i = 1; i <= labelsToPrint; ++i) {
            labelRpt.setFormula(1, QStringLiteral("labelCount=") + QString::number(i));
            runOnce(labelRpt, hooks);
        }
    } catch (const Error& e) {
        session.interaction().message(e.description(), QStringLiteral("Label Print"), Buttons::Ok);
    }
}

void printProductLabels(Session& session, report::ReportControl& labelRpt,
                        const orders::OrderContext& context,
                        const std::array<std::int32_t, 13>& productLabelCategories,
                        const LabelRunHooks& hooks)
{
    const Settings& s = session.settings;
    if (orders::stopForChangedInvoice(session.interaction(), context)) return;
    const std::int32_t order = context.order.currentOrder;
    labelRpt.setReportFileName(s.dataFolder + s.productLabelReport + QStringLiteral(".rpt"));
    labelRpt.setDestination(report::Destination::Printer);
    // Every label once, whatever an earlier bundle run asked for.
    labelRpt.setCopies(1);
    // There is no catch in this function: a kx::Error from reading the lines or from a run goes to
    // the caller, and labels already printed stay printed.
    for (const db::Row& line : orders::refreshDetail(session.mainDb(), context)) {
        const QVariant category = line.value(QStringLiteral("Sales_Category"));
        // A line without a category gets no label; it is skipped before the conversion to a
        // number.
        if (category.isNull()) continue;
        const std::int32_t c = rowValue::whole(category);
        // The range test must come before the lookup, since the array has only slots 0 to 12. A
        // slot of 0 turns labels off for its category.
        if (c < 0 || c > 12 || productLabelCategories[std::size_t(c)] == 0) continue;
        labelRpt.setFormula(0, QString());
        labelRpt.setFormula(1, QString());
        const bool units = line.value(QStringLiteral("Delivery_Code"))
                               .toString()
                               .compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
        // A line with delivery code "U", in either case, gets one label whatever its quantity.
        // Otherwise 5 ordered gives five runs with labelCount 1 to 5, and a quantity of zero or
        // less gives none.
        const std::int32_t labels =
            units ? 1 : value::toLong(rowValue::number(line, QStringLiteral("Quantity_Ordered")));
        // The selection names both order and line, so each run prints for this one line only.
        labelRpt.setSelectionFormula(QStringLiteral("{Order_Detail.Order_Number} = ") +
                                     QString::number(order) +
                                     QStringLiteral(" AND {Order_Detail.Line_Number} = ") +
                                     value::toText(line.value(QStringLiteral("Line_Number"))));
        for (std::int32_t i = 1; i <= labels; ++i) {
            labelRpt.setFormula(1, QStringLiteral("labelCount=") + QString::number(i));
            runOnce(labelRpt, hooks);
        }
    }
}

} // namespace kx::picking
