#include "einvoice/einvoice_hook.h"

#include "einvoice/einvoice_file.h"
#include "session/session.h"

namespace kx::einvoice
{

using namespace kx::orders;

void eInvoiceDelete(Session& session, const EInvoiceFile& file)
{
    const Settings& s = session.settings;
    if (file.invoiceNumber != 0) forgetPendingEInvoice(session.mainDb(), file.invoiceNumber);
    // Without an e-invoice folder no customer gets files, so none is left to remove.
    if (s.eInvoicePath.isEmpty()) return;
    if (const auto warning = eInvoiceDelete(session.mainDb(), EInvoiceFolders{s.eInvoicePath, s.dataFolder},
                                            file.format, file.customer, file.invoiceNumber, file.invoiceDate))
        session.interaction().message(*warning, QStringLiteral("810 EDI"), Buttons::Ok, Icon::Exclamation);
}

} // namespace kx::einvoice
