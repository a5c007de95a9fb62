#include "orders/einvoice_hook.h"

namespace kx::orders
{

void eInvoiceDelete(Session&, const EInvoiceFile&)
{
    // No e-invoice file is written yet, so none is left to remove.
}

} // namespace kx::orders
