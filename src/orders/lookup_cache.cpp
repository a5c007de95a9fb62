/*
 * Reads the tables that an order screen consults again and again into hashes, then answers
 * look-ups from memory. load fills the sets through keyedBy, which keeps one row per key, or
 * groupBy, which keeps a list per key, and the accessors hand out pointers or references into
 * them, valid only while the cache lives. Items differ: load keeps just their numbers and codes,
 * and the three item look-ups go through wholeItem, which reads a row from the database on first
 * request. The customer and future-price functions at the end bypass the cache and query on every
 * call.
 */
#include "orders/lookup_cache.h"

#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/interaction.h"

namespace kx::orders
{

namespace
{

std::int32_t longOf(const db::Row& r, const QString& field)
{
    return value::toLong(r.value(field), 0);
}

// Rows grouped by one number field, in the order the query gives them.
QHash<std::int32_t, std::vector<db::Row>> groupBy(db::Database& db, const QString& sql, const QString& field)
{
    QHash<std::int32_t, std::vector<db::Row>> out;
    for (db::Row& r : db.rows(sql)) {
        // The key is read before the row is moved from; swapping these two lines would group rows
        // by an emptied row. Appending keeps the query's order within each group, so an ORDER BY
        // in the SQL decides the order callers see.
        const std::int32_t key = longOf(r, field);
        out[key].push_back(std::move(r));
    }
    return out;
}

QHash<std::int32_t, db::Row> keyedBy(db::Database& db, const QString& sql, const QString& field)
{
    QHash<std::int32_t, db::Row> out;
    // The first row of a key in the table's order wins, as a find-first on the set would (and as the
    // invoice's own look-up by code does).
    for (db::Row& r : db.rows(sql)) {
        const std::int32_t key = longOf(r, field);
        // QHash::insert replaces the value of an existing key, so without this test the last row
        // of a key would win instead of the first.
        if (!out.contains(key)) out.insert(key, std::move(r));
    }
    return out;
}

} // namespace

LookupCache LookupCache::load(db::Database& db)
{
    const QString item = QStringLiteral("Item_Number");
    LookupCache c;
    c.m_salesmen = keyedBy(db, QStringLiteral("SELECT * FROM Salesman"), QStringLiteral("S_Number"));
    c.m_components = groupBy(
        db, QStringLiteral("SELECT * FROM Inventory_Components ORDER BY Item_Number, Component_Number"),
        item);
    // BreakQty descending puts the largest break first, so a caller can walk the list and stop at
    // the first break its quantity reaches. With breaks of 10 and 50, a quantity of 60 meets 50
    // first.
    c.m_quantityBreaks = groupBy(
        db, QStringLiteral("SELECT * FROM Inventory_QtyDiscounts ORDER BY Item_Number ASC, BreakQty DESC"),
        item);
    // These two queries have no ORDER BY, so the order of an item's promotions is whatever the
    // database returns and must not be relied on.
    c.m_openPromotions = groupBy(db, QStringLiteral("SELECT * FROM Inventory_OpenPromo"), item);
    c.m_promotions = groupBy(db, QStringLiteral("SELECT * FROM Inventory_Promotion"), item);

    const QString taxCode = QStringLiteral("TaxCode");
    // The array positions 0, 1 and 2 are the values of TaxLevel::State, County and City, which
    // taxRate casts to an index. Reordering the enum would make look-ups read the wrong table.
    c.m_taxRates[0] = keyedBy(db, QStringLiteral("SELECT * FROM TaxRates"), taxCode);
    // Goes through taxRate, so the state set must already be filled at this point.
    if (const db::Row* state = c.taxRate(TaxLevel::State, 1))
        c.defaultSalesTaxRate = value::toDouble(state->value(QStringLiteral("TaxRate")));
    c.m_taxRates[1] = keyedBy(db, QStringLiteral("SELECT * FROM TaxRates_County"), taxCode);
    c.m_taxRates[2] = keyedBy(db, QStringLiteral("SELECT * FROM TaxRates_City"), taxCode);

    for (db::Row& r : db.rows(QStringLiteral("SELECT * FROM Inventory_Subclass"))) {
        // Keys are held in upper case and subclass() raises its argument the same way, which makes
        // the look-up ignore case. Rows whose names differ only in case share a key, and the first
        // one is kept.
        const QString key = r.value(QStringLiteral("Price_Subclass")).toString().toUpper();
        if (!c.m_subclasses.contains(key)) c.m_subclasses.insert(key, std::move(r));
    }
    c.m_inputScreens =
        groupBy(db,
                QStringLiteral(
                    "SELECT InputScreens.Screen_Number, InputScreens.Line_Number, InputScreens.Item_Number, "
                    "Inventory.Description FROM InputScreens LEFT OUTER JOIN Inventory "
                    "ON InputScreens.Item_Number = Inventory.Item_Number "
                    "ORDER BY InputScreens.Screen_Number, InputScreens.Line_Number"),
                QStringLiteral("Screen_Number"));

    // An item whose inactive flag or vendor item number is Null is sellable: Null is no mark. Only
    // what finds an item is held: a screen holding every item's whole row took tens of megabytes
    // and most of its opening.
    c.m_db = &db;
    // Stepping through a statement avoids building a list of rows for the whole inventory. The
    // filter also bounds what can be sold: an item left out here is found by none of the item
    // look-ups.
    db::Statement items(db, QStringLiteral("SELECT Item_Number, RetailUPC, CaseUPC FROM Inventory "
                                           "WHERE COALESCE(Inventory.I_Inactive, 0) = 0 "
                                           "AND COALESCE(Inventory.Vendor_ItemNumber, 0) <> 99"));
    items.exec();
    const QString retailUpc = QStringLiteral("RetailUPC"), caseUpc = QStringLiteral("CaseUPC");
    while (items.next()) {
        // The index is taken before the push, so it is the place the number is about to get: the
        // first item gets 0, the second 1. The three item hashes all store this index.
        const int i = static_cast<int>(c.m_itemNumbers.size());
        const std::int32_t number = value::toLong(items.value(item), 0);
        c.m_itemNumbers.push_back(number);
        c.m_itemByNumber.insert(number, i);
        const QString upc = items.value(retailUpc).toString().trimmed();
        // Blank codes are left out so that a search for an empty code finds no item. When two
        // items share a code, the first one read keeps it.
        if (!upc.isEmpty() && !c.m_itemByUpc.contains(upc)) c.m_itemByUpc.insert(upc, i);
        const QString cases = items.value(caseUpc).toString().trimmed();
        if (!cases.isEmpty() && !c.m_itemByCaseUpc.contains(cases)) c.m_itemByCaseUpc.insert(cases, i);
    }

    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM CigTotals ORDER BY Cig_Number"))) {
        const std::int32_t n = longOf(r, QStringLiteral("Cig_Number"));
        // The array has 11 entries, so the number is checked before it is used as an index. 10 is
        // the last one accepted; 11 or -1 throws and load returns no cache.
        if (n < 0 || n > 10)
            throw Error(err::SubscriptOutOfRange,
                        QStringLiteral("Subscript out of range: cigarette total %1").arg(n));
        const QVariant desc = r.value(QStringLiteral("Cig_Description"));
        c.cigTotalDescriptions[static_cast<std::size_t>(n)] =
            desc.isNull() ? QStringLiteral("N/A") : desc.toString();
    }
    return c;
}

const LookupCache::Rows& LookupCache::rowsOf(const QHash<std::int32_t, Rows>& map, std::int32_t key)
{
    // A missing key yields this shared empty list, so callers can loop over the result without a
    // null check and the returned reference stays valid.
    static const Rows none;
    const auto it = map.constFind(key);
    return it == map.constEnd() ? none : *it;
}

const db::Row* LookupCache::salesman(std::int32_t number) const
{
    const auto it = m_salesmen.constFind(number);
    return it == m_salesmen.constEnd() ? nullptr : &*it;
}

const std::vector<db::Row>& LookupCache::components(std::int32_t itemNumber) const
{
    return rowsOf(m_components, itemNumber);
}
const std::vector<db::Row>& LookupCache::quantityBreaks(std::int32_t itemNumber) const
{
    return rowsOf(m_quantityBreaks, itemNumber);
}
const std::vector<db::Row>& LookupCache::openPromotions(std::int32_t itemNumber) const
{
    return rowsOf(m_openPromotions, itemNumber);
}
const std::vector<db::Row>& LookupCache::promotions(std::int32_t itemNumber) const
{
    return rowsOf(m_promotions, itemNumber);
}
const std::vector<db::Row>& LookupCache::inputScreen(std::int32_t screenNumber) const
{
    return rowsOf(m_inputScreens, screenNumber);
}

const db::Row* LookupCache::taxRate(TaxLevel level, std::int32_t taxCode) const
{
    const auto& map = m_taxRates[static_cast<std::size_t>(level)];
    const auto it = map.constFind(taxCode);
    return it == map.constEnd() ? nullptr : &*it;
}

const db::Row* LookupCache::subclass(const QString& priceSubclass) const
{
    const auto it = m_subclasses.constFind(priceSubclass.toUpper());
    return it == m_subclasses.constEnd() ? nullptr : &*it;
}

const db::Row* LookupCache::wholeItem(int index) const
{
    // index must come from one of the item hashes; it is not range-checked here.
    const std::int32_t number = m_itemNumbers[static_cast<std::size_t>(index)];
    if (const auto it = m_wholeItems.find(number); it != m_wholeItems.end()) return &it->second;
    auto row = SaleItems(*m_db).wholeRow(number);
    // A miss is not remembered, so the next request for this number asks the database again. A row
    // that was found is kept and shows no later change.
    if (!row) return nullptr;
    // emplace returns an iterator and a flag; first->second is the stored row. References to
    // unordered_map elements survive later insertions, so pointers given out earlier remain good.
    // A QHash would not promise that.
    return &m_wholeItems.emplace(number, std::move(*row)).first->second;
}

const db::Row* LookupCache::item(std::int32_t itemNumber) const
{
    const auto it = m_itemByNumber.constFind(itemNumber);
    return it == m_itemByNumber.constEnd() ? nullptr : wholeItem(*it);
}

const db::Row* LookupCache::itemByUpc(const QString& retailUpc) const
{
    // Trimmed like the stored codes, so blanks around a scanned or typed code do not hide the
    // item. Letter case still counts.
    const auto it = m_itemByUpc.constFind(retailUpc.trimmed());
    return it == m_itemByUpc.constEnd() ? nullptr : wholeItem(*it);
}

const db::Row* LookupCache::itemByCaseUpc(const QString& caseUpc) const
{
    const auto it = m_itemByCaseUpc.constFind(caseUpc.trimmed());
    return it == m_itemByCaseUpc.constEnd() ? nullptr : wholeItem(*it);
}

std::optional<db::Row> customerRow(db::Database& db, std::int32_t cNumber)
{
    return db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                    {{QStringLiteral(":n"), cNumber}});
}

std::optional<QString> futurePriceNotice(db::Database& db, const QDate& today)
{
    // The limit is inclusive: on the 10th, a price effective on the 14th is reported and one on
    // the 15th is not. There is no lower limit, so overdue prices count too. Sorting by date makes
    // the first row the earliest, the one the notice names.
    const auto first =
        db.first(QStringLiteral("SELECT Date_Effective FROM Inventory_Futures "
                                "WHERE Date_Effective <= :due AND COALESCE(Implemented, 0) = 0 "
                                "ORDER BY Date_Effective"),
                 {{QStringLiteral(":due"), today.addDays(4)}});
    if (!first) return std::nullopt;
    const auto date = value::toDate(first->value(QStringLiteral("Date_Effective")));
    return QStringLiteral("Notice: Future Pricing has found item pricing due to be implemented: %1\r\n\r\n"
                          "Don't forget to run the Future Pricing Utility to implement the new prices.")
        .arg(date ? date->toString(QStringLiteral("MM/dd/yyyy")) : QString());
}

void remindFuturePrices(db::Database& db, Interaction& ui, const QDate& today)
{
    if (const auto notice = futurePriceNotice(db, today))
        ui.message(*notice, QStringLiteral("Future Pricing"), Buttons::Ok);
}

} // namespace kx::orders
