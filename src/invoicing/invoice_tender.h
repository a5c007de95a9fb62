#pragma once

#include "platform/currency.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kx::orders
{
struct OrderTotals;
} // namespace kx::orders

namespace kx::invoicing
{

// The counter tender of a sale as the tender screen hands it to invoicing.
struct Tender {
    Currency POS_InvoiceTotal;
    Currency POS_Tendered;
    double POS_ChangeDue = 0;
    double POS_fCash = 0;
    double POS_fCheck = 0;
    double POS_fCredit = 0;
    double POS_fOther = 0;
    double POS_fHouse = 0;
    std::optional<double> POS_fHouseApplied; // house charge only
    // -1 nothing tendered, 0 house charge, 1 cash, 2 check, 3 credit card, 4 other media, 5 several
    std::int32_t POS_invoiceType = -1;
    bool POS_HouseCharge = false;
    // The references typed at the prompts; nullopt where no prompt was answered.
    std::optional<QString> POS_Ref2;
    std::optional<QString> POS_Ref3;
    std::optional<QString> POS_Ref4;
};

// The tender written into the order's counter figures: tempFlag set, the second house-charge receipt
// cleared for a house charge, the references that were answered.
void applyTender(orders::OrderTotals& totals, const Tender& tender);
// POS_ClearTotals: the six counter tender amounts to 0.
void POS_ClearTotals(orders::OrderTotals& totals);

} // namespace kx::invoicing
