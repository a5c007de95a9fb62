#include "orders/line/line_batch.h"

namespace kx::orders
{

namespace
{
// Rows held before they are written: an order of more lines goes in several writes.
constexpr std::size_t kHeldLines = 2000;
} // namespace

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
    if (m_lines.empty()) return;
    QStringList fields;
    std::vector<QVariantList> rows;
    rows.reserve(m_lines.size());
    for (const OrderLine& l : m_lines) {
        const db::Row row = orderLineRow(l);
        if (fields.isEmpty()) fields = row.names();
        QVariantList values = row.values();
        // A text the line leaves unset is Null, as the line's own insert writes it: a server's copy
        // would take a null text for an empty one.
        for (QVariant& v : values)
            if (v.typeId() == QMetaType::QString && v.toString().isNull()) v = QVariant();
        rows.push_back(std::move(values));
    }
    m_lines.clear();
    m_heldItems.clear();
    try {
        m_db.insertMany(QStringLiteral("Order_Detail"), fields, rows);
    } catch (const Error&) {
        throw Refused{};
    }
}

} // namespace kx::orders
