#pragma once

#include "data/catalogue.h"
#include "orders/order_header.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::invoicing
{

// The open invoices (every field, in the order the daily update copies them, then OK_Updated and
// Delivery_ID) and their optional cost rows.
db::TableDef invoicesTable();
db::TableDef invoicesCostsTable();
void addInvoiceTables(data::Catalogue& c);

// The two digits of sales category 1..12 in field names ("Sales01").
QString categoryField(const char* prefix, int category);

// ---- The invoice header

// Who carries the invoice's receivable: the customer's chain (statement) account when it names a
// customer that exists, else the customer; the reference says which customer it is for when the
// two differ, or is the header's web reference.
struct ReceivableAccount {
    std::int32_t arCustomerNumber = 0;
    QString arReference;
    bool operator==(const ReceivableAccount&) const = default;
};
ReceivableAccount receivableAccount(db::Database& db, std::int32_t currentCustomer,
                                    std::int32_t statementAccount, const QString& headerReference);

// The header's reference when it is a web order's ("WEB..." in any case): its first 10 characters.
std::optional<QString> webReference(const QString& headerReference);

// Route_Number of an invoice from the order's route code: the code itself when numeric, else the
// Route_Tracking_ID of the route of that (trimmed) code, else 0.
std::int32_t invoiceRouteNumber(db::Database& db, const QString& C_Truck);

// The new Invoices row from the order header, with every total at zero. The caller sets
// Invoice_Type and reference.
db::Row newInvoiceRow(std::int32_t invoiceNumber, const orders::OrderHeader& header, const QDate& invoiceDate,
                      std::int32_t routeNumber);
// The new Invoices_Costs row, its costs at zero.
db::Row newInvoiceCostsRow(std::int32_t invoiceNumber, const QDate& invoiceDate);

// Saves the invoice row, then its cost row when there is one. Control_Date is the day given.
void saveInvoiceRows(db::Database& db, db::Row invoice, const std::optional<db::Row>& costs,
                     const QDate& today);

// ---- Retiring and changed invoices

// What the earlier invoice's row held before it was retired.
struct RetiredInvoice {
    std::int32_t Invoice_Type = 0;
    QDate Invoice_Date;
};
// The earlier invoice of a re-invoiced order: its amounts set to zero and Invoice_ChangedTo to the
// new number; its number, type, taxes, stamp and carton counts, points and house charge stay.
// nullopt when the row is not there (already posted), which changes nothing.
std::optional<RetiredInvoice> retireInvoice(db::Database& db, std::int32_t earlierNumber,
                                            std::int32_t newNumber);

// Records against every changed-invoice row of the order the number it was invoiced again under, or
// -1 when it was deleted. A database failure is held for telling ("Invoice Changed Update Error:" and
// its number) once the caller's transaction has ended, and leaves everything else as it was.
void invoiceChangedUpdate(db::Database& db, HeldMessages& told, std::int32_t currentOrder,
                          std::int32_t number);

} // namespace kx::invoicing
