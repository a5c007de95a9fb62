/*
 * Turns open receivables into the rows and total of the balance selection. balanceSelection keeps
 * each amount beside its text, so balanceOfEntries adds exact values and never reads a row back.
 */
#include "invoicing/balance_selection.h"

#include "common/text.h"
#include "platform/format.h"

namespace kx::invoicing
{

namespace
{
constexpr int kAmountWidth = 11;
}

// An amount over 11 characters loses its end: $1,234,567.89 shows as "$1,234,567.".
QString balanceRowText(const OpenReceivable& entry)
{
    // A longer amount keeps its first characters, as the fixed field always did.
    const QString amount = value::formatNumber(entry.openAmount, QStringLiteral("$##,###0.00"))
                               .rightJustified(kAmountWidth, QLatin1Char(' '), true);
    return QStringLiteral("Invoice: ") + common::zeroPadLeft(entry.invoiceNumber, 6) +
           QStringLiteral("  Date: ") + value::formatDate(entry.arDate, QStringLiteral("mm/dd/yyyy")) +
           QStringLiteral("  Amount: ") + amount;
}

Currency balanceOfEntries(const std::vector<BalanceSelectionEntry>& entries)
{
    Currency total;
    for (const BalanceSelectionEntry& e : entries)
        total += e.amount;
    return total;
}

std::optional<BalanceSelectionInput> balanceSelection(const std::vector<OpenReceivable>& entries)
{
    BalanceSelectionInput input;
    for (const OpenReceivable& e : entries) {
        if (e.openAmount == Currency()) continue;
        input.entries.push_back({balanceRowText(e), e.openAmount});
        input.zBalance += e.openAmount;
    }
    // The total decides, not the number of rows: entries of 50.00 and -50.00 give nullopt although
    // both were added.
    if (input.zBalance == Currency()) return std::nullopt;
    return input;
}

} // namespace kx::invoicing
