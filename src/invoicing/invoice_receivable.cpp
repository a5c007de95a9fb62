/*
 * Deletes and writes the receivable rows of an invoice and copies an invoice's results into an
 * order header in memory. Removal takes two calls: invoiceReceivableKey reads type and account
 * while the Invoices row can still be found, and removeInvoiceReceivables uses that key to choose
 * which table to delete from. Entry goes through enterInvoiceReceivable, which either deals with a
 * cash invoice or takes a number, settles the reference and inserts one row. Nothing here opens a
 * transaction, so a caller that needs several of these changes to stand or fall together has to
 * hold one.
 */
#include "invoicing/invoice_receivable.h"

#include "platform/convert.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::invoicing
{

using namespace kx::orders;

int removeReceivableEntry(db::Database& db, std::int32_t invoiceNumber, std::int32_t account)
{
    // Found by the invoice and its account: the invoice number alone could name another account's
    // entry (a number brought in from elsewhere, or a statement account's).
    return db.execute(
        QStringLiteral("DELETE FROM Cust_Receivables WHERE Invoice_Number = :i AND C_Number = :c"),
        {{QStringLiteral(":i"), invoiceNumber}, {QStringLiteral(":c"), account}});
}

int removeCashBundlePayments(db::Database& db, std::int32_t invoiceNumber)
{
    return db.execute(
        QStringLiteral("DELETE FROM AR_Log WHERE Batch = :b AND P_Number = 0 AND Invoice_Number = :i"),
        {{QStringLiteral(":b"), QStringLiteral("$")}, {QStringLiteral(":i"), invoiceNumber}});
}

InvoiceReceivableKey invoiceReceivableKey(db::Database& db, std::int32_t invoiceNumber,
                                          std::int32_t fallbackAccount)
{
    // Starts as the answer for a missing row: the fallback account and no type.
    InvoiceReceivableKey key{invoiceNumber, fallbackAccount, std::nullopt};
    const auto row =
        db.first(QStringLiteral("SELECT Invoice_Type, AR_C_Number FROM Invoices WHERE Invoice_Number = :i"),
                 {{QStringLiteral(":i"), invoiceNumber}});
    if (row) {
        key.invoiceType = rowValue::whole(*row, QStringLiteral("Invoice_Type"));
        // A stored account of 0 does not replace the fallback: with AR_C_Number 0 and fallback 512
        // the key keeps 512, yet still takes the row's type.
        if (const std::int32_t account = rowValue::whole(*row, QStringLiteral("AR_C_Number")); account != 0)
            key.account = account;
    }
    return key;
}

int removeInvoiceReceivables(db::Database& db, const InvoiceReceivableKey& invoice, bool cashBundles)
{
    // Without this return, number 0 would delete whatever rows happen to carry a 0 invoice number.
    if (invoice.invoiceNumber == 0) return 0;
    // The empty test has to come first, because an empty optional must not be dereferenced.
    if (!invoice.invoiceType || *invoice.invoiceType == 0)
        return removeReceivableEntry(db, invoice.invoiceNumber, invoice.account);
    return cashBundles ? removeCashBundlePayments(db, invoice.invoiceNumber) : 0;
}

QString settleReceivableReference(const QString& arReference, const QString& tReference,
                                  const QString& orderReference)
{
    // Blank is judged on the trimmed text, but the chosen text is returned untrimmed, and only the
    // order's reference is cut: "  ", "" and "PO-2024-000123" give "PO-2024-00".
    QString reference = arReference;
    if (reference.trimmed().isEmpty()) reference = tReference;
    if (reference.trimmed().isEmpty()) reference = orderReference.left(10);
    return reference;
}

void addReceivableEntry(db::Database& db, const ReceivableEntry& e)
{
    db::Row row{{QStringLiteral("P_Number"), e.P_Number},
                {QStringLiteral("C_Number"), e.C_Number},
                {QStringLiteral("Invoice_Number"), e.Invoice_Number},
                {QStringLiteral("AR_Type"), e.AR_Type},
                {QStringLiteral("AR_Date"), e.AR_Date.isValid() ? QVariant(e.AR_Date) : QVariant()},
                {QStringLiteral("AR_Ref"), e.AR_Ref},
                {QStringLiteral("Amount"), e.Amount.toVariant()}};
    // Applied is left out of the row when it is empty, which differs from an Applied of 0, which
    // is written.
    if (e.Applied) row.set(QStringLiteral("Applied"), Currency::fromNumber(*e.Applied).toVariant());
    db.insert(QStringLiteral("Cust_Receivables"), row);
}

void markCashInvoice(db::Database& db, std::int32_t invoiceNumber)
{
    db.execute(QStringLiteral("UPDATE Invoices SET Invoice_Type = 1 WHERE Invoice_Number = :i"),
               {{QStringLiteral(":i"), invoiceNumber}});
}

void completeOrderHeader(OrderHeader& h, const OrderCompletion& c)
{
    h.Invoice_Number = c.newInvoiceNumber;
    h.eInvoice = c.eInvoice;
    h.OrderCheckedBy_ID = c.tempUser;
    h.Workstation_ID = c.workstationId;
    h.Total_Pieces = c.shippedPieces;
    h.Message = c.tMessage;
    h.Bundles = c.tBundles;
    const bool section = !c.sectionName.isEmpty();
    if (section && c.tBundles_X != 0) h.POS_ChangeDue = c.tBundles_X;
    const bool deals = section && c.tDeals_X != 0;
    if (deals) h.POS_Other = c.tDeals_X;
    // The sign is dropped, so credit quantities of -3 and 3 give the same memo. With deal pieces
    // stored, the memo stays as it was.
    if (c.creditsMemo && !deals)
        h.OC_Memo = QStringLiteral("CREDITS= ") + value::numberText(std::abs(c.creditQuantity));
    h.Delivery_Charge = c.overrideDeliveryCharge;
    h.Delivery_Amount = c.overrideDeliveryAmount;
    if (c.pos) {
        // The change given back comes off the cash: 50 tendered with 12.5 change stores 37.5.
        h.POS_Cash = c.POS_fCash - c.POS_ChangeDue;
        h.POS_Check = c.POS_fCheck;
        h.POS_Credit = c.POS_fCredit;
        h.POS_Other = c.POS_fOther;
        h.POS_House = c.POS_fHouse;
        h.POS_ChangeDue = c.POS_ChangeDue;
    }
    // The cut keeps the end of the text, so the quantity survives: 28 characters of text plus "
    // Qty= " and one digit make 35, and the first 5 are dropped.
    if (c.upsReferenceQuantity != 0 && c.upsReferenceClass != 0)
        h.UPS_Reference =
            (c.upsReferenceText + QStringLiteral(" Qty= ") + value::numberText(c.upsReferenceQuantity))
                .right(30);
}

ReceivableOutcome enterInvoiceReceivable(db::Database& db, const InvoiceReceivableInput& in,
                                         const std::function<std::optional<std::int32_t>()>& takePNumber)
{
    // Returns before takePNumber is called, so a cash invoice uses up no receivable number.
    if (in.cashInvoice) {
        if (in.cashBundles) markCashInvoice(db, in.newInvoiceNumber);
        return ReceivableOutcome::Cash;
    }
    const std::optional<std::int32_t> number = takePNumber();
    // Nothing has been written by this function at this point, so there is no entry to undo.
    if (!number) return ReceivableOutcome::NoNumber;
    ReceivableEntry entry;
    entry.P_Number = *number;
    entry.C_Number = in.arCustomerNumber;
    entry.Invoice_Number = in.newInvoiceNumber;
    entry.AR_Date = in.invoiceDate;
    entry.AR_Ref = settleReceivableReference(in.arReference, in.tReference, in.orderReference);
    entry.Amount = in.invoiceTotal;
    if (in.pos) entry.Applied = in.POS_fHouseApplied;
    addReceivableEntry(db, entry);
    return ReceivableOutcome::Entry;
}

} // namespace kx::invoicing
