#include "invoicing/balance_selection.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::invoicing
{

namespace
{
constexpr int kAmountWidth = 11;
}

QString balanceRowText(const OpenReceivable& entry)
{
    // A longer amount keeps its first characters, as the fixed field always did.
    const QString amount = value::formatNumber(entry.openAmount, QStringLiteral("$##,###0.00"))
                               .rightJustified(kAmountWidth, QLatin1Char(' '), true);
    return QStringLiteral("Invoice: ") + common::zeroPadLeft(entry.invoiceNumber, 6) +
           QStringLiteral("  Date: ") + value::formatDate(entry.arDate, QStringLiteral("mm/dd/yyyy")) +
           QStringLiteral("  Amount: ") + amount;
}

Currency balanceRowAmount(const QString& row)
{
    QString amount = row.right(kAmountWidth).trimmed();
    amount.remove(QLatin1Char('$'));
    amount.remove(QLatin1Char(','));
    return value::toCurrency(value::toNumber(amount).value_or(0));
}

Currency balanceOfRows(const QStringList& rows)
{
    Currency total;
    for (const QString& row : rows)
        total += balanceRowAmount(row);
    return total;
}

std::optional<BalanceSelectionInput> balanceSelection(const std::vector<OpenReceivable>& entries)
{
    BalanceSelectionInput input;
    for (const OpenReceivable& e : entries) {
        if (e.openAmount == Currency()) continue;
        input.rows << balanceRowText(e);
        input.zBalance += e.openAmount;
    }
    if (input.zBalance == Currency()) return std::nullopt;
    return input;
}

} // namespace kx::invoicing
