/*
 * Deletes an order together with what its invoice left behind. Checks and the confirmation come
 * first, then the database changes run in one transaction, and only after the commit are held
 * messages shown and the e-invoice file removed. Steps owned by other parts of the program go
 * through hooks, and in deleteOrder an unset hook skips its step. The invoice row is kept, with
 * its amounts cleared and a deleted mark set, while the order's lines and header are removed.
 */
#include "orderscreen/order_delete.h"

#include "einvoice/einvoice_file.h"
#include "invoicing/invoice_receivable.h"
#include "invoicing/invoice_records.h"
#include "orderimport/prebook_offer.h"
#include "orders/order_context.h"
#include "orders/receivable_guard.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "pricing/promotion_sources.h"
#include "session/settings.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <optional>

namespace kx::orderscreen
{

using namespace kx::einvoice;
using namespace kx::invoicing;
using namespace kx::orderimport;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

namespace
{

const QString kOrder = QStringLiteral(":o");
const QString kInvoice = QStringLiteral(":i");

// A field of the order's customer, from the row the screen holds or else from the table.
QVariant customerField(db::Database& db, const OrderContext& context, const QString& field)
{
    // The held row is used only if it has the field; otherwise the whole customer is read from the
    // table. A customer or field found in neither place gives an invalid QVariant.
    if (const auto& c = context.customer(); c && c->contains(field)) return c->value(field);
    const auto row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                              {{QStringLiteral(":c"), context.order.currentCustomer}});
    return row && row->contains(field) ? row->value(field) : QVariant();
}

// The amounts an invoice loses when its order is deleted, in the order they are cleared.
QStringList zeroedInvoiceFields()
{
    QStringList f = {QStringLiteral("Invoice_SalesTax"),
                     QStringLiteral("Invoice_Deposit"),
                     QStringLiteral("cig10tax"),
                     QStringLiteral("cig20tax"),
                     QStringLiteral("cig25tax"),
                     QStringLiteral("Invoice_Total"),
                     QStringLiteral("Invoice_CigDiscount"),
                     QStringLiteral("Sales_Taxable"),
                     QStringLiteral("Sales_NonTaxable"),
                     QStringLiteral("CountyTax"),
                     QStringLiteral("CityTax"),
                     QStringLiteral("Delivery_Charge"),
                     QStringLiteral("Other_Charge"),
                     QStringLiteral("stax_state"),
                     QStringLiteral("stax_city"),
                     QStringLiteral("stax_county")};
    // Adds Sales01, Cost01, Retail01 through Sales12, Cost12, Retail12: 36 names after the 16
    // above. The two-digit padding is part of the column names.
    for (int category = 1; category <= 12; ++category)
        for (const char* kind : {"Sales", "Cost", "Retail"})
            f << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(category, 2, 10, QLatin1Char('0'));
    return f;
}

void removeFile(const QString& path, const QString& root)
{
    // Found in its folder held open, walked from the folder it is configured in, and only as a regular
    // file of that folder (in whatever letter case): a sub-folder linked out of it, or a link or a
    // pipe at the name, never takes an outside file away.
    std::optional<files::PlaceOf> at;
    try {
        at.emplace(files::placeOf(path, root));
    } catch (const Error&) {
        // A path that cannot be placed under its root ends the removal quietly; by then the order
        // is already deleted and committed.
        return;
    }
    QStringList names = at->folder.fileNames();
    // Sorting makes the choice the same on each run when several names differ from the wanted one
    // only in letter case, as just the first match is removed.
    names.sort();
    if (names.contains(at->name)) names = {at->name}; // the exact name before another spelling
    for (const QString& name : names)
        if (name.compare(at->name, Qt::CaseInsensitive) == 0) {
            // Removal goes through the open folder's descriptor and the listed name, not the full
            // path again, so it acts on the same folder that was searched.
            files::removeName(at->folder.fd(), name);
            return;
        }
}

} // namespace

QString eInvoiceFileName(const Settings& s, double format, std::int32_t customer, std::int32_t invoice,
                         const QDate& invoiceDate, const QString& ediDistId)
{
    if (s.eInvoicePath.isEmpty()) return {};
    return eInvoiceFinalFile(eInvoiceFormat(format), EInvoiceFolders{s.eInvoicePath, s.dataFolder}, customer,
                             invoice, invoiceDate, ediDistId);
}

QString ediDistributorId(db::Database& db)
{
    return eInvoiceDistributorId(db, 6);
}

OrderDeletionHooks standardDeletionHooks()
{
    OrderDeletionHooks h;
    // The pre-book count or state is changed through prebookUpdate with -1, the same number
    // deleteOrder passes to invoiceChangedUpdate for a deleted order.
    h.releasePrebooks = [](db::Database& db, HeldMessages& told, std::int32_t order) {
        prebookUpdate(db, told, order, -1);
    };
    h.invoiceChangedUpdate = invoiceChangedUpdate;
    h.removeReceivableEntry = [](db::Database& db, std::int32_t invoice, std::int32_t account) {
        // The count of removed entries becomes a yes or no, which deleteOrder uses to decide
        // whether to try the statement account.
        return removeReceivableEntry(db, invoice, account) > 0;
    };
    h.removeCashBundleRows = [](db::Database& db, std::int32_t invoice) {
        removeCashBundlePayments(db, invoice);
    };
    h.removeEInvoiceFile = removeFile;
    return h;
}

OrderDeletion deleteOrder(db::Database& db, Interaction& ui, const Settings& s, OrderContext& context,
                          const OrderDeletionHooks& hooks)
{
    const OrderHeader header = context.order.header;
    const std::int32_t order = context.order.currentOrder;
    const std::int32_t customer = context.order.currentCustomer;
    // Zero stands for no e-invoice folder and falls outside the 1 to 6 range tested at the end, so
    // no file is looked for.
    const double eInvoice = s.eInvoicePath.isEmpty()
                                ? 0
                                : value::toDouble(customerField(db, context, QStringLiteral("C_Field03")));

    const std::int32_t invoice = header.Invoice_Number;
    std::optional<db::Row> invoiceRow;
    if (invoice != 0)
        invoiceRow = db.first(
            QStringLiteral("SELECT Invoice_Type, Invoice_Date FROM Invoices WHERE Invoice_Number = :i"),
            {{kInvoice, invoice}});
    // An invoice whose row is gone is taken as a charge invoice: its receivable entry is what is left.
    const bool charge = !invoiceRow || rv::whole(*invoiceRow, QStringLiteral("Invoice_Type")) == 0;

    if (invoice != 0 && charge) {
        // The guard tells its own reason; another workstation's hold on the receivables is respected.
        const GuardAnswer answer = guardInvoice(db, ui, context, invoice);
        if (answer == GuardAnswer::PaymentApplied)
            ui.message(QStringLiteral("A payment has been applied to this invoice."),
                       QStringLiteral("DELETE NOT ALLOWED"), Buttons::Ok);
        // Any answer but Allowed stops here, before the question is asked and before anything is
        // written.
        if (answer != GuardAnswer::Allowed) return OrderDeletion::Refused;
    }

    if (ui.message(QStringLiteral("Are you sure that you want to delete the current order ?"),
                   QStringLiteral("Confirm Order Delete"), Buttons::YesNo, Icon::None,
                   Answer::No) != Answer::Yes)
        return OrderDeletion::NotConfirmed;

    std::optional<QString> missingEntry;
    // Messages from the hooks are collected here and shown after the transaction's block has
    // ended, so no dialog waits for the user while the transaction is open.
    HeldMessages told;
    {
        // Leaving this block by an exception skips the commit, and also the messages and the file
        // removal below it.
        db::Transaction tx(db);
        if (s.prebooksEnabled && hooks.releasePrebooks) hooks.releasePrebooks(db, told, order);
        if (hooks.invoiceChangedUpdate) hooks.invoiceChangedUpdate(db, told, order, -1);

        // The special units must be given back before the next statement deletes the lines, as the
        // quantities are read from those lines. Lines with a used quantity of zero are passed
        // over.
        for (const db::Row& line : db.rows(QStringLiteral("SELECT Item_Number, Special_ID, Special_Units "
                                                          "FROM Order_Detail WHERE Order_Number = :o"),
                                           {{kOrder, order}}))
            if (const SpecialUnits used = lineSpecialUnits(line); used.quantity != 0)
                restoreSpecialUnits(db, used);
        db.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = :o"), {{kOrder, order}});
        // The record takes its values from the header copied at the start, so it does not depend
        // on the Order_Header row. An invalid order date is stored as null.
        db.insert(QStringLiteral("Order_Deletes"),
                  db::Row{{QStringLiteral("order_number"), order},
                          {QStringLiteral("c_number"), header.C_Number},
                          {QStringLiteral("invoice_number"), invoice},
                          {QStringLiteral("order_date"),
                           header.Order_Date.isValid() ? QVariant(header.Order_Date) : QVariant()},
                          {QStringLiteral("picklist_printed"), header.Picklist_Printed ? -1 : 0},
                          {QStringLiteral("user_number"), s.signedOnUserNumber}});
        db.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = :o"), {{kOrder, order}});

        if (invoice != 0) {
            // A file of it still to be made goes with it.
            forgetPendingEInvoice(db, invoice);
            db::Row zeroed;
            for (const QString& field : zeroedInvoiceFields())
                zeroed.set(field, 0.0);
            zeroed.set(QStringLiteral("Invoice_Deleted"), -1);
            db.update(QStringLiteral("Invoices"), db::Row{{QStringLiteral("Invoice_Number"), invoice}},
                      zeroed);

            // The removal happens inside the condition. The order's customer is tried first, and
            // only when no entry is found there is the statement account tried.
            if (charge && hooks.removeReceivableEntry &&
                !hooks.removeReceivableEntry(db, invoice, customer)) {
                const std::int32_t chain =
                    value::toLong(customerField(db, context, QStringLiteral("C_StatementAccount")), 0);
                // A missing entry does not undo the deletion: the text is kept and shown after the
                // commit.
                if (chain == 0)
                    missingEntry = QStringLiteral("Receivable record not found.");
                else if (!hooks.removeReceivableEntry(db, invoice, chain))
                    missingEntry = QStringLiteral("Chain Receivable record not found.");
            }
            // Only an invoice whose row was found with a nonzero type gets here, since a missing
            // row counts as a charge invoice.
            if (!charge && s.cashBundles && hooks.removeCashBundleRows)
                hooks.removeCashBundleRows(db, invoice);
        }
        tx.commit();
    }
    told.tell(ui);

    if (invoice != 0 && eInvoice >= 1 && eInvoice <= 6 && hooks.removeEInvoiceFile) {
        // Without an invoice row the date stays invalid and is passed on that way to the file
        // name.
        const QDate date = invoiceRow ? rv::date(*invoiceRow, QStringLiteral("Invoice_Date")) : QDate();
        const QString edi = eInvoice == 6 ? ediDistributorId(db) : QString();
        const QString file = eInvoiceFileName(s, eInvoice, customer, invoice, date, edi);
        // The root must match where the format's files are kept: the data folder for format 1, the
        // e-invoice folder for 2 to 6.
        if (!file.isEmpty()) hooks.removeEInvoiceFile(file, eInvoice == 1 ? s.dataFolder : s.eInvoicePath);
    }
    if (missingEntry) ui.message(*missingEntry, QStringLiteral("ERROR DELETING RECEIVABLE"), Buttons::Ok);
    return OrderDeletion::Deleted;
}

} // namespace kx::orderscreen
