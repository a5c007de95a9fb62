#pragma once

#include "db/db.h"

#include <QDate>
#include <QStringList>

namespace kx::posting
{

// What the pre-posting check found: one line per disagreement between an order header, its invoice
// and the invoice's receivable entry, in the order of the check (orders first, then invoices).
struct ValidationResult {
    QStringList lines;
    bool ok() const { return lines.isEmpty(); }
};

// Compares orders with invoices, and invoices dated up to the cut-off with their orders and
// receivable entries. The cut-off goes into every query as one bound value, the same one the posting
// takes. Reads only. Throws kx::Error 94 (Invalid use of Null) naming the row and field when a value
// the check needs is empty, and the database's error when a query fails.
ValidationResult validateInvoices(db::Database& db, const QDate& cutoff);

} // namespace kx::posting
