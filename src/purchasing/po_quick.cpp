/*
 * Supports filling a purchase order from a grid of a vendor's items. An SQL condition picks the
 * items to list, the lead time and order interval captions give the weeks to cover, and those
 * weeks feed the suggested quantity of each row. The quantities left in the grid then become order
 * lines through addNewItem. Apart from that last step nothing here changes the order: the
 * condition, texts and suggestions are only computed and returned.
 */
#include "purchasing/po_quick.h"

#include "common/money.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

#include <cmath>

namespace kx::purchasing
{

QuickItemCondition quickItemCondition(db::Database& main, long vendor, const reports::PoSelection& s)
{
    QuickItemCondition c;
    // The name comes from the list size before the append, so the values become :q0, :q1 and so on
    // without a clash, however many vendors are bound.
    auto bind = [&c](const QVariant& value) {
        const QString name = QStringLiteral(":q%1").arg(c.params.size());
        c.params.emplace_back(name, value);
        return name;
    };
    if (s.vendorItemOption == 1) {
        c.sql = QStringLiteral(" Where Inventory_Xref.Vendor = ") + bind(qlonglong(vendor));
    } else {
        // The vendor itself is always first, so the OR list below is never empty.
        std::vector<long> vendors{vendor};
        if (s.includeGroupVendors)
            for (const db::Row& r :
                 main.rows(QStringLiteral("SELECT Primary_Vendor FROM Vendor "
                                          "WHERE Vendor_Group = :v ORDER BY Primary_Vendor"),
                           {{QStringLiteral(":v"), qlonglong(vendor)}}))
                vendors.push_back(rowValue::whole(r, QStringLiteral("Primary_Vendor")));
        // The brackets keep the AND conditions that follow applying to every vendor; without them
        // they would bind to the last one only.
        c.sql = QStringLiteral(" Where (");
        for (std::size_t i = 0; i < vendors.size(); ++i)
            c.sql += (i ? QStringLiteral(" OR ") : QString()) +
                     QStringLiteral("Inventory.Primary_Vendor = ") + bind(qlonglong(vendors[i]));
        c.sql += QLatin1Char(')');
    }
    const reports::ItemRanges& r = s.ranges;
    c.sql += QStringLiteral(" And Inventory.Price_Class >= ") + bind(qlonglong(r.selClass1));
    c.sql += QStringLiteral(" And Inventory.Price_Class <= ") + bind(qlonglong(r.selClass2));
    c.sql += QStringLiteral(" And Inventory.Sales_Category >= ") + bind(qlonglong(r.selCat1));
    c.sql += QStringLiteral(" And Inventory.Sales_Category <= ") + bind(qlonglong(r.selCat2));
    if (!s.includeInactiveItems)
        c.sql += QStringLiteral(" And (Inventory.I_Inactive IS NULL OR Inventory.I_Inactive = 0)");
    // The NULL test is needed because a NULL section compared with <> is not true in SQL and would
    // drop the item.
    c.sql += QStringLiteral(" And (Inventory.Section IS NULL OR UPPER(Inventory.Section) <> ") +
             bind(QStringLiteral("DISC")) + QLatin1Char(')');
    return c;
}

QString weeksText(const QVariant& weeks, const QVariant& days)
{
    const double value = rowValue::number(weeks) + common::roundCents(rowValue::number(days) / 7.0);
    return QString::number(value, 'g', 15);
}

int coverWeeks(const QString& leadTime, const QString& orderInterval)
{
    // Each text is rounded before the sum: 2.43 and 0.43 give 2 + 0 = 2, where rounding their
    // total of 2.86 would give 3. Text that is no number counts as 0.
    auto whole = [](const QString& text) { return value::toLong(value::toNumber(text).value_or(0)); };
    return whole(leadTime) + whole(orderInterval);
}

std::optional<double> suggestedQuantity(const SuggestionInput& in)
{
    if (!in.onHand || !in.onOrder || !in.reorderLevel) return 0.0;
    double average = 0;
    // Starting from false for an empty list also keeps the division by the number of weeks from
    // running on zero.
    bool complete = !in.weeks.empty();
    double sum = 0;
    for (const auto& w : in.weeks) {
        if (!w)
            complete = false;
        else
            sum += *w;
    }
    if (complete) average = common::roundCents(sum / double(in.weeks.size()));
    // Cover 4, average 10.5, on hand 12, on order 0 and reorder level 5 give 42 - 12 - 0 + 5 = 35
    // units.
    const double need = in.coverWeeks * average - *in.onHand - *in.onOrder + *in.reorderLevel;
    const double units = std::floor(need);
    if (units <= 0 || *in.reorderLevel < 0) return 0.0;
    if (!in.caseCount) return std::nullopt;
    const double cases = *in.caseCount == 0 ? 1 : *in.caseCount;
    if (cases == 1) return units;
    if (units <= cases) return 1.0;
    // Adding 0.99 before the floor rounds a started case up: 35 units in cases of 12 give 2.92 +
    // 0.99 = 3.91, so 3 cases.
    return std::floor(units / cases + 0.99);
}

int processGridQuantities(Session& session, POScreenState& state, const std::vector<GridQuantity>& rows,
                          const LineHooks& hooks)
{
    int added = 0;
    QStringList missing;
    for (const GridQuantity& row : rows) {
        if (!row.qty || *row.qty == 0) continue;
        // Looked up before addNewItem so that a vanished item is collected for the closing message
        // and the remaining rows still go through.
        if (!items::loadItem(session.mainDb(), std::int32_t(row.item))) {
            missing << QString::number(row.item);
            continue;
        }
        if (addNewItem(session, state, row.item, *row.qty, PoLineInputs{}, hooks) != LineOutcome::Refused)
            ++added;
    }
    state.invoiceChanges = true;
    if (!missing.isEmpty())
        session.interaction().message(
            QStringLiteral("These items were not found and were not added to the PO:\r\n") +
                missing.join(QStringLiteral(", ")),
            QStringLiteral("Create Purchase Order"));
    return added;
}

} // namespace kx::purchasing
