/*
 * Finds free item numbers and writes new items together with their history rows. The search walks
 * the existing numbers in ascending order, collects from the gaps between them, then fills up from
 * above the last number seen; the database version first uses queries to narrow what that walk
 * must read. A new item is built as a row in memory, its number is checked against the table, and
 * a shared insert writes the item before its history. The functions ending in InTransaction rely
 * on the caller having a transaction open.
 */
#include "items/item_add.h"

#include "common/text.h"
#include "db/batch_rows.h"
#include "db/deferred_writes.h"
#include "db/row_refusal.h"
#include "platform/convert.h"

#include <algorithm>
#include <limits>

namespace kx::items
{

namespace
{
constexpr int listSize = 10;

// The search itself, fed one item number at a time in ascending order; false from take() ends the read.
class FreeNumberSearch
{
public:
    // A caller that has already passed over some items hands in the last of them as previous, so
    // the first gap is measured from there.
    FreeNumberSearch(std::int32_t popStart, bool mod10Only, std::int32_t previous = 0)
        : m_start(popStart), m_mod10(mod10Only), m_previous(previous)
    {
    }

    // Offers the numbers between the previous item and this one. With start 10 and items 5 and 12,
    // the 5 is only remembered, the 12 yields 11, and finish() goes on with 13 to 21. The order
    // must be ascending because each gap is measured from the item before.
    bool take(std::int32_t item)
    {
        if (item > m_start && static_cast<std::int64_t>(item) > static_cast<std::int64_t>(m_previous) + 1) {
            // Computed in 64 bits, since adding 1 to the largest 32-bit start or item number would
            // overflow.
            std::int64_t candidate = static_cast<std::int64_t>(std::max(m_previous, m_start)) + 1;
            while (candidate != item && m_count < listSize && candidate <= highestItemNumber) {
                if (!m_mod10 || common::isMod10Valid(QVariant(static_cast<qlonglong>(candidate))))
                    m_found.push_back(static_cast<std::int32_t>(candidate));
                ++candidate;
                ++m_count;
            }
        }
        m_previous = item;
        return m_count < listSize;
    }

    // Call it once, as it moves the list out. After a search that stopped at ten, its loop adds
    // nothing.
    std::vector<std::int32_t> finish()
    {
        std::int64_t candidate = static_cast<std::int64_t>(std::max(m_previous, m_start)) + 1;
        while (candidate <= highestItemNumber && m_count < listSize) {
            m_found.push_back(static_cast<std::int32_t>(candidate));
            ++candidate;
            ++m_count;
        }
        return std::move(m_found);
    }

private:
    std::int32_t m_start;
    bool m_mod10;
    std::int32_t m_previous;
    // Counts numbers tried, not kept: one dropped by the check-digit filter raises it too, so
    // m_found can end up shorter than listSize.
    int m_count = 0;
    std::vector<std::int32_t> m_found;
};
} // namespace

std::vector<std::int32_t> freeItemNumbers(const std::vector<std::int32_t>& itemNumbers, std::int32_t popStart,
                                          bool mod10Only)
{
    FreeNumberSearch search(popStart, mod10Only);
    for (const std::int32_t n : itemNumbers)
        if (!search.take(n)) break;
    return search.finish();
}

std::vector<std::int32_t> freeItemNumbers(db::Database& main, std::int32_t popStart, bool mod10Only)
{
    const db::Params start{{QStringLiteral(":s"), popStart}};
    // Items at or below the start only decide where the first gap begins, so only the highest of
    // them is read.
    const QVariant below =
        main.scalar(QStringLiteral("SELECT MAX(Item_Number) FROM Inventory WHERE Item_Number <= :s"), start);
    // Held at 0 or above, so the first number offered is at least 1 even when the start is
    // negative.
    std::int32_t previous = below.isNull() ? 0 : std::max(0, value::toLong(below));
    const std::int32_t base = std::max(previous, popStart);
    // A run of consecutive numbers above the start offers nothing, however long: the first item that
    // follows a gap is found by the index, and reading begins there.
    const db::Params from{{QStringLiteral(":b"), base}};
    // An item at base + 1 leaves no gap, even when base is only the start and not an item itself,
    // hence the "+ 1". With start 10 and items 8, 11, 12 and 15, base is 10, this finds 15, and
    // the run end below is 12; the search then offers 13, 14 and 16 to 23.
    const QVariant afterGap = main.scalar(
        QStringLiteral(
            "SELECT MIN(a.Item_Number) FROM Inventory a WHERE a.Item_Number > :b + 1 AND NOT EXISTS "
            "(SELECT 1 FROM Inventory b WHERE b.Item_Number = a.Item_Number - 1)"),
        from);
    const QVariant runEnd =
        afterGap.isNull()
            ? main.scalar(QStringLiteral("SELECT MAX(Item_Number) FROM Inventory WHERE Item_Number > :b"),
                          from)
            : main.scalar(QStringLiteral("SELECT MAX(Item_Number) FROM Inventory WHERE Item_Number > :b AND "
                                         "Item_Number < :g"),
                          {{QStringLiteral(":b"), base}, {QStringLiteral(":g"), afterGap}});
    // Without a run directly after base, previous keeps the highest item at or below the start.
    if (!runEnd.isNull()) previous = value::toLong(runEnd);
    FreeNumberSearch search(popStart, mod10Only, previous);
    // With no later gap, finish() alone supplies the numbers, starting after the run.
    if (!afterGap.isNull()) {
        db::Statement s(
            main,
            QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number >= :g ORDER BY Item_Number"));
        s.bind(QStringLiteral(":g"), afterGap);
        s.exec();
        while (s.next())
            if (!search.take(value::toLong(s.value(QStringLiteral("Item_Number")), 0))) break;
        s.finish();
    }
    return search.finish();
}

std::int32_t itemAddStartNumber(db::Database& main)
{
    const auto row = main.first(QStringLiteral("SELECT CustAdd_RangeEnd FROM Settings"));
    if (!row) return 0;
    return value::toLong(row->value(QStringLiteral("CustAdd_RangeEnd")), 0);
}

RefreshStart refreshStart(const QString& startText)
{
    const auto n = value::toNumber(startText);
    if (!n) return {QStringLiteral("0"), 0};
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Clamped while still a double, so the conversion gets a value that fits: 3000000000 becomes
    // 2147483647, while the box keeps the text as typed.
    return {startText, value::toLong(std::clamp(*n, lowest, highest))};
}

ItemAddOutcome addNewItem(db::Database& main, const Settings& settings, const QString& entry,
                          const QDate& today)
{
    // Length is tested before digits, so a long entry with letters gives TooLong rather than an
    // error. It also keeps the number within 999999, so toInt() cannot overflow.
    if (entry.size() > 6) return {ItemAddOutcome::TooLong, 0};
    if (entry.isEmpty()) return {ItemAddOutcome::Empty, 0};
    if (!common::isAllDigits(entry)) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    const std::int32_t number = entry.toInt();

    const auto taken = [&] {
        return main
            .first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :n"),
                   {{QStringLiteral(":n"), number}})
            .has_value();
    };
    if (taken()) return {ItemAddOutcome::Duplicate, number};

    db::Row item = newItemRow(number, today);
    item.set(QStringLiteral("Price_Class"), 50);
    item.set(QStringLiteral("ShortOrderForm"), -1);
    setEmptyItemTexts(item);
    if (settings.retailLabelMode != 0) item.set(QStringLiteral("Vendor_ItemNumber"), 1);
    if (settings.itemSequenceOnAdd) item.set(QStringLiteral("Sequence"), number);

    // The transaction inside insertItemWithHistory has ended before the handler runs, so taken()
    // looks at the table afresh. A duplicate-key error while the number is still free is passed on
    // unchanged.
    try {
        insertItemWithHistory(main, item);
    } catch (const Error& e) {
        // Another workstation may have taken the number since the check above; the unique key says so.
        if (e.number() == err::DuplicateKey && taken()) return {ItemAddOutcome::Duplicate, number};
        throw;
    }
    return {ItemAddOutcome::Created, number};
}

void setEmptyItemTexts(db::Row& item)
{
    for (const char* f : {"Section", "Section2", "NACS", "Brand_Family"})
        item.set(QString::fromLatin1(f), QStringLiteral(""));
    item.set(QStringLiteral("NACS_Unit"), QStringLiteral("E"));
}

db::Row newItemRow(std::int32_t itemNumber, const QDate& today)
{
    const QString day = today.toString(Qt::ISODate);
    return {{QStringLiteral("Item_Number"), itemNumber},
            {QStringLiteral("Date_Created"), day},
            {QStringLiteral("Points_StartDate"), day},
            {QStringLiteral("Points_EndDate"), day}};
}

void insertItemWithHistory(db::Database& main, const db::Row& item)
{
    db::Transaction t(main);
    insertItemWithHistoryInTransaction(main, item);
    t.commit();
}

void insertItemWithHistoryInTransaction(db::Database& main, const db::Row& item)
{
    // The item goes first: if its number is refused, the exception leaves before the history row
    // of the existing item is removed.
    main.insert(QStringLiteral("Inventory"), item);
    const db::Row key{{QStringLiteral("Item_Number"), item.value(QStringLiteral("Item_Number"))}};
    main.remove(QStringLiteral("Inventory_History"), key);
    main.insert(QStringLiteral("Inventory_History"), key);
}

void insertItemsWithHistoryInTransaction(db::Database& main, const std::vector<db::Row>& items)
{
    if (items.empty()) return;
    // SQLite, in the program itself, takes each row's own statement the quickest.
    if (!main.onServer()) {
        for (const db::Row& item : items)
            insertItemWithHistoryInTransaction(main, item);
        return;
    }
    // A server takes the rows together, a copy for each table, rather than a statement for each row
    // waiting on its answer; a refusal of a row's own undoes them and the items go again one at a time,
    // so that the failure is the refused row's own. Any other failure ends the run.
    const bool together = db::writeBatch(main, [&] {
        db::insertRows(main, QStringLiteral("Inventory"), items);
        // Removals are queued for all items ahead of the inserts, so a leftover history row is
        // gone before its replacement arrives.
        db::DeferredWrites history(main);
        for (const db::Row& item : items)
            history.remove(QStringLiteral("Inventory_History"), QStringLiteral("Item_Number"),
                           item.value(QStringLiteral("Item_Number")));
        for (const db::Row& item : items)
            history.insert(QStringLiteral("Inventory_History"),
                           {{QStringLiteral("Item_Number"), item.value(QStringLiteral("Item_Number"))}});
        // Flushed inside the batch, so a refusal of a queued history write counts as a refusal of
        // the batch.
        history.flush();
    });
    if (together) return;
    for (const db::Row& item : items)
        insertItemWithHistoryInTransaction(main, item);
}

} // namespace kx::items
