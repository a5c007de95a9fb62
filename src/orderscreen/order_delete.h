#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::orderscreen
{

// The e-invoice file an invoice produced, by the customer's e-invoice format (1 to 6); empty for any
// other format and when there is no e-invoice folder. Format 1 is named by the header's invoice
// number, the others by the invoice's own number and date.
QString eInvoiceFileName(const Settings& s, double format, std::int32_t customer, std::int32_t invoice,
                         const QDate& invoiceDate, const QString& ediDistId);
// The distributor's EDI identifier of format 6: the Value of its "EDI Format=6" row, empty when none.
QString ediDistributorId(db::Database& db);

// The steps of an order's deletion that belong to other parts of the program. Each runs inside the
// deletion's transaction except removeEInvoiceFile, which runs once the deletion is committed, as a
// file cannot be put back.
struct OrderDeletionHooks {
    // Detaches the pre-books assigned to the order from it (with pre-books switched on); a failure is
    // told by it and the deletion goes on.
    std::function<void(db::Database&, HeldMessages&, std::int32_t order)> releasePrebooks;
    // Gives every changed-invoice record of the order its final invoice number (-1: deleted); a failure
    // is told by it and the deletion goes on.
    std::function<void(db::Database&, HeldMessages&, std::int32_t order, std::int32_t finalInvoice)>
        invoiceChangedUpdate;
    // Deletes the invoice's receivable entry under the account; false when it has none there.
    std::function<bool(db::Database&, std::int32_t invoice, std::int32_t account)> removeReceivableEntry;
    // Deletes the cash-bundle "$" rows of a cash invoice.
    std::function<void(db::Database&, std::int32_t invoice)> removeCashBundleRows;
    // Deletes the e-invoice file when it is there, reached from `root`, the folder its format's files are
    // configured in.
    std::function<void(const QString& path, const QString& root)> removeEInvoiceFile;
};

// The hooks as the program runs them.
OrderDeletionHooks standardDeletionHooks();

enum class OrderDeletion { Deleted, Refused, NotConfirmed };

// "&Delete This Order": an invoiced charge order only past the receivable guard (a payment applied,
// receivables held by another workstation or an entry missing refuse it, with the guard's own
// reason), then the question. The lines (their item specials' units given back) and the header go,
// the Order_Deletes row is written, the invoice is zeroed and marked deleted and its receivable entry
// or cash-bundle rows removed, all in one transaction: a failure leaves the order whole and comes
// back as kx::Error. The caller clears the screen after Deleted.
OrderDeletion deleteOrder(db::Database& db, Interaction& ui, const Settings& s, orders::OrderContext& context,
                          const OrderDeletionHooks& hooks = standardDeletionHooks());

} // namespace kx::orderscreen
