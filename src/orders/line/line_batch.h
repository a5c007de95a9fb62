#pragma once

#include "db/db.h"
#include "orders/order_line.h"
#include "pricing/promotion_sources.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace kx::orders
{

// The lines of one imported order made together: what line creation reads at every line (the
// promotions and the item message of the line's item) read for all of them before the first, and the
// rows held and written together. A server answers every statement over the network, so an order of
// thousands of lines would otherwise wait for a few answers a line. Keyed entry makes its lines
// without one. Line creation writes what is held before it reads the order's lines; the import writes
// the rest before its commit. Dropped unwritten, nothing is sent (the order rolls back).
class LineBatch
{
public:
    explicit LineBatch(db::Database& db) : m_db(db) {}

    // What writing the held rows throws when the database refused one of them for the row's own
    // values (any other failure goes on up as it is, ending the import): the order's
    // transaction is spoilt on a server, so the import rolls the order back and makes it again line by
    // line, and the refused line then fails as its own insert did, told as it was.
    struct Refused {
    };

    // The customer's lines of these items: their promotions and item messages, a few hundred items a
    // statement.
    void readAhead(const pricing::PricingCustomer& customer, const std::vector<std::int32_t>& items);
    // What was read for the item; nothing when it was not, or since forgotten.
    const pricing::LinePromotionsAndMessage* readFor(std::int32_t item) const;
    // The item's special was counted down: a later line of it reads it again.
    void forget(std::int32_t item) { m_read.erase(item); }

    void hold(const OrderLine& line);
    bool holdsItem(std::int32_t item) const { return m_heldItems.count(item) != 0; }
    // The units a line used of an item special, counted down with the rows (countDownSpecialUnits).
    void countDown(const pricing::SpecialUnits& units);
    // Whether a countdown of one of the item's specials waits: its specials are read once it is written.
    bool countsDown(std::int32_t item) const { return m_countedItems.count(item) != 0; }
    bool empty() const { return m_lines.empty() && m_countdowns.empty(); }
    // Writes what is held; Refused when the database refuses a row of it for its own values.
    void flush();

private:
    db::Database& m_db;
    std::map<std::int32_t, pricing::LinePromotionsAndMessage> m_read;
    std::vector<OrderLine> m_lines;
    std::set<std::int32_t> m_heldItems;
    std::map<std::pair<std::int32_t, std::int32_t>, qint64> m_countdowns; // (special, item): change
    std::set<std::int32_t> m_countedItems;
};

} // namespace kx::orders
