/*
 * Chooses the invoice printer from the workstation's settings and turns a failure to read the
 * device list into a message box and a false result.
 */
#include "orders/order_screen_services.h"

#include "platform/interaction.h"
#include "platform/print/printers.h"
#include "session/session.h"

#include <QStringList>

namespace kx::orders
{

bool PdfPrinterSetup::setPrinter(Session& session, const OrderScreenConfig&)
{
    const Settings& s = session.settings;
    // The device list is not read in this case, and invoicePrinter keeps the value it had.
    if (s.defaultPrinterOnly) return true;
    try {
        const QStringList devices = session.printers().deviceNames();
        invoicePrinter =
            devices.contains(s.invoicePrinterName) ? s.invoicePrinterName : PrinterCatalog::pdfPrinterName();
        return true;
    } catch (const Error& e) {
        tellPrinterSetupError(session, e);
        return false;
    }
}

void tellPrinterSetupError(Session& session, const Error& e)
{
    // Only the subscript error gets the text that names the menu to use; the title shows the error
    // number in both cases.
    const QString text =
        e.number() == err::SubscriptOutOfRange
            ? QStringLiteral("Printer settings are incorrect for this workstation. Click 'Setup | View "
                             "Workstation Options'; Set valid invoice/picklist printers.")
            : QStringLiteral("An unexpected printer error has occurred. Printer settings may be incorrect.");
    session.interaction().message(text, QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
}

} // namespace kx::orders
