#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kx
{
class HeldMessages;
}

namespace kx::customers
{

// What a correction of the posted invoices sets from the customers' current settings.
enum class InvoiceCorrection { Route, Salesperson, County, City, State };

struct CorrectionQuestion {
    QString text;
    QString title;
};
CorrectionQuestion correctionQuestion(InvoiceCorrection kind);

struct CorrectionResult {
    long long count = 0;       // customers (route, salesperson) or invoices (tax codes) set
    long long withoutCode = 0; // invoices whose customer has no code (tax codes)
};
// "Done. Customers= 4", or for a tax code "COUNTY Done. Invoices= 7", a blank line and
// "Customers With No County Code=2".
QString correctionResultText(InvoiceCorrection kind, const CorrectionResult& r);

// Sets one field of the posted invoices dated from..to (both days counted) in one transaction: the
// route from the customer's first truck (only invoices without a route when unassignedOnly), the
// salesperson, or a tax code on the invoices that have none. An invoice whose customer is gone keeps
// its code; its notice is held for after the transaction. progress gets each customer or invoice.
CorrectionResult correctPostedInvoices(db::Database& main, InvoiceCorrection kind, const QDate& from,
                                       const QDate& to, bool unassignedOnly, HeldMessages& held,
                                       const std::function<void(const QString&)>& progress = {});

} // namespace kx::customers
