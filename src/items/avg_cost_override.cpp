/*
 * Carries a typed cost override from text to a stored record. overrideAmount() parses and rounds
 * it, overrideQuestion() words the confirmation, confirmedOverride() packs the old and new values,
 * and writeAvgCostOverride() inserts them as one row.
 */
#include "items/avg_cost_override.h"

#include "common/money.h"
#include "items/quick_grid_rules.h"
#include "platform/currency.h"
#include "platform/format.h"

namespace kx::items
{

std::optional<double> overrideAmount(const QString& typed)
{
    const auto n = gridNumber(typed);
    // nullopt means the text was not a number, which callers can tell apart from a typed 0.
    if (!n) return std::nullopt;
    return common::roundMills(Currency::fromNumber(*n));
}

QString millsText(double value)
{
    return value::formatNumber(Currency::fromNumber(value), QStringLiteral("$.000"));
}

QString overrideQuestion(const QString& oldText, double newValue)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Old Value: ") + oldText + crlf + QStringLiteral("New Value: ") +
           millsText(newValue) + crlf + crlf + QStringLiteral("OK to update item ?");
}

AvgCostOverrideResult confirmedOverride(const QString& oldText, double newValue)
{
    AvgCostOverrideResult r;
    r.newValue = millsText(newValue);
    // Old text that does not parse is recorded as 0 instead of stopping the override.
    r.valueBefore = gridNumber(oldText).value_or(0);
    r.valueAfter = newValue;
    return r;
}

void writeAvgCostOverride(db::Database& main, std::int32_t item, const AvgCostOverrideResult& override,
                          std::int32_t userNumber, std::int32_t pack)
{
    // This only adds the override row; the item's own cost is not changed here.
    main.insert(QStringLiteral("Inventory_Override"),
                db::Row{{QStringLiteral("Item_Number"), item},
                        {QStringLiteral("Code"), 0},
                        {QStringLiteral("Value_Before"), override.valueBefore},
                        {QStringLiteral("Value_After"), override.valueAfter},
                        {QStringLiteral("User_Number"), userNumber},
                        {QStringLiteral("Pack"), pack}});
}

} // namespace kx::items
