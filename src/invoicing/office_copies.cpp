/*
 * Previews one report covering the invoiced orders and then records the highest invoice number
 * among them. The number is read first, the report is set up and run next, and the option row is
 * updated only after the run has succeeded.
 */
#include "invoicing/office_copies.h"

#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "session/session.h"

namespace kx::invoicing
{

using namespace kx::orders;

// "INVOICE" with the option text "office" gives "INVOICE_office.rpt".
QString officeCopyReportName(const QString& invoiceReport, const QString& officeCopyReport)
{
    return invoiceReport + u'_' + officeCopyReport + QStringLiteral(".rpt");
}

bool printOfficeCopies(Session& session, const OrderScreenConfig& config, report::ReportControl& report)
{
    db::Database& db = session.mainDb();
    // Read before the report: an invoice made while the preview is open has had no copy.
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT MAX(Invoice_Number) FROM Order_Header WHERE Invoice_Number <> 0"));
    const QString name = officeCopyReportName(config.invoiceReport, session.settings.officeCopyReport);
    report.setReportFileName(session.settings.dataFolder + name);
    try {
        report.setSelectionFormula(QStringLiteral("{Order_Header.Invoice_Number} <> 0"));
        // The control belongs to the caller and may hold formulas from an earlier report, so slots
        // 0 to 6 are emptied before any are filled.
        for (int i = 0; i <= 6; ++i)
            report.setFormula(i, QString());
        if (config.pricingOption.left(2) == QLatin1String("NY")) {
            report.setFormula(0, QStringLiteral("nysDesc10='") + config.NYSDesc10 + u'\'');
            report.setFormula(1, QStringLiteral("nysDesc20='") + config.NYSDesc20 + u'\'');
            report.setFormula(2, QStringLiteral("nysDesc25='") + config.NYSDesc25 + u'\'');
            report.setFormula(3, QStringLiteral("nysType='Basic'"));
        }
        report.setDestination(report::Destination::Window);
        report.run();
    } catch (const Error& e) {
        session.interaction().message(QStringLiteral("Invoice format not found or printer error.\r\n\r\n") +
                                          e.description() + QStringLiteral("\r\n\r\n"),
                                      QStringLiteral("Format: ") + name + QStringLiteral(" Error: ") +
                                          QString::number(e.number()),
                                      Buttons::Ok);
        // Leaving here skips the update below, so a failed report does not count as a copy made.
        return false;
    }
    // MAX over no rows is Null: with no invoiced orders the recorded number stays as it is instead
    // of falling to 0.
    if (!highest.isNull())
        db.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :v WHERE ID_Number = 215"),
                   {{QStringLiteral(":v"), QString::number(value::toLong(highest, 0))}});
    return true;
}

} // namespace kx::invoicing
