/*
 * Writes a completed counter tender into the order's totals and zeroes its six amounts on a
 * separate call, so that they do not carry over into the next sale.
 */
#include "invoicing/invoice_tender.h"

#include "orders/order_context.h"

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;

void applyTender(OrderTotals& t, const Tender& tender)
{
    t.tempFlag = true;
    t.POS_InvoiceTotal = tender.POS_InvoiceTotal.toVariant();
    t.POS_Tendered = tender.POS_Tendered.toVariant();
    t.POS_ChangeDue = tender.POS_ChangeDue;
    t.POS_fCash = tender.POS_fCash;
    t.POS_fCheck = tender.POS_fCheck;
    t.POS_fCredit = tender.POS_fCredit;
    t.POS_fOther = tender.POS_fOther;
    t.POS_fHouse = tender.POS_fHouse;
    t.POS_invoiceType = tender.POS_invoiceType;
    // Optional values are written only when present; a tender without them leaves the order's
    // earlier figure standing.
    if (tender.POS_fHouseApplied) t.POS_fHouseApplied = *tender.POS_fHouseApplied;
    if (tender.POS_HouseCharge) {
        t.POS_HouseCharge = true;
        t.POS_HouseChargeReceipt2 = false;
    }
    if (tender.POS_Ref2) t.POS_Ref2 = *tender.POS_Ref2;
    if (tender.POS_Ref3) t.POS_Ref3 = *tender.POS_Ref3;
    if (tender.POS_Ref4) t.POS_Ref4 = *tender.POS_Ref4;
}

void POS_ClearTotals(OrderTotals& t)
{
    // The invoice total, the amount tendered, the change, the type and the references stay as they
    // are.
    t.POS_fCash = 0;
    t.POS_fCheck = 0;
    t.POS_fCredit = 0;
    t.POS_fOther = 0;
    t.POS_fHouse = 0;
    t.POS_fHouseApplied = 0;
}

} // namespace kx::invoicing
