#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::invoicing
{

// One open receivable entry of the customer as the balance prompt lists it.
struct OpenReceivable {
    std::int32_t invoiceNumber = 0;
    QDate arDate;
    Currency openAmount; // amount less applied
};

// The row of an entry: "Invoice: 004417  Date: 03/01/2024  Amount:   $1,234.50", the amount set right
// in the last 11 characters.
QString balanceRowText(const OpenReceivable& entry);
// The amount a row ends with.
Currency balanceRowAmount(const QString& row);
// The sum of the amounts of the rows given (the selected ones).
Currency balanceOfRows(const QStringList& rows);

// What "Total Balance Selection" opens with: a row per entry whose open amount is not 0, and the total
// of all of them.
struct BalanceSelectionInput {
    QStringList rows;
    Currency zBalance;
};
// The dialog's input for the customer's open entries (in AR_Date order); nullopt when they add up to
// 0, in which case no dialog is shown and the balance stays 0.
std::optional<BalanceSelectionInput> balanceSelection(const std::vector<OpenReceivable>& entries);

} // namespace kx::invoicing
