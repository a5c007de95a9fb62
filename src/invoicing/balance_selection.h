#pragma once

#include "platform/currency.h"
#include "receivables/receivable_balance.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::invoicing
{

using receivables::OpenReceivable;

// The row of an entry: "Invoice: 004417  Date: 03/01/2024  Amount:   $1,234.50", the amount set right
// in the last 11 characters (a longer amount keeps its first 11 there). The row is only shown: the
// entry carries its amount.
QString balanceRowText(const OpenReceivable& entry);

// One line of "Total Balance Selection".
struct BalanceSelectionEntry {
    QString text;
    Currency amount;
};
// The sum of the amounts of the entries given (the selected ones).
Currency balanceOfEntries(const std::vector<BalanceSelectionEntry>& entries);

// What "Total Balance Selection" opens with: a line per entry whose open amount is not 0, and the
// total of all of them.
struct BalanceSelectionInput {
    std::vector<BalanceSelectionEntry> entries;
    Currency zBalance;
};
// The dialog's input for the customer's open entries (in AR_Date order); nullopt when they add up to
// 0, in which case no dialog is shown and the balance stays 0.
std::optional<BalanceSelectionInput> balanceSelection(const std::vector<OpenReceivable>& entries);

} // namespace kx::invoicing
