#pragma once

#include <QDate>
#include <cstdint>

namespace kx
{
class Session;
}

namespace kx::einvoice
{

// The e-invoice file an invoice produced: the customer's format (its C_Field03; 0 = none), the
// customer and the invoice with its date, which the file's name is made of.
struct EInvoiceFile {
    double format = 0;
    std::int32_t customer = 0;
    std::int32_t invoiceNumber = 0;
    QDate invoiceDate;
};

// eInvoiceDelete: removes the e-invoice file of an invoice that was retired (invoiced again under a
// new number, reopened for change, or its order deleted), when it exists, and the file of it still to
// be made. A missing file is no failure.
void eInvoiceDelete(Session& session, const EInvoiceFile& file);

} // namespace kx::einvoice
