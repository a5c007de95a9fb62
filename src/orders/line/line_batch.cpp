/*
 * Gathers an imported order's detail rows and the counts its lines take from item specials, then
 * writes both in a few large statements. Held rows and counts pile up through hold and countDown
 * until flush sends them, either when the row limit is met or when a caller asks. Beside that path
 * stands a read-ahead map, filled by readAhead and looked up by readFor, which flush leaves as it
 * is. The two item sets mirror the held rows and counts, so they are filled and cleared together
 * with them.
 */
#include "orders/line/line_batch.h"

#include "db/batch_rows.h"
#include "db/row_refusal.h"
#include "platform/convert.h"

#include <algorithm>

namespace kx::orders
{

namespace
{
// Rows held before they are written: an order of more lines goes in several writes.
constexpr std::size_t kHeldLines = 2000;
// Specials counted down by one statement.
constexpr std::size_t kCountdownsPerStatement = 200;

// The changes of several specials' units in one statement, each as its own would make it: a Null
// limit stays Null.
void writeCountdowns(db::Database& db,
                     const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, qint64>>& changes)
{
    QString cases, keys;
    db::Params params;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change gets its own three parameter names by index, so the second one uses :s1, :i1
        // and :n1. The WHERE lists the same pairs as the CASE: a row outside them would match no
        // WHEN, and the missing ELSE would turn its limit into Null.
        const auto& [key, change] = changes[i];
        const QString s = QStringLiteral(":s%1").arg(i), item = QStringLiteral(":i%1").arg(i),
                      n = QStringLiteral(":n%1").arg(i);
        cases += QStringLiteral(" WHEN Special_ID = %1 AND Item_Number = %2 THEN CAST(%3 AS INTEGER)")
                     .arg(s, item, n);
        keys += (i ? QStringLiteral(" OR ") : QString()) +
                QStringLiteral("(Special_ID = %1 AND Item_Number = %2)").arg(s, item);
        params.emplace_back(s, key.first);
        params.emplace_back(item, key.second);
        params.emplace_back(n, change);
    }
    db.execute(QStringLiteral("UPDATE Inventory_Specials SET Units_Limit = Units_Limit + CASE") + cases +
                   QStringLiteral(" END WHERE ") + keys,
               params);
}
} // namespace

void LineBatch::countDown(const pricing::SpecialUnits& units)
{
    // Lines that share a special and item add up under one key: 3 units and then 5 leave a single
    // change of -8.
    m_countdowns[{units.specialId, units.itemNumber}] -= value::toLong(units.quantity);
    m_countedItems.insert(units.itemNumber);
}

void LineBatch::readAhead(const pricing::PricingCustomer& customer, const std::vector<std::int32_t>& items)
{
    for (auto& [item, read] : pricing::loadLinePromotionsOf(m_db, customer, items))
        m_read.insert_or_assign(item, std::move(read));
}

const pricing::LinePromotionsAndMessage* LineBatch::readFor(std::int32_t item) const
{
    const auto found = m_read.find(item);
    return found == m_read.end() ? nullptr : &found->second;
}

void LineBatch::hold(const OrderLine& line)
{
    m_lines.push_back(line);
    m_heldItems.insert(line.Item_Number);
    if (m_lines.size() >= kHeldLines) flush();
}

void LineBatch::flush()
{
    if (m_lines.empty() && m_countdowns.empty()) return;
    std::vector<db::Row> rows;
    // What is held is copied out and cleared before the first statement runs, so a write that
    // throws leaves the batch empty and a later flush can't send the same rows twice.
    rows.reserve(m_lines.size());
    for (const OrderLine& l : m_lines) rows.push_back(orderLineRow(l));
    const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, qint64>> countdowns(
        m_countdowns.begin(), m_countdowns.end());
    m_lines.clear();
    m_heldItems.clear();
    m_countdowns.clear();
    m_countedItems.clear();
    try {
        db::insertRows(m_db, QStringLiteral("Order_Detail"), rows);
        // 450 countdowns go out as statements of 200, 200 and 50; std::min stops the last slice at
        // the end of the list.
        for (std::size_t first = 0; first < countdowns.size(); first += kCountdownsPerStatement)
            writeCountdowns(m_db, {countdowns.begin() + qsizetype(first),
                                   countdowns.begin() + qsizetype(std::min(first + kCountdownsPerStatement,
                                                                           countdowns.size()))});
    } catch (const Error& e) {
        // Only a row's own refusal is made again line by line; anything else ends the import.
        if (!db::isRowRefusal(e)) throw;
        throw Refused{};
    }
}

} // namespace kx::orders
