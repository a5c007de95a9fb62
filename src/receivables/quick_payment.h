#pragma once

#include "receivables/receivables.h"

namespace kx::receivables
{

// The entry the quick payment starts from: the first entry of an invoice number, whatever its type
// and balance, when its customer is on file.
struct QuickPayLookup {
    enum class Status { Found, NonNumeric, NotFound, CustomerMissing };
    Status status = Status::NotFound;
    ReceivableEntry entry;
};
QuickPayLookup findQuickPayInvoice(db::Database& db, const QString& invoiceText);

// The payment window's note line: "Quickpay Invoice: 1234   Amount: $100.00" (0 shows as "$.00").
QString quickPayNote(std::int32_t invoice, double amount);

} // namespace kx::receivables
