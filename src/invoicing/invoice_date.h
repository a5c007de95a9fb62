#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::invoicing
{

// "Set Invoice Date ": the order screen's invoice date, or with fromWhere "po" the purchase-order
// screen's receiving date. offerDefault shows "Set as new default for all workstations" (the order
// screen offers it when sharedInvoiceDate is on).
struct InvoiceDateInput {
    QString fromWhere;
    QDate current;
    bool offerDefault = false;
};
// The date OK accepted, for the opener's date and its caption.
struct InvoiceDateResult {
    QDate date;
};

bool forPurchaseOrders(const InvoiceDateInput& input);

// The new default invoice date of every workstation: a date before today is refused ("Default date
// cannot be less than today's date", titled "Default Date Not Set"); otherwise option row 5018 gets
// the date as "mm/dd/yyyy" and then defaultInvoiceDate is set. A failure of the write is thrown and
// leaves defaultInvoiceDate as it was. True when the default was stored.
bool setDefaultInvoiceDate(db::Database& db, Interaction& ui, Settings& s, const QDate& date,
                           const QDate& today);

} // namespace kx::invoicing
