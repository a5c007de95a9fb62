#pragma once

#include "db/db.h"

#include <QDate>
#include <QHash>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// The sets line entry, pricing, taxation and order import look things up in many times per order,
// read once when the order screen opens and fixed from then on (what other workstations change is
// seen at the next opening). Rows are looked up by value; nothing is positioned.
class LookupCache
{
public:
    // Reads every set. A missing table or a cigarette total number outside 0 to 10 fails (kx::Error).
    static LookupCache load(db::Database& db);

    const db::Row* salesman(std::int32_t number) const;
    // An item's kit components by Component_Number, and its quantity breaks largest first.
    const std::vector<db::Row>& components(std::int32_t itemNumber) const;
    const std::vector<db::Row>& quantityBreaks(std::int32_t itemNumber) const;
    const std::vector<db::Row>& openPromotions(std::int32_t itemNumber) const;
    const std::vector<db::Row>& promotions(std::int32_t itemNumber) const;
    // Tax codes of TaxRates, TaxRates_County and TaxRates_City.
    enum class TaxLevel { State, County, City };
    const db::Row* taxRate(TaxLevel level, std::int32_t taxCode) const;
    const db::Row* subclass(const QString& priceSubclass) const; // any letter case
    // An input screen's lines by Line_Number, with the item's Description (Null without an item row).
    const std::vector<db::Row>& inputScreen(std::int32_t screenNumber) const;

    // Items that order entry may sell (neither inactive nor stamp items, Vendor_ItemNumber 99), with
    // their price levels 10 to 19 (Null without an expanded-price row). The sets hold only what finds
    // an item (its number and codes); an item's whole row is read when it is first asked for, and kept
    // (nothing when it is no longer a sale item by then). The database must outlive the cache.
    const db::Row* item(std::int32_t itemNumber) const;
    const db::Row* itemByUpc(const QString& retailUpc) const;
    const db::Row* itemByCaseUpc(const QString& caseUpc) const;
    std::size_t itemCount() const { return m_itemNumbers.size(); }

    // TaxRate of state tax code 1; 0 when there is no such code.
    double defaultSalesTaxRate = 0;
    // Per cigarette total category 0 to 10: its description, or "N/A" without one.
    std::array<QString, 11> cigTotalDescriptions;

private:
    using Rows = std::vector<db::Row>;
    static const Rows& rowsOf(const QHash<std::int32_t, Rows>& map, std::int32_t key);

    QHash<std::int32_t, db::Row> m_salesmen;
    QHash<std::int32_t, Rows> m_components;
    QHash<std::int32_t, Rows> m_quantityBreaks;
    QHash<std::int32_t, Rows> m_openPromotions;
    QHash<std::int32_t, Rows> m_promotions;
    std::array<QHash<std::int32_t, db::Row>, 3> m_taxRates;
    QHash<QString, db::Row> m_subclasses;
    QHash<std::int32_t, Rows> m_inputScreens;
    const db::Row* wholeItem(int index) const;

    db::Database* m_db = nullptr;
    std::vector<std::int32_t> m_itemNumbers;
    QHash<std::int32_t, int> m_itemByNumber;
    QHash<QString, int> m_itemByUpc;
    QHash<QString, int> m_itemByCaseUpc;
    // Read as asked for; a node keeps its place, so a row handed out stays where it is.
    mutable std::unordered_map<std::int32_t, db::Row> m_wholeItems;
};

// The customer row of a number, read when asked, so a change made while the screen is open is seen.
std::optional<db::Row> customerRow(db::Database& db, std::int32_t cNumber);

// The reminder of future prices due within four days of today or overdue and not yet carried out:
// the text of the "Future Pricing" box naming the earliest date, or nullopt when there are none.
std::optional<QString> futurePriceNotice(db::Database& db, const QDate& today);
// Shows that reminder, when there is one, through the Interaction.
void remindFuturePrices(db::Database& db, Interaction& ui, const QDate& today);

} // namespace kx::orders
